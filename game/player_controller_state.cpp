// player_controller_state.cpp: the title line, the mistakes panel, saving, and the helpers every handler uses.
#include <cstdio>

#include "cube_view/puzzle_cube_controller.h"
#include "display/on_demand_rendering_controller.h"
#include "game/panel_table.h"
#include "game/player_controller.h"
#include "game/settings.h"
#include "game/save_notices.h"
#include "host/scene.h"
#include "host/ui.h"

namespace {

// Gives null when the canvas reference is empty, when it has no "TitleText" child, or when that
// child carries no UIText, so both callers test the result before touching the text.
host::UIText* TitleTextOf(const host::NodeRef& canvas)
{
    host::Node* node = canvas.Get();
    host::Node* title = node != nullptr ? node->Find("TitleText") : nullptr;
    return title != nullptr ? title->Get<host::UIText>() : nullptr;
}

}  // namespace

void PlayerController::RequestFrames(float seconds)
{
    // The pointer is set at the top of OnStart; a request made before that is dropped.
    if (renderingController != nullptr) renderingController->RequestTargetFrameRate(seconds);
}

void PlayerController::UpdateTitleText()
{
    RequestFrames(3);
    host::UIText* title = TitleTextOf(puzzleCanvas);
    if (title == nullptr) return;
    const int faceCells = PuzzleGrid::GRIDSIZE * PuzzleGrid::GRIDSIZE * 6;
    const float filled = float(faceCells - puzzleCubeCtrl->GetEmptySpaces());
    const float percent = (filled / 486.0f) * 100.0f;
    char number[32];
    std::snprintf(number, sizeof number, "%.1f", double(percent));
    // A puzzle that a feature brought is named by it.
    std::string line;
    if (!playing.link.empty()) {
        for (const auto& f : features) {
            line = f->TitleLine(playing);
            if (!line.empty()) break;
        }
    }
    if (line.empty()) line = "Hexalume- #" + std::to_string(static_cast<long long>(currentPuzzleNumber) + 1);
    title->text = line + "\n" + number + "% complete";
}

void PlayerController::ClearTitleText()
{
    RequestFrames(3);
    if (host::UIText* title = TitleTextOf(puzzleCanvas)) title->text.clear();
}

void PlayerController::ShowErrorCountPanel()
{
    RequestFrames(3);
    const int count = puzzleCubeCtrl->GetErrorCount();
    if (count >= 1) puzzleCubeCtrl->ToggleErrorCellsForHighlighting();
    const std::string message =
        "You have " + std::to_string(count) + " mistake" + (count == 1 ? "" : "s") + " in the puzzle.";
    SetPanelText(panels::kErrorCount, "ErrorCountMessageText", message);
    ShowPanel(panels::kErrorCount);
}

void PlayerController::SaveGame()
{
    RequestFrames(3);
    WriteSave();
}

void PlayerController::WriteSave()
{
    saveFailureShown = false;
    // Only a cube that holds a puzzle is saved: a cleared or half-read cube would replace the saved game.
    if (!puzzleOnCube) return;
    changedSinceSave = false;
    SerializablePuzzleGameData record = *savedGameData;
    record.currentPuzzle = lastPuzzlePlayed;
    record.isPuzzleComplete = puzzleCubeCtrl->IsPuzzleComplete();
    record.isFirstPlay = false;
    record.puzzleString = puzzleCubeCtrl->CreatePuzzleSaveGameString();
    // The list holds library numbers; a puzzle a feature brought is remembered by that feature.
    bool listed = !playing.link.empty();
    for (int n : record.alreadyPlayedList) listed = listed || n == lastPuzzlePlayed;
    if (!listed) record.alreadyPlayedList.push_back(lastPuzzlePlayed);
    if (!HoldsReadablePuzzle(record)) {
        panelManager->ShowMessageBox("Your game could not be saved: the puzzle on the cube could not be written "
                                     "in a form that reads back. Your earlier save is kept.");
        saveFailureShown = true;
        return;
    }
    *savedGameData = record;

    // The files beside the record first, each tagged with the record's fingerprint, then the record: a
    // crash between them leaves the record before, whose files are still there as their backups.
    GameSave save{record, playing.link.empty() ? lastPuzzlePlayed : -1, saveFailureShown, SaveFingerprint(record),
                  savedFingerprint};
    ForEachFeature([&save](GameFeature& f) { f.OnGameSaving(save); });
    if (save.keepRecordOnDisk) return;  // told by the feature; the record on disk keeps its own files

    const Quorvane::UserData::SaveResult result =
        Quorvane::UserData::UserGameData<SerializablePuzzleGameData>::SaveGameData(FILENAME_USERDATA, record);
    if (!result.ok) {
        // The store leaves the previous file in place; the player must know that this game is not in it.
        panelManager->ShowMessageBox("Your game could not be saved. " + result.reason);
        saveFailureShown = true;
        return;
    }
    savedFingerprint = save.fingerprint;
    ForEachFeature([&save](GameFeature& f) { f.OnGameSaved(save); });
}

void PlayerController::NoteChange()
{
    changedSinceSave = true;
    lastChangeAt = GetScene().clock.unscaledTime;
}

void PlayerController::SaveIfChangeSettled()
{
    if (!changedSinceSave || isPaused || !puzzleOnCube || !savedGameData) return;
    if (GetScene().clock.unscaledTime - lastChangeAt < kSaveAfterChangeSeconds) return;
    WriteSave();
}

void PlayerController::PuzzleStarted(const PuzzleStart& start)
{
    playing = start;
    ForEachFeature([&start](GameFeature& f) { f.OnPuzzleStarted(start); });
}

void PlayerController::EditCells(const std::function<const PuzzleElement*()>& edit)
{
    ForEachFeature([](GameFeature& f) { f.OnCellsChanging(); });
    NoteChange();
    const PuzzleElement* focus = edit();
    ForEachFeature([focus](GameFeature& f) { f.OnCellsChanged(focus); });
}

namespace {

// Cells that hold pencil marks only: not yet filled, however many marks they hold (filled candidates fill
// every open cell with marks, and the cube is not done then).
int CellsWithMarksOnly(const PuzzleCubeController& cube)
{
    int count = 0;
    for (const auto& face : cube.cubeGrid) {
        if (!face) continue;
        for (const PuzzleElement* cell : face->PuzzleElementList())
            count += !cell->isEmpty() && (cell->flag & PuzzleGrid::FLAGS::PENCIL) != 0 ? 1 : 0;
    }
    return count;
}

}  // namespace

void PlayerController::CheckCells(bool mayComplete)
{
    NoteChange();
    const int empty = puzzleCubeCtrl->GetEmptySpaces() + CellsWithMarksOnly(*puzzleCubeCtrl);
    if (puzzleCubeCtrl->highlightErrors && puzzleCubeCtrl->GetErrorCount() == 0) puzzleCubeCtrl->highlightErrors = false;
    if (empty != 0) {
        errorCountPanelAlreadyShownOnCompletion = false;
    } else if (!mayComplete) {
        // An undo that leaves the cube full says nothing; the player is going back, not finishing.
    } else if (puzzleCubeCtrl->GetErrorCount() == 0) {
        SetPanelText(panels::kMessageBox, "MessageBoxText", "Congratulations, you have completed the puzzle!");
        ShowPanelAsking(panels::kMessageBox, "PUZZLECOMPLETE");
        ForEachFeature([](GameFeature& f) { f.OnPuzzleCompleted(); });
    } else if (!(puzzleCubeCtrl->highlightErrors && errorCountPanelAlreadyShownOnCompletion)) {
        ShowErrorCountPanel();
        errorCountPanelAlreadyShownOnCompletion = true;
    }
    UpdateTitleText();
}

void PlayerController::TurnToCell(PuzzleElement* cell) { StartAutoTurn(cell, true); }

bool PlayerController::ReduceMotion() const { return reduceMotion || GetScene().device.prefersReducedMotion; }

void PlayerController::ChoosePuzzleNumber(int number)
{
    currentPuzzleNumber = number;
    RefreshGameDifficultySelectionPanelV2();
}

void PlayerController::SettingsApplied(const GameSettings& settings)
{
    digitFirst = settings.digitFirst;
    digitReplacesMarks = settings.digitReplacesMarks;
    reduceMotion = settings.reduceMotion;
    if (!digitFirst && pickedDigit != 0) PickDigit(0);
    ForEachFeature([&settings](GameFeature& f) { f.OnSettingsApplied(settings); });
}

void PlayerController::ViewFitted(float fieldOfViewClearOfCanvas)
{
    ForEachFeature([fieldOfViewClearOfCanvas](GameFeature& f) { f.OnViewFitted(fieldOfViewClearOfCanvas); });
}
