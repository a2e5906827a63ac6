// cell_words.cpp: describing cells and edits for a screen reader.
#include "game/access/cell_words.h"

#include <algorithm>
#include <cctype>

#include "cube_view/puzzle_cube_controller.h"
#include "model/cube_houses.h"
#include "solver/house_table.h"

namespace {

// The digits keep their given order; JoinWords sets the separators.
std::string Digits(const std::vector<int>& digits)
{
    std::vector<std::string> words;
    for (int d : digits) words.push_back(std::to_string(d));
    return puzzle::JoinWords(words);
}

// Keeps the order of the first list. OneCellChange calls it both ways round: after without before
// gives the added digits, before without after the removed ones.
std::vector<int> Without(const std::vector<int>& a, const std::vector<int>& b)
{
    std::vector<int> out;
    for (int d : a)
        if (std::find(b.begin(), b.end(), d) == b.end()) out.push_back(d);
    return out;
}

// The trailing space is part of the result, so the digits can follow directly.
std::string NotesWord(const std::vector<int>& digits) { return digits.size() == 1 ? "note " : "notes "; }

// Given digits count too, so an entry can conflict with a given one and givens help to fill a
// house.
bool Final(const CellContent& c) { return !c.notes && c.digits.size() == 1; }

// The row comes from y and the column from x, both counted from one: x 4, y 2 is "row 3, column
// 5".
std::string Place(const PuzzleElement& cell, const puzzle::FaceWords& faces)
{
    return ShortFaceName(faces[std::size_t(cell.side)]) + ", row " + std::to_string(cell.y + 1) + ", column " +
           std::to_string(cell.x + 1);
}

// The houses of the cube's table holding both positions.
std::vector<int> SharedHouses(int a, int b)
{
    const puzzle::HouseTable& table = puzzle::CubeTable();
    std::vector<int> shared;
    // Two positions can lie together in more than one house, so the search goes through all houses
    // of the first one.
    for (int h : table.housesOfCell[std::size_t(a)]) {
        const auto& cells = table.houses[std::size_t(h)].cells;
        if (std::find(cells.begin(), cells.end(), b) != cells.end()) shared.push_back(h);
    }
    return shared;
}

// A single empty cell or one with notes is enough to make this false.
bool HouseFull(const std::vector<CellContent>& content, int house)
{
    for (int p : puzzle::CubeTable().houses[std::size_t(house)].cells)
        if (!Final(content[std::size_t(p)])) return false;
    return true;
}

// "5 entered", "note 3 removed": what happened to one position.
std::string OneCellChange(const CellContent& before, const CellContent& after)
{
    // Comes before any comparison of digits, so notes 3 and 7 replaced by an entry 5 are told as
    // "5 entered", without listing the removed notes.
    if (Final(after)) return std::to_string(after.digits.front()) + " entered";
    const std::vector<int> added = Without(after.digits, before.digits);
    const std::vector<int> removed = Without(before.digits, after.digits);
    if (after.digits.empty()) {
        // An entry is named by its digit alone; below, the digits that went were notes.
        if (Final(before)) return std::to_string(before.digits.front()) + " removed";
        return NotesWord(removed) + Digits(removed) + " removed";
    }
    std::vector<std::string> parts;
    // Notes 3 and 7 becoming 3 and 8 give two parts, "note 8 added" and "note 7 removed"; the 3 is
    // in neither list.
    if (!added.empty()) parts.push_back(NotesWord(added) + Digits(added) + " added");
    if (!removed.empty()) parts.push_back(NotesWord(removed) + Digits(removed) + " removed");
    // The digits are the same and only their kind changed: an entry 5 turned into a note is told
    // as "note 5".
    if (parts.empty()) parts.push_back(NotesWord(after.digits) + Digits(after.digits));
    return puzzle::JoinWords(parts);
}

}  // namespace

// Words in the table are matched whole; others lose a leading "the ", so "the top face" becomes
// "top face", and anything else comes back unchanged.
std::string ShortFaceName(const std::string& faceWords)
{
    // The explained steps' words for where a face stands, and the home names ("the top face").
    static const std::pair<const char*, const char*> kWords[] = {
        {"the face in front", "front face"},   {"the face on the right", "right face"},
        {"the face at the back", "back face"}, {"the face on the left", "left face"},
        {"the face on top", "top face"},       {"the face underneath", "bottom face"},
    };
    for (const auto& [words, shortName] : kWords)
        if (faceWords == words) return shortName;
    if (faceWords.rfind("the ", 0) == 0) return faceWords.substr(4);
    return faceWords;
}

CellContent ContentOf(const PuzzleElement& cell)
{
    CellContent c;
    for (const PuzzleValueWithNode& v : cell.valueNodes) c.digits.push_back(v.value);
    // The note flag is ignored on a given cell.
    c.notes = (cell.flag & PuzzleGrid::FLAGS::PENCIL) != 0 && !cell.isHint();
    c.given = cell.isHint();
    // One digit without the note flag is an entry; several are always notes.
    if (c.digits.size() > 1) c.notes = true;
    return c;
}

// Positions without a cell, because a face or an element is missing, keep the default empty
// content. Cells with the same position number write to the same entry, and the last one read
// stands.
std::vector<CellContent> ContentOfCube(const PuzzleCubeController& cube)
{
    std::vector<CellContent> content(cube::kPositions);
    for (const auto& face : cube.cubeGrid) {
        if (!face) continue;
        for (const auto& column : face->grid)
            for (const PuzzleElement* cell : column)
                if (cell != nullptr)
                    content[std::size_t(cube::Houses().position[std::size_t(cube::CellIndex(cell->side, cell->x, cell->y))])] =
                        ContentOf(*cell);
    }
    return content;
}

std::string DescribeCell(const PuzzleCubeController& cube, const PuzzleElement& cell, const puzzle::FaceWords& faces)
{
    std::string out = Place(cell, faces);
    // Follows the links from copy to copy until they end or come back to the cell itself; a ring
    // of three cells adds two "also on" phrases.
    for (const PuzzleElement* copy = cube.MappedElement(&cell); copy != nullptr && copy != &cell;
         copy = cube.MappedElement(copy)) {
        out += ", also on the " + ShortFaceName(faces[std::size_t(copy->side)]) + ", row " + std::to_string(copy->y + 1) +
               " column " + std::to_string(copy->x + 1);
    }
    const CellContent c = ContentOf(cell);
    // The order of the cases matters: an empty cell can still carry the note flag, and must not be
    // described as notes.
    if (c.digits.empty()) {
        out += "; empty";
    } else if (c.given) {
        out += "; given " + Digits(c.digits);
    } else if (c.notes) {
        out += "; " + NotesWord(c.digits) + Digits(c.digits);
    } else {
        out += "; " + Digits(c.digits);
    }
    return out;
}

// Compares position by position, so an edit of a cell shown on several faces counts as one change.
// Conflicts and completed houses are looked up only when exactly one position changed and it now
// holds a final digit.
std::string DescribeEdit(const std::vector<CellContent>& before, const std::vector<CellContent>& after,
                         const puzzle::FaceWords& faces)
{
    std::vector<int> changed;
    for (std::size_t p = 0; p < after.size() && p < before.size(); ++p)
        if (!(before[p] == after[p])) changed.push_back(int(p));
    if (changed.empty()) return {};
    // An undo or a clear that touches twelve positions is told as "12 cells changed." and nothing
    // more.
    if (changed.size() > 1) return std::to_string(changed.size()) + " cells changed.";
    const int p = changed.front();
    std::string out = OneCellChange(before[std::size_t(p)], after[std::size_t(p)]) + ".";
    const CellContent& now = after[std::size_t(p)];
    if (Final(now)) {
        // A digit that stands twice in one house.
        std::vector<std::string> clashes;
        for (int peer : cube::Houses().peers[std::size_t(p)]) {
            const CellContent& other = after[std::size_t(peer)];
            // Notes never conflict: both cells must hold the same single final digit.
            if (!Final(other) || other.digits.front() != now.digits.front()) continue;
            for (int house : SharedHouses(p, peer)) {
                const std::string name = puzzle::HouseName(house, faces);
                // Several peers can clash within the same house; its name is said once.
                if (std::find(clashes.begin(), clashes.end(), name) == clashes.end()) clashes.push_back(name);
            }
        }
        if (!clashes.empty())
            out += " Conflict: " + std::to_string(now.digits.front()) + " is already in " + puzzle::JoinWords(clashes) + ".";
        std::vector<int> completed;
        // Full now but not before: replacing a digit in a house that was already full does not
        // announce it again.
        for (int h : puzzle::CubeTable().housesOfCell[std::size_t(p)])
            if (HouseFull(after, h) && !HouseFull(before, h)) completed.push_back(h);
        if (!completed.empty()) {
            std::string list = puzzle::HouseList(completed, faces);
            // The list opens a sentence, hence the capital. The cast is needed because toupper is
            // undefined for negative char values other than EOF.
            if (!list.empty()) list[0] = char(std::toupper(static_cast<unsigned char>(list[0])));
            out += " " + list + " complete.";
        }
    }
    return out;
}
