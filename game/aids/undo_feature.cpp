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

void UndoFeature::OnGameSaving(GameSave& save)
{
    UndoHistoryRecord record;
    record.puzzle = save.record.currentPuzzle;
    record.cube = save.record.puzzleString;
    record.forSave = save.fingerprint;
    record.cursor = undoHistory.Cursor();
    record.steps = undoHistory.Steps();
    const std::string& onDisk = save.onDiskFingerprint;
    const Quorvane::UserData::SaveResult result = Store::SaveBeside(
        FILENAME_UNDOHISTORY, record,
        [&onDisk](const UndoHistoryRecord& r) { return r.forSave.empty() || r.forSave == onDisk; });
    if (!result.ok && !save.failureShown) {
        Game().ShowMessageBox("Your game was saved, but its undo history could not be. " + result.reason);
        save.failureShown = true;
    }
}

void UndoFeature::OnStartUp(std::string& notice)
{
    const std::string told = LoadSavedHistory();
    if (!told.empty()) notice += (notice.empty() ? "" : "\n") + told;
}

std::string UndoFeature::LoadSavedHistory()
{
    savedHistory.reset();
    const SerializablePuzzleGameData* saved = View().SavedRecord();
    if (saved == nullptr) return {};
    const std::string& fingerprint = View().SavedFingerprint();
    auto loaded = Store::LoadBelonging(FILENAME_UNDOHISTORY, [&fingerprint](const UndoHistoryRecord& r) {
        return r.forSave.empty() || r.forSave == fingerprint;
    });
    bool damaged = !loaded.setAside.empty();
    std::string kept = damaged ? loaded.setAside.front() : std::string();
    if (loaded.record) {
        // A history of an older build carries no fingerprint: it must name the saved cube itself.
        const UndoHistoryRecord& r = *loaded.record;
        const bool named = !r.forSave.empty() || (r.puzzle == saved->currentPuzzle && r.cube == saved->puzzleString);
        if (named && HistoryFitsCube(r, saved->puzzleString)) {
            savedHistory = std::move(loaded.record);
        } else if (!r.forSave.empty()) {
            // Written for this very save, yet it does not lead back from its cube: never believed, kept aside.
            const std::string path = Quorvane::UserData::detail::DataFilePath(FILENAME_UNDOHISTORY) +
                                     (loaded.fromBackup ? ".bak" : "");
            if (const auto moved = host::MoveFileAside(path, "unreadable")) kept = *moved;
            damaged = true;
        }
    }
    if (!damaged) return {};
    const std::string name = kept.empty() ? FILENAME_UNDOHISTORY : kept.substr(kept.find_last_of('/') + 1);
    return "The undo history of your saved puzzle could not be used, so its moves cannot be undone (the file was "
           "kept as " + name + ").";
}

void UndoFeature::RestoreUndoHistory()
{
    undoHistory.Clear();
    // Read at start-up, or again for a save written since (a save and a continue in the same run).
    if (!savedHistory || savedHistory->forSave != View().SavedFingerprint()) LoadSavedHistory();
    if (!savedHistory) return;
    const SerializablePuzzleGameData& saved = *View().SavedRecord();
    if (savedHistory->cube != saved.puzzleString) return;
    undoHistory.Assign(savedHistory->steps, savedHistory->cursor);
}
