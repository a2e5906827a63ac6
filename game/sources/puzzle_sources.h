// puzzle_sources.h: the puzzles that do not come from the library's numbers: the daily puzzle, new puzzles
// made on the device at a chosen grade, puzzles opened by a link, and "Share" of the puzzle in play; the
// notice while a puzzle is being made, and the side file that names the saved puzzle's origin.
#pragma once

#include <memory>
#include <optional>

#include "game/game_feature.h"
#include "records/made_puzzle.h"
#include "game/origin_store.h"
#include "game/puzzle_maker.h"
#include "records/puzzle_origin.h"

class PuzzleSources : public GameFeature {
public:
    bool MakingPuzzle() const { return making.has_value(); }
    const origin::PuzzleOrigin& PlayingOrigin() const { return playingOrigin; }

    void OnAttach() override;
    void OnStartUp(std::string& notice) override;
    void OnLateFrame() override;
    void OnPuzzleStarted(const PuzzleStart& start) override;
    void OnGameSaving(GameSave& save) override;
    void OnMainMenuLaidOut(const MainMenuLayout& menu) override;
    void OnSelectionRefreshed(Quorvane::UI::QVPanel& selection) override;
    std::string TitleLine(const PuzzleStart& playing) const override;
    std::optional<PuzzleStart> SavedPuzzle(const SerializablePuzzleGameData& saved) const override;
    bool HoldsMenus() const override { return MakingPuzzle(); }
    bool TakesLaunch() override;
    // The daily puzzle of UTC day `day`, as the main menu's "DAILY" plays today's: the game in progress goes
    // on if it is that daily, a solved one is asked about first.
    void PlayDaily(std::int64_t day);
    // The daily and seed puzzles played and solved, as kept in memory and saved beside the game.
    const PuzzleOriginRecord& Origins() const { return originRecord; }

private:
    struct MakingPuzzleState {
        origin::PuzzleOrigin origin;  // with the hint level it is played at
        std::string returnPanel;  // the menu under the notice, shown again when the making ends
        int frames = 0;           // frames waited so far
        bool noticeShown = false;
    };
    // The main menu's title lines as the scene places them above its top button without a link, per variant.
    struct TitlePlaces {
        float titleAboveTopButton = 0;
        float subtitleAboveTopButton = 0;
    };
    void OnDailyPuzzle();   // main menu "DAILY"
    std::int64_t replayDay = 0;  // the solved daily the replay question is about
    void OnSharedPuzzle();  // main menu "SHARED": the puzzle the game was opened with
    void OnSharePuzzle();   // in-game menu "SHARE"
    bool SavedGameInProgress() const;
    origin::PuzzleOrigin ContinuedOrigin() const;
    // New Game and Continue above Quit (at `quit`, rows `step` apart): each a row of its own, or `paired`
    // in one row, each half as wide.
    void LayOutLibraryButtons(host::Node& menu, host::Vec3 quit, float step, bool paired);
    void LayOutOriginButtons(host::Vec3 quit, float step, bool landscape);
    bool OnSelectionWord(const std::string& word);
    bool OnDialogAnswer(const Quorvane::UI::QVButtonSelectEventArgs& args);
    bool OnMakingNoticeAnswer(const Quorvane::UI::QVButtonSelectEventArgs& args);
    void StartPuzzleOf(const origin::PuzzleOrigin& o, const std::string& returnPanel);
    void BeginMaking(const origin::PuzzleOrigin& o, const std::string& returnPanel);
    void EndMaking();
    void LaunchMadePuzzle(const made_puzzle::MadePuzzle& made, const MakingPuzzleState& state);

    // The puzzle on the cube (or last on it), which the title, the side file and "Share" name.
    origin::PuzzleOrigin playingOrigin;
    std::optional<origin::PuzzleOrigin> launching;  // a made puzzle on its way onto the cube
    // -1: the selection panel offers library puzzles; 0..4: a new puzzle made at that grade.
    int selectedGrade = -1;
    // The hint level of a new puzzle made at a grade: none unless the player asks for extra hints.
    int madeLevel = origin::kNoExtraHints;
    // The puzzle the game was opened with, offered first in the main menu until it is started.
    std::optional<origin::PuzzleOrigin> linkedPuzzle;
    PuzzleOriginRecord originRecord;
    std::unique_ptr<made_puzzle::PuzzleMaker> puzzleMaker;
    std::optional<MakingPuzzleState> making;
    TitlePlaces portraitPlaces, landscapePlaces;
};
