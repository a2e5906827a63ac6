// undo_feature.h: undo and redo of the player's edits, and the undo history's file beside the saved game,
// which a continued game takes up again.
#pragma once

#include <optional>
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
    void OnStartUp(std::string& notice) override;
    void OnGameSaving(GameSave& save) override;

private:
    void ApplyUndoStep(const UndoStep& step, bool undo);
    void RestoreUndoHistory();
    // Reads the history file that belongs to the saved record and fits its cube; a damaged one, or one of
    // this save that does not fit, is set aside. The text for the start-up notice; empty when all was well.
    std::string LoadSavedHistory();

    UndoHistory undoHistory;
    CubeContent before;
    std::optional<UndoHistoryRecord> savedHistory;  // the saved game's history, as read  // the cube as the edit under way found it
};
