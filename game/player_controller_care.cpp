// player_controller_care.cpp: hints, the save on pause and the idle check.
#include "cube_view/puzzle_cube_controller.h"
#include "display/on_demand_rendering_controller.h"
#include "game/player_controller.h"
#include "host/scene.h"

// Enters a random hint and turns the cube to it, and decides when the device may sleep. Pausing
// hands sleep back to the system, resuming forbids it, and a repeating check adjusts it between;
// they share isPaused and neverSleep, which mirrors the timeout last set here.
void PlayerController::GiveUserARandomHint()
{
    RequestFrames(3);
    PuzzleElement* pEl = nullptr;
    // The lambda also keeps the cell in pEl; when it stays null, no help is reported and the cube
    // doesn't turn.
    EditCells([&] { return pEl = puzzleCubeCtrl->GetRandomUserHint(); });
    if (pEl != nullptr) {
        ForEachFeature([](GameFeature& f) { f.OnHelpTaken(HelpTaken::Hint); });
        TurnToCell(pEl);
    }
    UpdateTitleText();
}

void PlayerController::OnPauseChanged(bool paused)
{
    host::Device& device = GetScene().device;
    if (paused) {
        // Without a puzzle on the cube there is nothing to save, and saving would replace the saved game.
        if (puzzleOnCube && savedGameData) SaveGame();
        device.sleepTimeout = host::SleepTimeout::SystemSetting;
        neverSleep = false;
        // Stops the idle check from forbidding sleep again during the pause.
        isPaused = true;
        return;
    }
    if (renderingController != nullptr && renderingControllerNode) renderingController->RequestTargetFrameRate(3);
    device.sleepTimeout = host::SleepTimeout::NeverSleep;
    neverSleep = true;
    isPaused = false;
}

std::optional<host::Wait> PlayerController::ActivityCheckRoutine()
{
    if (!isPaused) {
        const float rest = renderingController->SecondsSinceFastFrameRateEnd();
        host::Device& device = GetScene().device;
        // Acts only on a change; at exactly the limit the setting stays. Checks come ten seconds
        // apart, so a switch can lag by about that long.
        if (neverSleep && rest > ActivityTimeOutSeconds) {
            device.sleepTimeout = host::SleepTimeout::SystemSetting;
            neverSleep = false;
        } else if (!neverSleep && rest < ActivityTimeOutSeconds) {
            device.sleepTimeout = host::SleepTimeout::NeverSleep;
            neverSleep = true;
        }
    }
    return host::Wait::RealSeconds(10);
}
