// step_cases_test.cpp: one crafted cube per technique, on one face and across the cube's edges, with the
// technique, houses, cells and result a player would name. Each cube starts with every position open and
// every digit possible (no technique applies to it); the case's pencil marks or digits make the one pattern.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "model/cube_topology.h"
#include "solver/house_names.h"
#include "solver/step_finder.h"
#include "solver/step_words.h"

namespace puzzle {
namespace {

// A cell by its place on one face: x runs along a row and y down the faces' rows, 0 to 8 each.
// Edge and corner cells can be written from more than one face, so compare cells through Pos, not
// by their fields.
struct At {
    int face, x, y;
};

// Maps a face cell to its position on the cube, the index used for notes and value. Cells shared
// by several faces get one position: {0, 7, 0} and {4, 7, 8} give the same number, so marking
// either marks both.
int Pos(At a)
{
    // Built on the first call and kept, since the cases ask for positions hundreds of times.
    static const std::array<int, cube::kCells> position = cube::BuildPositionTable();
    return position[cube::CellIndex(a.face, a.x, a.y)];
}

// The mask that notes and eliminations use, one bit per digit; order and repeats in the list make
// no difference. An empty list gives 0, which in notes stands for an unmarked cell rather than one
// without candidates, so Keep needs at least one digit.
std::uint16_t Bits(std::initializer_list<int> digits)
{
    std::uint16_t m = 0;
    for (int d : digits) m |= DigitBit(d);
    return m;
}

// The house of the table that is this row, column or box of the face.
int HouseOf(int face, HouseShape shape, int index)
{
    // Works out the nine positions from the face coordinates and then looks for the house holding
    // exactly those. A row on a shared edge is therefore found whichever face names it, and the
    // cases do not depend on the table's numbering.
    std::array<int, kDigits> want{};
    for (int j = 0; j < kDigits; ++j) {
        int x = j, y = index;
        if (shape == HouseShape::Column) std::swap(x, y);
        if (shape == HouseShape::Box) {
            // Boxes are numbered 0 to 8 in reading order, and so are the cells within one. For
            // index 6, j = 5: x = 0 + 2 and y = 6 + 1, which is cell (2, 7) in the face's lower
            // left box.
            x = (index % 3) * 3 + j % 3;
            y = (index / 3) * 3 + j / 3;
        }
        want[j] = Pos({face, x, y});
    }
    // The table may list a house's cells in another order than this face does, so both sides are
    // sorted before they are compared.
    std::sort(want.begin(), want.end());
    const HouseTable& t = CubeTable();
    for (int h = 0; h < static_cast<int>(t.houses.size()); ++h) {
        // A copy, so that sorting leaves the shared table as it was.
        auto cells = t.houses[h].cells;
        std::sort(cells.begin(), cells.end());
        if (cells == want) return h;
    }
    // No house matches. The main test asserts that the houses of a case are not negative, so a
    // mistyped case stops there.
    return -1;
}
int Row(int face, int y) { return HouseOf(face, HouseShape::Row, y); }
int Col(int face, int x) { return HouseOf(face, HouseShape::Column, x); }
int Box(int face, int b) { return HouseOf(face, HouseShape::Box, b); }

// Pencil marks: the cell keeps only `digits`.
void Keep(StepBoard& b, At a, std::initializer_list<int> digits) { b.notes[Pos(a)] = Bits(digits); }

// The digit leaves the marks of every listed cell.
void Drop(StepBoard& b, const std::vector<At>& cells, int digit)
{
    for (At a : cells) {
        std::uint16_t& n = b.notes[Pos(a)];
        // Notes of 0 mean that nothing is marked yet, so the first drop starts from all nine
        // digits. Do not drop a cell's last digit: the result would be 0 and read as unmarked
        // again.
        n = static_cast<std::uint16_t>((n ? n : kAllDigits) & ~DigitBit(digit));
    }
}

// The cells of a house except some.
std::vector<At> Line(int face, bool row, int index, std::initializer_list<int> except)
{
    // The exceptions are indices along the line: x for a row, y for a column. Dropping a digit
    // from the result leaves it possible in just those places of the house.
    std::vector<At> out;
    for (int j = 0; j < kDigits; ++j)
        if (std::find(except.begin(), except.end(), j) == except.end())
            out.push_back(row ? At{face, j, index} : At{face, index, j});
    return out;
}
// Here the exceptions are chosen by face coordinates, not by place within the box: the centre of
// box 4 is (4, 4), not (1, 1).
std::vector<At> BoxCells(int face, int b, const std::function<bool(int, int)>& except)
{
    std::vector<At> out;
    for (int j = 0; j < kDigits; ++j) {
        const int x = (b % 3) * 3 + j % 3, y = (b / 3) * 3 + j / 3;
        if (!except(x, y)) out.push_back({face, x, y});
    }
    return out;
}

struct Case {
    const char* name;
    std::function<void(StepBoard&)> craft;
    Technique technique;
    std::vector<int> houses;  // compared as a set; the first (the main house) must also come first
    std::vector<At> cells;    // compared as a set
    int placeDigit = 0;       // a single: the digit, placed in cells[0]
    std::vector<std::pair<At, std::uint16_t>> removed = {};
};

// As a set of positions, the cells match in whatever order and from whichever face they were
// named.
std::set<int> Positions(const std::vector<At>& cells)
{
    std::set<int> out;
    for (At a : cells) out.insert(Pos(a));
    return out;
}

TEST(StepCases, EachTechniqueOnAFaceAndAcrossEdges)
{
    const std::vector<Case> cases = {
        {"full house across the front-right edge",
         [](StepBoard& b) {
             for (int y = 0; y < 8; ++y) b.value[Pos({0, 8, y})] = static_cast<std::uint8_t>(y + 1);
         },
         Technique::FullHouse, {Col(0, 8)}, {{0, 8, 8}}, 9},
        {"hidden single in a box of the front face",
         [](StepBoard& b) { Drop(b, BoxCells(0, 4, [](int x, int y) { return x == 4 && y == 4; }), 7); },
         Technique::HiddenSingleBox, {Box(0, 4)}, {{0, 4, 4}}, 7},
        {"hidden single in the row shared by the front and top faces",
         [](StepBoard& b) { Drop(b, Line(0, true, 0, {3}), 5); },
         Technique::HiddenSingleLine, {Row(0, 0)}, {{0, 3, 0}}, 5},
        {"naked single inside the front face",
         [](StepBoard& b) { Keep(b, {0, 4, 4}, {6}); },
         Technique::NakedSingle, {Row(0, 4), Col(0, 4), Box(0, 4)}, {{0, 4, 4}}, 6},
        {"naked single on a corner of three faces",
         [](StepBoard& b) { Keep(b, {0, 0, 0}, {2}); },
         Technique::NakedSingle,
         {Row(0, 0), Col(0, 0), Box(0, 0), Col(4, 0), Box(4, 6), Box(3, 2)}, {{0, 0, 0}}, 2},
        {"pointing inside the front face",
         [](StepBoard& b) { Drop(b, BoxCells(0, 4, [](int, int y) { return y == 4; }), 3); },
         Technique::Pointing, {Box(0, 4), Row(0, 4)}, {{0, 3, 4}, {0, 4, 4}, {0, 5, 4}}, 0,
         {{{0, 0, 4}, Bits({3})}, {{0, 1, 4}, Bits({3})}, {{0, 2, 4}, Bits({3})}, {{0, 6, 4}, Bits({3})},
          {{0, 7, 4}, Bits({3})}, {{0, 8, 4}, Bits({3})}}},
        {"pointing from a front box along the edge row to the top face",
         [](StepBoard& b) { Drop(b, BoxCells(0, 0, [](int, int y) { return y == 0; }), 4); },
         Technique::Pointing, {Box(0, 0), Row(0, 0)}, {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}, 0,
         {{{0, 3, 0}, Bits({4})}, {{0, 4, 0}, Bits({4})}, {{0, 5, 0}, Bits({4})}, {{0, 6, 0}, Bits({4})},
          {{0, 7, 0}, Bits({4})}, {{0, 8, 0}, Bits({4})}}},
        {"claiming inside the front face",
         [](StepBoard& b) { Drop(b, Line(0, true, 4, {3, 4, 5}), 8); },
         Technique::Claiming, {Row(0, 4), Box(0, 4)}, {{0, 3, 4}, {0, 4, 4}, {0, 5, 4}}, 0,
         {{{0, 3, 3}, Bits({8})}, {{0, 4, 3}, Bits({8})}, {{0, 5, 3}, Bits({8})}, {{0, 3, 5}, Bits({8})},
          {{0, 4, 5}, Bits({8})}, {{0, 5, 5}, Bits({8})}}},
        {"naked pair in a row of the front face",
         [](StepBoard& b) {
             Keep(b, {0, 3, 3}, {1, 2});
             Keep(b, {0, 4, 3}, {1, 2});
         },
         Technique::NakedPair, {Row(0, 3)}, {{0, 3, 3}, {0, 4, 3}}, 0,
         {{{0, 0, 3}, Bits({1, 2})}, {{0, 1, 3}, Bits({1, 2})}, {{0, 2, 3}, Bits({1, 2})}, {{0, 5, 3}, Bits({1, 2})},
          {{0, 6, 3}, Bits({1, 2})}, {{0, 7, 3}, Bits({1, 2})}, {{0, 8, 3}, Bits({1, 2})}}},
        {"naked pair in the row shared by the front and top faces",
         [](StepBoard& b) {
             Keep(b, {0, 1, 0}, {4, 5});
             Keep(b, {4, 7, 8}, {4, 5});  // the top face's copy of the front face's (7, 0)
         },
         Technique::NakedPair, {Row(0, 0)}, {{0, 1, 0}, {0, 7, 0}}, 0,
         {{{0, 0, 0}, Bits({4, 5})}, {{0, 2, 0}, Bits({4, 5})}, {{0, 3, 0}, Bits({4, 5})}, {{0, 4, 0}, Bits({4, 5})},
          {{0, 5, 0}, Bits({4, 5})}, {{0, 6, 0}, Bits({4, 5})}, {{0, 8, 0}, Bits({4, 5})}}},
        {"x-wing on the front face",
         [](StepBoard& b) {
             Drop(b, Line(0, true, 2, {2, 6}), 9);
             Drop(b, Line(0, true, 6, {2, 6}), 9);
         },
         Technique::XWing, {Row(0, 2), Row(0, 6), Col(0, 2), Col(0, 6)}, {{0, 2, 2}, {0, 6, 2}, {0, 2, 6}, {0, 6, 6}},
         0, [] {
             std::vector<std::pair<At, std::uint16_t>> r;
             for (int y : {0, 1, 3, 4, 5, 7, 8})
                 for (int x : {2, 6}) r.push_back({{0, x, y}, Bits({9})});
             return r;
         }()},
        {"x-wing round the cube: top and bottom columns, front and back columns",
         [](StepBoard& b) {
             Drop(b, Line(4, false, 4, {0, 8}), 9);
             Drop(b, Line(5, false, 4, {0, 8}), 9);
         },
         Technique::XWing, {Col(4, 4), Col(5, 4), Col(0, 4), Col(2, 4)}, {{0, 4, 0}, {0, 4, 8}, {2, 4, 0}, {2, 4, 8}},
         0, [] {
             std::vector<std::pair<At, std::uint16_t>> r;
             for (int y = 1; y < 8; ++y)
                 for (int f : {0, 2}) r.push_back({{f, 4, y}, Bits({9})});
             return r;
         }()},
        {"hidden pair in a box of the front face",
         [](StepBoard& b) {
             for (int d : {5, 6})
                 Drop(b, BoxCells(0, 4, [](int x, int y) { return (x == 3 && y == 3) || (x == 5 && y == 5); }), d);
         },
         Technique::HiddenPair, {Box(0, 4)}, {{0, 3, 3}, {0, 5, 5}}, 0,
         {{{0, 3, 3}, Bits({1, 2, 3, 4, 7, 8, 9})}, {{0, 5, 5}, Bits({1, 2, 3, 4, 7, 8, 9})}}},
        {"naked triple in a row of the front face",
         [](StepBoard& b) {
             Keep(b, {0, 1, 3}, {1, 2});
             Keep(b, {0, 4, 3}, {2, 3});
             Keep(b, {0, 7, 3}, {1, 3});
         },
         Technique::NakedTriple, {Row(0, 3)}, {{0, 1, 3}, {0, 4, 3}, {0, 7, 3}}, 0,
         {{{0, 0, 3}, Bits({1, 2, 3})}, {{0, 2, 3}, Bits({1, 2, 3})}, {{0, 3, 3}, Bits({1, 2, 3})},
          {{0, 5, 3}, Bits({1, 2, 3})}, {{0, 6, 3}, Bits({1, 2, 3})}, {{0, 8, 3}, Bits({1, 2, 3})}}},
        {"swordfish on the front face",
         [](StepBoard& b) {
             Drop(b, Line(0, true, 1, {1, 4}), 9);
             Drop(b, Line(0, true, 4, {4, 7}), 9);
             Drop(b, Line(0, true, 7, {1, 7}), 9);
         },
         Technique::Swordfish, {Row(0, 1), Row(0, 4), Row(0, 7), Col(0, 1), Col(0, 4), Col(0, 7)},
         {{0, 1, 1}, {0, 4, 1}, {0, 4, 4}, {0, 7, 4}, {0, 1, 7}, {0, 7, 7}}, 0, [] {
             std::vector<std::pair<At, std::uint16_t>> r;
             for (int y : {0, 2, 3, 5, 6, 8})
                 for (int x : {1, 4, 7}) r.push_back({{0, x, y}, Bits({9})});
             return r;
         }()},
        {"hidden triple in a box of the front face",
         [](StepBoard& b) {
             for (int d : {4, 5, 6})
                 Drop(b, BoxCells(0, 4, [](int x, int y) { return x == y; }), d);
         },
         Technique::HiddenTriple, {Box(0, 4)}, {{0, 3, 3}, {0, 4, 4}, {0, 5, 5}}, 0,
         {{{0, 3, 3}, Bits({1, 2, 3, 7, 8, 9})}, {{0, 4, 4}, Bits({1, 2, 3, 7, 8, 9})},
          {{0, 5, 5}, Bits({1, 2, 3, 7, 8, 9})}}},
        {"xy-wing on the front face",
         [](StepBoard& b) {
             Keep(b, {0, 4, 4}, {1, 2});
             Keep(b, {0, 4, 1}, {1, 3});
             Keep(b, {0, 1, 4}, {2, 3});
         },
         Technique::XYWing, {Col(0, 4), Row(0, 4)}, {{0, 4, 4}, {0, 4, 1}, {0, 1, 4}}, 0,
         {{{0, 1, 1}, Bits({3})}}},
        {"xy-wing round a corner: front, top and left faces",
         [](StepBoard& b) {
             Keep(b, {0, 0, 0}, {1, 2});
             Keep(b, {4, 0, 4}, {1, 3});
             Keep(b, {0, 0, 4}, {2, 3});
         },
         Technique::XYWing, {Col(4, 0), Col(0, 0)}, {{0, 0, 0}, {4, 0, 4}, {0, 0, 4}}, 0,
         {{{3, 4, 4}, Bits({3})}}},
        {"xyz-wing on the front face",
         [](StepBoard& b) {
             Keep(b, {0, 4, 4}, {1, 2, 3});
             Keep(b, {0, 4, 1}, {1, 3});
             Keep(b, {0, 3, 3}, {2, 3});
         },
         Technique::XYZWing, {Col(0, 4), Box(0, 4)}, {{0, 4, 4}, {0, 4, 1}, {0, 3, 3}}, 0,
         {{{0, 4, 3}, Bits({3})}, {{0, 4, 5}, Bits({3})}}},
    };

    // With nothing crafted, no technique applies: every step below comes from its case alone.
    EXPECT_EQ(FindStep(CubeTable(), StepBoard{}).outcome, StepOutcome::Stuck);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepBoard board;
        c.craft(board);
        const StepSearch found = FindStep(CubeTable(), board);
        ASSERT_EQ(found.outcome, StepOutcome::Found);
        const Step& s = found.step;
        EXPECT_EQ(s.technique, c.technique) << StepTechniqueName(s.technique);
        ASSERT_FALSE(s.houses.empty());
        for (int h : c.houses) ASSERT_GE(h, 0);
        // A wing's two pincers may be found either way round; every other step has one main house.
        const bool wing = c.technique == Technique::XYWing || c.technique == Technique::XYZWing;
        if (!wing) {
            EXPECT_EQ(s.houses.front(), c.houses.front()) << HouseName(s.houses.front());
        }
        EXPECT_EQ(std::set<int>(s.houses.begin(), s.houses.end()), std::set<int>(c.houses.begin(), c.houses.end()));
        EXPECT_EQ(std::set<int>(s.cells.begin(), s.cells.end()), Positions(c.cells));
        if (c.placeDigit != 0) {
            EXPECT_EQ(s.placeCell, Pos(c.cells.front()));
            EXPECT_EQ(s.placeDigit, c.placeDigit);
            EXPECT_TRUE(s.eliminations.empty());
        } else {
            EXPECT_FALSE(s.Places());
            std::set<std::pair<int, std::uint16_t>> want, got;
            for (const auto& [a, digits] : c.removed) want.insert({Pos(a), digits});
            for (const Elimination& e : s.eliminations) got.insert({e.cell, e.digits});
            EXPECT_EQ(got, want);
        }
        // Every stage has its sentence, and the first names the technique and the main house.
        const StepTexts t = DescribeStep(s);
        EXPECT_EQ(t.look.rfind(StepTechniqueName(c.technique), 0), 0u) << t.look;
        // A fish names its base lines together ("rows 3 and 7 of the front face"), every other step its
        // main house.
        const bool fish = c.technique == Technique::XWing || c.technique == Technique::Swordfish;
        const std::vector<int> bases(s.houses.begin(), s.houses.begin() + (fish ? s.houses.size() / 2 : 1));
        EXPECT_NE(t.look.find(HouseList(bases)), std::string::npos) << t.look;
        // Houses are numbered and each named once in a sentence, never "this row" over and over.
        for (const std::string& text : {t.look, t.why, t.result}) {
            EXPECT_EQ(text.find("this row"), std::string::npos) << text;
            EXPECT_EQ(text.find("this column"), std::string::npos) << text;
            EXPECT_EQ(text.find("this box"), std::string::npos) << text;
            for (int h : s.houses) {
                const std::string house = HouseName(h);
                const std::size_t at = text.find(house);
                if (at != std::string::npos) {
                    EXPECT_EQ(text.find(house, at + house.size()), std::string::npos) << house << " twice: " << text;
                }
            }
        }
        EXPECT_FALSE(t.why.empty());
        EXPECT_FALSE(t.result.empty());
    }
}

TEST(StepCases, WordsOfAHiddenSingle)
{
    StepBoard board;
    Drop(board, Line(4, true, 2, {6}), 7);
    const StepSearch found = FindStep(CubeTable(), board);
    ASSERT_EQ(found.outcome, StepOutcome::Found);
    const StepTexts t = DescribeStep(found.step);
    EXPECT_EQ(t.look, "Hidden single: look at where 7 can go in row 3 of the top face.");
    EXPECT_EQ(t.why, "Hidden single: in row 3 of the top face, 7 fits only here.");
    EXPECT_EQ(t.result, "7 goes here.");
}

// The words a player finds houses by: numbers, each house once, an edge line by both its faces, a step
// from box to box across an edge called so, and words that follow the faces as the player sees them.
TEST(StepCases, WordsNameHousesSoThatAPlayerCanFindThem)
{
    struct Words {
        const char* name;
        std::function<void(StepBoard&)> craft;
        Technique technique;
        std::vector<std::string> look, why;  // parts each sentence holds
    };
    const std::vector<Words> cases = {
        {"x-wing", [](StepBoard& b) {
             for (int y : {2, 6}) Drop(b, Line(0, true, y, {2, 6}), 9);
         }, Technique::XWing, {"in rows 3 and 7 of the front face."}, {"all in columns 3 and 7 of the front face, so"}},
        {"swordfish", [](StepBoard& b) {
             for (int y : {1, 4, 7}) Drop(b, Line(0, true, y, {1, 4, 7}), 9);
         }, Technique::Swordfish, {"in rows 2, 5 and 8 of the front face."}, {"all in columns 2, 5 and 8 of the front face, so"}},
        {"pointing along an edge line", [](StepBoard& b) { Drop(b, BoxCells(0, 0, [](int, int y) { return y == 0; }), 4); },
         Technique::Pointing, {"in box 1 of the front face."}, {"the edge line of the front face and the top face"}},
        {"pointing from box to box across an edge", [](StepBoard& b) {
             Drop(b, BoxCells(0, 0, [](int, int y) { return y == 0; }), 4);
             Drop(b, Line(0, true, 0, {0, 1, 2}), 4);
         }, Technique::Pointing, {"in box 1 of the front face."}, {"all on the cube's edge, in box 7 of the top face across it too."}},
    };
    for (const Words& c : cases) {
        SCOPED_TRACE(c.name);
        StepBoard board;
        c.craft(board);
        const StepSearch found = FindStep(CubeTable(), board);
        ASSERT_EQ(found.outcome, StepOutcome::Found);
        EXPECT_EQ(found.step.technique, c.technique);
        const StepTexts t = DescribeStep(found.step);
        for (const std::string& part : c.look) EXPECT_NE(t.look.find(part), std::string::npos) << t.look;
        for (const std::string& part : c.why) EXPECT_NE(t.why.find(part), std::string::npos) << t.why;
    }
    // The faces by where the player sees them.
    StepBoard board;
    Drop(board, Line(4, true, 2, {6}), 7);
    FaceWords view = HomeFaceWords();
    view[4] = "the face in front";
    EXPECT_EQ(DescribeStep(FindStep(CubeTable(), board).step, view).look,
              "Hidden single: look at where 7 can go in row 3 of the face in front.");
}

// A single's reasons are placed digits: one for each other cell of the house (hidden) or each other digit
// (naked) that a digit on the cube rules out, wherever they stand.
TEST(StepCases, ASinglesReasonsAreTheDigitsThatRuleTheOtherCellsOut)
{
    // 5 in the front face's centre box fits only at (5, 5): the 5s in rows 4 and 5 and columns 4 and 5
    // rule its other cells out.
    StepBoard hidden;
    const std::vector<At> fives = {{0, 0, 3}, {0, 7, 4}, {0, 3, 7}, {0, 4, 1}};
    for (At a : fives) hidden.value[Pos(a)] = 5;
    const StepSearch h = FindStep(CubeTable(), hidden);
    ASSERT_EQ(h.outcome, StepOutcome::Found);
    EXPECT_EQ(h.step.technique, Technique::HiddenSingleBox);
    EXPECT_EQ(h.step.placeCell, Pos({0, 5, 5}));
    EXPECT_EQ(std::set<int>(h.step.reasons.begin(), h.step.reasons.end()), Positions(fives));
    EXPECT_EQ(DescribeStep(h.step).why,
              "Hidden single: in box 5 of the front face, 5 fits only here: the marked 5s rule out its other cells.");

    // A naked single: every other digit stands in a house through the cell, one on the edge with the top face.
    StepBoard naked;
    const std::vector<std::pair<At, int>> digits = {{{0, 0, 4}, 1}, {{0, 1, 4}, 2}, {{0, 8, 4}, 3}, {{0, 4, 7}, 4},
                                                    {{0, 4, 8}, 5}, {{0, 4, 0}, 6}, {{0, 3, 3}, 7}, {{0, 5, 5}, 8}};
    std::vector<At> placed;
    for (const auto& [a, d] : digits) {
        naked.value[Pos(a)] = static_cast<std::uint8_t>(d);
        placed.push_back(a);
    }
    const StepSearch n = FindStep(CubeTable(), naked);
    ASSERT_EQ(n.outcome, StepOutcome::Found);
    EXPECT_EQ(n.step.technique, Technique::NakedSingle);
    EXPECT_EQ(n.step.placeCell, Pos({0, 4, 4}));
    EXPECT_EQ(std::set<int>(n.step.reasons.begin(), n.step.reasons.end()), Positions(placed));
}

TEST(StepCases, CompleteBrokenAndApplied)
{
    // A house holding one digit twice, and an open cell whose marks its houses rule out, are contradictions.
    StepBoard twice;
    twice.value[Pos({0, 1, 1})] = 3;
    twice.value[Pos({0, 7, 1})] = 3;
    EXPECT_EQ(FindStep(CubeTable(), twice).outcome, StepOutcome::Broken);
    StepBoard empty;
    empty.value[Pos({0, 1, 1})] = 3;
    Keep(empty, {0, 2, 1}, {3});
    EXPECT_EQ(FindStep(CubeTable(), empty).outcome, StepOutcome::Broken);

    // An elimination leaves the cell marked with what remains, so the same step is not found again.
    StepBoard b;
    Keep(b, {0, 3, 3}, {1, 2});
    Keep(b, {0, 4, 3}, {1, 2});
    const StepSearch first = FindStep(CubeTable(), b);
    ASSERT_EQ(first.step.technique, Technique::NakedPair);
    ApplyStep(CubeTable(), first.step, b);
    EXPECT_EQ(b.notes[Pos({0, 0, 3})], static_cast<std::uint16_t>(kAllDigits & ~Bits({1, 2})));
    const StepSearch second = FindStep(CubeTable(), b);
    EXPECT_FALSE(second.outcome == StepOutcome::Found && second.step.technique == Technique::NakedPair &&
                 second.step.houses == first.step.houses);
}

}  // namespace
}  // namespace puzzle
