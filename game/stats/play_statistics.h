// play_statistics.h: the play timer under the title, the record of games played (with its files beside the
// saved game), the statistics panel with its reset, and the time in the completion message.
#pragma once

#include <string>

#include "game/game_feature.h"
#include "game/play_records.h"
#include "host/math.h"

class PlayStatistics : public GameFeature {
public:
    // The timer under the title; a setting may hide it (it keeps counting).
    void SetPlayTimerShown(bool shown);
    bool IsPlayTimerShown() const { return playTimerShown; }
    double PlayTimerSeconds() const { return playRecords.PlaySeconds(); }
    const PlayRecords& Records() const { return playRecords; }

    void OnAttach() override;
    void OnStartUp(std::string& notice) override;
    void OnLateFrame() override;
    void OnPuzzleStarted(const PuzzleStart& start) override;
    void OnHelpTaken(HelpTaken help) override;
    void OnPuzzleCompleted(std::string& message) override;
    void OnGameSaving(GameSave& save) override;
    void OnGameSaved(GameSave& save) override;
    void OnLayoutTurned(bool) override { RefreshStatisticsPanel(); }
    void OnMainMenuLaidOut(const MainMenuLayout& menu) override;
    void OnSettingsApplied(const GameSettings& settings) override;

private:
    void ShowStatistics();
    void ShowPlayTime();
    void RefreshStatisticsPanel();
    // The confirmation dialog's answer when it asked about resetting the statistics; false otherwise.
    bool OnResetAnswer(const Quorvane::UI::QVButtonSelectEventArgs& args);

    PlayRecords playRecords;
    int statisticsDifficulty = 0;
    bool playTimerShown = true;
    bool playTimerRunning = false;  // the puzzle was in play at the end of the last frame
    std::string shownPlayTime;      // what the timer text last showed
    // The statistics button follows the quit button, as the scene places them, per main menu variant.
    host::Vec3 portraitFromQuit{0.0f}, landscapeFromQuit{0.0f};
};
