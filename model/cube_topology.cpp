// cube_topology.cpp: the successor links of the cube's shared cells, written face by face.
#include "model/cube_topology.h"


namespace cube {
namespace {

// Per face, the successor of the four corners and of the inner cells (k = 1..7) of the four edges.
// k is substituted into the coordinate expressions: kK stands for k, kRev for 8 - k.
enum Expr { kZero, kEight, kK, kRev };

// Describes a whole edge at once: putting k = 1..7 into the four expressions gives seven source
// cells and their successors.
struct EdgeRule {
    int fromX, fromY;  // Expr for the source cell
    int toFace;
    int toX, toY;      // Expr for the successor
};

// With k in 1..7, kRev also stays in 1..7 (k = 2 gives 6), so an edge rule never reaches a corner
// cell.
int Eval(int expr, int k)
{
    switch (expr) {
        case kZero: return 0;
        case kEight: return kFar;
        case kK: return k;
        default: return kFar - k;
    }
}

// MakeLinks pairs cornerTo by index with its own corner list, so the two must keep the same order.
struct FaceRules {
    CellCoord cornerTo[4];  // successors of (0,0), (8,0), (0,8), (8,8)
    EdgeRule edges[4];      // (k,0), (k,8), (0,k), (8,k)
};

// The rules must close into cycles across faces. Corner (0,0) of face 0 goes to (0,8) of face 4,
// then (8,0) of face 3, then back. Edge cell (2,0) of face 1 goes to (8,6) of face 4, whose own
// rule for (8,k) with k = 6 leads back to (2,0).
constexpr FaceRules kRules[kFaces] = {
    {{{4, 0, 8}, {1, 0, 0}, {3, 8, 8}, {5, 8, 0}},
     {{kK, kZero, 4, kK, kEight}, {kK, kEight, 5, kK, kZero}, {kZero, kK, 3, kEight, kK}, {kEight, kK, 1, kZero, kK}}},
    {{{4, 8, 8}, {2, 0, 0}, {0, 8, 8}, {5, 8, 8}},
     {{kK, kZero, 4, kEight, kRev}, {kK, kEight, 5, kEight, kK}, {kZero, kK, 0, kEight, kK}, {kEight, kK, 2, kZero, kK}}},
    {{{4, 8, 0}, {3, 0, 0}, {1, 8, 8}, {5, 0, 8}},
     {{kK, kZero, 4, kRev, kZero}, {kK, kEight, 5, kRev, kEight}, {kZero, kK, 1, kEight, kK}, {kEight, kK, 3, kZero, kK}}},
    {{{4, 0, 0}, {0, 0, 0}, {2, 8, 8}, {5, 0, 0}},
     {{kK, kZero, 4, kZero, kK}, {kK, kEight, 5, kZero, kRev}, {kZero, kK, 2, kEight, kK}, {kEight, kK, 0, kZero, kK}}},
    {{{2, 8, 0}, {1, 8, 0}, {3, 8, 0}, {0, 8, 0}},
     {{kK, kZero, 2, kRev, kZero}, {kK, kEight, 0, kK, kZero}, {kZero, kK, 3, kK, kZero}, {kEight, kK, 1, kRev, kZero}}},
    {{{0, 0, 8}, {1, 0, 8}, {3, 0, 8}, {2, 0, 8}},
     {{kK, kZero, 0, kK, kEight}, {kK, kEight, 2, kRev, kEight}, {kZero, kK, 3, kRev, kEight}, {kEight, kK, 1, kK, kEight}}},
};

// Each face gives 4 corner links and 4 * 7 edge links, 32 in all, so six faces fill the 192 slots
// exactly; n is not checked against the array size.
std::array<Link, kLinks> MakeLinks()
{
    std::array<Link, kLinks> links{};
    int n = 0;
    for (int face = 0; face < kFaces; ++face) {
        const FaceRules& rules = kRules[face];
        const CellCoord corners[4] = {{face, 0, 0}, {face, kFar, 0}, {face, 0, kFar}, {face, kFar, kFar}};
        for (int c = 0; c < 4; ++c) links[n++] = {corners[c], rules.cornerTo[c]};
        for (const EdgeRule& e : rules.edges) {
            // Corners are left out here because they have three copies and their own rules.
            for (int k = 1; k < kFar; ++k) {
                links[n++] = {{face, Eval(e.fromX, k), Eval(e.fromY, k)},
                              {e.toFace, Eval(e.toX, k), Eval(e.toY, k)}};
            }
        }
    }
    return links;
}

}  // namespace

const std::array<Link, kLinks>& SuccessorLinks()
{
    static const std::array<Link, kLinks> links = MakeLinks();
    return links;
}

std::array<int, kCells> BuildSuccessorTable()
{
    std::array<int, kCells> table;
    // Zero is a real cell index, so -1 marks the cells without a successor.
    table.fill(-1);
    for (const Link& link : SuccessorLinks()) table[CellIndex(link.from)] = CellIndex(link.to);
    return table;
}

// Numbers positions in order of their lowest cell index and gives each number to the whole cycle
// at once. Cell 0 takes 0 and passes it to cells 396 and 251, so face 0 holds 0..80 and later
// faces add only positions not met before. That makes 294 interior, 84 edge and 8 corner
// positions.
std::array<int, kCells> BuildPositionTable()
{
    const std::array<int, kCells> next = BuildSuccessorTable();
    std::array<int, kCells> position;
    position.fill(-1);
    int count = 0;
    for (int cell = 0; cell < kCells; ++cell) {
        // Already numbered as a copy of an earlier cell.
        if (position[cell] >= 0) continue;
        int walk = cell;
        // The body must run before the test, since the walk starts on the cell that ends it. An
        // interior cell stops at -1 after one step; a border cell stops on returning to its start,
        // so a link chain that never came back would loop forever.
        do {
            position[walk] = count;
            walk = next[walk];
        } while (walk >= 0 && walk != cell);
        ++count;
    }
    return position;
}

// The face must be 0..5, as the index is not checked. In every frame xAxis cross yAxis gives the
// outward normal, and on the side faces 0..3 y grows downwards.
const FaceFrame& FaceFrameOf(int face)
{
    static const FaceFrame frames[kFaces] = {
        {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{0, 0, 1}, {-1, 0, 0}, {0, -1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, -1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    };
    return frames[face];
}

glm::vec3 CellCentre(CellCoord c)
{
    const FaceFrame& f = FaceFrameOf(c.face);
    // Cell 4 is the middle of the grid, so offsets run from -4 to 4: cell (0,0) of face 0 lies at
    // (-4, 4, -4.5).
    return 4.5f * f.normal + float(c.x - 4) * f.xAxis + float(c.y - 4) * f.yAxis;
}

}  // namespace cube
