// play_scene.cpp: builds the play scene and reads back what its cells, glyphs and buttons show.
#include "tests/cube_view/play_scene.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "cube_view/register_components.h"
#include "display/register_components.h"
#include "model/cube_topology.h"
#include "tests/support/scene_fixture.h"

namespace testing_support {
namespace {

// The table maps a cell's index to its position number, and copies of one position on different
// faces share that number. The static local is built on the first call and reused afterwards, so
// each lookup stays a plain array read.
const std::array<int, cube::kCells>& Positions()
{
    static const std::array<int, cube::kCells> table = cube::BuildPositionTable();
    return table;
}

// The index order must match cube::DecodeCell, which Copies and AssignConsistentSolution use to
// get from an index back to face, x and y.
int IndexOf(const PuzzleElement* cell) { return cube::CellIndex(cell->side, cell->x, cell->y); }

// The scene data without the components of layers this program does not link (the game controller, the
// panel manager) and without button bindings to them; everything of the cube view and display stays.
void KeepKnownComponents(nlohmann::json& node, const host::ComponentRegistry& known)
{
    if (node.contains("components")) {
        // Kept components are gathered in a separate array and swapped in after the loop, because
        // erasing from the list being iterated would disturb the iteration.
        nlohmann::json kept = nlohmann::json::array();
        for (nlohmann::json& c : node["components"]) {
            if (known.Find(c.value("type", "")) == nullptr) continue;
            if (c.contains("onClick")) {
                const host::ComponentType* target = known.Find(c["onClick"].value("component", ""));
                // Only the binding is dropped when its component type or method is not registered;
                // the button component carrying it is still kept.
                if (target == nullptr || target->methods.count(c["onClick"].value("method", "")) == 0) c.erase("onClick");
            }
            kept.push_back(c);
        }
        node["components"] = kept;
    }
    if (node.contains("children"))
        for (nlohmann::json& child : node["children"]) KeepKnownComponents(child, known);
}

std::string CubeViewPartOf(const std::string& json, const host::ComponentRegistry& registry)
{
    // The filter works on a copy, because the host's own components must count as known here while
    // the caller's registry stays as it was.
    host::ComponentRegistry known = registry;
    host::RegisterHostComponents(known);
    nlohmann::json data = nlohmann::json::parse(json);
    for (const char* list : {"templates", "nodes"})
        if (data.contains(list))
            for (nlohmann::json& node : data[list]) KeepKnownComponents(node, known);
    return data.dump();
}

}  // namespace

// Order matters here: components are registered first, since the registry decides what survives
// the filter, then the scene is loaded, the canvas is settled, and only then is the scene stepped.
PlayScene::PlayScene(bool withCanvas)
{
    host::ComponentRegistry registry;
    RegisterCubeViewComponents(registry);
    RegisterDisplayComponents(registry);
    app = LoadSceneData(CubeViewPartOf(ReadResource("scene.json"), registry), registry);
    host::Scene& scene = app->GetScene();
    cube = scene.FindComponent<PuzzleCubeController>();
    EXPECT_NE(cube, nullptr);
    // EXPECT_NE records a failure but does not stop the constructor, so this return keeps the
    // lines below from dereferencing null. The canvas setup and the step are then skipped too.
    if (cube == nullptr) return;
    // Glyphs divides by this scale, so a glyph as large as the digit template reads as 1. Without
    // a template the scale stays at 1 on each axis.
    if (const host::Node* digit = cube->templateNum1.Get()) digitScale = digit->localScale;

    if (host::Node* existing = cube->puzzleCanvas.Get()) {
        canvas = existing->Get<PuzzleCanvasController>();
        if (!withCanvas) {
            // Only the cube's reference is cleared; the canvas node itself stays in the scene.
            cube->puzzleCanvas = nullptr;
            canvas = nullptr;
        }
    }
    // This branch also runs when the scene has a canvas node that carries no
    // PuzzleCanvasController.
    if (withCanvas && canvas == nullptr) {
        host::NodeRef root = scene.Create("PuzzleCanvas");
        root->Add<host::Canvas>();
        canvas = &root->Add<PuzzleCanvasController>();
        canvas->PencilSelectedSprite = "pencil_on";
        canvas->PencilUnselectedSprite = "pencil_off";
        for (int d = 1; d <= 9; ++d) {
            host::NodeRef button = scene.Create("Number" + std::to_string(d), root.Get());
            button->Add<host::UIImage>();
            button->Add<host::UIButton>();
            // Buttons are appended from 1 to 9, so digit d sits at index d - 1, which is how
            // ButtonImage looks it up.
            canvas->NumberButtons.push_back(button);
        }
        host::NodeRef pencil = scene.Create("PencilButton", root.Get());
        pencil->Add<host::UIImage>();
        pencil->Add<host::UIButton>();
        // PencilPicture finds this child by its name, so both strings must stay the same.
        scene.Create("EmbeddedImage", pencil.Get())->Add<host::UIImage>().sprite = "pencil_off";
        canvas->PencilButton = pencil;
        cube->puzzleCanvas = root;
    }
    // Stepping comes after the canvas has been wired up or removed, so this step already runs with
    // the final reference.
    app->Step();
}

std::vector<PuzzleElement*> PlayScene::Copies(const PuzzleElement* cell) const
{
    std::vector<PuzzleElement*> copies;
    // Cells are matched by position number over the whole cube: an interior cell yields itself, an
    // edge cell two copies and a corner cell three.
    const int position = Positions()[IndexOf(cell)];
    for (int i = 0; i < cube::kCells; ++i) {
        if (Positions()[i] != position) continue;
        const cube::CellCoord c = cube::DecodeCell(i);
        copies.push_back(Cell(c.face, c.x, c.y));
    }
    return copies;
}

void PlayScene::AssignConsistentSolution()
{
    for (int i = 0; i < cube::kCells; ++i) {
        const cube::CellCoord c = cube::DecodeCell(i);
        // The result lies in 1 to 9: position 0 gives 1, position 8 gives 9 and position 9 gives 1
        // again. Copies agree because they share the number; no row, column or box rule is
        // applied.
        Cell(c.face, c.x, c.y)->solvedValue = Positions()[i] % 9 + 1;
    }
}

void PlayScene::Fill(PuzzleElement* cell, const std::vector<int>& values, int flag)
{
    for (PuzzleElement* copy : Copies(cell)) {
        // Old values go first, so the copy ends up with the given values alone and not a mix with
        // earlier ones.
        copy->RemoveAllValues();
        for (int v : values) copy->AddValue(v);
        copy->flag = flag;
    }
}

host::MaterialRef PlayScene::TileMaterial(const PuzzleElement* cell) const
{
    const host::Node* tile = cell->elementBackground.Get();
    const auto* renderer = tile ? tile->Get<host::MeshRenderer>() : nullptr;
    // A missing tile or renderer gives a null material, which then fails a comparison with a named
    // one instead of crashing.
    return renderer ? renderer->material : nullptr;
}

host::MaterialRef PlayScene::Material(const std::string& name) const
{
    const auto& materials = app->GetScene().materials;
    const auto it = materials.find(name);
    EXPECT_NE(it, materials.end()) << name;
    return it == materials.end() ? nullptr : it->second;
}

std::vector<GlyphView> PlayScene::Glyphs(const PuzzleElement* cell) const
{
    std::vector<GlyphView> glyphs;
    const cube::FaceFrame& frame = cube::FaceFrameOf(cell->side);
    const host::Vec3 centre = cube::CellCentre({cell->side, cell->x, cell->y});
    const host::Node* tile = cell->elementBackground.Get();
    for (const PuzzleValueWithNode& entry : cell->valueNodes) {
        GlyphView view;
        const host::Node* node = entry.numberObj.Get();
        if (node == nullptr) {
            // A value without a node still gets a default view, so the result keeps one entry per
            // value, in the order of valueNodes.
            glyphs.push_back(view);
            continue;
        }
        if (const auto* text = node->Get<host::TextMesh>()) view.text = text->text;
        if (const auto* renderer = node->Get<host::MeshRenderer>()) view.material = renderer->material;
        const host::Vec3 d = node->localPosition - centre;
        // Projecting the offset on the face's own axes makes slots comparable between faces,
        // whichever way each face is turned.
        view.slot = {glm::dot(d, frame.xAxis), glm::dot(d, frame.yAxis), glm::dot(d, frame.normal)};
        const host::Vec3 ratio = node->localScale / digitScale;
        // A glyph stretched unevenly has no single scale and is reported as -1, which no expected
        // positive scale can match.
        view.scale = std::abs(ratio.x - ratio.y) < 1e-6f && std::abs(ratio.x - ratio.z) < 1e-6f ? ratio.x : -1.0f;
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared; a value near 1 means the same orientation.
        view.facesLikeTile = tile != nullptr && std::abs(glm::dot(node->WorldRotation(), tile->WorldRotation())) > 0.99999f;
        glyphs.push_back(view);
    }
    return glyphs;
}

int PlayScene::GlyphNodeCount() const
{
    int count = 0;
    // Nodes marked as destroyed can still be listed as children, so they are left out, as are
    // children without text.
    for (const auto& child : cube->GetNode().Children())
        if (!child->IsDestroyed() && child->Get<host::TextMesh>() != nullptr) ++count;
    return count;
}

std::vector<int> PlayScene::AmberButtons() const
{
    std::vector<int> digits;
    for (int d = 1; d <= 9; ++d) {
        const host::Color c = ButtonImage(d).color;
        // With digit 3 amber and digit 7 grey the result is {3, -7}, so a comparison with the
        // expected digits also catches a stray colour. White buttons add nothing.
        if (glm::length(c - kAmber) < 1e-6f) digits.push_back(d);
        else if (glm::length(c - kWhite) > 1e-6f) digits.push_back(-d);
    }
    return digits;
}

host::UIImage& PlayScene::ButtonImage(int digit) const
{
    // A digit outside the button list makes at() throw instead of reading past the end.
    return *canvas->NumberButtons.at(digit - 1)->Get<host::UIImage>();
}

std::string PlayScene::PencilOn() const { return canvas->PencilSelectedSprite; }
std::string PlayScene::PencilOff() const { return canvas->PencilUnselectedSprite; }

std::string PlayScene::PencilPicture() const
{
    return canvas->PencilButton->Find("EmbeddedImage")->Get<host::UIImage>()->sprite;
}

}  // namespace testing_support
