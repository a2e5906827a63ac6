// face_edge_strips.cpp: laying the four strips out around a face and keeping them in step with the cells
// they show. They are plain nodes of the cube's frame, in the face's plane, so that they turn and zoom with it.
#include "cube_view/face_edge_strips.h"

#include <cmath>
#include <string>

#include "cube_view/puzzle_cube_controller.h"
#include "host/scene.h"

namespace {

// A strip is backed by the grid's ink, as wide as the face's own box line reaches along the edge, with a
// border of that ink round its cells; its cells stand a little nearer the viewer than the backing, and its
// digits as far in front of the tiles as the face's own.
constexpr float kBorder = 0.04f;
constexpr float kBoxLineReach = 0.05f;
constexpr float kCellLine = 0.035f;  // the ink between two cells of a strip, as thin as the grid's lines
constexpr float kTileLift = 0.002f, kDigitLift = 0.01f;
// The digit's ink height in cell widths, and a full-size digit's (its character size times 0.63).
constexpr float kDigitHeight = 0.33f;
constexpr float kFullDigitHeight = 0.8f * 0.63f;
// The font's offset of a full-size digit toward the face's bottom (the cube's own layout uses 0.06).
constexpr float kFontOffset = 0.06f;

host::Vec3 Centre(const PuzzleCubeController& cube, int face, int x, int y) { return cube.getPuzzleElementPosition(x, y, face); }

// The cell of `face` whose tile's centre is at `point`, or null.
const PuzzleElement* CellAtPoint(const PuzzleCubeController& cube, int face, host::Vec3 point)
{
    const auto& grid = cube.cubeGrid[face];
    if (!grid) return nullptr;
    for (int x = 0; x < PuzzleGrid::GRIDSIZE; ++x)
        for (int y = 0; y < PuzzleGrid::GRIDSIZE; ++y)
            if (glm::length(Centre(cube, face, x, y) - point) < 0.1f) return grid->grid[x][y];
    return nullptr;
}

// The face whose outward normal is `direction`, or -1.
int FaceFacing(const PuzzleCubeController& cube, host::Vec3 direction)
{
    for (int f = 0; f < PuzzleCubeController::SIDES; ++f)
        if (glm::dot(glm::normalize(Centre(cube, f, 4, 4)), direction) > 0.99f) return f;
    return -1;
}

// The single final entry a cell shows (a given or a placed digit), or 0.
int FinalDigit(const PuzzleElement& cell)
{
    if ((cell.flag & PuzzleGrid::FLAGS::PENCIL) != 0 || cell.valueNodes.size() != 1) return 0;
    return cell.valueNodes.front().value;
}

host::NodeRef MeshNode(host::Scene& scene, host::Node& parent, const char* name, const host::MaterialRef& material)
{
    const host::NodeRef node = scene.Create(name, &parent);
    auto& renderer = node->Add<host::MeshRenderer>();
    renderer.mesh = host::Mesh::Quad;
    renderer.material = material;
    return node;
}

}  // namespace

FaceEdgeStrips::FaceEdgeStrips(PuzzleCubeController& cube) : cube_(cube) {}

void FaceEdgeStrips::Show(int face)
{
    if (face < 0 || face >= PuzzleCubeController::SIDES || !cube_.cubeGrid[face]) return;
    if (builtFace_ != face) Build(face);
    if (!root_) return;
    face_ = face;
    root_->SetActive(true);
    Refresh();
}

void FaceEdgeStrips::Hide()
{
    face_ = -1;
    if (root_) root_->SetActive(false);
}

void FaceEdgeStrips::Build(int face)
{
    host::Node& cubeNode = cube_.GetNode();
    host::Scene& scene = cubeNode.GetScene();
    if (root_) scene.Destroy(root_);
    cells_.clear();
    builtFace_ = -1;
    const host::Node* digitTemplate = cube_.templateNum1.Get();
    const PuzzleElement* middle = cube_.cubeGrid[face]->grid[4][4];
    const host::Node* faceTile = middle != nullptr ? middle->elementBackground.Get() : nullptr;
    if (digitTemplate == nullptr || faceTile == nullptr) return;
    root_ = scene.Create("FaceEdgeStrips", &cubeNode);
    builtFace_ = face;

    // The face's frame in the cube's: outward normal, x and y directions. The tiles' quads take the face's
    // tile rotation; their local x runs along the face's x direction or its y direction.
    const host::Vec3 normal = glm::normalize(Centre(cube_, face, 4, 4));
    const host::Vec3 ux = Centre(cube_, face, 5, 4) - Centre(cube_, face, 4, 4);
    const host::Vec3 vy = Centre(cube_, face, 4, 5) - Centre(cube_, face, 4, 4);
    const host::Quat rotation = faceTile->localRotation;
    const bool quadXAlongFaceX = std::abs(glm::dot(rotation * host::Vec3(1, 0, 0), ux)) > 0.5f;
    const host::MaterialRef ink = [&]() -> host::MaterialRef {
        const host::Node* grid = cubeNode.Find("GridFace" + std::to_string(face));
        const host::MeshRenderer* r = grid != nullptr ? grid->Get<host::MeshRenderer>() : nullptr;
        return r != nullptr ? r->material : cube_.selectedElementBackgroundMaterial;
    }();

    struct Edge {
        host::Vec3 out;  // away from the face, across the edge
        bool alongX;     // the edge runs along the face's x direction
        int fixed;       // the edge cells' other coordinate: 0 or 8
    };
    const Edge edges[4] = {{-vy, true, 0}, {vy, true, 8}, {-ux, false, 0}, {ux, false, 8}};
    const float depthScale = kDigitHeight / kFullDigitHeight;
    for (const Edge& e : edges) {
        const int neighbour = FaceFacing(cube_, e.out);
        const host::Vec3 faceCentre = normal * 4.5f;
        // The backing: from the face's edge out past the strip's cells, as long as the face's box line.
        const float reach = kReach + kBorder;
        const host::Vec3 edgeMiddle = faceCentre + e.out * 4.5f;
        const host::NodeRef backing = MeshNode(scene, *root_, "StripBacking", ink);
        backing->localPosition = edgeMiddle + e.out * (reach * 0.5f);
        backing->localRotation = rotation;
        const float along = 9.0f + 2.0f * kBoxLineReach;
        backing->localScale = e.alongX == quadXAlongFaceX ? host::Vec3(along, reach, 1) : host::Vec3(reach, along, 1);
        for (int k = 0; k < PuzzleGrid::GRIDSIZE; ++k) {
            const int x = e.alongX ? k : e.fixed, y = e.alongX ? e.fixed : k;
            const host::Vec3 edgeCell = Centre(cube_, face, x, y);
            Cell cell;
            // The neighbour's cell one step in from the cells it shares with this face's edge.
            if (neighbour >= 0) cell.source = CellAtPoint(cube_, neighbour, edgeCell + e.out * 0.5f - normal * 1.5f);
            const host::Vec3 middle = edgeCell + e.out * (0.5f + kGap + kDepth * 0.5f);
            const host::NodeRef tile = MeshNode(scene, *root_, "StripTile", cube_.normalBackGroundMaterials.empty()
                                                                        ? host::MaterialRef()
                                                                        : cube_.normalBackGroundMaterials[0]);
            tile->localPosition = middle + normal * kTileLift;
            tile->localRotation = rotation;
            const float length = 1.0f - kCellLine;
            tile->localScale = e.alongX == quadXAlongFaceX ? host::Vec3(length, kDepth, 1) : host::Vec3(kDepth, length, 1);
            // The digit stands upright as the face's own do, whichever edge its strip runs along.
            const host::NodeRef digit = scene.Instantiate(*digitTemplate, root_.Get());
            digit->localPosition = middle + normal * kDigitLift + vy * (kFontOffset * depthScale);
            digit->localRotation = rotation;
            digit->localScale = digitTemplate->localScale * depthScale;
            digit->SetActive(false);
            cell.tile = tile;
            cell.digit = digit;
            cells_.push_back(cell);
        }
    }
}

void FaceEdgeStrips::Refresh()
{
    if (face_ < 0) return;
    for (const Cell& c : cells_) {
        host::Node* tile = c.tile.Get();
        host::Node* digit = c.digit.Get();
        if (c.source == nullptr || tile == nullptr || digit == nullptr) continue;
        // The tile and digit wear what the cell's own wear now: given or not, the aids' tints, a step's marks.
        const host::Node* sourceTile = c.source->elementBackground.Get();
        const host::MeshRenderer* from = sourceTile != nullptr ? sourceTile->Get<host::MeshRenderer>() : nullptr;
        if (auto* r = tile->Get<host::MeshRenderer>(); r != nullptr && from != nullptr) r->material = from->material;
        const int value = FinalDigit(*c.source);
        digit->SetActive(value != 0);
        if (value == 0) continue;
        const host::Node* glyph = c.source->valueNodes.front().numberObj.Get();
        auto* text = digit->Get<host::TextMesh>();
        if (text != nullptr) text->text = std::to_string(value);
        if (glyph == nullptr) continue;
        if (auto* r = digit->Get<host::MeshRenderer>())
            if (const auto* g = glyph->Get<host::MeshRenderer>()) r->material = g->material;
        if (const auto* t = glyph->Get<host::TextMesh>(); t != nullptr && text != nullptr) text->bold = t->bold;
    }
}
