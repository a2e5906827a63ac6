// cube_construction.cpp: the layout tables, one tile per cell, and finding a cell from its tile.
#include "cube_view/puzzle_canvas_controller.h"
#include "cube_view/puzzle_cube_controller.h"
#include "host/scene.h"

// Lays the six faces out in space, creates their tiles and leads from a tile node back to its
// cell. The constructor fills the layout tables, which getPuzzleElementPosition reads for tiles
// and digits alike. OnStart sets the successor table, builds the grids and tiles from the face
// templates, then prepares the materials for flashing mistakes. Tiles become children of the
// cube's node, so they turn with it.
const int PuzzleCubeController::DIFFICULTY::MINEXTRAHINTSPERSIDE[4] = {45, 30, 20, 0};
const int PuzzleCubeController::DIFFICULTY::MAXEXTRAHINTSPERSIDE[4] = {55, 45, 30, 0};
const int PuzzleCubeController::DIFFICULTY::PERCENTHINTINCREASE[4] = {50, 40, 20, 0};

namespace {

// Per face: centre of cell (0, 0), step per x, step per y, for a face plane at `plane`.
void FillLayout(float table[PuzzleCubeController::SIDES][3][3], float plane)
{
    // The middle cell of a face has index 4 both ways, hence the 4s in the corner centres. With
    // plane 4.5, cell x = 2, y = 3 of face 0 is centred at (-4 + 2, 4 - 3, -4.5) = (-2, 1, -4.5).
    const float rows[PuzzleCubeController::SIDES][3][3] = {
        {{-4, 4, -plane}, {1, 0, 0}, {0, -1, 0}},
        {{plane, 4, -4}, {0, 0, 1}, {0, -1, 0}},
        {{4, 4, plane}, {-1, 0, 0}, {0, -1, 0}},
        {{-plane, 4, 4}, {0, 0, -1}, {0, -1, 0}},
        {{-4, plane, 4}, {1, 0, 0}, {0, 0, -1}},
        {{-4, -plane, -4}, {1, 0, 0}, {0, 0, 1}},
    };
    for (int s = 0; s < PuzzleCubeController::SIDES; ++s)
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) table[s][r][c] = rows[s][r][c];
}

}  // namespace

PuzzleCubeController::PuzzleCubeController()
{
    FillLayout(sideRowCol, 4.5f);
    // Digits lie 0.01 further out than the tiles, so a tile does not cover its own digit.
    FillLayout(sideRowColNumbers, 4.51f);
    // The shift follows the face's step per y, which is -y on faces 0 to 3, -z on face 4 and +z on
    // face 5.
    const float offsets[SIDES][3] = {{0, -0.06f, 0}, {0, -0.06f, 0}, {0, -0.06f, 0},
                                     {0, -0.06f, 0}, {0, 0, -0.06f}, {0, 0, 0.06f}};
    for (int s = 0; s < SIDES; ++s)
        for (int c = 0; c < 3; ++c) fontOffsets[s][c] = offsets[s][c];
}

void PuzzleCubeController::OnStart()
{
    if (host::Node* canvas = puzzleCanvas.Get()) puzzleCanvasController = canvas->Get<PuzzleCanvasController>();
    SetPuzzleElementMapping();
    BuildInitialPuzzleCube();
    // The flashing writes its colour into these materials, so they are copies and the normal ones
    // keep theirs. A face without a normal material still gets an entry, which keeps index and
    // face in step.
    errorBackgroundMaterials.clear();
    for (int s = 0; s < SIDES; ++s) {
        const host::MaterialRef& normal = s < int(normalBackGroundMaterials.size()) ? normalBackGroundMaterials[s] : nullptr;
        errorBackgroundMaterials.push_back(normal ? normal->Copy() : std::make_shared<host::Material>());
    }
}

host::Vec3 PuzzleCubeController::getPuzzleElementPosition(int row, int col, int side, int subRows, int elementNum,
                                                          int elementCount, bool applyFontOffset) const
{
    // A count of 0 asks for the tile's plane, any other count for the digits' plane.
    const auto& table = elementCount != 0 ? sideRowColNumbers[side] : sideRowCol[side];
    const float n = 1.0f / float(subRows);
    const float base = n * 0.5f - 0.5f;
    int q = elementNum / subRows;
    const int r = elementNum - q * subRows;
    if (elementNum == 1 && elementCount == 2) q = 1;  // the second of two digits goes diagonally opposite
    // Slots are centred on the cell and run down the y step first. With 3 sub-rows, slot 5 gives q
    // = 1 and r = 2, so a = 0 and b = 1/3: middle column, bottom row.
    const float a = base + n * float(q);
    const float b = base + n * float(r);
    host::Vec3 p;
    for (int i = 0; i < 3; ++i) {
        const float o = table[0][i], rr = table[1][i], c = table[2][i];
        p[i] = ((o + rr * float(row)) + c * float(col)) + (c * b + rr * a);
        if (applyFontOffset) p[i] += fontOffsets[side][i];
    }
    return p;
}

host::Vec3 PuzzleCubeController::getPuzzleElementPosition(int row, int col, int side) const
{
    return getPuzzleElementPosition(row, col, side, 1, 0, 0, false);
}

host::NodeRef PuzzleCubeController::GetSideTemplate(int side) const
{
    switch (side) {
        case 0: return templateElementSide0;
        case 1: return templateElementSide1;
        case 2: return templateElementSide2;
        case 3: return templateElementSide3;
        case 4: return templateElementSide4;
        case 5: return templateElementSide5;
        default: return {};
    }
}

void PuzzleCubeController::BuildInitialPuzzleCube()
{
    host::Scene& scene = GetScene();
    for (int s = 0; s < SIDES; ++s) {
        cubeGrid[s] = std::make_unique<PuzzleGrid>(s);
        const host::NodeRef tile = GetSideTemplate(s);
        for (int x = 0; x < GRIDSIZE; ++x) {
            for (int y = 0; y < GRIDSIZE; ++y) {
                // Without a template the face keeps its grid of cells, but they have no tile.
                if (!tile) continue;
                const host::Vec3 p = getPuzzleElementPosition(x, y, s, 1, 0, 0, false);
                const host::NodeRef node = scene.Instantiate(*tile, p, tile->localRotation, &GetNode());
                cubeGrid[s]->grid[x][y]->elementBackground = node;
            }
        }
    }
}

PuzzleElement* PuzzleCubeController::GetElementForNode(const host::Node* node) const
{
    // A null node would otherwise match the first cell that has no tile.
    if (node == nullptr) return nullptr;
    for (int s = 0; s < SIDES; ++s) {
        if (!cubeGrid[s]) continue;
        for (int x = 0; x < GRIDSIZE; ++x)
            for (int y = 0; y < GRIDSIZE; ++y) {
                PuzzleElement* cell = cubeGrid[s]->grid[x][y];
                if (cell->elementBackground.Get() == node) return cell;
            }
    }
    return nullptr;
}

void PuzzleCubeController::SetTileMaterial(const PuzzleElement* pEl, const host::MaterialRef& material)
{
    if (host::Node* tile = pEl->elementBackground.Get()) {
        if (auto* renderer = tile->Get<host::MeshRenderer>()) renderer->material = material;
    }
}
