// undo_feature.h: undo and redo of the player's edits, and the undo history's file beside the saved game,
// which a continued game takes up again.
#pragma once

#include <string>

#include "cube_view/cube_content.h"
#include "game/game_feature.h"
#include "game/undo_history.h"

class UndoFeature : public GameFeature {
public:
    const std::string FILENAME_UNDOHISTORY = "undohistory.json";
    void OnUndoPressed();
    void OnRedoPressed();
    const UndoHistory& History() const { return undoHistory; }

    void OnPuzzleStarted(const PuzzleStart& start) override;
    void OnCellsChanging() override;
    void OnCellsChanged(const PuzzleElement* focus) override;
    void OnGameSaved(GameSave& save) override;

private:
    void ApplyUndoStep(const UndoStep& step, bool undo);
    void RestoreUndoHistory();

    UndoHistory undoHistory;
    CubeContent before;  // the cube as the edit under way found it
};
