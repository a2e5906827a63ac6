// play_session.cpp: folders, the scene, and the player's gestures for whole-game tests.
#include "tests/game/play_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game_setup.h"
#include "host/raycast.h"
#include "host/resources.h"
#include "host/storage.h"
#include "host/ui.h"
#include "host/ui_layout.h"
#include "model/cube_topology.h"
#include "host/xml.h"
#include "panel_ui/qv_panel_manager_controller.h"
#include "tests/support/scene_fixture.h"

namespace play_test {
namespace {

// A file that can't be read gives the same empty string as an empty file, so callers can't tell
// the two apart.
std::string ReadFile(const std::string& path) { return host::ReadTextFile(path).value_or(""); }

// Binary mode keeps the bytes exactly as given, without newline translation, and an existing file
// is replaced rather than extended.
void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Keeps the characters from '0' to 'z' in the character table, which covers digits and letters and
// drops spaces, tabs and line breaks. Without this the position in a puzzle string would not equal
// the cell index.
std::string WithoutLayout(const std::string& s)
{
    std::string out;
    for (char c : s) {
        if (c >= '0' && c <= 'z') out += c;
    }
    return out;
}

}  // namespace

GameFolders::GameFolders(int libraryPuzzles)
{
    // Remembered before the switch below, so that the destructor can put back whatever folders the
    // host used before.
    previousResources_ = host::ResourceFolder();
    previousData_ = host::DataFolder();
    const std::string scene = testing_support::ReadResource("scene");
    const auto all =
        host::XmlElementTextsWithAttribute(testing_support::ReadResource("tarnwickpuzzles"), "puzzle", "label");
    EXPECT_TRUE(all.has_value() && int(all->size()) >= libraryPuzzles);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<puzzles>\n";
    // The first puzzles of the shipped library, with their grades (Hard, Easy, Medium, ...).
    for (int i = 0; all && i < libraryPuzzles && i < int(all->size()); ++i) {
        const host::XmlElementText& e = (*all)[size_t(i)];
        puzzles_.push_back(WithoutLayout(e.text));
        // The library file gets the text with its layout characters, while puzzles_ keeps the
        // stripped form for index lookups.
        xml += "<puzzle label=\"" + e.attribute + "\">" + e.text + "</puzzle>\n";
    }
    xml += "</puzzles>\n";
    WriteFile(resources_.File("scene.json"), scene);
    WriteFile(resources_.File("tarnwickpuzzles.xml"), xml);
    host::SetResourceFolder(resources_.Path());
    host::SetDataFolder(data_.Path());
}

GameFolders::~GameFolders()
{
    // Runs before the TempFolder members are destroyed, so the host is never left pointing at
    // them. Objects whose lifetimes overlap must end in reverse order, or an older folder setting
    // would come back too early.
    host::SetResourceFolder(previousResources_);
    host::SetDataFolder(previousData_);
}

std::vector<int> GameFolders::Solution(int n) const
{
    std::vector<int> digits;
    // Letters and digits both carry the solution digit: 'C' gives 3 and '7' gives 7. An `n`
    // outside the library makes at() throw.
    for (char c : puzzles_.at(size_t(n))) digits.push_back(c >= 'A' ? c - 'A' + 1 : c - '0');
    return digits;
}

void GameFolders::RemoveLibrary() const { std::filesystem::remove(resources_.File("tarnwickpuzzles.xml")); }

void GameFolders::WriteRecord(const SerializablePuzzleGameData& record) const
{
    WriteFile(SaveFile(), WriteGameDataText(record));
}

void GameFolders::WriteRaw(const std::string& name, const std::string& bytes) const { WriteFile(data_.File(name), bytes); }

std::string GameFolders::ReadRaw(const std::string& name) const { return ReadFile(data_.File(name)); }

std::vector<std::pair<std::string, std::string>> GameFolders::DataFiles() const
{
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : std::filesystem::directory_iterator(data_.Path())) {
        files.emplace_back(entry.path().filename().string(), ReadFile(entry.path().string()));
    }
    // Directory iteration has no defined order; sorting lets two listings be compared directly.
    std::sort(files.begin(), files.end());
    return files;
}

// Letters, the givens, and the cells in `leaveOpen` are copied as one character, while every other
// digit grows to four. With "C75" and {2} the result is "C07705": 'C' stays, '7' becomes "0770"
// and '5' stays open. Indices refer to the input string, since positions in the result shift.
std::string SavedStringFromLibrary(const std::string& libraryString, const std::vector<int>& leaveOpen)
{
    std::string out;
    for (int i = 0; i < int(libraryString.size()); ++i) {
        const char c = libraryString[size_t(i)];
        const bool open = std::find(leaveOpen.begin(), leaveOpen.end(), i) != leaveOpen.end();
        if (c >= 'A' || open) {
            out += c;
        } else {
            // Starting from a std::string makes each + append a character; adding plain chars
            // would sum their codes.
            out += std::string("0") + c + c + "0";
        }
    }
    return out;
}

SerializablePuzzleGameData AllOpenRecord(const GameFolders& folders)
{
    std::vector<int> open;
    const std::string& p = folders.Puzzles()[0];
    // A character up to '9' marks a cell that is not a given; listing all of these makes the call
    // below copy the puzzle unchanged.
    for (int i = 0; i < 486; ++i)
        if (p[size_t(i)] <= '9') open.push_back(i);
    SerializablePuzzleGameData record;
    record.currentPuzzle = 0;
    record.isPuzzleComplete = false;
    record.isFirstPlay = false;
    record.puzzleString = SavedStringFromLibrary(p, open);
    return record;
}

PlaySession::PlaySession(int width, int height, const std::function<void(host::HeadlessHost&)>& beforeStart)
{
    // The game set up as every back end sets it up: its components and its key table.
    const auto scene = host::LoadTextResource("scene");
    // gtest's ASSERT macros return from the function and can't be used in a constructor, so a
    // failure here is only recorded and the setup goes on with "{}" as the scene.
    EXPECT_TRUE(scene.has_value());
    app = std::make_unique<host::HeadlessHost>(width, height);
    std::string error;
    EXPECT_TRUE(app::LoadGame(app->App(), scene.value_or("{}"), error)) << error;
    // Runs after the game is loaded but before any frame, so device changes made here are in place
    // for the first one.
    if (beforeStart) beforeStart(*app);
    Step(2);
    // Looked up once, after the first two frames, and kept as plain pointers into the scene that
    // `app` owns; they must not be used after it is gone.
    if (host::Node* n = Node("GameController")) game = n->Get<PlayerController>();
    if (host::Node* n = Node("PuzzleCube")) cube = n->Get<PuzzleCubeController>();
    if (host::Node* n = Node("PanelManager")) panels = &n->Get<Quorvane::UI::QVPanelManagerController>()->panelManager;
    EXPECT_TRUE(game != nullptr && cube != nullptr && panels != nullptr);
}

void PlaySession::Step(int frames)
{
    for (int i = 0; i < frames; ++i) app->Step();
}

std::vector<std::string> PlaySession::ShownPanels() const
{
    std::vector<std::string> shown;
    if (host::Node* canvas = Node("MenuCanvas")) {
        // Only the canvas's direct children count, by their own active flag; without a MenuCanvas
        // the list is empty.
        for (const auto& p : canvas->Children()) {
            if (p->ActiveSelf()) shown.push_back(p->Name());
        }
    }
    return shown;
}

bool PlaySession::Shown(const std::string& panel) const
{
    const auto shown = ShownPanels();
    return std::find(shown.begin(), shown.end(), panel) != shown.end();
}

host::Node* PlaySession::Node(const std::string& path) const
{
    const size_t slash = path.find('/');
    // Without a slash, substr takes the whole path as the root's name. For
    // "PuzzleCanvas/TitleText" the root is "PuzzleCanvas" and Find gets "TitleText". The first
    // root with a matching name decides, even if Find comes back with nothing.
    const std::string head = path.substr(0, slash);
    for (const auto& root : app->GetScene().Roots()) {
        if (root->Name() != head) continue;
        return slash == std::string::npos ? root.get() : root->Find(path.substr(slash + 1));
    }
    return nullptr;
}

std::string PlaySession::Text(const std::string& path) const
{
    host::Node* n = Node(path);
    const host::UIText* t = n != nullptr ? n->Get<host::UIText>() : nullptr;
    // The marker text makes a failed comparison show which path had no text, instead of looking
    // like an empty label.
    return t != nullptr ? t->text : "<no text at " + path + ">";
}

std::string PlaySession::Title() const { return Text("PuzzleCanvas/TitleText"); }

bool PlaySession::Active(const std::string& path) const
{
    host::Node* n = Node(path);
    // A missing node also counts as inactive, so a false result doesn't prove that the path
    // exists.
    return n != nullptr && n->ActiveInHierarchy();
}

bool PlaySession::Press(const std::string& buttonName) { return app->PressButton(buttonName); }

bool PlaySession::PressClick(const std::string& clickString)
{
    host::Node* target = nullptr;
    host::ForEachUiElement(app->GetScene(), [&](const host::Node& node, const host::Rect&) {
        const auto* b = node.Get<host::UIButton>();
        // Inactive buttons are skipped, because panels may hold buttons with the same click
        // string. With several active matches the last one visited wins. The press then goes by
        // the node's name.
        if (b != nullptr && b->argument == clickString && node.ActiveInHierarchy()) target = const_cast<host::Node*>(&node);
    });
    if (target == nullptr) return false;
    return app->PressButton(target->Name());
}

PuzzleElement* PlaySession::CellAt(int index) const
{
    const ::cube::CellCoord c = ::cube::DecodeCell(index);
    return Cell(c.face, c.x, c.y);
}

host::Vec2 PlaySession::ScreenPointOf(const PuzzleElement* cell) const
{
    return app->ScreenPointOf(cell->elementBackground->WorldPosition());
}

bool PlaySession::Visible(const PuzzleElement* cell) const
{
    host::Scene& scene = app->GetScene();
    const host::Vec2 p = ScreenPointOf(cell);
    // A point off the screen can't be tapped, so this is settled before any ray is cast.
    if (p.x < 0 || p.y < 0 || p.x > float(scene.device.width) || p.y > float(scene.device.height)) return false;
    // The cell must face the camera, not just lie under the point seen edge-on.
    const host::Vec3 toCamera = scene.mainCamera->WorldPosition() - cell->elementBackground->WorldPosition();
    // For a unit normal the limit 0.2 is about 78 degrees between the normal and the direction to
    // the camera; cells tilted further, or facing away, are refused.
    if (glm::dot(cube->GetNode().TransformVector(cell->GetNormal()), glm::normalize(toCamera)) < 0.2f) return false;
    const auto hit = host::Raycast(scene, host::ScreenPointToRay(scene, *scene.mainCamera, p), "Default");
    // The ray must meet this cell's own background first, and no interface button may cover the
    // point, or the tap would go elsewhere.
    return hit && hit->node == cell->elementBackground.Get() && host::ButtonAt(scene, p) == nullptr;
}

void PlaySession::TapCell(const PuzzleElement* cell)
{
    app->AdvanceRealtime(1.0);
    app->Tap(ScreenPointOf(cell));
}

void PlaySession::DoubleTapCell(const PuzzleElement* cell)
{
    app->AdvanceRealtime(1.0);
    // The point is worked out once, so both taps land on the same spot even if the first changes
    // the view. No time is advanced between them, which lets them pair, while the second before
    // them separates them from earlier taps.
    const host::Vec2 p = ScreenPointOf(cell);
    app->Tap(p);
    app->Tap(p);
}

void PlaySession::Drag(host::Vec2 from, host::Vec2 by, int steps)
{
    app->AdvanceRealtime(1.0);
    app->MouseDown(from);
    app->Step();
    // Moves in equal parts with a frame after each, so the game sees a gradual drag: 360 pixels in
    // 8 steps is 45 per frame. The last move already reaches the end point, so the release adds no
    // jump.
    for (int i = 1; i <= steps; ++i) {
        app->MouseMove(from + by * (float(i) / float(steps)));
        app->Step();
    }
    app->MouseUp(from + by);
    app->Step();
}

int PlaySession::SettleRotation(int maxFrames)
{
    int frames = 0;
    // Returns 0 when nothing is turning. A result equal to `maxFrames` can mean that the turn was
    // still running when the limit stopped the wait.
    while (game->IsAutoRotating() && frames < maxFrames) {
        app->Step();
        ++frames;
    }
    return frames;
}

void PlaySession::BringFaceToFront(int face)
{
    const host::Vec2 centre(float(Scene().device.width) * 0.5f, float(Scene().device.height) * 0.5f);
    // Attempts 3 and 7 drag vertically and the other six sideways, so faces outside the horizontal
    // ring also get their turn. The sideways drag is centred: on a 1080 wide screen it runs from x
    // 360 to x 720.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // The face's centre cell is the one a player would aim at.
        if (Visible(Cell(face, 4, 4))) {
            DoubleTapCell(Cell(face, 4, 4));
            SettleRotation();
            return;
        }
        // A quarter turn (90 degrees at a quarter degree per pixel), sideways first, then up.
        Drag(centre - host::Vec2(180, 0), attempt % 4 == 3 ? host::Vec2(0, 360) : host::Vec2(360, 0));
    }
    ADD_FAILURE() << "face " << face << " never came into view";
}

void PlaySession::Enter(const PuzzleElement* cell, int digit)
{
    TapCell(cell);
    // Digit buttons act on the selected cell, so the selection is checked first; a cell that isn't
    // visible should be brought to the front before calling this. A mismatch is recorded, but the
    // button is still pressed.
    EXPECT_EQ(cube->selectedElement, cell) << "the tap did not select face " << cell->side << " (" << cell->x << ", "
                                           << cell->y << ")";
    const std::string button = digit == 0 ? "ClearButton" : "NumberButton" + std::to_string(digit);
    EXPECT_TRUE(Press(button)) << button;
}

host::Vec3 PlaySession::WorldNormal(int face) const
{
    // Cell (0, 0) stands for the whole face; its normal is in the cube's own space and is turned
    // by the cube's current rotation.
    return cube->GetNode().TransformVector(Cell(face, 0, 0)->GetNormal());
}

}  // namespace play_test
