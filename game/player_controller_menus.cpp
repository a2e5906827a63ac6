// player_controller_menus.cpp: the command words of the controller's panels, the main menu's and the
// selection panel's state handlers, and launching or continuing a puzzle.
#include <algorithm>

#include "cube_view/puzzle_cube_controller.h"
#include "game/panel_table.h"
#include "game/player_controller.h"
#include "game/puzzle_library.h"
#include "game/save_notices.h"
#include "host/scene.h"

namespace {

using DIFFICULTY = PuzzleCubeController::DIFFICULTY;
using Args = Quorvane::UI::QVButtonSelectEventArgs;

const std::string& FirstWord(const std::vector<std::string>& list)
{
    static const std::string none;
    return list.empty() ? none : list.front();
}

// The first dynamic argument of a panel's last show; empty when it was shown without any.
std::string FirstDynamicArg(const Args& args)
{
    if (!args.dynamicArgs || args.dynamicArgs->empty()) return {};
    return args.dynamicArgs->front();
}

bool HasDynamicArgs(const Args& args) { return args.dynamicArgs && !args.dynamicArgs->empty(); }

const char* DifficultyName(int level)
{
    switch (level) {
        case DIFFICULTY::FASTPLAY: return "Fast Play!";
        case DIFFICULTY::EASY: return "Easy";
        case DIFFICULTY::MEDIUM: return "Medium";
        case DIFFICULTY::HARD: return "Expert";
        default: return "";
    }
}

// A handler that always takes the click.
template <class F>
ClickHandler Always(F f)
{
    return [f](const Args& args) {
        f(args);
        return true;
    };
}

}  // namespace

void PlayerController::OnMenuPressed() { ShowPanel(panels::kInGameMenu); }

std::vector<PanelCommand> PlayerController::MainMenuCommands()
{
    return {
        {"NEWGAME", Always([this](const Args&) {
             ClearTitleText();
             OnStartNewGame();
         })},
        {"CONTINUE", Always([this](const Args&) {
             ClearTitleText();
             OnContinueGame();
         })},
        {"QUITGAME", Always([this](const Args&) { GetScene().device.quitRequested = true; })},
    };
}

void PlayerController::OnMainMenuPanelStateChanged(QVPanel*, QVPanelStateChangeEventArgs&)
{
    RequestFrames(3);
    const bool continueVisible = SavedGameInProgress();
    panelManager->SetActiveObjectInPanel(PanelRef(panels::kMainMenu), "ContinuePuzzle", continueVisible);
    const MainMenuLayout layout{PanelNode(panels::kMainMenu), quitButtonLocalPosition, mainMenuVerticalOffset,
                                continueVisible, quitButtonLocalPositionDetermined, landscapeLayout};
    if (quitButtonLocalPositionDetermined) {
        const host::Vec3 q = quitButtonLocalPosition;
        const float d = mainMenuVerticalOffset;
        panelManager->SetLocalPositionForObjecxtInPanel(PanelRef(panels::kMainMenu), "QuitGameButton",
                                                        continueVisible ? q : host::Vec3(q.x, q.y + d, q.z));
    }
    ForEachFeature([&layout](GameFeature& f) { f.OnMainMenuLaidOut(layout); });
    FitMainMenuBox();
}

void PlayerController::OnGameDifficultySelectionPanelV2StateChange(QVPanel*, QVPanelStateChangeEventArgs&)
{
    RequestFrames(3);
    RefreshGameDifficultySelectionPanelV2();
}

void PlayerController::RefreshGameDifficultySelectionPanelV2()
{
    RequestFrames(3);
    QVPanel* p = FindPanel(panels::kSelection);
    if (p == nullptr) return;
    const char* sub = "GameDifficultyMenuBackgroundPanel";
    bool played = false;
    if (savedGameData) {
        const auto& list = savedGameData->alreadyPlayedList;
        played = std::find(list.begin(), list.end(), currentPuzzleNumber) != list.end();
    }
    p->SetActiveObjectInSubPanel(sub, "PuzzleLockWarningText", played);
    p->ChangePanelButtonText("StartPuzzleButton", "StartPuzzleButtonText", "Start!");
    p->ChangeSubPanelText(sub, "PuzzleNumberSelectedText", std::to_string(currentPuzzleNumber + 1));
    p->ChangeSubPanelText(sub, "DifficultySelectedText", DifficultyName(currentDifficulty));
    ForEachFeature([p](GameFeature& f) { f.OnSelectionRefreshed(*p); });
}

std::vector<PanelCommand> PlayerController::SelectionCommands()
{
    const auto back = Always([this](const Args&) {
        HidePanel(panels::kSelection);
        ShowPanel(panels::kMainMenu);
    });
    return {
        {"PUZZLELEFT", Always([this](const Args&) {
             currentPuzzleNumber = currentPuzzleNumber - 1 < 0 ? MaxPuzzles - 1 : currentPuzzleNumber - 1;
             RefreshGameDifficultySelectionPanelV2();
         })},
        {"PUZZLERIGHT", Always([this](const Args&) {
             currentPuzzleNumber = currentPuzzleNumber + 1 >= MaxPuzzles ? 0 : currentPuzzleNumber + 1;
             RefreshGameDifficultySelectionPanelV2();
         })},
        {"DIFFICULTYLEFT", Always([this](const Args&) {
             currentDifficulty = currentDifficulty - 1 < 0 ? DIFFICULTY::HARD : currentDifficulty - 1;
             RefreshGameDifficultySelectionPanelV2();
         })},
        {"DIFFICULTYRIGHT", Always([this](const Args&) {
             currentDifficulty = currentDifficulty + 1 > DIFFICULTY::HARD ? DIFFICULTY::FASTPLAY : currentDifficulty + 1;
             RefreshGameDifficultySelectionPanelV2();
         })},
        {"STARTPUZZLE", Always([this](const Args&) { LaunchPuzzle(); })},
        // Back, any other word and a click without one go back.
        {"BACK", back},
        {"", back},
    };
}

std::vector<PanelCommand> PlayerController::InGameMenuCommands()
{
    return {
        {"SAVEANDEXIT", Always([this](const Args&) {
             SaveGame();
             HidePanel(panels::kInGameMenu);
             ShowPanel(panels::kMainMenu);
         })},
        {"GETAHINT", Always([this](const Args&) {
             HidePanel(panels::kInGameMenu);
             GiveUserARandomHint();
         })},
        {"SHOWMISTAKES", Always([this](const Args&) {
             HidePanel(panels::kInGameMenu);
             ForEachFeature([](GameFeature& f) { f.OnHelpTaken(HelpTaken::MistakesShown); });
             ShowErrorCountPanel();
         })},
        {"RESETPUZZLE", Always([this](const Args&) {
             HidePanel(panels::kInGameMenu);
             SetPanelText(panels::kOkCancel, "OkCancelDialogMessageText",
                          "You will lose all of your progress if you restart the puzzle. Do you wish to continue?");
             ShowPanelAsking(panels::kOkCancel, "CONTINUEPUZZLERESET");
         })},
        {"HOWTOPLAY", Always([this](const Args&) {
             HidePanel(panels::kInGameMenu);
             ShowPanel(panels::kInstructions);
         })},
        {"CLOSE", Always([this](const Args&) { HidePanel(panels::kInGameMenu); })},
    };
}

std::vector<PanelCommand> PlayerController::InstructionsCommands()
{
    return {{"CLOSE", Always([this](const Args&) { HidePanel(panels::kInstructions); })}};
}

std::vector<PanelCommand> PlayerController::ErrorCountCommands()
{
    // Its one button, whatever it sends: the cube turns to the first wrong cell, and the wrong cells flash.
    const auto close = Always([this](const Args&) {
        HidePanel(panels::kErrorCount);
        if (PuzzleElement* pEl = puzzleCubeCtrl->GetFirstToggledErrorCellForHighlighting()) TurnToCell(pEl);
        puzzleCubeCtrl->highlightErrors = true;
    });
    return {{"OK", close}, {"", close}};
}

std::vector<PanelCommand> PlayerController::OkCancelCommands()
{
    // The dialog's answer goes to whoever asked; the controller asks only about a restart.
    const ClickHandler reset = [this](const Args& args) {
        if (FirstDynamicArg(args) != "CONTINUEPUZZLERESET") return false;
        const bool ok = FirstWord(args.argList) == "OK";
        HidePanel(panels::kOkCancel);
        if (!ok) return true;
        PuzzleElement* pEl = nullptr;
        EditCells([&]() -> const PuzzleElement* {
            pEl = puzzleCubeCtrl->ResetPuzzle();
            return nullptr;  // a restart has no cell of its own
        });
        StartAutoTurn(pEl, true);
        UpdateTitleText();
        return true;
    };
    return {{"OK", reset}, {"CANCEL", reset}, {"", reset}};
}

std::vector<PanelCommand> PlayerController::MessageBoxCommands()
{
    const auto answer = Always([this](const Args& args) {
        if (!HasDynamicArgs(args)) return;
        const bool ok = FirstWord(args.argList) == "OK";
        if (FirstDynamicArg(args) == "PUZZLECOMPLETE") {
            if (ok) {
                SaveGame();
                ShowPanel(panels::kMainMenu);
                // A failed save has put its message into this very box; it stays for the player to read.
                if (saveFailureShown) return;
            }
            HidePanel(panels::kMessageBox);
            return;
        }
        if (ok) HidePanel(panels::kMessageBox);
    });
    return {{"OK", answer}, {"", answer}};
}

void PlayerController::OnStartNewGame()
{
    RequestFrames(3);
    GetScene().device.sleepTimeout = host::SleepTimeout::NeverSleep;
    puzzleCubeCtrl->ClearPuzzleGrid();
    puzzleOnCube = false;
    // The next number, wrapping after the last; written so that no stored number can overflow it.
    const int saved = savedGameData->currentPuzzle;
    currentPuzzleNumber = saved >= MaxPuzzles - 1 ? 0 : saved + 1;
    ShowPanel(panels::kSelection);
}

void PlayerController::LaunchPuzzle()
{
    RequestFrames(3);
    // A feature may make the puzzle instead of reading it from the library (the selection panel stays).
    for (const auto& f : features)
        if (f->TakesLaunch()) return;
    HidePanel(panels::kMainMenu);
    HidePanel(panels::kSelection);
    RotateToGameStartOrientation();
    StartGameWithDifficulty(currentDifficulty);
    if (!puzzleOnCube) {
        // No puzzle could be read from the library: back to the main menu with the reason on top of it. The
        // menu is shown last so that it stays the modal panel once the message is closed.
        panelManager->ShowMessageBox(libraryFailure);
        ShowPanel(panels::kMainMenu);
        return;
    }
    if (savedGameData->isFirstPlay) ShowPanel(panels::kInstructions);
}

void PlayerController::LaunchLibraryPuzzle(int number, int level, std::uint64_t hintSeed)
{
    currentPuzzleNumber = number;
    currentDifficulty = level;
    ClearTitleText();
    libraryHintSeed = hintSeed;
    LaunchPuzzle();
    libraryHintSeed.reset();
}

void PlayerController::StartGameWithDifficulty(int level)
{
    RequestFrames(3);
    const int previousPuzzle = lastPuzzlePlayed;
    lastPuzzlePlayed = currentPuzzleNumber;
    int grade = -1;
    const std::string puzzle = LoadPuzzleFromAssets(currentPuzzleNumber, grade);
    // A puzzle that is not a whole cube is no game: it is refused before the cube shows any of it. A puzzle
    // chosen in the selection panel draws its extra hints at random; one a link named, from the link's seed.
    const bool readable = libraryFailure.empty() && IsWholeLibraryPuzzle(puzzle) &&
                          puzzleCubeCtrl->CreatePuzzleFromString(puzzle, level, libraryHintSeed);
    if (!readable) {
        if (libraryFailure.empty()) {
            libraryFailure = "Puzzle " + std::to_string(currentPuzzleNumber + 1) +
                             " is damaged in the puzzle library and cannot be played. Please choose another puzzle.";
        }
        puzzleCubeCtrl->ClearPuzzleGrid();
        // Nothing was launched, so a later save must still name the puzzle of the saved string.
        lastPuzzlePlayed = previousPuzzle;
        puzzleOnCube = false;
        return;
    }
    puzzleOnCube = true;
    PuzzleStarted(PuzzleStart{currentPuzzleNumber, level, "", false, grade, libraryHintSeed});
    savedGameData->currentPuzzleDifficulty = level;
    UpdateTitleText();
}

bool PlayerController::LaunchPuzzleString(const std::string& puzzle, const PuzzleStart& start, bool rememberLevel)
{
    RequestFrames(3);
    HidePanel(panels::kMainMenu);
    HidePanel(panels::kSelection);
    RotateToGameStartOrientation();
    const bool readable =
        IsWholeLibraryPuzzle(puzzle) && puzzleCubeCtrl->CreatePuzzleFromString(puzzle, start.level, start.hintSeed);
    if (!readable) {
        puzzleCubeCtrl->ClearPuzzleGrid();
        puzzleOnCube = false;
        return false;
    }
    puzzleOnCube = true;
    PuzzleStarted(start);
    // The hint level chosen is the selection panel's next time, as for the library's puzzles.
    if (rememberLevel) savedGameData->currentPuzzleDifficulty = start.level;
    UpdateTitleText();
    if (savedGameData->isFirstPlay) ShowPanel(panels::kInstructions);
    return true;
}

std::string PlayerController::LoadPuzzleFromAssets(int puzzleNum)
{
    int grade = -1;
    return LoadPuzzleFromAssets(puzzleNum, grade);
}

std::string PlayerController::LoadPuzzleFromAssets(int puzzleNum, int& grade)
{
    RequestFrames(3);
    LibraryPuzzle loaded = LoadLibraryPuzzle(puzzleNum);
    grade = loaded.grade;
    if (loaded.ok) {
        libraryFailure.clear();
        return std::move(loaded.puzzleString);
    }
    libraryFailure = loaded.reason.empty() ? "The puzzle library could not be read." : loaded.reason;
    return {};
}

std::optional<PuzzleStart> PlayerController::SavedPuzzle() const
{
    if (!savedGameData) return std::nullopt;
    for (const auto& f : features)
        if (auto known = f->SavedPuzzle(*savedGameData)) return known;
    if (savedGameData->currentPuzzle < 0) return std::nullopt;
    return PuzzleStart{savedGameData->currentPuzzle, savedGameData->currentPuzzleDifficulty, "", true};
}

bool PlayerController::SavedGameInProgress() const
{
    // A puzzle a feature brought may have no library number (currentPuzzle -1) and still be continued.
    return savedGameData && !savedGameData->isPuzzleComplete && SavedPuzzle().has_value();
}

void PlayerController::ContinueSavedGame()
{
    ClearTitleText();
    OnContinueGame();
}

void PlayerController::OnContinueGame()
{
    RequestFrames(3);
    std::string notice;
    if (!puzzleCubeCtrl->CreatePuzzleFromString(savedGameData->puzzleString, DIFFICULTY::HARD)) {
        // The saved string does not read as a cube. Its file goes aside and the backup serves, when it
        // holds a readable puzzle.
        puzzleCubeCtrl->ClearPuzzleGrid();
        puzzleOnCube = false;
        auto restored = Quorvane::UserData::UserGameData<SerializablePuzzleGameData>::LoadGameData(
            FILENAME_USERDATA, [](const SerializablePuzzleGameData& r) { return HoldsReadablePuzzle(r); });
        if (restored.record) TakeRestoredRecord(std::move(*restored.record));
        const bool continuable = restored.record && SavedGameInProgress();
        if (!continuable ||
            !puzzleCubeCtrl->CreatePuzzleFromString(savedGameData->puzzleString, DIFFICULTY::HARD)) {
            puzzleCubeCtrl->ClearPuzzleGrid();
            panelManager->ShowMessageBox("Puzzle data corrupt. Restart a new puzzle.");
            ShowPanel(panels::kMainMenu);
            return;
        }
        notice = UnreadableSaveNotice(restored.unreadable, restored.fromBackup);
    }
    puzzleOnCube = true;
    const std::optional<PuzzleStart> saved = SavedPuzzle();
    PuzzleStart start = saved ? *saved : PuzzleStart{savedGameData->currentPuzzle, savedGameData->currentPuzzleDifficulty};
    start.continued = true;
    if (start.link.empty() && start.number >= 0) start.grade = LibraryPuzzleGrade(start.number);
    PuzzleStarted(start);
    HidePanel(panels::kMainMenu);
    currentPuzzleNumber = savedGameData->currentPuzzle;
    RotateToGameStartOrientation();
    UpdateTitleText();
    if (!notice.empty()) panelManager->ShowMessageBox(notice);
}

void PlayerController::TakeRestoredRecord(SerializablePuzzleGameData restored)
{
    // The restored save brings its puzzle; what this run already knows (the start count, the puzzles
    // saved before) is kept.
    savedFingerprint = SaveFingerprint(restored);
    restored.numberOfPlays = std::max(restored.numberOfPlays, savedGameData->numberOfPlays);
    for (const int n : savedGameData->alreadyPlayedList) {
        const auto& list = restored.alreadyPlayedList;
        if (std::find(list.begin(), list.end(), n) == list.end()) restored.alreadyPlayedList.push_back(n);
    }
    savedGameData = std::move(restored);
    currentDifficulty = savedGameData->currentPuzzleDifficulty;
    lastPuzzlePlayed = savedGameData->currentPuzzle;
}
