// player_controller_origins.cpp: the daily puzzle, new puzzles made on the device at a chosen grade,
// puzzles opened by a link, and "Share".
#include "cube_view/puzzle_cube_controller.h"
#include "game/player_controller.h"
#include "game/puzzle_library.h"
#include "game/puzzle_sharing.h"
#include "host/scene.h"
#include "host/ui.h"

namespace {

using DIFFICULTY = PuzzleCubeController::DIFFICULTY;
using Kind = origin::PuzzleOrigin::Kind;

// These three words travel as a panel's dynamic argument and come back with the button press.
// OnOriginDialogAnswer and OnMakingNoticeAnswer compare them to tell their own questions from
// others shown on the same panels, so the text shown and the text compared must stay the same
// constant.
constexpr const char* kReplayDaily = "REPLAYDAILY";
constexpr const char* kReplaceGame = "REPLACEGAME";
constexpr const char* kMakingNotice = "MAKINGPUZZLE";

// Any level outside the first three cases, HARD included, reads "Expert".
const char* LevelName(int level)
{
    switch (level) {
        case DIFFICULTY::FASTPLAY: return "Fast Play!";
        case DIFFICULTY::EASY: return "Easy";
        case DIFFICULTY::MEDIUM: return "Medium";
        default: return "Expert";
    }
}

// The shared-puzzle button's caption.
std::string PlayCaption(const origin::PuzzleOrigin& o)
{
    // Library numbers count from zero and are shown from one: number 41 at EASY gives "Play Puzzle
    // 42 (Easy)". The number is widened before the addition so that the largest int cannot
    // overflow.
    switch (o.kind) {
        case Kind::Daily: return "Play " + origin::TitleOf(o);
        case Kind::Seed: return std::string("Play ") + origin::GradeName(o.grade) + " #" + std::to_string(o.seed);
        default:
            return "Play Puzzle " + std::to_string(static_cast<long long>(o.number) + 1) + " (" + LevelName(o.difficulty) +
                   ")";
    }
}

// Returns a reference, so an empty list needs a string that outlives the call, hence the static.
// Otherwise the reference is good only while the list is.
const std::string& FirstOf(const std::vector<std::string>& list)
{
    static const std::string none;
    return list.empty() ? none : list.front();
}

// A missing or empty argument list gives an empty string, which matches none of the three words
// above, so such a press is left to other handlers.
std::string FirstDynamic(const Quorvane::UI::QVButtonSelectEventArgs& args)
{
    return args.dynamicArgs && !args.dynamicArgs->empty() ? args.dynamicArgs->front() : std::string();
}

}  // namespace

void PlayerController::TakeStartLink()
{
    // Must come first: SavedGameInProgress and ContinuedOrigin below both read the record.
    originRecord = LoadOriginRecord();
    const origin::LinkReading link = origin::ReadLink(sharing::StartAddress());
    if (link.status == origin::LinkReading::Status::Bad) {
        // Added after a blank line, so an earlier notice is kept rather than overwritten.
        damagedSaveNotice += (damagedSaveNotice.empty() ? "" : "\n\n") + std::string(origin::kBadLinkNotice);
        return;
    }
    if (link.status != origin::LinkReading::Status::Good) return;
    // The game in progress is this very puzzle: "Continue" already offers it, entries and all.
    if (SavedGameInProgress() && ContinuedOrigin() == link.origin) return;
    // Only remembered here. The main menu offers it as a button, and nothing starts until the
    // player presses that.
    linkedPuzzle = link.origin;
}

// Also checks that savedGameData exists, which ContinuedOrigin dereferences unchecked. Callers
// therefore test this first and rely on && to stop there.
bool PlayerController::SavedGameInProgress() const
{
    return savedGameData && !savedGameData->isPuzzleComplete &&
           SavedGameOrigin(originRecord, *savedGameData).has_value();
}

origin::PuzzleOrigin PlayerController::ContinuedOrigin() const
{
    const auto saved = SavedGameOrigin(originRecord, *savedGameData);
    // Without an origin for the save, it is taken as the library puzzle of the saved number and
    // difficulty.
    return saved ? *saved : origin::LibraryOrigin(savedGameData->currentPuzzle, savedGameData->currentPuzzleDifficulty);
}

std::string PlayerController::TitleLine() const
{
    if (playingOrigin.kind == Kind::Library)
        return "Hexalume- #" + std::to_string(static_cast<long long>(currentPuzzleNumber) + 1);
    return origin::TitleOf(playingOrigin);
}

// Places the two buttons in rows counted upwards from Quit. Unpaired, Continue fills row 1 and New
// Game row 2; paired, they share row 1, New Game on the left.
void PlayerController::LayOutLibraryButtons(host::Vec3 quit, float step, bool paired)
{
    host::Node* panel = MainMenuPanel.Get();
    if (panel == nullptr) return;
    host::Node* newGame = panel->Find("NewGameButton");
    host::Node* resume = panel->Find("ContinuePuzzle");
    const host::Node* daily = panel->Find("DailyPuzzleButton");
    const host::Node* quitButton = panel->Find("QuitGameButton");
    // Every node, and below every rectangle, is checked before anything is written, so a panel
    // lacking one keeps its whole layout instead of half a new one.
    if (newGame == nullptr || resume == nullptr || daily == nullptr || quitButton == nullptr) return;
    auto* newGameRect = newGame->Get<host::RectTransform>();
    auto* resumeRect = resume->Get<host::RectTransform>();
    const auto* dailyRect = daily->Get<host::RectTransform>();
    const auto* quitRect = quitButton->Get<host::RectTransform>();
    if (newGameRect == nullptr || resumeRect == nullptr || dailyRect == nullptr || quitRect == nullptr) return;
    // A full row is the daily button's width; a half is Quit's, with the same gap as between Settings and Quit.
    const float full = dailyRect->sizeDelta.x;
    // With a full width of 400 and a Quit width of 190, the offset is (400 - 190) / 2 = 105. With
    // centred pivots the halves then span -200 to -10 and 10 to 200 around Quit's x, flush with
    // the full row and 20 apart.
    const float half = paired ? quitRect->sizeDelta.x : full;
    const float offset = paired ? (full - half) * 0.5f : 0.0f;
    newGameRect->sizeDelta.x = half;
    resumeRect->sizeDelta.x = half;
    const float newGameRow = paired ? 1.0f : 2.0f;
    newGame->localPosition = host::Vec3(quit.x - offset, quit.y + newGameRow * step, newGame->localPosition.z);
    resume->localPosition = host::Vec3(quit.x + offset, quit.y + step, resume->localPosition.z);
}

// Continues the rows above the library buttons: the daily puzzle is row 3 and a linked puzzle, if
// there is one, row 4. With Quit at y -300 and a step of 100, the daily button lands at 0 and the
// shared one at 100, and the title lines are measured from whichever is on top.
void PlayerController::LayOutOriginButtons(host::Vec3 quit, float step)
{
    QVPanel* menu = panelManager->FindQVPanel(MainMenuPanel);
    if (menu == nullptr) return;
    const host::Vec3 daily(quit.x, quit.y + 3 * step, quit.z);
    menu->SetPanelObjectLocalPosition("DailyPuzzleButton", daily);
    host::Vec3 top = daily;
    menu->SetActiveObjectInPanel("SharedPuzzleButton", linkedPuzzle.has_value());
    if (linkedPuzzle) {
        top.y += step;
        menu->SetPanelObjectLocalPosition("SharedPuzzleButton", top);
        menu->ChangePanelButtonText("SharedPuzzleButton", "Label", PlayCaption(*linkedPuzzle));
    }
    // Changes only the height; x and z stay as they are in the panel.
    const auto place = [&](const char* name, float above) {
        host::Vec3 p = menu->GetPanelObjectLocalPosition(name);
        p.y = top.y + above;
        menu->SetPanelObjectLocalPosition(name, p);
    };
    // The title lines keep their places above the top button, as the scene puts them in this variant.
    const MainMenuPlaces& places = landscapeLayout ? mainMenuLandscape : mainMenuPortrait;
    place("MenuTitleText", places.titleAboveTopButton);
    place("MenuSubtitleText", places.subtitleAboveTopButton);
}

// Returns true when the word was used up here, false when the caller still has to handle it. The
// grade runs in a ring from -1, the library, to kGrades - 1: left from -1 goes to the last grade,
// and right from the last grade goes back to -1.
bool PlayerController::OnOriginSelectionWord(const std::string& word)
{
    if (word == "GRADELEFT") {
        selectedGrade = selectedGrade <= -1 ? origin::kGrades - 1 : selectedGrade - 1;
    } else if (word == "GRADERIGHT") {
        selectedGrade = selectedGrade >= origin::kGrades - 1 ? -1 : selectedGrade + 1;
    } else if ((word == "PUZZLELEFT" || word == "PUZZLERIGHT") && selectedGrade >= 0) {
        selectedGrade = -1;  // the first press on the number goes back to the library's puzzle shown before
    } else {
        // Reached by the number arrows too while the library is selected, so they go on stepping
        // through library puzzles elsewhere.
        return false;
    }
    RefreshGameDifficultySelectionPanelV2();
    return true;
}

void PlayerController::RefreshOriginRows(QVPanel& selection)
{
    const char* sub = "GameDifficultyMenuBackgroundPanel";
    const bool library = selectedGrade < 0;
    selection.ChangeSubPanelText(sub, "PuzzleSourceSelectedText",
                                 library ? std::string("Library") : std::string("New ") + origin::GradeName(selectedGrade));
    // For the library, the number and the lock warning are not touched here. A new puzzle has no
    // number to show and cannot be locked, so the lines below replace the one and hide the other.
    if (library) return;
    selection.ChangeSubPanelText(sub, "PuzzleNumberSelectedText", "New");
    selection.SetActiveObjectInSubPanel(sub, "PuzzleLockWarningText", false);
}

// The order of the tests matters. Today's puzzle may be both solved and in progress, when it is
// being replayed; checking the game in progress first continues it instead of asking whether to
// play it again.
void PlayerController::OnDailyPuzzle()
{
    RequestFrames(3);
    // Read once, so the tests, the question and the start all mean the same UTC day.
    const origin::PuzzleOrigin today = origin::DailyOrigin(origin::TodayUtc());
    if (SavedGameInProgress() && ContinuedOrigin() == today) {
        // Today's puzzle is the game in progress: it goes on where it was left, never from the start.
        ClearTitleText();
        OnContinueGame();
        return;
    }
    if (Contains(originRecord.solved, origin::LinkText(today))) {
        SetPanelText(OkCancelDialogPanel, "OkCancelDialogMessageText",
                     "You have already solved today's puzzle (" + origin::TitleOf(today) +
                         "). A new one comes tomorrow. Play it again?");
        panelManager->ShowPanel(OkCancelDialogPanel, std::string(kReplayDaily));
        return;
    }
    StartPuzzleOf(today, DIFFICULTY::HARD, MainMenuPanel);
}

void PlayerController::OnSharedPuzzle()
{
    RequestFrames(3);
    if (!linkedPuzzle) return;
    if (SavedGameInProgress()) {
        // The saved game would be replaced at the next save: the player says so first.
        SetPanelText(OkCancelDialogPanel, "OkCancelDialogMessageText",
                     "You have a game in progress. The shared puzzle (" + origin::TitleOf(*linkedPuzzle) +
                         ") will replace it. Do you wish to continue?");
        panelManager->ShowPanel(OkCancelDialogPanel, std::string(kReplaceGame));
        return;
    }
    // A copy is needed: StartPuzzleOf clears linkedPuzzle when it matches, and goes on using the
    // reference it was given.
    const origin::PuzzleOrigin o = *linkedPuzzle;
    StartPuzzleOf(o, o.kind == Kind::Daily ? DIFFICULTY::HARD : currentDifficulty, MainMenuPanel);
}

void PlayerController::OnSharePuzzle()
{
    RequestFrames(3);
    HidePanel(InGameMenuPanel);
    panelManager->ShowMessageBox(sharing::Share(origin::LinkText(playingOrigin)));
}

// Answers only the two questions asked in this file. For any other it returns false before
// touching the panel, leaving the dialog to its own handler.
bool PlayerController::OnOriginDialogAnswer(const QVButtonSelectEventArgs& args)
{
    const std::string question = FirstDynamic(args);
    if (question != kReplayDaily && question != kReplaceGame) return false;
    const bool ok = FirstOf(args.argList) == "OK";
    HidePanel(OkCancelDialogPanel);
    if (!ok) {
        ShowPanel(MainMenuPanel);  // the menu under the question takes the presses again
        return true;
    }
    if (question == kReplayDaily) {
        StartPuzzleOf(origin::DailyOrigin(origin::TodayUtc()), DIFFICULTY::HARD, MainMenuPanel);
    } else if (linkedPuzzle) {
        const origin::PuzzleOrigin o = *linkedPuzzle;
        StartPuzzleOf(o, o.kind == Kind::Daily ? DIFFICULTY::HARD : currentDifficulty, MainMenuPanel);
    }
    return true;
}

// The two kinds part here: a library puzzle launches at once, while a daily or seed puzzle is
// ordered from the maker and launches from PollPuzzleMaker when ready. The parameter must not
// refer to linkedPuzzle itself, which the first line may clear.
void PlayerController::StartPuzzleOf(const origin::PuzzleOrigin& o, int level, const host::NodeRef& returnPanel)
{
    if (linkedPuzzle && *linkedPuzzle == o) linkedPuzzle.reset();
    if (o.kind == Kind::Library) {
        currentPuzzleNumber = o.number;
        currentDifficulty = level;
        // Puts the selection panel back on the library, matching the puzzle now launched.
        selectedGrade = -1;
        ClearTitleText();
        LaunchPuzzle();
        return;
    }
    BeginMaking(o, level, returnPanel);
}

void PlayerController::BeginMaking(const origin::PuzzleOrigin& o, int level, const host::NodeRef& returnPanel)
{
    RequestFrames(3);
    // The maker is created on first need and reused. If none can be had, the player gets a message
    // and the panel they came from.
    if (!puzzleMaker) puzzleMaker = made_puzzle::NewPuzzleMaker();
    if (!puzzleMaker) {
        panelManager->ShowMessageBox("New puzzles cannot be made in this version of the game.");
        ShowPanel(returnPanel);
        return;
    }
    // A filled state is what marks a puzzle as being made; polling, cancelling and orientation
    // changes all look at it. The last two values are the polls waited so far and whether the
    // notice is up.
    making = MakingPuzzleState{o, level, returnPanel, 0, false};
    puzzleMaker->Start(origin::OrderFor(o));
}

void PlayerController::PollPuzzleMaker()
{
    if (!making || !puzzleMaker) return;
    // Keeps frames coming while the maker works, since nothing else on screen need change.
    RequestFrames(1);
    std::optional<made_puzzle::MadePuzzle> made = puzzleMaker->Poll();
    // The first empty poll brings the count to 1 and shows nothing; the second brings it to 2 and
    // raises the notice, once. A puzzle ready by the second poll therefore never flashes a
    // message.
    if (!made) {
        // Waiting longer than a frame: the player is told what is going on and may cancel.
        if (++making->frames > 1 && !making->noticeShown) {
            making->noticeShown = true;
            const origin::MakeOrder order = origin::OrderFor(making->origin);
            const std::string what = making->origin.kind == Kind::Daily
                                         ? "today's puzzle"
                                         : std::string("a new ") + origin::GradeName(order.grade) + " puzzle";
            panelManager->ShowMessageBox("Making " + what + "...", kMakingNotice);
            // The message box is shared, so its button is renamed for this notice only, and
            // EndMaking names it "OK" again.
            if (QVPanel* box = panelManager->FindQVPanel(MessageBoxPanel))
                box->ChangePanelButtonText("MessageBoxOkButton", "Label", "Cancel");
        }
        return;
    }
    // Copied because EndMaking destroys the state that the launch still needs.
    const MakingPuzzleState state = *making;
    EndMaking();
    LaunchMadePuzzle(*made, state);
}

// Used both on success and on cancel. The message box is hidden only if the making notice was
// raised, so an unrelated message stays up.
void PlayerController::EndMaking()
{
    if (!making) return;
    if (making->noticeShown) {
        if (QVPanel* box = panelManager->FindQVPanel(MessageBoxPanel))
            box->ChangePanelButtonText("MessageBoxOkButton", "Label", "OK");
        HidePanel(MessageBoxPanel);
    }
    making.reset();
}

bool PlayerController::OnMakingNoticeAnswer(const QVButtonSelectEventArgs& args)
{
    if (FirstDynamic(args) != kMakingNotice) return false;
    // The making has already ended, so there is nothing to cancel and only the box is left to
    // close.
    if (!making) {
        HidePanel(MessageBoxPanel);
        return true;
    }
    // Taken before EndMaking, which clears the state holding it.
    const host::NodeRef back = making->returnPanel;
    if (puzzleMaker) puzzleMaker->Cancel();
    EndMaking();
    ShowPanel(back);
    return true;
}

void PlayerController::LaunchMadePuzzle(const made_puzzle::MadePuzzle& made, const MakingPuzzleState& state)
{
    RequestFrames(3);
    HidePanel(MainMenuPanel);
    HidePanel(GameDifficultySelectionPanel);
    RotateToGameStartOrientation();
    // The string is checked first, and the cube is built only if it passes. If either step fails,
    // the grid is cleared, puzzleOnCube goes false and the player returns to the main menu;
    // playingOrigin and the records are not touched.
    const bool readable = IsWholeLibraryPuzzle(made.puzzleString) &&
                          puzzleCubeCtrl->CreatePuzzleFromString(made.puzzleString, state.level);
    if (!readable) {
        puzzleCubeCtrl->ClearPuzzleGrid();
        puzzleOnCube = false;
        panelManager->ShowMessageBox("The new puzzle could not be made. Please try again.");
        ShowPanel(MainMenuPanel);
        return;
    }
    puzzleOnCube = true;
    undoHistory.Clear();
    // Set before UpdateTitleText, as TitleLine builds the title from it.
    playingOrigin = state.origin;
    // Made puzzles have no library number: -1 stands in its place and the link text identifies
    // them, here as in RecordContinuedGame.
    playRecords.PuzzleLaunched(-1, state.level, origin::LinkText(state.origin));
    // The hint level chosen for a made puzzle is the selection panel's next time, as for the library's.
    if (state.origin.kind == Kind::Seed) savedGameData->currentPuzzleDifficulty = state.level;
    UpdateTitleText();
    if (savedGameData->isFirstPlay) ShowPanel(GameInstructionsPanel);
}

void PlayerController::RecordContinuedGame()
{
    if (playingOrigin.kind == Kind::Library) {
        playRecords.PuzzleContinued(savedGameData->currentPuzzle, savedGameData->currentPuzzleDifficulty);
        return;
    }
    // A daily puzzle is played without added hints; a seed puzzle keeps the level it was started with.
    const int level = playingOrigin.kind == Kind::Daily ? int(DIFFICULTY::HARD) : savedGameData->currentPuzzleDifficulty;
    playRecords.PuzzleContinued(-1, level, origin::LinkText(playingOrigin));
}

int PlayerController::RecordedPuzzleNumber() const
{
    return playingOrigin.kind == Kind::Library ? lastPuzzlePlayed : -1;
}

void PlayerController::SaveOriginSideFile(const SerializablePuzzleGameData& saved)
{
    // Changes are made on a copy, which replaces originRecord only after it has been written.
    // After a failed write the two still differ, so the next save tries again.
    PuzzleOriginRecord side = originRecord;
    if (playingOrigin.kind == Kind::Library) {
        // Only the tie between the saved cube and a link is dropped; the lists of played and
        // solved links stay.
        side.savedLink.clear();
        side.savedSolution.clear();
    } else {
        const std::string link = origin::LinkText(playingOrigin);
        side.savedLink = link;
        // Taken from the very puzzle string being saved, so the link is stored together with a
        // mark of the cube it belongs to.
        side.savedSolution = SolutionFingerprint(saved.puzzleString);
        Remember(side.played, link);
        if (saved.isPuzzleComplete) Remember(side.solved, link);
    }
    if (side == originRecord) return;
    // A side file that could not be written leaves the saved cube a library puzzle to the next start;
    // the save itself stands, so the player is not bothered.
    if (SaveOriginRecord(side)) originRecord = std::move(side);
}
