// access_feature.cpp: keyboard focus, its ring, the tree handed to assistive technology and what is announced.
#include "game/access/access_feature.h"

#include <algorithm>
#include <optional>

#include "cube_view/puzzle_cube_controller.h"
#include "game/steps/step_explainer.h"
#include "host/raycast.h"
#include "host/scene.h"
#include "host/ui.h"
#include "host/ui_layout.h"
#include "model/cube_houses.h"
#include "model/cube_topology.h"

namespace {

// How often a screen nobody acts on is read again (a timer, a panel that changes by itself).
constexpr float kRestReadSeconds = 0.25f;

// Pressing one of these puts the focus on the selected cell and shows the ring, provided the
// puzzle is on the cube and no modal dialog is up.
constexpr const char* kShiftArrows[] = {"Shift+ArrowLeft", "Shift+ArrowRight", "Shift+ArrowUp", "Shift+ArrowDown"};

// A touch counts only in the phase where it begins, so a finger that is held or dragged does not
// hide the ring again on later frames.
bool PointerPressed(const host::InputState& input)
{
    if (input.mouseDown) return true;
    for (const host::Touch& t : input.touches)
        if (t.phase == host::TouchPhase::Began) return true;
    return false;
}

// Cells with the same position number count as one place: AnnounceChanges compares these numbers
// to decide whether the selection moved.
int PositionOf(const PuzzleElement& cell)
{
    return cube::Houses().position[std::size_t(cube::CellIndex(cell.side, cell.x, cell.y))];
}

// Where the cell's tile is seen on the screen: the box round its four corners.
std::optional<host::Rect> CellOnScreen(const host::Scene& scene, const PuzzleCubeController& cube,
                                       const host::Node& cubeNode, const host::Node& camera, const PuzzleElement& cell)
{
    const host::Node* tile = cell.elementBackground.Get();
    const PuzzleElement* a = cube.cubeGrid[0] ? cube.cubeGrid[0]->grid[0][0] : nullptr;
    const PuzzleElement* b = cube.cubeGrid[0] ? cube.cubeGrid[0]->grid[1][0] : nullptr;
    if (tile == nullptr || a == nullptr || b == nullptr || !a->elementBackground || !b->elementBackground) return std::nullopt;
    // Half the distance between two neighbouring tile centres, so the box covers the cell's whole
    // share of the face, gaps included, and not just the tile's own size.
    const float half = 0.5f * glm::length(a->elementBackground->WorldPosition() - b->elementBackground->WorldPosition());
    const cube::FaceFrame& frame = cube::FaceFrameOf(cell.side);
    // The face's axes are turned with the cube and normalised before scaling, so the cube node's
    // own scale does not enter twice; the distance above is already in world units.
    const host::Vec3 x = glm::normalize(cubeNode.TransformVector(frame.xAxis)) * half;
    const host::Vec3 y = glm::normalize(cubeNode.TransformVector(frame.yAxis)) * half;
    const host::Vec3 centre = tile->WorldPosition();
    // The limits start inverted, so the first projected corner replaces both of them.
    host::Vec2 lo(1e9f), hi(-1e9f);
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            const std::optional<host::Vec2> p = host::WorldToScreenPoint(scene, camera, centre + sx * x + sy * y);
            // One corner without a screen point gives up the whole box; ReadTree then leaves the
            // cell out of the tree, and it cannot take the focus.
            if (!p) return std::nullopt;
            lo = glm::min(lo, *p);
            hi = glm::max(hi, *p);
        }
    return host::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The pointer aims into the given tree's node list, so it must not be kept across a ReadTree,
// which replaces that list.
const host::AccessNode* FindNode(const host::AccessTree& tree, const std::string& id)
{
    for (const host::AccessNode& n : tree.nodes)
        if (n.id == id) return &n;
    return nullptr;
}

}  // namespace

// The words depend on how the cube is turned at the moment of the call; without a cube node or a
// camera the home names stand in.
puzzle::FaceWords AccessFeature::FaceWords() const
{
    const host::Node* cubeNode = View().CubeNode();
    const host::Node* camera = View().Camera();
    if (cubeNode == nullptr || camera == nullptr) return puzzle::HomeFaceWords();
    return ViewOfFaces(View().Cube(), *cubeNode, *camera).words;
}

// Resetting the last position to -1 makes the next selection count as a change, and that change
// uses up the quiet flag instead of being spoken.
void AccessFeature::OnPuzzleStarted(const PuzzleStart&)
{
    quietSelection = true;
    selectionToSay = false;
    lastPosition = -1;
}

// Takes the snapshot that OnCellsChanged compares with, so it has to run before the cells change.
// Without an output nothing is copied, and the empty snapshot tells OnCellsChanged there is
// nothing to describe.
void AccessFeature::OnCellsChanging()
{
    if (host::GetAccessOutput() != nullptr) beforeEdit = ContentOfCube(View().Cube());
}

void AccessFeature::OnCellsChanged(const PuzzleElement*)
{
    // Set before the early return, so that the next frame counts as acted on and is not held back
    // by the rest interval.
    edited = true;
    if (host::GetAccessOutput() == nullptr || beforeEdit.empty()) return;
    const std::string words = DescribeEdit(beforeEdit, ContentOfCube(View().Cube()), FaceWords());
    // Cleared once used, so a later change without its own snapshot is not described against old
    // content.
    beforeEdit.clear();
    if (!words.empty()) Say(words);
}

// Only queues the text: OnLateFrame joins all that is pending into one announcement, or drops it
// when there is no output.
void AccessFeature::Say(std::string text) { pending.push_back(std::move(text)); }

std::string AccessFeature::FocusName() const
{
    const host::AccessNode* n = FindNode(tree, focus);
    return n != nullptr ? n->name : std::string();
}

// Refreshes both the reading, whose button references Press uses, and the tree that focus, ring
// and output work on. The selected cell is added to the tree alone, because the canvas walk does
// not know it.
void AccessFeature::ReadTree()
{
    screen = ReadScreen(View(), Game().Scene());
    tree = screen.tree;
    const PuzzleCubeController& cube = View().Cube();
    const host::Node* cubeNode = View().CubeNode();
    const host::Node* camera = View().Camera();
    if (View().PuzzleOnCube() && screen.modalDialog.empty() && cube.selectedElement != nullptr && cubeNode != nullptr &&
        camera != nullptr) {
        if (const std::optional<host::Rect> rect =
                CellOnScreen(Game().Scene(), cube, *cubeNode, *camera, *cube.selectedElement)) {
            host::AccessNode cell;
            cell.id = kCellId;
            cell.role = "cell";
            cell.name = DescribeCell(cube, *cube.selectedElement, FaceWords());
            cell.rect = *rect;
            const PuzzleElement& e = *cube.selectedElement;
            // Zero-based, unlike the spoken name: side 2, x 0, y 8 gives "2 0 8" while the name
            // says row 9, column 1.
            cell.place = std::to_string(e.side) + " " + std::to_string(e.x) + " " + std::to_string(e.y);
            // At the front, so the cell comes before every button in the Tab order.
            tree.nodes.insert(tree.nodes.begin(), std::move(cell));
        }
    }
}

// The order of the tree is the order of Tab; dialogs and texts are read but are no stops for the
// keyboard.
std::vector<std::string> AccessFeature::Focusable() const
{
    std::vector<std::string> ids;
    for (const host::AccessNode& n : tree.nodes)
        if (n.role == "button" || n.role == "cell") ids.push_back(n.id);
    return ids;
}

bool AccessFeature::IsFocusable(const std::string& id) const
{
    const std::vector<std::string> ids = Focusable();
    return !id.empty() && std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Wraps at both ends and clears the focus when nothing can take it. The step must not be below
// minus the number of elements, or the remainder could turn negative.
void AccessFeature::MoveFocus(int step)
{
    const std::vector<std::string> ids = Focusable();
    if (ids.empty()) {
        focus.clear();
        return;
    }
    const auto at = std::find(ids.begin(), ids.end(), focus);
    // The focused element is gone or there was none: going forward starts at the first, going back
    // at the last.
    if (at == ids.end()) {
        focus = step > 0 ? ids.front() : ids.back();
        return;
    }
    const int n = int(ids.size());
    // Adding n keeps the sum from going negative: with three elements, one step back from index 0
    // gives (0 - 1 + 3) % 3 = 2, the last.
    focus = ids[std::size_t(((at - ids.begin()) + step + n) % n)];
}

// Returns true only when the click was made, which tells OnLateFrame to read the screen again. The
// id of the selected cell is not among the buttons, so pressing it does nothing here.
bool AccessFeature::Press(const std::string& id)
{
    const auto found = screen.buttons.find(id);
    if (found == screen.buttons.end()) return false;
    host::Node* node = found->second.Get();
    // The reading may be older than the scene: an earlier press in the same frame can have removed
    // or hidden this button.
    if (node == nullptr || !node->ActiveInHierarchy()) return false;
    host::Scene& scene = Game().Scene();
    // As a tap would: only a button that a press at its middle reaches.
    if (host::ButtonAt(scene, host::ScreenRectOf(*node).Centre()) != node) return false;
    Game().RequestFrames(3);
    node->Get<host::UIButton>()->Click();
    return true;
}

bool AccessFeature::PressFocused() { return Press(focus); }

// Compares the modal dialog of the latest reading with the one before and moves the focus along.
// It must follow ReadTree, whose tree it searches, and run before the focus is repaired, because
// the old focus is what it stores for the dialog below.
void AccessFeature::FollowDialogs()
{
    const std::string top = screen.modalDialog;
    // The first reading only sets the starting point; a dialog already up then has no stored focus
    // to give back.
    if (!dialogsRead) {
        dialogsRead = true;
        topDialog = top;
    }
    if (top == topDialog) return;
    std::string back;
    // With a menu over play and a question over the menu, the list holds an entry for play and one
    // for the menu. Closing the question finds the menu's entry; closing both at once finds play's
    // entry, and the erase drops the menu's as well.
    const auto below = std::find_if(opened.begin(), opened.end(), [&top](const Opened& o) { return o.under == top; });
    if (below != opened.end()) {
        back = below->focus;
        opened.erase(below, opened.end());
    } else if (!top.empty()) {
        opened.push_back({topDialog, focus});
    } else {
        // Back in play with no entry for it, as when the first reading already found a dialog
        // open.
        opened.clear();
    }
    topDialog = top;
    // The remembered element may have vanished or been covered meanwhile; then the first one that
    // can take the focus gets it.
    focus = IsFocusable(back) ? back : std::string();
    if (focus.empty()) MoveFocus(1);
}

void AccessFeature::PlaceRing()
{
    const host::AccessNode* n = ringShown ? FindNode(tree, focus) : nullptr;
    if (n == nullptr) {
        ring.Hide();
        return;
    }
    ring.Show(Game().Scene(), n->rect);
}

void AccessFeature::AnnounceChanges()
{
    // The selection, once the cube stands still: the faces are named as they end up.
    const PuzzleCubeController& cube = View().Cube();
    const host::Node* cubeNode = View().CubeNode();
    if (View().PuzzleOnCube() && cube.selectedElement != nullptr) {
        const int position = PositionOf(*cube.selectedElement);
        if (position != lastPosition) {
            // A selection that has not been spoken yet is replaced by a newer one, so quick moves
            // end in one description of the last cell.
            selectionToSay = !quietSelection;
            quietSelection = false;
            lastPosition = position;
        }
        // Still means the same rotation as at the previous call of this method, not the previous
        // frame; the value is stored below, after this comparison.
        const bool still = cubeNode == nullptr || cubeNode->localRotation == lastCubeTurn;
        // While the cube turns or a modal panel is up the flag stays set, so the description is
        // delayed and not lost.
        if (selectionToSay && still && !View().PanelModal()) {
            Say(DescribeCell(cube, *cube.selectedElement, FaceWords()) + ".");
            selectionToSay = false;
        }
    }
    if (cubeNode != nullptr) lastCubeTurn = cubeNode->localRotation;

    // A dialog that opens is read whole; a text of one that stays is read when it changes.
    std::vector<std::string> dialogs;
    std::vector<std::pair<std::string, std::string>> texts;
    for (const host::AccessNode& n : tree.nodes) {
        if (n.role == "dialog") dialogs.push_back(n.id);
        // Texts outside any dialog are left out and so are never announced as changes.
        if (n.role == "text" && !n.parent.empty()) texts.emplace_back(n.id, n.name);
    }
    for (const host::AccessNode& d : tree.nodes) {
        if (d.role != "dialog") continue;
        const bool isNew = std::find(lastDialogs.begin(), lastDialogs.end(), d.id) == lastDialogs.end();
        std::string words = isNew ? d.name + "." : std::string();
        for (const host::AccessNode& t : tree.nodes) {
            // A new dialog's title is already its name: name "Menu" with the texts "Menu" and
            // "Paused" is read as "Menu. Paused".
            if (t.role != "text" || t.parent != d.id || (isNew && t.name == d.name)) continue;
            const auto before = std::find_if(lastTexts.begin(), lastTexts.end(), [&t](const auto& e) { return e.first == t.id; });
            // A text that appears in a dialog already open has no earlier entry and counts as
            // changed.
            const bool changed = before == lastTexts.end() || before->second != t.name;
            if (isNew || changed) words += (words.empty() ? "" : " ") + t.name;
        }
        if (!words.empty()) Say(words);
    }
    lastDialogs = std::move(dialogs);
    lastTexts = std::move(texts);

    // A toggle that was switched (pencil marks, by its button or its key).
    std::vector<std::pair<std::string, bool>> toggles;
    for (const host::AccessNode& n : tree.nodes) {
        if (!n.toggle) continue;
        toggles.emplace_back(n.name, n.pressed);
        // Matched by name against the previous reading, so a toggle seen for the first time is not
        // announced.
        for (const auto& [name, pressed] : lastToggles)
            if (name == n.name && pressed != n.pressed) Say(n.name + (n.pressed ? " on." : " off."));
    }
    lastToggles = std::move(toggles);
}

// Reads the screen, applies requests and keys to the focus, then places the ring, publishes and
// announces, in that order, so that the output gets the state after this frame's input.
void AccessFeature::OnLateFrame()
{
    host::Scene& scene = Game().Scene();
    host::InputState& input = scene.input;
    host::AccessOutput* output = host::GetAccessOutput();
    // Done before the keys are looked at, so a Tab in the same frame still brings the ring back.
    if (PointerPressed(input)) ringShown = false;
    // Taking them here loses none: both early returns below need the list to be empty.
    const std::vector<host::AccessRequest> requests = host::TakeAccessRequests();
    // Keys typed quickly reach one frame together: every Tab counts (a Shift+Tab comes as "Tab" and
    // "Shift+Tab").
    const auto count = [&input](const char* key) {
        return int(std::count(input.keysPressed.begin(), input.keysPressed.end(), std::string(key)));
    };
    const int backTabs = count("Shift+Tab");
    // One Tab and one Shift+Tab in a frame give "Tab" twice and "Shift+Tab" once: 2 - 1 = 1
    // forward, 1 back.
    const int tabs = count("Tab") - backTabs;
    const bool tab = tabs + backTabs > 0;
    const bool activate = input.KeyPressed("Enter") || input.KeyPressed("Space");
    bool arrows = false;
    for (const char* key : kShiftArrows) arrows = arrows || input.KeyPressed(key);
    if (output == nullptr && !ringShown && !tab && !arrows && requests.empty()) {
        ring.Hide();
        return;
    }
    // A screen at rest is read a few times a second; one the player acts on, or the ring follows, at once.
    const float now = scene.clock.unscaledTime;
    const bool acted = !input.keysPressed.empty() || !requests.empty() || input.mouseDown || input.mouseUp ||
                       PointerPressed(input) || edited || ringShown;
    if (!acted && now - lastRead < kRestReadSeconds) return;
    lastRead = now;
    edited = false;

    ReadTree();
    FollowDialogs();
    bool pressed = false;
    for (const host::AccessRequest& r : requests) {
        if (r.kind == host::AccessRequest::Kind::Press) {
            // Press stands first, so the short circuit cannot skip a later request once one has
            // succeeded.
            pressed = Press(r.id) || pressed;
        } else if (IsFocusable(r.id)) {
            // The reader's cursor or the page's own focus moved: the ring follows.
            focus = r.id;
            ringShown = true;
        }
    }
    // Forward steps are all taken before the backward ones. With the ring hidden and a valid
    // focus, three Tabs show it and move on by two.
    for (int i = 0; i < tabs + backTabs; ++i) {
        // The first Tab shows where the keyboard is; each further one moves on.
        if (ringShown || !IsFocusable(focus)) MoveFocus(i < tabs ? 1 : -1);
        ringShown = true;
    }
    if (arrows && View().PuzzleOnCube() && screen.modalDialog.empty()) {
        ringShown = true;
        focus = kCellId;
    }
    // The selected cell is not in the buttons, so Enter or Space on it stays in the input for
    // others.
    if (activate && ringShown && screen.buttons.count(focus)) {
        pressed = PressFocused() || pressed;
        // The key pressed the focused button; it does not also do what it does elsewhere (Enter starts a
        // chosen puzzle).
        auto& keys = input.keysPressed;
        keys.erase(std::remove_if(keys.begin(), keys.end(), [](const std::string& k) { return k == "Enter" || k == "Space"; }),
                   keys.end());
    }
    // The click may have opened or closed a panel; what is published below must show the result.
    if (pressed) {
        ReadTree();
        FollowDialogs();
    }
    // The focused element can vanish without a dialog changing, and Shift+arrow can name a cell
    // that is not in the tree.
    if (!IsFocusable(focus)) {
        focus.clear();
        MoveFocus(1);
    }
    // Written into the tree so that a move of the focus or the ring is part of what is compared
    // and published.
    tree.focus = focus;
    tree.ringShown = ringShown;
    PlaceRing();
    if (output == nullptr) {
        // Without an output the queue would only grow and be spoken, long out of date, once one
        // appears.
        pending.clear();
        return;
    }
    AnnounceChanges();
    // The flag lets the first tree through even if it equals the default one.
    if (!everPublished || !(tree == published)) {
        output->Publish(tree);
        published = tree;
        everPublished = true;
    }
    if (!pending.empty()) {
        std::string words;
        for (const std::string& p : pending) words += (words.empty() ? "" : " ") + p;
        output->Announce(words);
        pending.clear();
    }
}
