// house_names.cpp: matching the cube table's houses with the rows, columns and boxes of the faces.
#include "solver/house_names.h"

#include <algorithm>
#include <map>
#include <vector>

#include "model/cube_topology.h"

namespace puzzle {
namespace {

// Gives every house of the cube's table a spoken name and builds lists of such names. The labels
// are built once, on the first LabelOfHouse call, by walking the rows, columns and boxes of each
// face and finding the table house with the same set of positions. The first face to reach a house
// names it; a later face reaching the same house is kept as its second face, which marks an edge
// line. The naming functions, the list builder and HouseCentreCell then work from these shared
// labels.
std::vector<HouseLabel> MakeLabels()
{
    const HouseTable& table = CubeTable();
    const std::array<int, cube::kCells> position = cube::BuildPositionTable();
    std::map<std::array<int, kDigits>, int> houseOf;
    for (int h = 0; h < static_cast<int>(table.houses.size()); ++h) {
        // A copy, so that sorting leaves the table's own cell order alone. Sorted positions make
        // the key independent of the order in which the table or a face lists the cells.
        auto key = table.houses[h].cells;
        std::sort(key.begin(), key.end());
        houseOf[key] = h;
    }
    std::vector<HouseLabel> labels(table.houses.size());
    std::vector<bool> named(table.houses.size(), false);
    for (int face = 0; face < cube::kFaces; ++face) {
        for (int i = 0; i < kDigits; ++i) {
            for (HouseShape shape : {HouseShape::Row, HouseShape::Column, HouseShape::Box}) {
                std::array<int, kDigits> key{};
                for (int j = 0; j < kDigits; ++j) {
                    int x = j, y = i;
                    if (shape == HouseShape::Column) std::swap(x, y);
                    // Box i starts at column (i % 3) * 3 and row (i / 3) * 3, and j runs through
                    // it in reading order: i = 5, j = 7 gives x = 6 + 1 = 7 and y = 3 + 2 = 5.
                    if (shape == HouseShape::Box) {
                        x = (i % 3) * 3 + j % 3;
                        y = (i / 3) * 3 + j / 3;
                    }
                    key[j] = position[cube::CellIndex(face, x, y)];
                }
                std::sort(key.begin(), key.end());
                // A face house that the table lacks throws here instead of leaving a label wrong.
                const int h = houseOf.at(key);
                // Faces come in rising order, so an edge line takes its shape and number from the
                // lower face; on the other face only the face number is kept.
                if (!named[h]) {
                    labels[h] = {face, shape, i, -1};
                    named[h] = true;
                } else if (labels[h].face != face) {
                    labels[h].otherFace = face;
                }
            }
        }
    }
    return labels;
}

}  // namespace

const HouseLabel& LabelOfHouse(int house)
{
    // The vector never changes after it is built, so returned references stay valid. A house
    // number outside the table, negative ones included, throws from at().
    static const std::vector<HouseLabel> labels = MakeLabels();
    return labels.at(house);
}

const char* FaceName(int face)
{
    static const char* const names[] = {"front", "right", "back", "left", "top", "bottom"};
    return face >= 0 && face < cube::kFaces ? names[face] : "";
}

namespace {

const char* ShapeWord(HouseShape shape, bool plural)
{
    switch (shape) {
    case HouseShape::Row: return plural ? "rows" : "row";
    case HouseShape::Column: return plural ? "columns" : "column";
    case HouseShape::Box: return plural ? "boxes" : "box";
    }
    return "";
}

// Only for labels that pass IsEdgeLine: otherwise otherFace is -1 and would index outside `faces`.
std::string EdgeLineName(const HouseLabel& l, const FaceWords& faces)
{
    return "the edge line of " + faces[l.face] + " and " + faces[l.otherFace];
}

}  // namespace

bool IsEdgeLine(int house)
{
    const HouseLabel& l = LabelOfHouse(house);
    return l.shape != HouseShape::Box && l.otherFace >= 0;
}

const FaceWords& HomeFaceWords()
{
    static const FaceWords words = [] {
        FaceWords w;
        for (int f = 0; f < cube::kFaces; ++f) w[f] = std::string("the ") + FaceName(f) + " face";
        return w;
    }();
    return words;
}

// With three parts the second is preceded by a comma and the third by "and"; a single part stands
// alone and no parts give an empty string.
std::string JoinWords(const std::vector<std::string>& parts)
{
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += i + 1 == parts.size() ? " and " : ", ";
        out += parts[i];
    }
    return out;
}

std::string HouseName(int house, const FaceWords& faces)
{
    const HouseLabel& l = LabelOfHouse(house);
    if (IsEdgeLine(house)) return EdgeLineName(l, faces);
    return std::string(ShapeWord(l.shape, false)) + " " + std::to_string(l.index + 1) + " of " + faces[l.face];
}

std::string HouseList(const std::vector<int>& houses, const FaceWords& faces)
{
    // Groups in the order their first house comes; a group is one shape on one face.
    struct Group {
        int face;
        HouseShape shape;
        std::vector<int> numbers;
    };
    std::vector<Group> groups;
    std::vector<std::string> edges;
    std::vector<int> seen;
    std::vector<std::pair<int, std::size_t>> order;  // (0 group / 1 edge, index), in first-seen order
    for (int h : houses) {
        // Negative numbers are skipped, so they never reach LabelOfHouse, which would throw.
        if (h < 0 || std::find(seen.begin(), seen.end(), h) != seen.end()) continue;
        seen.push_back(h);
        const HouseLabel& l = LabelOfHouse(h);
        if (IsEdgeLine(h)) {
            // The size before the push is the index the new name will have.
            order.push_back({1, edges.size()});
            edges.push_back(EdgeLineName(l, faces));
            continue;
        }
        auto g = std::find_if(groups.begin(), groups.end(),
                              [&](const Group& x) { return x.face == l.face && x.shape == l.shape; });
        if (g == groups.end()) {
            order.push_back({0, groups.size()});
            groups.push_back({l.face, l.shape, {}});
            // push_back may move the vector's storage, so the iterator has to be taken afresh.
            g = groups.end() - 1;
        }
        g->numbers.push_back(l.index + 1);
    }
    std::vector<std::string> parts;
    for (const auto& [kind, i] : order) {
        if (kind == 1) {
            parts.push_back(edges[i]);
            continue;
        }
        Group& g = groups[i];
        // Numbers rise within a group, while the groups and edge lines keep their first-seen
        // order: row 8, an edge line, then row 2 of the same face gives "rows 2 and 8 of ..."
        // followed by the edge line.
        std::sort(g.numbers.begin(), g.numbers.end());
        std::vector<std::string> numbers;
        for (int n : g.numbers) numbers.push_back(std::to_string(n));
        parts.push_back(std::string(ShapeWord(g.shape, g.numbers.size() > 1)) + " " + JoinWords(numbers) + " of " + faces[g.face]);
    }
    return JoinWords(parts);
}

// An edge line gets its cell on the lower of its two faces. Box 5 gives x = 2 * 3 + 1 = 7 and y =
// 1 * 3 + 1 = 4.
int HouseCentreCell(int house)
{
    const HouseLabel& l = LabelOfHouse(house);
    switch (l.shape) {
    case HouseShape::Row:
        return cube::CellIndex(l.face, 4, l.index);
    case HouseShape::Column:
        return cube::CellIndex(l.face, l.index, 4);
    case HouseShape::Box:
        return cube::CellIndex(l.face, (l.index % 3) * 3 + 1, (l.index / 3) * 3 + 1);
    }
    return cube::CellIndex(l.face, 4, 4);
}

}  // namespace puzzle
