// play_statistics.h: the line under the title (the puzzle's grade and hint level, the play timer, and once
// solved the time and a new best), the record of games played (with its files beside the saved game), and
// the statistics panel with its reset.
#pragma once

#include <optional>
#include <string>

#include "game/game_feature.h"
#include "game/play_records.h"
#include "host/math.h"

class PlayStatistics : public GameFeature {
public:
    // The timer under the title; a setting may hide it (it keeps counting, and the grade stays shown).
    void SetPlayTimerShown(bool shown);
    bool IsPlayTimerShown() const { return playTimerShown; }
    double PlayTimerSeconds() const { return playRecords.PlaySeconds(); }
    const PlayRecords& Records() const { return playRecords; }

    void OnAttach() override;
    void OnStartUp(std::string& notice) override;
    void OnLateFrame() override;
    void OnPuzzleStarted(const PuzzleStart& start) override;
    void OnHelpTaken(HelpTaken help) override;
    void OnPuzzleCompleted() override;
    void OnGameSaving(GameSave& save) override;
    void OnGameSaved(GameSave& save) override;
    void OnLayoutTurned(bool) override { RefreshStatisticsPanel(); }
    void OnMainMenuLaidOut(const MainMenuLayout& menu) override;
    void OnSettingsApplied(const GameSettings& settings) override;

private:
    void ShowStatistics();
    void ShowPlayTime();
    // The line under the title as it is to show now.
    std::string PlayLine() const;
    void GradeLibraryGames();
    void RefreshStatisticsPanel();
    // The confirmation dialog's answer when it asked about resetting the statistics; false otherwise.
    bool OnResetAnswer(const Quorvane::UI::QVButtonSelectEventArgs& args);

    PlayRecords playRecords;
    StatisticsKey statisticsPage;   // the page the statistics panel shows
    StatisticsKey playingKey;       // the grade and hint level of the puzzle on the cube
    // Once the puzzle on the cube is solved: its time and whether it was a new best.
    std::optional<PlayRecords::Solve> solved;
    bool playTimerShown = true;
    bool playTimerRunning = false;  // the puzzle was in play at the end of the last frame
    std::string shownPlayTime;      // what the timer text last showed
    // The scene's font sizes of the timer line and the statistics heading, which a long text draws smaller.
    float timerFontSize = 0, headingFontSize = 0;
    // The statistics button follows the quit button, as the scene places them, per main menu variant.
    host::Vec3 portraitFromQuit{0.0f}, landscapeFromQuit{0.0f};
};
