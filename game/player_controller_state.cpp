// player_controller_state.cpp: the title line, the mistakes panel, saving, and the helpers every handler uses.
#include <cstdio>

#include "cube_view/puzzle_cube_controller.h"
#include "display/on_demand_rendering_controller.h"
#include "game/player_controller.h"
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

void PlayerController::ShowPanel(const host::NodeRef& panel) { panelManager->ShowPanel(panel, true, std::nullopt); }

void PlayerController::HidePanel(const host::NodeRef& panel) { panelManager->HidePanel(panel); }

void PlayerController::SetPanelText(const host::NodeRef& panel, const std::string& tag, const std::string& text)
{
    // A panel the manager does not find is skipped, so its text stays as it was.
    if (QVPanel* p = panelManager->FindQVPanel(panel)) p->ChangePanelText(tag, text);
}

void PlayerController::UpdateTitleText()
{
    RequestFrames(3);
    host::UIText* title = TitleTextOf(puzzleCanvas);
    if (title == nullptr) return;
    const int faceCells = PuzzleGrid::GRIDSIZE * PuzzleGrid::GRIDSIZE * 6;
    const float filled = float(faceCells - puzzleCubeCtrl->GetEmptySpaces());
    // 486 is 9 * 9 * 6, which equals faceCells for a GRIDSIZE of 9; the two must change together.
    // With 243 cells empty, 243 / 486 gives "50.0", and a single empty cell gives "99.8".
    const float percent = (filled / 486.0f) * 100.0f;
    char number[32];
    std::snprintf(number, sizeof number, "%.1f", double(percent));
    title->text = TitleLine() + "\n" + number + "% complete";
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
    // With no mistakes the highlighting is left untouched, and the panel reads "0 mistakes".
    if (count >= 1) puzzleCubeCtrl->ToggleErrorCellsForHighlighting();
    const std::string message =
        "You have " + std::to_string(count) + " mistake" + (count == 1 ? "" : "s") + " in the puzzle.";
    SetPanelText(ErrorCountPanel, "ErrorCountMessageText", message);
    ShowPanel(ErrorCountPanel);
}

void PlayerController::SaveGame()
{
    RequestFrames(3);
    saveFailureShown = false;
    // Only a cube that holds a puzzle is saved: a cleared or half-read cube would replace the saved game.
    if (!puzzleOnCube) return;
    // The changes go into a copy, so a record that fails the check below leaves savedGameData as
    // it was.
    SerializablePuzzleGameData record = *savedGameData;
    record.currentPuzzle = lastPuzzlePlayed;
    record.isPuzzleComplete = puzzleCubeCtrl->IsPuzzleComplete();
    record.isFirstPlay = false;
    record.puzzleString = puzzleCubeCtrl->CreatePuzzleSaveGameString();
    // The list holds library numbers; daily and seed puzzles are remembered in the side file.
    bool listed = playingOrigin.kind != origin::PuzzleOrigin::Kind::Library;
    // A number already present is not added twice: with 4 and 7 in the list, 7 changes nothing and
    // 9 is appended. For other origins the flag starts out true, so nothing is added.
    for (int n : record.alreadyPlayedList) listed = listed || n == lastPuzzlePlayed;
    if (!listed) record.alreadyPlayedList.push_back(lastPuzzlePlayed);
    if (!HoldsReadablePuzzle(record)) {
        panelManager->ShowMessageBox("Your game could not be saved: the puzzle on the cube could not be written "
                                     "in a form that reads back. Your earlier save is kept.");
        saveFailureShown = true;
        return;
    }
    *savedGameData = record;

    // The record in memory is already replaced here, so after a failed write it is ahead of the
    // file, and the next save builds on it.
    const Quorvane::UserData::SaveResult result =
        Quorvane::UserData::UserGameData<SerializablePuzzleGameData>::SaveGameData(FILENAME_USERDATA, record);
    if (!result.ok) {
        // The store leaves the previous file in place; the player must know that this game is not in it.
        panelManager->ShowMessageBox("Your game could not be saved. " + result.reason);
        saveFailureShown = true;
        return;
    }
    // These follow only a successful main save, so the origin and undo data are not written for a
    // game the file lacks.
    SaveOriginSideFile(record);
    SaveUndoHistory();
    SavePlayRecords();
}
