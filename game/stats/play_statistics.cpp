// play_statistics.cpp: the play timer, the record of games and the statistics panel.
#include "game/stats/play_statistics.h"

#include <algorithm>

#include "game/panel_table.h"
#include "game/puzzle_library.h"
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

// Characters of the longest line its box holds at the scene's font size; a longer one is drawn smaller so
// that it stays inside (the timer line under the title does not wrap, the statistics heading wraps once).
constexpr size_t kTimerLineFits = 30;
constexpr size_t kHeadingFits = 14;

size_t CharactersOf(const std::string& text)
{
    size_t count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// The scene's font size, smaller for a text longer than `fits` characters (to no less than 60 %).
float FittedFontSize(float sceneSize, const std::string& text, size_t fits)
{
    const size_t n = CharactersOf(text);
    if (n <= fits) return sceneSize;
    const float scale = float(fits) / float(n);
    return sceneSize * (scale < 0.6f ? 0.6f : scale);
}

float FontSizeOf(const host::Node* root, const char* path)
{
    const host::Node* node = root != nullptr ? root->Find(path) : nullptr;
    const host::UIText* text = node != nullptr ? node->Get<host::UIText>() : nullptr;
    return text != nullptr ? text->fontSize : 0.0f;
}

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
    timerFontSize = FontSizeOf(View().PuzzleCanvas(), kTimerText);
    headingFontSize = FontSizeOf(View().PanelVariant(panels::kStatistics, false), StatisticsPanelNames::difficulty);
    portraitFromQuit = StatisticsFromQuit(View().PanelVariant(panels::kMainMenu, false));
    landscapeFromQuit = StatisticsFromQuit(View().PanelVariant(panels::kMainMenu, true));
    const auto step = [this](int by) -> ClickHandler {
        return [this, by](const Args&) {
            const std::vector<StatisticsKey> pages = StatisticsPages(playRecords.Record());
            const auto at = std::find(pages.begin(), pages.end(), statisticsPage);
            const int count = int(pages.size());
            const int index = at != pages.end() ? int(at - pages.begin()) : 0;
            statisticsPage = pages[size_t((index + count + by) % count)];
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
    GradeLibraryGames();
    if (told.empty()) return;
    notice += (notice.empty() ? "" : "\n") + told;
}

void PlayStatistics::GradeLibraryGames()
{
    // The record of an older version kept library games without their grade: the library has it.
    playRecords.GradeLibraryGames([](int puzzle) { return LibraryPuzzleGrade(puzzle); });
}

void PlayStatistics::OnPuzzleStarted(const PuzzleStart& start)
{
    const std::string origin = start.link.empty() ? std::string("library") : start.link;
    if (start.continued) {
        playRecords.PuzzleContinued(start.number, start.level, origin, start.grade);
    } else {
        playRecords.PuzzleLaunched(start.number, start.level, origin, start.grade);
    }
    playingKey = playRecords.CurrentKey();
    solved.reset();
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
    const std::string shown = View().PuzzleOnCube() && playRecords.HasGame() ? PlayLine() : std::string();
    if (shown == shownPlayTime && text->text == shown) return;
    // The reduced frame rate at rest still draws several times a second, enough for a seconds display,
    // so the timer asks for no full-rate frames (which would also keep the screen from sleeping).
    text->text = shown;
    if (timerFontSize > 0) text->fontSize = FittedFontSize(timerFontSize, shown, kTimerLineFits);
    shownPlayTime = shown;
}

std::string PlayStatistics::PlayLine() const
{
    // The grade, and the hint level beside it, are shown whether or not the timer is; the time only with it.
    const std::string kind = playingKey.grade == StatisticsKey::kUngraded && playingKey.hintLevel == StatisticsKey::kNoExtraHints
                                 ? std::string()
                                 : StatisticsPageName(playingKey);
    if (!playTimerShown) return kind;
    if (solved) {
        std::string line = "Solved in " + FormatPlayTime(solved->seconds);
        if (solved->best) line += kind.empty() ? std::string(" \u2014 a new best") : " \u2014 a new best for " + kind;
        return line;
    }
    const std::string time = FormatPlayTime(playRecords.PlaySeconds());
    return kind.empty() ? time : kind + " \u00b7 " + time;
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
    GradeLibraryGames();
    // The page of the puzzle on the cube, or of the last one played; the first page without any.
    const GameRecord& record = playRecords.Record();
    const std::vector<StatisticsKey> pages = StatisticsPages(record);
    StatisticsKey wanted = playRecords.HasGame() ? playRecords.CurrentKey()
                                                 : (record.games.empty() ? pages.front() : record.games.back().Key());
    statisticsPage = std::find(pages.begin(), pages.end(), wanted) != pages.end() ? wanted : pages.front();
    RefreshStatisticsPanel();
    Game().ShowPanel(panels::kStatistics);
}

void PlayStatistics::RefreshStatisticsPanel()
{
    Game().RequestFrames(3);
    host::Node* panel = View().PanelNode(panels::kStatistics);
    if (panel == nullptr) return;
    FillStatisticsPanel(*panel, playRecords.Statistics(statisticsPage), statisticsPage);
    host::Node* heading = panel->Find(StatisticsPanelNames::difficulty);
    host::UIText* text = heading != nullptr ? heading->Get<host::UIText>() : nullptr;
    if (text != nullptr && headingFontSize > 0) text->fontSize = FittedFontSize(headingFontSize, text->text, kHeadingFits);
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

void PlayStatistics::OnPuzzleCompleted()
{
    if (!playRecords.HasGame()) return;
    // The message box keeps its own words; the time of the solve shows on the timer's line.
    solved = playRecords.PuzzleSolved();
    Game().RequestFrames(3);
    ShowPlayTime();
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
