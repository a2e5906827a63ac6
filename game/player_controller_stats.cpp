// player_controller_stats.cpp: the play timer under the title, the record of games, the statistics panel
// with its reset, and the time in the completion message.
#include "cube_view/puzzle_cube_controller.h"
#include "game/player_controller.h"
#include "game/statistics_panel.h"
#include "host/render_components.h"
#include "host/scene.h"
#include "host/ui.h"

namespace {

const char* const kTimerText = "TimerText";
const char* const kStatisticsButton = "StatisticsButton";
const char* const kResetStatistics = "RESETSTATISTICS";

}  // namespace

void PlayerController::SetUpStatistics()
{
    // Same rule as the other panels: landscape from an aspect of 1 up.
    const host::Camera* camera = MainCamera ? MainCamera->Get<host::Camera>() : nullptr;
    if (StatisticsPanel_LS) StatisticsPanel_LS->SetActive(false);
    if (camera != nullptr && camera->aspect >= 1.0f && StatisticsPanel_LS) StatisticsPanel = StatisticsPanel_LS;
    if (StatisticsPanel) {
        panelManager->CreateAndAddPanel(
            StatisticsPanel, "StatisticsPanel", "",
            [this](QVPanel* s, QVButtonSelectEventArgs& a) { OnStatisticsPanelObjectClick(s, a); }, nullptr);
    }
    statisticsDifficulty = 0;
}

void PlayerController::LoadPlayRecords()
{
    const std::string notice = playRecords.Load();
    if (notice.empty()) return;
    damagedSaveNotice += (damagedSaveNotice.empty() ? "" : "\n") + notice;
}

bool PlayerController::AnyPanelShown() const
{
    for (const auto& panel : panelManager->Panels()) {
        if (panel->isActive) return true;
    }
    return false;
}

void PlayerController::AdvancePlayTimer()
{
    // A frame's step counts when the puzzle was in play at both its ends, so that the frame in which a menu
    // opens or closes (or the game pauses) never counts time spent outside play. The frame's own step
    // stands still while the game is paused, and a stall or a sleeping machine adds at most the step's cap
    // rather than the whole gap.
    const bool inPlay = puzzleOnCube && !isPaused && panelManager != nullptr && !AnyPanelShown();
    if (playTimerRunning && inPlay) playRecords.Advance(GetScene().clock.deltaTime);
    playTimerRunning = inPlay;
    ShowPlayTime();
}

void PlayerController::ShowPlayTime()
{
    host::Node* canvas = puzzleCanvas.Get();
    host::Node* node = canvas != nullptr ? canvas->Find(kTimerText) : nullptr;
    host::UIText* text = node != nullptr ? node->Get<host::UIText>() : nullptr;
    if (text == nullptr) return;
    const bool visible = playTimerShown && puzzleOnCube && playRecords.HasGame();
    const std::string shown = visible ? FormatPlayTime(playRecords.PlaySeconds()) : std::string();
    if (shown == shownPlayTime && text->text == shown) return;
    // The reduced frame rate at rest still draws several times a second, enough for a seconds display,
    // so the timer asks for no full-rate frames (which would also keep the screen from sleeping).
    text->text = shown;
    shownPlayTime = shown;
}

void PlayerController::SetPlayTimerShown(bool shown)
{
    playTimerShown = shown;
    RequestFrames(3);
    ShowPlayTime();
}

void PlayerController::OnShowStatistics()
{
    RequestFrames(3);
    // The level last chosen; a saved value outside the levels opens at the first.
    const bool known = currentDifficulty >= 0 && currentDifficulty < GameRecord::kDifficulties;
    statisticsDifficulty = known ? currentDifficulty : 0;
    RefreshStatisticsPanel();
    ShowPanel(StatisticsPanel);
}

void PlayerController::RefreshStatisticsPanel()
{
    RequestFrames(3);
    if (!StatisticsPanel) return;
    FillStatisticsPanel(*StatisticsPanel, playRecords.Statistics(statisticsDifficulty), statisticsDifficulty);
}

void PlayerController::OnStatisticsPanelObjectClick(QVPanel*, QVButtonSelectEventArgs& args)
{
    RequestFrames(3);
    const std::string word = args.argList.empty() ? std::string() : args.argList.front();
    const int levels = GameRecord::kDifficulties;
    if (word == "DIFFICULTYLEFT") {
        statisticsDifficulty = (statisticsDifficulty + levels - 1) % levels;
        RefreshStatisticsPanel();
    } else if (word == "DIFFICULTYRIGHT") {
        statisticsDifficulty = (statisticsDifficulty + 1) % levels;
        RefreshStatisticsPanel();
    } else if (word == "RESET") {
        SetPanelText(OkCancelDialogPanel, "OkCancelDialogMessageText",
                     "All of your statistics, at every difficulty, will be deleted. Do you wish to continue?");
        panelManager->ShowPanel(OkCancelDialogPanel, std::string(kResetStatistics));
    } else {
        // Close, and any other word: back to the main menu, which becomes the modal panel again.
        HidePanel(StatisticsPanel);
        ShowPanel(MainMenuPanel);
    }
}

bool PlayerController::OnStatisticsResetAnswer(const QVButtonSelectEventArgs& args)
{
    if (!args.dynamicArgs || args.dynamicArgs->empty() || args.dynamicArgs->front() != kResetStatistics) return false;
    RequestFrames(3);
    HidePanel(OkCancelDialogPanel);
    if (!args.argList.empty() && args.argList.front() == "OK") {
        const std::string failure = playRecords.ResetStatistics();
        RefreshStatisticsPanel();
        if (!failure.empty()) {
            panelManager->ShowMessageBox("Your statistics could not be reset. " + failure);
            return true;
        }
    }
    // The statistics panel under the dialog is the modal panel again.
    ShowPanel(StatisticsPanel);
    return true;
}

std::string PlayerController::CompletionMessage()
{
    std::string message = "Congratulations, you have completed the puzzle!";
    if (!playRecords.HasGame()) return message;
    const PlayRecords::Solve solve = playRecords.PuzzleSolved();
    message += "\nYour time: " + FormatPlayTime(solve.seconds);
    const std::string level = StatisticsDifficultyName(solve.difficulty);
    if (solve.best) message += "\nA new best time for " + level + "!";
    return message;
}

void PlayerController::SavePlayRecords()
{
    const std::string failure = playRecords.Save(RecordedPuzzleNumber(), !saveFailureShown);
    if (failure.empty() || saveFailureShown) return;
    panelManager->ShowMessageBox("Your statistics could not be saved. " + failure);
    saveFailureShown = true;
}

void PlayerController::PlaceStatisticsButton()
{
    if (!quitButtonLocalPositionDetermined) return;
    const host::Vec3 quit = panelManager->GetLocalPositionForObjectInPanel(MainMenuPanel, "QuitGameButton");
    const MainMenuPlaces& places = landscapeLayout ? mainMenuLandscape : mainMenuPortrait;
    panelManager->SetLocalPositionForObjecxtInPanel(MainMenuPanel, kStatisticsButton, quit + places.statisticsFromQuit);
}
