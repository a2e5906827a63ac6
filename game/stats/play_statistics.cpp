// play_statistics.cpp: the play timer, the record of games and the statistics panel.
#include "game/stats/play_statistics.h"

#include "game/panel_table.h"
#include "game/settings.h"
#include "game/stats/statistics_panel.h"
#include "host/render_components.h"
#include "host/scene.h"
#include "host/ui.h"

namespace {

using Args = Quorvane::UI::QVButtonSelectEventArgs;

const char* const kTimerText = "TimerText";
const char* const kStatisticsButton = "StatisticsButton";
const char* const kResetStatistics = "RESETSTATISTICS";

host::Vec3 StatisticsFromQuit(const host::Node* menu)
{
    const host::Node* quit = menu != nullptr ? menu->Find("QuitGameButton") : nullptr;
    const host::Node* statistics = menu != nullptr ? menu->Find(kStatisticsButton) : nullptr;
    if (statistics == nullptr) return host::Vec3(0.0f);
    return statistics->localPosition - (quit != nullptr ? quit->localPosition : host::Vec3(0.0f));
}

}  // namespace

void PlayStatistics::OnAttach()
{
    portraitFromQuit = StatisticsFromQuit(View().PanelVariant(panels::kMainMenu, false));
    landscapeFromQuit = StatisticsFromQuit(View().PanelVariant(panels::kMainMenu, true));
    const auto step = [this](int by) -> ClickHandler {
        return [this, by](const Args&) {
            const int levels = GameRecord::kDifficulties;
            statisticsDifficulty = (statisticsDifficulty + levels + by) % levels;
            RefreshStatisticsPanel();
            return true;
        };
    };
    // Close, and any other word: back to the main menu, which becomes the modal panel again.
    const ClickHandler close = [this](const Args&) {
        Game().HidePanel(panels::kStatistics);
        Game().ShowPanel(FindPanelRow(panels::kStatistics)->returnsTo);
        return true;
    };
    Game().AddCommands(panels::kStatistics,
                       {{"DIFFICULTYLEFT", step(-1)},
                        {"DIFFICULTYRIGHT", step(1)},
                        {"RESET",
                         [this](const Args&) {
                             if (auto* dialog = Game().FindPanel(panels::kOkCancel))
                                 dialog->ChangePanelText("OkCancelDialogMessageText",
                                                         "All of your statistics, at every difficulty, will be "
                                                         "deleted. Do you wish to continue?");
                             Game().ShowPanelAsking(panels::kOkCancel, kResetStatistics);
                             return true;
                         }},
                        {"CLOSE", close},
                        {"", close}});
    Game().AddCommands(panels::kMainMenu, {{"STATISTICS", [this](const Args&) {
                                                ShowStatistics();
                                                return true;
                                            }}});
    Game().AddCommands(panels::kOkCancel, {{"", [this](const Args& args) { return OnResetAnswer(args); }}});
}

void PlayStatistics::OnStartUp(std::string& notice)
{
    const std::string told = playRecords.Load(View().SavedFingerprint());
    if (told.empty()) return;
    notice += (notice.empty() ? "" : "\n") + told;
}

void PlayStatistics::OnPuzzleStarted(const PuzzleStart& start)
{
    const std::string origin = start.link.empty() ? std::string("library") : start.link;
    if (start.continued) {
        playRecords.PuzzleContinued(start.number, start.level, origin);
    } else {
        playRecords.PuzzleLaunched(start.number, start.level, origin);
    }
}

void PlayStatistics::OnHelpTaken(HelpTaken help)
{
    if (help == HelpTaken::Hint) {
        playRecords.HintGiven();
    } else {
        playRecords.MistakesChecked();
    }
}

void PlayStatistics::OnLateFrame()
{
    // A frame's step counts when the puzzle was in play at both its ends, so that the frame in which a menu
    // opens or closes (or the game pauses) never counts time spent outside play. The frame's own step
    // stands still while the game is paused, and a stall or a sleeping machine adds at most the step's cap
    // rather than the whole gap.
    const bool inPlay = View().PuzzleOnCube() && !View().Paused() && !View().AnyPanelShown();
    if (playTimerRunning && inPlay) playRecords.Advance(Game().Scene().clock.deltaTime);
    playTimerRunning = inPlay;
    ShowPlayTime();
}

void PlayStatistics::ShowPlayTime()
{
    host::Node* canvas = View().PuzzleCanvas();
    host::Node* node = canvas != nullptr ? canvas->Find(kTimerText) : nullptr;
    host::UIText* text = node != nullptr ? node->Get<host::UIText>() : nullptr;
    if (text == nullptr) return;
    const bool visible = playTimerShown && View().PuzzleOnCube() && playRecords.HasGame();
    const std::string shown = visible ? FormatPlayTime(playRecords.PlaySeconds()) : std::string();
    if (shown == shownPlayTime && text->text == shown) return;
    // The reduced frame rate at rest still draws several times a second, enough for a seconds display,
    // so the timer asks for no full-rate frames (which would also keep the screen from sleeping).
    text->text = shown;
    shownPlayTime = shown;
}

void PlayStatistics::OnSettingsApplied(const GameSettings& settings) { SetPlayTimerShown(settings.showTimer); }

void PlayStatistics::SetPlayTimerShown(bool shown)
{
    playTimerShown = shown;
    Game().RequestFrames(3);
    ShowPlayTime();
}

void PlayStatistics::ShowStatistics()
{
    Game().RequestFrames(3);
    // The level last chosen; a saved value outside the levels opens at the first.
    const int chosen = View().Difficulty();
    const bool known = chosen >= 0 && chosen < GameRecord::kDifficulties;
    statisticsDifficulty = known ? chosen : 0;
    RefreshStatisticsPanel();
    Game().ShowPanel(panels::kStatistics);
}

void PlayStatistics::RefreshStatisticsPanel()
{
    Game().RequestFrames(3);
    host::Node* panel = View().PanelNode(panels::kStatistics);
    if (panel == nullptr) return;
    FillStatisticsPanel(*panel, playRecords.Statistics(statisticsDifficulty), statisticsDifficulty);
}

bool PlayStatistics::OnResetAnswer(const Args& args)
{
    if (!args.dynamicArgs || args.dynamicArgs->empty() || args.dynamicArgs->front() != kResetStatistics) return false;
    Game().RequestFrames(3);
    Game().HidePanel(panels::kOkCancel);
    if (!args.argList.empty() && args.argList.front() == "OK") {
        const std::string failure = playRecords.ResetStatistics();
        RefreshStatisticsPanel();
        if (!failure.empty()) {
            Game().ShowMessageBox("Your statistics could not be reset. " + failure);
            return true;
        }
    }
    // The statistics panel under the dialog is the modal panel again.
    Game().ShowPanel(panels::kStatistics);
    return true;
}

void PlayStatistics::OnPuzzleCompleted(std::string& message)
{
    if (!playRecords.HasGame()) return;
    const PlayRecords::Solve solve = playRecords.PuzzleSolved();
    message += "\nYour time: " + FormatPlayTime(solve.seconds);
    const std::string level = StatisticsDifficultyName(solve.difficulty);
    if (solve.best) message += "\nA new best time for " + level + "!";
}

void PlayStatistics::OnGameSaving(GameSave& save)
{
    const std::string failure = playRecords.SaveTimer(save.libraryNumber, save.fingerprint, save.onDiskFingerprint);
    if (failure.empty() || save.failureShown) return;
    Game().ShowMessageBox("The time of your game could not be saved. " + failure);
    save.failureShown = true;
}

void PlayStatistics::OnGameSaved(GameSave& save)
{
    const std::string failure = playRecords.Save();
    if (failure.empty() || save.failureShown) return;
    Game().ShowMessageBox("Your statistics could not be saved. " + failure);
    save.failureShown = true;
}

void PlayStatistics::OnMainMenuLaidOut(const MainMenuLayout& menu)
{
    if (!menu.measured) return;
    Quorvane::UI::QVPanel* panel = Game().FindPanel(panels::kMainMenu);
    if (panel == nullptr) return;
    const host::Vec3 quit = panel->GetPanelObjectLocalPosition("QuitGameButton");
    panel->SetPanelObjectLocalPosition(kStatisticsButton, quit + (menu.landscape ? landscapeFromQuit : portraitFromQuit));
}
