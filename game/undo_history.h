// undo_history.h: the player's edits of one puzzle as steps that can be undone and redone, and the file
// record that keeps them across a save and a continue (its own file, beside the saved game).
#pragma once

#include <string>
#include <vector>

#include "cube_view/cube_content.h"

// One edit as the player made it: every position it changed, and the cell that was selected for it.
struct UndoStep {
    int focusCell = -1;  // cell index to select on undo and redo; -1 keeps the selection
    std::vector<PositionChange> changes;
    friend bool operator==(const UndoStep&, const UndoStep&) = default;
};

class UndoHistory {
public:
    void Clear();
    // Adds a step after the current one and drops the steps that could have been redone. A step that
    // changed nothing is not kept.
    void Record(UndoStep step);
    // The step to take back (apply its `before` contents), or null when there is none.
    const UndoStep* Undo();
    // The step to make again (apply its `after` contents), or null when there is none.
    const UndoStep* Redo();
    bool CanUndo() const { return cursor_ > 0; }
    bool CanRedo() const { return cursor_ < steps_.size(); }

    const std::vector<UndoStep>& Steps() const { return steps_; }
    size_t Cursor() const { return cursor_; }
    // Replaces the history; false (and nothing changed) when the cursor lies outside the steps.
    bool Assign(std::vector<UndoStep> steps, size_t cursor);

private:
    std::vector<UndoStep> steps_;
    size_t cursor_ = 0;  // steps before the cursor are done, from it on undone
};

// The history file: the steps belong to puzzle `puzzle` as it stood in the saved-game string `cube`; on
// continue they are used only when both match the saved game.
struct UndoHistoryRecord {
    int puzzle = -1;
    std::string cube;
    // SaveFingerprint of the saved record this history was written with; empty in files of older builds.
    std::string forSave;
    size_t cursor = 0;
    std::vector<UndoStep> steps;
    friend bool operator==(const UndoHistoryRecord&, const UndoHistoryRecord&) = default;
};

std::string WriteGameDataText(const UndoHistoryRecord& record);
// False when the text is not a history this game wrote: wrong types, positions or cells out of range,
// contents that no cell can hold, or a cursor beyond the steps.
bool ReadGameDataText(const std::string& text, UndoHistoryRecord& record);

// True when the steps fit the saved cube `puzzleString`: undone one by one from the cursor back to the first,
// each finds its `after` contents on the cube as undone so far, then made again from the first to the last,
// each finds its `before`; and none changes a given. A history that does not could undo to a cube that was
// never played.
bool HistoryFitsCube(const UndoHistoryRecord& record, const std::string& puzzleString);
