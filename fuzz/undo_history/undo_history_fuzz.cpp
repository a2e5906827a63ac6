// undo_history_fuzz.cpp: any bytes as undohistory.json. The store gives the file's history or the
// backup's; a history it gives has its cursor within its steps, only positions and contents a cube has,
// and can be undone to its start and redone to its end.
#include <cstdint>
#include <string>

#include "fuzz/store_fuzz.h"
#include "game/undo_history.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using store_fuzz::Require;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    UndoHistoryRecord backup;
    backup.puzzle = 3;
    backup.cube = "A123";
    backup.steps = {UndoStep{12, {PositionChange{40, 0, PackedCell(1 | (4 << 8))}}}};  // a 4 entered
    backup.cursor = 1;
    const auto [record, fromFile] = store_fuzz::LoadThroughStore("undohistory.json", bytes, backup);
    (void)fromFile;
    Require(record.cursor <= record.steps.size(), "the cursor lies within the steps");
    for (const UndoStep& step : record.steps) {
        Require(step.focusCell >= -1 && step.focusCell < cube::kCells, "the focus is a cell or none");
        for (const PositionChange& c : step.changes)
            Require(c.position >= 0 && c.position < cube::kPositions, "a position of the cube");
    }
    UndoHistory history;
    Require(history.Assign(record.steps, record.cursor), "the history takes the record");
    size_t undone = 0, redone = 0;
    while (history.Undo() != nullptr) ++undone;
    while (history.Redo() != nullptr) ++redone;
    Require(undone == record.cursor && redone == record.steps.size(), "undo reaches the start, redo the end");
    return 0;
}
