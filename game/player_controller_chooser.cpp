// player_controller_chooser.cpp: the quick ways through the puzzle chooser's 9,999 numbers: an arrow held
// (on the screen or on the keyboard) steps again and again, faster the longer it is held; Page Up and
// Page Down step by 100; digits typed set the number; Enter starts the puzzle. Numbers wrap round from
// 9,999 to 1 and back, as the arrows do.
#include <string>

#include "game/player_controller.h"
#include "host/scene.h"
#include "host/ui.h"
#include "host/ui_layout.h"

namespace {

// Seconds after the last digit within which the next one adds to the number instead of starting anew.
constexpr float kTypingPause = 1.5f;

// -1 for the chooser's left arrow, +1 for its right arrow, 0 for any other button.
int ArrowDirection(const host::Node* button)
{
    const auto* b = button != nullptr ? button->Get<host::UIButton>() : nullptr;
    if (b == nullptr) return 0;
    const std::string& a = b->argument;
    const auto endsWith = [&a](const std::string& tail) {
        return a.size() >= tail.size() && a.compare(a.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (endsWith(",PUZZLELEFT")) return -1;
    if (endsWith(",PUZZLERIGHT")) return 1;
    return 0;
}

// Where the pointer is held down, if it is.
bool HeldPointer(const host::InputState& input, host::Vec2& position)
{
    if (input.mousePresent) {
        position = input.mousePosition;
        return input.mouseHeld;
    }
    if (input.touches.empty()) return false;
    const host::Touch& t = input.touches.front();
    position = t.position;
    return t.phase != host::TouchPhase::Ended && t.phase != host::TouchPhase::Canceled;
}

int KeyDirection(const std::string& key)
{
    if (key == "ArrowLeft" || key == "ArrowDown") return -1;
    if (key == "ArrowRight" || key == "ArrowUp") return 1;
    return 0;
}

}  // namespace

bool PlayerController::ChooserShown() const
{
    if (panelManager == nullptr || !GameDifficultySelectionPanel || !GameDifficultySelectionPanel->ActiveInHierarchy()) return false;
    const QVPanel* panel = panelManager->FindQVPanel(GameDifficultySelectionPanel);
    return panel != nullptr && panel->isActive && panelManager->ModalPanel() == panel;
}

void PlayerController::StepPuzzleNumber(int delta)
{
    RequestFrames(3);
    const int n = ((currentPuzzleNumber + delta) % MaxPuzzles + MaxPuzzles) % MaxPuzzles;
    currentPuzzleNumber = n;
    RefreshGameDifficultySelectionPanelV2();
}

void PlayerController::FollowChooserInput()
{
    host::Scene& scene = GetScene();
    const float now = scene.clock.unscaledTime;
    if (!ChooserShown()) {
        chooserHold.Stop();
        chooserHeldButton = nullptr;
        chooserHeldKey.clear();
        chooserTyped.clear();
        return;
    }
    const host::InputState& input = scene.input;

    // An on-screen arrow held down: its own click (on release) is the first step; once the repeats begin
    // the release clicks nothing, so the number stops where the player let go.
    host::Vec2 pointer;
    const bool pointerHeld = HeldPointer(input, pointer);
    if (!chooserHeldButton && chooserHeldKey.empty() && pointerHeld && ArrowDirection(scene.pressedButton.Get()) != 0) {
        chooserHeldButton = scene.pressedButton;
        chooserHold.Start(now);
    }
    if (chooserHeldButton) {
        if (!pointerHeld || host::ButtonAt(scene, pointer) != chooserHeldButton.Get()) {
            chooserHeldButton = nullptr;
            chooserHold.Stop();
        } else if (const int step = chooserHold.StepDue(now)) {
            scene.pressedButton = nullptr;
            StepPuzzleNumber(step * ArrowDirection(chooserHeldButton.Get()));
        }
    }

    // Keys: an arrow steps at once and repeats while held; Page Up and Page Down step by 100.
    for (const std::string& key : input.keysPressed) {
        if (const int direction = KeyDirection(key)) {
            chooserTyped.clear();
            StepPuzzleNumber(direction);
            chooserHeldKey = key;
            chooserHeldButton = nullptr;
            chooserHold.Start(now);
        } else if (key == "PageUp" || key == "PageDown") {
            chooserTyped.clear();
            StepPuzzleNumber(key == "PageUp" ? 100 : -100);
        }
    }
    if (!chooserHeldKey.empty()) {
        if (!input.KeyHeld(chooserHeldKey)) {
            chooserHeldKey.clear();
            chooserHold.Stop();
        } else if (const int step = chooserHold.StepDue(now)) {
            StepPuzzleNumber(step * KeyDirection(chooserHeldKey));
        }
    }

    // Digits typed one after another make the number; a pause, or a fifth digit, starts a new one.
    for (const std::string& key : input.keysPressed) {
        const bool digit = key.size() == 1 && key[0] >= '0' && key[0] <= '9';
        if (digit) {
            if (now - chooserTypedAt > kTypingPause || chooserTyped.size() >= 4) chooserTyped.clear();
            if (chooserTyped.empty() && key == "0") continue;  // no number starts with 0
            chooserTyped += key;
            chooserTypedAt = now;
        } else if (key == "Backspace" && !chooserTyped.empty()) {
            chooserTyped.pop_back();
            chooserTypedAt = now;
            if (chooserTyped.empty()) continue;
        } else {
            continue;
        }
        RequestFrames(3);
        currentPuzzleNumber = std::stoi(chooserTyped) - 1;
        RefreshGameDifficultySelectionPanelV2();
    }

    if (input.KeyPressed("Enter")) {
        chooserTyped.clear();
        LaunchPuzzle();
    }
}
