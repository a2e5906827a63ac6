// cube_construction_test.cpp: the cube built from the real scene data through the lifecycle driver.
#include <gtest/gtest.h>

#include <set>

#include "cube_view/puzzle_cube_controller.h"
#include "game/register_components.h"
#include "host/raycast.h"
#include "model/cube_topology.h"
#include "tests/support/scene_fixture.h"

namespace {

// Checks the cube that the scene's own components build from scene.json: its tiles, links across
// edges, layout, material copies and picking by ray. Each test gets a new host, steps it once so
// that the components build the grid, and then reads the finished cube through its lookup methods.
// Cells are addressed by face, x and y, or by one running index that DecodeCell splits into those
// three. The cube pointer refers into the scene held by app, so it is valid only while app lives.
class CubeConstruction : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::ComponentRegistry registry;
        RegisterGameComponents(registry);
        app = testing_support::LoadSceneData(testing_support::ReadResource("scene.json"), registry);
        app->Step();
        cube = app->GetScene().FindComponent<PuzzleCubeController>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use cube without
        // checking it again.
        ASSERT_NE(cube, nullptr);
    }
    PuzzleElement* Cell(int face, int x, int y) const { return cube->cubeGrid[face]->grid[x][y]; }

    std::unique_ptr<host::HeadlessHost> app;
    PuzzleCubeController* cube = nullptr;
};

TEST_F(CubeConstruction, EveryCellHasItsOwnTileThatLeadsBackToIt)
{
    std::set<host::Node*> tiles;
    for (int i = 0; i < cube::kCells; ++i) {
        const cube::CellCoord c = cube::DecodeCell(i);
        PuzzleElement* cell = Cell(c.face, c.x, c.y);
        ASSERT_TRUE(cell->elementBackground);
        tiles.insert(cell->elementBackground.Get());
        EXPECT_EQ(cube->GetElementForNode(cell->elementBackground.Get()), cell);
    }
    // 6 faces of 9 x 9 cells make 486; two cells sharing one tile would leave the set smaller.
    EXPECT_EQ(tiles.size(), 486u);
    EXPECT_EQ(cube->GetElementForNode(&cube->GetNode()), nullptr);
    EXPECT_EQ(cube->GetElementForNode(nullptr), nullptr);
}

TEST_F(CubeConstruction, SuccessorsAreTheTilesTouchingAcrossTheEdge)
{
    int links = 0;
    for (int i = 0; i < cube::kCells; ++i) {
        const cube::CellCoord c = cube::DecodeCell(i);
        PuzzleElement* cell = Cell(c.face, c.x, c.y);
        PuzzleElement* next = cube->MappedElement(cell);
        if (next == nullptr) continue;
        ++links;
        // Both tile centres lie half a unit from one point of the cube's edge.
        const host::Vec3 a = cell->elementBackground->WorldPosition() + 0.5f * next->GetNormal();
        const host::Vec3 b = next->elementBackground->WorldPosition() + 0.5f * cell->GetNormal();
        // For example, the tiles at (4, 3, -4.5) on face 0 and (4.5, 3, -4) on face 1 both lead to
        // (4.5, 3, -4.5).
        EXPECT_LT(glm::length(a - b), 1e-4f) << "cell " << i;
        // The tile faces outward: its local -z is the face normal.
        const host::Vec3 facing = cell->elementBackground->TransformVector({0, 0, -1});
        EXPECT_LT(glm::length(facing - cell->GetNormal()), 1e-4f);
    }
    // A face has 32 border cells, so six faces give 192 links: one successor for each border cell
    // and none for the 49 inner cells of a face.
    EXPECT_EQ(links, 192);
    EXPECT_EQ(cube->Get000Element(), Cell(0, 0, 0));
}

TEST_F(CubeConstruction, LayoutPlacesTilesAndDigitSlots)
{
    struct Case {
        // Here row runs across the face like a cell's x, and col runs down it like y. With font
        // set, the result is a digit's place instead of the tile's centre.
        int row, col, side, subRows, n, count;
        bool font;
        host::Vec3 expected;
    };
    // Traced for {3, 5, 1, 2, 0, 2, true}: the tile centre is (4.5, -1, -1). Slot 0 of a
    // two-by-two split lies a quarter left and up, giving y -0.75 and z -1.25. The font offset
    // then lowers y by 0.06 to -0.81 and moves x outward by 0.01 to 4.51.
    const Case cases[] = {
        {0, 0, 0, 1, 0, 0, false, {-4, 4, -4.5f}},   {8, 8, 0, 1, 0, 0, false, {4, -4, -4.5f}},
        {0, 0, 4, 1, 0, 0, false, {-4, 4.5f, 4}},    {8, 8, 4, 1, 0, 0, false, {4, 4.5f, -4}},
        {0, 0, 5, 1, 0, 0, false, {-4, -4.5f, -4}},  {4, 4, 1, 1, 0, 0, false, {4.5f, 0, 0}},
        {0, 0, 2, 1, 0, 0, false, {4, 4, 4.5f}},     {0, 0, 0, 1, 0, 1, true, {-4, 3.94f, -4.51f}},
        {3, 5, 1, 2, 0, 2, true, {4.51f, -0.81f, -1.25f}}, {3, 5, 1, 2, 1, 2, true, {4.51f, -1.31f, -0.75f}},
        {0, 8, 4, 2, 0, 1, true, {-4.25f, 4.51f, -3.81f}},
    };
    for (const Case& c : cases) {
        const host::Vec3 p = cube->getPuzzleElementPosition(c.row, c.col, c.side, c.subRows, c.n, c.count, c.font);
        EXPECT_LT(glm::length(p - c.expected), 1e-5f)
            << c.row << "," << c.col << " face " << c.side << " slot " << c.n << "/" << c.count;
    }
    EXPECT_LT(glm::length(Cell(0, 8, 1)->elementBackground->WorldPosition() - host::Vec3(4, 3, -4.5f)), 1e-5f);
    EXPECT_LT(glm::length(Cell(1, 0, 1)->elementBackground->WorldPosition() - host::Vec3(4.5f, 3, -4)), 1e-5f);
    EXPECT_FALSE(cube->GetSideTemplate(6));
}

TEST_F(CubeConstruction, ErrorMaterialsAreIndependentCopies)
{
    ASSERT_EQ(cube->errorBackgroundMaterials.size(), 6u);
    const host::Color before = cube->normalBackGroundMaterials[3]->color;
    // Flashing recolours the error materials, so a material shared with the normal set would tint
    // unflagged tiles too.
    cube->errorBackgroundMaterials[3]->color = host::Color(0, 1, 0, 1);
    EXPECT_EQ(cube->normalBackGroundMaterials[3]->color, before);
}

TEST_F(CubeConstruction, RaysFromTheCameraFindTheTileUnderThePoint)
{
    host::Scene& scene = app->GetScene();
    const host::Node& camera = *scene.mainCamera;
    const auto hitAt = [&](host::Vec2 p) -> PuzzleElement* {
        const auto hit = host::Raycast(scene, host::ScreenPointToRay(scene, camera, p));
        return hit ? cube->GetElementForNode(hit->node) : nullptr;
    };
    EXPECT_EQ(hitAt({540, 960}), Cell(0, 4, 4));
    EXPECT_EQ(hitAt({5, 5}), nullptr);

    // Turned at an angle, every tile whose face looks at the camera is hit at its projected centre.
    cube->GetNode().RotateAround(host::Vec3(0), {1, 0, 0}, -25);
    cube->GetNode().RotateAround(host::Vec3(0), {0, 1, 0}, -25);
    int checked = 0;
    for (int face : {0, 3, 5}) {
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y) {
                PuzzleElement* cell = Cell(face, x, y);
                const host::Vec3 toCamera = camera.WorldPosition() - cell->elementBackground->WorldPosition();
                // GetNormal is in the cube's own axes and must be turned with the cube before it
                // is compared with a world direction.
                const host::Vec3 normal = cube->GetNode().TransformVector(cell->GetNormal());
                // Tiles seen at more than about 78 degrees from their normal (cosine below 0.2)
                // are left out.
                if (glm::dot(glm::normalize(toCamera), normal) < 0.2f) continue;
                EXPECT_EQ(hitAt(app->ScreenPointOf(cell->elementBackground->WorldPosition())), cell)
                    << face << " " << x << " " << y;
                ++checked;
            }
    }
    // Guards against the skip above emptying the test: one face has 81 tiles, so more than 100
    // needs at least two faces.
    EXPECT_GT(checked, 100);
}

}  // namespace
