// cube_topology_test.cpp: the successor links against the cube's geometry and the walks they make.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include <glm/geometric.hpp>

#include "model/cube_topology.h"

namespace {

using cube::CellCoord;

TEST(CubeTopology, IndexRoundTripsAndKnownValues)
{
    // Index 485 is the last cell, 5 * 81 + 80, and 81 the first of face 1. Neither value depends
    // on whether x or y varies faster.
    EXPECT_EQ(cube::CellIndex(5, 8, 8), 485);
    EXPECT_EQ(cube::CellIndex(1, 0, 0), 81);
    for (int i = 0; i < cube::kCells; ++i) EXPECT_EQ(cube::CellIndex(cube::DecodeCell(i)), i);
}

TEST(CubeTopology, EveryLinkJoinsTilesAcrossOneCubeEdgePoint)
{
    for (const cube::Link& link : cube::SuccessorLinks()) {
        // Stops here because a link from a cell to itself would give two equal points below and
        // pass.
        ASSERT_NE(link.from.face, link.to.face);
        // Moving each centre half a unit along the other face's normal reaches the shared edge point.
        const glm::vec3 a = cube::CellCentre(link.from) + 0.5f * cube::FaceFrameOf(link.to.face).normal;
        const glm::vec3 b = cube::CellCentre(link.to) + 0.5f * cube::FaceFrameOf(link.from.face).normal;
        EXPECT_LT(glm::length(a - b), 1e-5f) << link.from.face << "(" << link.from.x << "," << link.from.y << ") -> "
                                             << link.to.face << "(" << link.to.x << "," << link.to.y << ")";
    }
}

TEST(CubeTopology, WalksAreCyclesOfTwoOnEdgesAndThreeOnCorners)
{
    const auto next = cube::BuildSuccessorTable();
    int linked = 0, edgeCells = 0, cornerCells = 0;
    for (int i = 0; i < cube::kCells; ++i) {
        const CellCoord c = cube::DecodeCell(i);
        const bool borderX = c.x == 0 || c.x == 8, borderY = c.y == 0 || c.y == 8;
        if (!borderX && !borderY) {
            // Cells off the border have no successor, marked by -1, so a walk may only start from
            // a border cell.
            EXPECT_EQ(next[i], -1);
            continue;
        }
        ++linked;
        int steps = 0;
        std::set<int> seen;
        int walk = i;
        do {
            seen.insert(walk);
            walk = next[walk];
            // The cap ends a walk that falls into a loop without its starting cell; it then fails
            // the step count.
            ++steps;
        } while (walk != i && steps < 10);
        const int expected = borderX && borderY ? 3 : 2;
        EXPECT_EQ(steps, expected) << "cell " << i;
        EXPECT_EQ(int(seen.size()), expected);
        (expected == 3 ? cornerCells : edgeCells) += 1;
    }
    // Each face has 81 - 49 = 32 border cells, 192 on six faces: 6 * 4 * 7 = 168 on edges and 6 *
    // 4 = 24 on corners.
    EXPECT_EQ(linked, 192);
    EXPECT_EQ(edgeCells, 168);
    EXPECT_EQ(cornerCells, 24);
}

// A corner cycle run backwards would still have three steps, so only these listed cycles pin the
// direction. The modulo links the last cell back to the first.
TEST(CubeTopology, NamedCyclesRunInTheirOrder)
{
    const auto next = cube::BuildSuccessorTable();
    const std::vector<std::vector<CellCoord>> cycles = {
        {{0, 0, 0}, {4, 0, 8}, {3, 8, 0}},
        {{1, 3, 0}, {4, 8, 5}},
        {{5, 0, 2}, {3, 6, 8}},
        {{0, 8, 8}, {5, 8, 0}, {1, 0, 8}},
        {{2, 8, 8}, {5, 0, 8}, {3, 0, 8}},
    };
    for (const auto& cycle : cycles) {
        for (size_t i = 0; i < cycle.size(); ++i) {
            EXPECT_EQ(next[cube::CellIndex(cycle[i])], cube::CellIndex(cycle[(i + 1) % cycle.size()]));
        }
    }
}

TEST(CubeTopology, PositionsNumberThe386Squares)
{
    const auto position = cube::BuildPositionTable();
    std::map<int, int> cellsPerPosition;
    for (int p : position) ++cellsPerPosition[p];
    // Linked cells share a number: 294 inner cells, 168 / 2 = 84 edge pairs and 24 / 3 = 8 corners
    // make 386. With the check below, this exact count rules out unlinked cells sharing one.
    EXPECT_EQ(int(cellsPerPosition.size()), cube::kPositions);
    const auto next = cube::BuildSuccessorTable();
    for (int i = 0; i < cube::kCells; ++i) {
        if (next[i] >= 0) {
            EXPECT_EQ(position[i], position[next[i]]);
        }
    }
}

}  // namespace
