// undo_history.cpp: the step list with its cursor, and its JSON file form.
#include "game/undo_history.h"

#include <array>
#include <exception>

#include <nlohmann/json.hpp>

#include "model/puzzle_string.h"

// Undo and redo only move a cursor through one vector and leave its steps in place; recording is
// what cuts off the undone tail. The functions further down turn the vector and cursor into JSON
// text and back, checking ranges and packed contents before the caller's record is touched.
// Whether the steps belong to a particular cube is decided separately, by replaying them on
// contents read from a puzzle string, so text that reads well can still be refused there.
void UndoHistory::Clear()
{
    steps_.clear();
    cursor_ = 0;
}

void UndoHistory::Record(UndoStep step)
{
    if (step.changes.empty()) return;
    // With five steps and the cursor at 3, steps 3 and 4 go, the new one becomes index 3 and the
    // cursor ends at 4. An empty step has already returned, so it leaves the redo tail alone.
    steps_.resize(cursor_);
    steps_.push_back(std::move(step));
    cursor_ = steps_.size();
}

const UndoStep* UndoHistory::Undo()
{
    if (!CanUndo()) return nullptr;
    // From cursor 3 this returns step 2 and leaves the cursor at 2, where Redo finds the same step
    // again. The pointer goes into the vector, so use it before the next Record, Clear or Assign.
    return &steps_[--cursor_];
}

const UndoStep* UndoHistory::Redo()
{
    if (!CanRedo()) return nullptr;
    return &steps_[cursor_++];
}

bool UndoHistory::Assign(std::vector<UndoStep> steps, size_t cursor)
{
    // A cursor equal to the size is valid: every step is done and none can be redone.
    if (cursor > steps.size()) return false;
    steps_ = std::move(steps);
    cursor_ = cursor;
    return true;
}

namespace {

using Json = nlohmann::ordered_json;

// A content some cell can hold: at most nine values, each a digit 1 to 9 once, nothing beyond them.
bool PlausibleContent(uint64_t packed)
{
    const int count = PackedCount(packed);
    // The count is tested first because it sets the shift: a count of 15 would shift a 64-bit
    // value by 68, which is undefined. Bits 5 to 7 must be zero; bit 4 is the pencil bit and may
    // be set.
    if (count > 9 || (packed >> (8 + 4 * count)) != 0 || ((packed >> 5) & 0x7) != 0) return false;
    int seen = 0;
    for (int n = 0; n < count; ++n) {
        const int v = PackedValue(packed, n);
        if (v < 1 || v > 9 || (seen & (1 << v)) != 0) return false;
        seen |= 1 << v;
    }
    return true;
}

bool ReadNumber(const Json& value, int64_t low, int64_t high, int64_t& out)
{
    if (!value.is_number_integer()) return false;
    if (value.is_number_unsigned()) {
        // Compared while still unsigned, since a number above INT64_MAX could turn negative in the
        // cast. This needs `high` to be non-negative.
        const uint64_t u = value.get<uint64_t>();
        if (u > uint64_t(high)) return false;
        out = int64_t(u);
    } else {
        out = value.get<int64_t>();
    }
    return out >= low && out <= high;
}

}  // namespace

std::string WriteGameDataText(const UndoHistoryRecord& record)
{
    Json steps = Json::array();
    for (const UndoStep& step : record.steps) {
        Json changes = Json::array();
        for (const PositionChange& c : step.changes) changes.push_back(Json::array({c.position, c.before, c.after}));
        steps.push_back(Json{{"focus", step.focusCell}, {"changes", std::move(changes)}});
    }
    Json doc{{"puzzle", record.puzzle}, {"cube", record.cube}, {"cursor", record.cursor}, {"steps", steps}};
    // Left out when empty; the reader then keeps its default empty string, so the record survives
    // the round trip.
    if (!record.forSave.empty()) doc["forSave"] = record.forSave;
    return doc.dump();
}

bool ReadGameDataText(const std::string& text, UndoHistoryRecord& record)
{
    try {
        const Json doc = Json::parse(text);
        if (!doc.is_object()) return false;
        const auto puzzle = doc.find("puzzle");
        const auto cube = doc.find("cube");
        const auto cursor = doc.find("cursor");
        const auto steps = doc.find("steps");
        if (puzzle == doc.end() || cube == doc.end() || cursor == doc.end() || steps == doc.end()) return false;
        int64_t n = 0;
        if (!ReadNumber(*puzzle, -1, 1 << 30, n)) return false;
        // Filled apart from `record` and moved over at the end, so a failure halfway leaves the
        // caller's record as it was.
        UndoHistoryRecord read;
        read.puzzle = int(n);
        if (!cube->is_string() || !steps->is_array()) return false;
        read.cube = cube->get<std::string>();
        if (const auto forSave = doc.find("forSave"); forSave != doc.end()) {
            if (!forSave->is_string()) return false;
            read.forSave = forSave->get<std::string>();
        }
        for (const Json& s : *steps) {
            // The contains tests must come first: indexing a const JSON object by a key it lacks
            // is undefined.
            if (!s.is_object() || !s.contains("focus") || !s.contains("changes") || !s["changes"].is_array()) return false;
            UndoStep step;
            if (!ReadNumber(s["focus"], -1, cube::kCells - 1, n)) return false;
            step.focusCell = int(n);
            for (const Json& c : s["changes"]) {
                if (!c.is_array() || c.size() != 3) return false;
                PositionChange change;
                int64_t before = 0, after = 0;
                if (!ReadNumber(c[0], 0, cube::kPositions - 1, n) || !ReadNumber(c[1], 0, INT64_MAX, before) ||
                    !ReadNumber(c[2], 0, INT64_MAX, after))
                    return false;
                change.position = int(n);
                change.before = uint64_t(before);
                change.after = uint64_t(after);
                if (!PlausibleContent(change.before) || !PlausibleContent(change.after)) return false;
                step.changes.push_back(change);
            }
            read.steps.push_back(std::move(step));
        }
        // Read after the steps because their number is its upper limit.
        if (!ReadNumber(*cursor, 0, int64_t(read.steps.size()), n)) return false;
        read.cursor = size_t(n);
        record = std::move(read);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool HistoryFitsCube(const UndoHistoryRecord& record, const std::string& puzzleString)
{
    const puzzle_string::ReadResult read = puzzle_string::Read(puzzleString);
    if (!read.ok || read.tooShortToRead || record.cursor > record.steps.size()) return false;
    // The saved cube's content by position, packed as the cube packs its cells.
    static const std::array<int, cube::kCells> positionOf = cube::BuildPositionTable();
    std::array<PackedCell, cube::kPositions> content{};
    std::array<bool, cube::kPositions> given{};
    for (int i = 0; i < cube::kCells; ++i) {
        const puzzle_string::CellContent& cell = read.cells[size_t(i)];
        const int p = positionOf[size_t(i)];
        given[size_t(p)] = given[size_t(p)] || (cell.flag & puzzle_string::kFlagHint) != 0;
        PackedCell packed = PackedCell(cell.entries.size() & 0xF);
        // Set only when there are entries, so an empty cell packs to 0 whatever its flag. Pencil
        // marks 5 and 7 pack to 0x7512: count 2, the pencil bit, then 5 and 7 from bit 8 up.
        if ((cell.flag & puzzle_string::kFlagPencil) != 0 && !cell.entries.empty()) packed |= PackedCell(1) << 4;
        for (size_t n = 0; n < cell.entries.size() && n < 9; ++n) packed |= PackedCell(cell.entries[n] & 0xF) << (8 + 4 * n);
        content[size_t(p)] = packed;
    }
    for (const UndoStep& step : record.steps) {
        for (const PositionChange& c : step.changes) {
            // Covers the undone steps too, and runs before the replay because both passes use the
            // position as an index.
            if (c.position < 0 || c.position >= cube::kPositions || given[size_t(c.position)]) return false;
        }
    }
    for (size_t i = record.cursor; i-- > 0;) {
        for (const PositionChange& c : record.steps[i].changes) {
            // The whole packed value is compared, so the order of the digits and the pencil bit
            // must match as well.
            if (content[size_t(c.position)] != c.after) return false;
            content[size_t(c.position)] = c.before;
        }
    }
    // Starts from the contents the backward pass left and goes past the cursor to the last step,
    // so the steps waiting to be redone are checked too.
    for (const UndoStep& step : record.steps) {
        for (const PositionChange& c : step.changes) {
            if (content[size_t(c.position)] != c.before) return false;
            content[size_t(c.position)] = c.after;
        }
    }
    return true;
}
