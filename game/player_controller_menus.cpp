// player_controller_menus.cpp: the menu and dialog handlers, the selection panel, and launching a puzzle.
#include <algorithm>

#include "cube_view/puzzle_cube_controller.h"
#include "game/player_controller.h"
#include "game/puzzle_library.h"
#include "game/save_notices.h"
#include "host/scene.h"

namespace {

using DIFFICULTY = PuzzleCubeController::DIFFICULTY;

const std::string& FirstWord(const std::vector<std::string>& list)
{
    static const std::string none;
    return list.empty() ? none : list.front();
}

// The first dynamic argument of a panel's last show; empty when it was shown without any.
std::string FirstDynamicArg(const Quorvane::UI::QVButtonSelectEventArgs& args)
{
    if (!args.dynamicArgs || args.dynamicArgs->empty()) return {};
    return args.dynamicArgs->front();
}

bool HasDynamicArgs(const Quorvane::UI::QVButtonSelectEventArgs& args)
{
    return args.dynamicArgs && !args.dynamicArgs->empty();
}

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

}  // namespace

void PlayerController::OnMenuPressed() { ShowPanel(InGameMenuPanel); }

void PlayerController::OnMainMenuObjectClick(QVPanel*, QVButtonSelectEventArgs& args)
{
    RequestFrames(3);
    if (args.argList.empty() || MakingPuzzle()) return;
    const std::string& word = args.argList.front();
    if (word == "DAILY") {
        OnDailyPuzzle();
    } else if (word == "SHARED") {
        OnSharedPuzzle();
    } else if (word == "NEWGAME") {
        ClearTitleText();
        OnStartNewGame();
    } else if (word == "CONTINUE") {
        ClearTitleText();
        OnContinueGame();
    } else if (word == "SETTINGS") {
        ShowSettingsPanel(MainMenuPanel);
    } else if (word == "QUITGAME") {
        GetScene().device.quitRequested = true;
    } else if (word == "STATISTICS") {
        OnShowStatistics();
    }
}

void PlayerController::OnMainMenuPanelStateChanged(QVPanel*, QVPanelStateChangeEventArgs&)
{
    RequestFrames(3);
    // A made puzzle saved by this build may have no library number (currentPuzzle -1) and still be continued.
    const bool continueVisible = SavedGameInProgress();
    panelManager->SetActiveObjectInPanel(MainMenuPanel, "ContinuePuzzle", continueVisible);
    panelManager->SetActiveObjectInPanel(MainMenuPanel, "SharedPuzzleButton", linkedPuzzle.has_value());
    if (!quitButtonLocalPositionDetermined) {
        FitMainMenuBox();
        return;
    }
    const host::Vec3 q = quitButtonLocalPosition;
    const float d = mainMenuVerticalOffset;
    panelManager->SetLocalPositionForObjecxtInPanel(MainMenuPanel, "QuitGameButton",
                                                    continueVisible ? q : host::Vec3(q.x, q.y + d, q.z));
    // Sideways, six rows of finger-sized buttons do not fit a small phone's height: with a link's puzzle
    // offered, New Game and Continue share a row.
    const bool pairLibraryButtons = continueVisible && linkedPuzzle.has_value() && landscapeLayout;
    LayOutLibraryButtons(q, d, pairLibraryButtons);
    LayOutOriginButtons(pairLibraryButtons ? host::Vec3(q.x, q.y - d, q.z) : q, d);
    PlaceStatisticsButton();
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
    QVPanel* p = panelManager->FindQVPanel(GameDifficultySelectionPanelv2);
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
    RefreshOriginRows(*p);
}

void PlayerController::OnGameDifficultySelectionPanelObjectClickv2(QVPanel*, QVButtonSelectEventArgs& args)
{
    RequestFrames(3);
    if (MakingPuzzle()) return;
    const std::string& word = FirstWord(args.argList);
    if (OnOriginSelectionWord(word)) return;
    if (word == "PUZZLELEFT") {
        currentPuzzleNumber = currentPuzzleNumber - 1 < 0 ? MaxPuzzles - 1 : currentPuzzleNumber - 1;
        RefreshGameDifficultySelectionPanelV2();
    } else if (word == "PUZZLERIGHT") {
        currentPuzzleNumber = currentPuzzleNumber + 1 >= MaxPuzzles ? 0 : currentPuzzleNumber + 1;
        RefreshGameDifficultySelectionPanelV2();
    } else if (word == "DIFFICULTYLEFT") {
        currentDifficulty = currentDifficulty - 1 < 0 ? DIFFICULTY::HARD : currentDifficulty - 1;
        RefreshGameDifficultySelectionPanelV2();
    } else if (word == "DIFFICULTYRIGHT") {
        currentDifficulty = currentDifficulty + 1 > DIFFICULTY::HARD ? DIFFICULTY::FASTPLAY : currentDifficulty + 1;
        RefreshGameDifficultySelectionPanelV2();
    } else if (word == "STARTPUZZLE") {
        LaunchPuzzle();
    } else {
        // Any other word, and a click without one, goes back.
        HidePanel(GameDifficultySelectionPanel);
        ShowPanel(MainMenuPanel);
    }
}

void PlayerController::OnInGameMenuObjectClick(QVPanel*, QVButtonSelectEventArgs& args)
{
    RequestFrames(3);
    if (args.argList.empty()) return;
    const std::string& word = args.argList.front();
    if (word == "SAVEANDEXIT") {
        SaveGame();
        HidePanel(InGameMenuPanel);
        ShowPanel(MainMenuPanel);
    } else if (word == "GETAHINT") {
        HidePanel(InGameMenuPanel);
        GiveUserARandomHint();
    } else if (word == "EXPLAINSTEP") {
        HidePanel(InGameMenuPanel);
        OnExplainStepPressed();
    } else if (word == "SHOWMISTAKES") {
        HidePanel(InGameMenuPanel);
        playRecords.MistakesChecked();
        ShowErrorCountPanel();
    } else if (word == "RESETPUZZLE") {
        HidePanel(InGameMenuPanel);
        SetPanelText(OkCancelDialogPanel, "OkCancelDialogMessageText",
                     "You will lose all of your progress if you restart the puzzle. Do you wish to continue?");
        panelManager->ShowPanel(OkCancelDialogPanel, std::string("CONTINUEPUZZLERESET"));
    } else if (word == "HOWTOPLAY") {
        HidePanel(InGameMenuPanel);
        ShowPanel(GameInstructionsPanel);
    } else if (word == "SHARE") {
        OnSharePuzzle();
    } else if (word == "SETTINGS") {
        HidePanel(InGameMenuPanel);
        ShowSettingsPanel(InGameMenuPanel);
    } else if (word == "CLOSE") {
        HidePanel(InGameMenuPanel);
    }
}

void PlayerController::OnGameInstructionsPanelObjectClick(QVPanel*, QVButtonSelectEventArgs& args)
{
    RequestFrames(3);
    if (FirstWord(args.argList) == "CLOSE") HidePanel(GameInstructionsPanel);
}

void PlayerController::OnOkCancelDialogObjectClick(QVPanel*, QVButtonSelectEventArgs& args)
{
    RequestFrames(3);
    if (OnOriginDialogAnswer(args)) return;
    if (OnStatisticsResetAnswer(args)) return;
    if (FirstDynamicArg(args) != "CONTINUEPUZZLERESET") return;
    const bool ok = FirstWord(args.argList) == "OK";
    HidePanel(OkCancelDialogPanel);
    if (!ok) return;
    const CubeContent before = CaptureCubeContent(*puzzleCubeCtrl);
    PuzzleElement* pEl = puzzleCubeCtrl->ResetPuzzle();
    RecordEdit(before, nullptr);
    autoRotationInProgress = true;
    autoRotatePuzzleElement = pEl;
    RotateElementToFaceUser(pEl, false);
    UpdateTitleText();
}

void PlayerController::OnMessageBoxButtonClick(QVPanel*, QVButtonSelectEventArgs& args)
{
    RequestFrames(3);
    if (!HasDynamicArgs(args) || OnMakingNoticeAnswer(args)) return;
    const bool ok = FirstWord(args.argList) == "OK";
    if (FirstDynamicArg(args) == "PUZZLECOMPLETE") {
        if (ok) {
            SaveGame();
            ShowPanel(MainMenuPanel);
            // A failed save has put its message into this very box; it stays for the player to read.
            if (saveFailureShown) return;
        }
        HidePanel(MessageBoxPanel);
        return;
    }
    if (ok) HidePanel(MessageBoxPanel);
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
    ShowPanel(GameDifficultySelectionPanel);
}

void PlayerController::LaunchPuzzle()
{
    RequestFrames(3);
    if (selectedGrade >= 0) {
        // A new puzzle at the chosen grade, made on the device; the selection panel stays until it is ready.
        BeginMaking(origin::SeedOrigin(origin::NewRandomSeed(), selectedGrade), currentDifficulty,
                    GameDifficultySelectionPanel);
        return;
    }
    HidePanel(MainMenuPanel);
    HidePanel(GameDifficultySelectionPanel);
    RotateToGameStartOrientation();
    StartGameWithDifficulty(currentDifficulty);
    if (!puzzleOnCube) {
        // No puzzle could be read from the library: back to the main menu with the reason on top of it. The
        // menu is shown last so that it stays the modal panel once the message is closed.
        panelManager->ShowMessageBox(libraryFailure);
        ShowPanel(MainMenuPanel);
        return;
    }
    if (savedGameData->isFirstPlay) ShowPanel(GameInstructionsPanel);
}

void PlayerController::StartGameWithDifficulty(int level)
{
    RequestFrames(3);
    const int previousPuzzle = lastPuzzlePlayed;
    lastPuzzlePlayed = currentPuzzleNumber;
    const std::string puzzle = LoadPuzzleFromAssets(currentPuzzleNumber);
    // A puzzle that is not a whole cube is no game: it is refused before the cube shows any of it.
    const bool readable = libraryFailure.empty() && IsWholeLibraryPuzzle(puzzle) &&
                          puzzleCubeCtrl->CreatePuzzleFromString(puzzle, level);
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
    playingOrigin = origin::LibraryOrigin(currentPuzzleNumber, level);
    undoHistory.Clear();
    playRecords.PuzzleLaunched(currentPuzzleNumber, level);
    savedGameData->currentPuzzleDifficulty = level;
    UpdateTitleText();
}

std::string PlayerController::LoadPuzzleFromAssets(int puzzleNum)
{
    RequestFrames(3);
    LibraryPuzzle loaded = LoadLibraryPuzzle(puzzleNum);
    if (loaded.ok) {
        libraryFailure.clear();
        return std::move(loaded.puzzleString);
    }
    libraryFailure = loaded.reason.empty() ? "The puzzle library could not be read." : loaded.reason;
    return {};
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
            ShowPanel(MainMenuPanel);
            return;
        }
        notice = UnreadableSaveNotice(restored.unreadable, restored.fromBackup);
    }
    puzzleOnCube = true;
    RestoreUndoHistory();
    playingOrigin = ContinuedOrigin();
    RecordContinuedGame();
    HidePanel(MainMenuPanel);
    currentPuzzleNumber = savedGameData->currentPuzzle;
    RotateToGameStartOrientation();
    UpdateTitleText();
    if (!notice.empty()) panelManager->ShowMessageBox(notice);
}

void PlayerController::TakeRestoredRecord(SerializablePuzzleGameData restored)
{
    // The restored save brings its puzzle; what this run already knows (the start count, the puzzles
    // saved before) is kept.
    restored.numberOfPlays = std::max(restored.numberOfPlays, savedGameData->numberOfPlays);
    for (const int n : savedGameData->alreadyPlayedList) {
        const auto& list = restored.alreadyPlayedList;
        if (std::find(list.begin(), list.end(), n) == list.end()) restored.alreadyPlayedList.push_back(n);
    }
    savedGameData = std::move(restored);
    currentDifficulty = savedGameData->currentPuzzleDifficulty;
    lastPuzzlePlayed = savedGameData->currentPuzzle;
}
