// invariants.cpp: the soak's per-frame checks over the cube, the panels and the saved files.
#include "tests/soak/invariants.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <vector>

#include "host/scene.h"
#include "host/ui.h"
#include "host/ui_layout.h"
#include "model/cube_topology.h"
#include "model/puzzle_string.h"
#include "panel_ui/qv_panel_manager.h"

namespace soak {
namespace {

// Used just in failure messages. The entries are printed as stored and the flag whole, so two
// cells that differ merely in entry order or in bits outside SameContent's mask can look different
// here without being a fault.
std::string Describe(const PuzzleElement& cell)
{
    std::ostringstream out;
    out << "face " << cell.side << " (" << cell.x << ", " << cell.y << ") solution " << cell.solvedValue << " flag "
        << cell.flag << " entries [";
    for (const auto& v : cell.valueNodes) out << ' ' << v.value;
    out << " ]";
    return out.str();
}

// Works on a sorted copy, so the order in which digits were entered does not count as a
// difference. Duplicates are kept: entries 3 3 do not equal a single 3.
std::vector<int> SortedEntries(const PuzzleElement& cell)
{
    std::vector<int> values;
    for (const auto& v : cell.valueNodes) values.push_back(v.value);
    std::sort(values.begin(), values.end());
    return values;
}

bool SameContent(const PuzzleElement& a, const PuzzleElement& b)
{
    // Flag bits outside this mask may differ between copies without being reported.
    constexpr int kSavedFlags = PuzzleGrid::FLAGS::HINT | PuzzleGrid::FLAGS::PENCIL;
    return a.solvedValue == b.solvedValue && (a.flag & kSavedFlags) == (b.flag & kSavedFlags) &&
           SortedEntries(a) == SortedEntries(b);
}

// Points spread over the part of a rectangle that is on the screen, where a press on it could land.
std::vector<host::Vec2> PressPoints(const host::Rect& r, float width, float height)
{
    // Clamps the rectangle to the screen first, so that the points fall on its visible part. With
    // x = -100 and width 300 on a 1080 wide screen, left is 0 and right 200, which gives points at
    // x = 10, 100 and 190.
    const float left = std::max(r.x, 0.0f), right = std::min(r.x + r.width, width);
    const float bottom = std::max(r.y, 0.0f), top = std::min(r.y + r.height, height);
    std::vector<host::Vec2> points;
    // A rectangle wholly off the screen comes out reversed (x = 1200 on a 1080 wide screen gives
    // left 1200, right 1080) and has no point to press.
    if (left > right || bottom > top) return points;
    for (float fx : {0.05f, 0.5f, 0.95f}) {
        for (float fy : {0.05f, 0.5f, 0.95f}) points.push_back({left + (right - left) * fx, bottom + (top - bottom) * fy});
    }
    return points;
}

}  // namespace

std::string CopiesDisagree(const PuzzleCubeController& cube)
{
    for (int i = 0; i < PuzzleCubeController::TOTAL_ELEMENTS; ++i) {
        // A negative successor marks a cell without copies.
        if (cube.Successor(i) < 0) continue;
        int at = i;
        int steps = 0;
        // An edge cell returns to itself after 2 steps, a corner cell after 3. The limit of 4 ends
        // a walk caught in a loop that never comes back to i, and a negative successor stops it
        // before being looked up in turn. A cell that is its own successor ends with 1 step and is
        // refused below.
        do {
            at = cube.Successor(at);
            ++steps;
        } while (at >= 0 && at != i && steps < 4);
        if (at != i || steps < 2 || steps > 3) {
            return "the copies of cell " + std::to_string(i) + " do not form a closed walk of two or three";
        }
        // Comparing each cell with its successor alone is enough: the outer loop visits every cell
        // of the walk, so at a corner a = b and b = c also settle a = c.
        const cube::CellCoord c = cube::DecodeCell(i);
        const cube::CellCoord n = cube::DecodeCell(cube.Successor(i));
        const PuzzleElement& cell = *cube.cubeGrid[c.face]->grid[c.x][c.y];
        const PuzzleElement& next = *cube.cubeGrid[n.face]->grid[n.x][n.y];
        // Compares addresses, not content: both lookups must lead to the same element object.
        if (&next != cube.MappedElement(&cell)) return "the successor table and the copy lookup differ at cell " + std::to_string(i);
        if (!SameContent(cell, next)) return "copies differ: " + Describe(cell) + " vs " + Describe(next);
    }
    return {};
}

// Compares three views of the menus: the manager's isActive, the scene nodes' own state and the
// session's list of shown panels. The first fault found is returned, and the costly hit tests come
// last.
std::string PanelStateFault(play_test::PlaySession& session, PressCheckMemo& memo)
{
    const Quorvane::UI::QVPanelManager& manager = *session.panels;
    std::set<const host::Node*> registeredShown;
    std::set<std::string> shownNames;
    for (const auto& panel : manager.Panels()) {
        const host::Node* node = panel->scenePanel.Get();
        if (node == nullptr) continue;
        if (panel->isActive != node->ActiveSelf()) {
            return "panel " + node->Name() + (node->ActiveSelf() ? " is on screen but the manager has it hidden"
                                                                  : " is hidden but the manager has it shown");
        }
        if (node->ActiveSelf()) registeredShown.insert(node);
    }
    for (const std::string& name : session.ShownPanels()) {
        shownNames.insert(name);
        const host::Node* node = session.Node("MenuCanvas/" + name);
        // Catches what the loop over the manager's panels cannot: a panel on screen that the
        // manager does not hold. A null node also ends here, as nulls are never inserted.
        if (registeredShown.count(node) == 0) return "panel " + name + " is on screen but not one the manager shows";
    }
    for (const std::string& name : shownNames) {
        if (shownNames.count(name + "_LS") != 0) return "both layouts of " + name + " are on screen";
    }
    // One panel at a time takes the player's input. Panels stack only as the menus stack them: the main menu
    // stays under the panels opened from it, and a dialog (a message box, a question) stands over the panel
    // it came from.
    std::string all;
    int unstacked = 0;
    for (const std::string& name : shownNames) {
        all += " " + name;
        // These are prefix tests, so the _LS layouts of the three panels count as stacking too.
        const bool stacks = name.rfind("MessageBoxPanel", 0) == 0 || name.rfind("OkCancelDialogPanel", 0) == 0 ||
                            name.rfind("MainMenuPanel", 0) == 0;
        if (!stacks) ++unstacked;
    }
    if (unstacked > 1) return "more than one panel is on screen:" + all;
    if (session.Active("PuzzleCanvas/PuzzleCanvasButtons") && session.Active("PuzzleCanvas/PuzzleCanvasButtons_LS")) {
        return "both layouts of the in-game buttons are shown";
    }
    // With no panel shown nothing needs to be modal, and in-game buttons may be pressed.
    if (registeredShown.empty()) return {};

    const Quorvane::UI::QVPanel* modal = manager.ModalPanel();
    if (!manager.IsPanelModal() || modal == nullptr) {
        return "panel " + *shownNames.begin() + " is on screen but no panel is modal, so the game under it takes input";
    }
    if (registeredShown.count(modal->scenePanel.Get()) == 0) return "the modal panel " + modal->PanelName() + " is not on screen";

    // Nothing of the game under a modal panel may be pressed. The hit tests are costly, so a screen already
    // tested (the same in-game buttons where they were, under the same panels) is not tested again.
    host::Scene& scene = session.Scene();
    host::UpdateScreenDependents(scene);
    std::vector<std::pair<const host::Node*, host::Rect>> buttons;
    // This text is the memo's key: screen size, modal panel, shown panels, and the address and
    // rectangle of each in-game button. A change in one of them makes a new key and a new round of
    // hit tests.
    std::ostringstream screen;
    screen << scene.device.width << 'x' << scene.device.height << ' ' << modal->PanelName();
    for (const std::string& name : shownNames) screen << ' ' << name;
    host::ForEachUiElement(scene, [&](const host::Node& node, const host::Rect& rect) {
        if (node.Get<host::UIButton>() == nullptr) return;
        // The topmost ancestor tells the game's own buttons from those of the menus, which may be
        // pressed.
        const host::Node* root = &node;
        while (root->Parent() != nullptr) root = root->Parent();
        if (root->Name() != "PuzzleCanvas") return;
        buttons.emplace_back(&node, rect);
        screen << ' ' << &node << ':' << rect.x << ',' << rect.y << ',' << rect.width << ',' << rect.height;
    });
    if (screen.str() == memo.screen) return {};
    for (const auto& [node, rect] : buttons) {
        for (const host::Vec2 p : PressPoints(rect, float(scene.device.width), float(scene.device.height))) {
            // A covered button is no fault: it counts only when the hit test returns that very
            // button. Each button costs up to nine tests, one for each press point.
            if (host::ButtonAt(scene, p) == node) {
                std::ostringstream out;
                out << "in-game button " << node->Name() << " takes a press at (" << p.x << ", " << p.y
                    << ") while panel " << modal->PanelName() << " is modal";
                return out.str();
            }
        }
    }
    // Stored only once every point has held, so a screen with a fault is never remembered as
    // passed.
    memo.screen = screen.str();
    return {};
}

std::string SavedTextFault(const std::string& text)
{
    SerializablePuzzleGameData record;
    if (!ReadGameDataText(text, record)) return "the saved file does not read as a record: " + text.substr(0, 200);
    const puzzle_string::ReadResult cube = puzzle_string::Read(record.puzzleString);
    // All three conditions must hold, since a string can read without error and still give the
    // wrong number of cells.
    if (!cube.ok || cube.tooShortToRead || int(cube.cells.size()) != puzzle_string::kCellCount) {
        return "the saved file's puzzle string is not a whole cube (stops at cell " + std::to_string(cube.failedCell) +
               ", " + std::to_string(record.puzzleString.size()) + " characters): " + record.puzzleString.substr(0, 120);
    }
    for (size_t i = 0; i < cube.cells.size(); ++i) {
        const int solution = cube.cells[i].solvedValue;
        // A string of the right length can still carry values outside 1 to 9, such as 0, so the
        // range is checked apart from the reading.
        if (solution < 1 || solution > 9) {
            return "the saved file holds a cleared or broken cube: cell " + std::to_string(i) + " has no solution";
        }
    }
    return {};
}

}  // namespace soak
