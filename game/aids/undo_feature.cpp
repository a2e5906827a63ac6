// undo_feature.cpp: recording the player's edits, undoing and redoing them, and the history's file.
#include "game/aids/undo_feature.h"

#include "cube_view/puzzle_cube_controller.h"
#include "model/cube_topology.h"

namespace {

using Store = Quorvane::UserData::UserGameData<UndoHistoryRecord>;

}  // namespace

void UndoFeature::OnPuzzleStarted(const PuzzleStart& start)
{
    if (start.continued) {
        RestoreUndoHistory();
    } else {
        undoHistory.Clear();
    }
}

void UndoFeature::OnCellsChanging() { before = CaptureCubeContent(View().Cube()); }

void UndoFeature::OnCellsChanged(const PuzzleElement* focus)
{
    if (!View().PuzzleOnCube()) return;
    UndoStep step;
    step.focusCell = focus != nullptr ? cube::CellIndex(focus->side, focus->x, focus->y) : -1;
    step.changes = DiffCubeContent(before, CaptureCubeContent(View().Cube()));
    undoHistory.Record(std::move(step));
}

void UndoFeature::OnUndoPressed()
{
    Game().RequestFrames(3);
    // Only during play: with a menu up the cube is not the player's to change.
    if (!View().PuzzleOnCube() || View().ModalPanel() != nullptr) return;
    if (const UndoStep* step = undoHistory.Undo()) ApplyUndoStep(*step, true);
}

void UndoFeature::OnRedoPressed()
{
    Game().RequestFrames(3);
    if (!View().PuzzleOnCube() || View().ModalPanel() != nullptr) return;
    if (const UndoStep* step = undoHistory.Redo()) ApplyUndoStep(*step, false);
}

void UndoFeature::ApplyUndoStep(const UndoStep& step, bool undo)
{
    PuzzleCubeController& cube = Game().CubeForEdit();
    for (const PositionChange& c : step.changes) RestorePosition(cube, c.position, undo ? c.before : c.after);
    PuzzleElement* focus = cube.selectedElement;
    if (step.focusCell >= 0) {
        const cube::CellCoord c = cube::DecodeCell(step.focusCell);
        focus = cube.cubeGrid[c.face]->grid[c.x][c.y];
    }
    // Selecting again gives the tiles and the digit buttons the state of the restored cells.
    if (focus != nullptr) cube.selectElement(focus);
    Game().CheckCells(!undo);
    cube.RefreshAids();
}

void UndoFeature::OnGameSaved(GameSave& save)
{
    UndoHistoryRecord record;
    record.puzzle = save.record.currentPuzzle;
    record.cube = save.record.puzzleString;
    record.cursor = undoHistory.Cursor();
    record.steps = undoHistory.Steps();
    const Quorvane::UserData::SaveResult result = Store::SaveGameData(FILENAME_UNDOHISTORY, record);
    if (!result.ok && !save.failureShown) {
        Game().ShowMessageBox("Your game was saved, but its undo history could not be. " + result.reason);
        save.failureShown = true;
    }
}

void UndoFeature::RestoreUndoHistory()
{
    undoHistory.Clear();
    auto loaded = Store::LoadGameData(FILENAME_UNDOHISTORY);
    if (!loaded.record) return;
    // A history written with another save (an older backup, a save that failed) does not fit this cube.
    const UndoHistoryRecord& r = *loaded.record;
    const SerializablePuzzleGameData& saved = *View().SavedRecord();
    if (r.puzzle != saved.currentPuzzle || r.cube != saved.puzzleString) return;
    undoHistory.Assign(r.steps, r.cursor);
}
