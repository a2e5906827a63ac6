// house_table.cpp: building the classic and the cube house tables.
#include "solver/house_table.h"

#include <algorithm>
#include <set>

#include "model/cube_topology.h"

namespace puzzle {
namespace {

// Rows, columns and boxes of one 9x9 grid, with a mapping from (x, y) to the table's cell number.
template <typename CellOf>
void AddGridHouses(std::vector<House>& out, CellOf cellOf)
{
    // Houses come out as row i, column i, box i, so in the classic table they are numbers 3i, 3i +
    // 1 and 3i + 2. The slot order inside a box is reading order: slot 5 of box 0 is (2, 1).
    for (int i = 0; i < kDigits; ++i) {
        House row, col, box;
        row.kind = col.kind = HouseKind::Line;
        box.kind = HouseKind::Box;
        for (int j = 0; j < kDigits; ++j) {
            row.cells[j] = cellOf(j, i);
            col.cells[j] = cellOf(i, j);
            box.cells[j] = cellOf((i % 3) * 3 + j % 3, (i / 3) * 3 + j / 3);
        }
        out.push_back(row);
        out.push_back(col);
        out.push_back(box);
    }
}

HouseTable MakeClassic()
{
    HouseTable table;
    table.cellCount = 81;
    AddGridHouses(table.houses, [](int x, int y) { return x + 9 * y; });
    FinishHouseTable(table);
    return table;
}

HouseTable MakeCube()
{
    // Face cells that meet at an edge or corner map to one position, which is what joins the six
    // grids into one puzzle. Of the 6 * 27 = 162 houses collected here, 12 repeat and 150 remain.
    const std::array<int, cube::kCells> position = cube::BuildPositionTable();
    std::vector<House> all;
    for (int face = 0; face < cube::kFaces; ++face)
        AddGridHouses(all, [&](int x, int y) { return position[cube::CellIndex(face, x, y)]; });

    // A cube-edge line is a row or column of two faces; keep it once.
    HouseTable table;
    table.cellCount = cube::kPositions;
    std::set<std::array<int, kDigits>> seen;
    for (const House& h : all) {
        std::array<int, kDigits> key = h.cells;
        std::sort(key.begin(), key.end());
        // The sorted key only detects the repeat; the house stored keeps the cell order of the
        // first face that produced it.
        if (seen.insert(key).second) table.houses.push_back(h);
    }
    FinishHouseTable(table);
    return table;
}

}  // namespace

void FinishHouseTable(HouseTable& table)
{
    // Everything derived is reset first, so the function can run again after cellCount or houses
    // change. Cell numbers in houses must lie below cellCount, as they index these lists directly.
    table.housesOfCell.assign(table.cellCount, {});
    table.peersOfCell.assign(table.cellCount, {});
    for (int h = 0; h < static_cast<int>(table.houses.size()); ++h)
        for (int c : table.houses[h].cells) table.housesOfCell[c].push_back(h);
    for (int c = 0; c < table.cellCount; ++c) {
        std::vector<int>& peers = table.peersOfCell[c];
        for (int h : table.housesOfCell[c])
            for (int p : table.houses[h].cells)
                if (p != c) peers.push_back(p);
        // A peer sharing two houses was pushed twice. In the classic grid a cell collects 24
        // entries, of which 20 are distinct.
        std::sort(peers.begin(), peers.end());
        peers.erase(std::unique(peers.begin(), peers.end()), peers.end());
    }
    table.overlaps.clear();
    const int houses = static_cast<int>(table.houses.size());
    for (int a = 0; a < houses; ++a) {
        for (int b = 0; b < houses; ++b) {
            if (a == b) continue;
            const auto& ca = table.houses[a].cells;
            // Most pairs share no cell or one: they are told apart before any list is made (on a phone
            // this table is built at the first launch).
            std::uint16_t shared = 0;
            // Each shared cell is recorded by its slot in a, not in b. For classic box 0 as base
            // and column 0 as other, the slots are 0, 3 and 6, so shared is 0x49 and otherOnly
            // gets column 0's six lower cells.
            for (int c : table.houses[b].cells) {
                const auto it = std::find(ca.begin(), ca.end(), c);
                if (it != ca.end()) shared |= static_cast<std::uint16_t>(1u << (it - ca.begin()));
            }
            if (CountDigits(shared) < 2) continue;
            Overlap o{a, b, shared, {}};
            for (int c : table.houses[b].cells)
                if (std::find(ca.begin(), ca.end(), c) == ca.end()) o.otherOnly.push_back(c);
            table.overlaps.push_back(std::move(o));
        }
    }
    // This has to come before overlapsOfBase is filled, since that list stores positions in
    // overlaps. The stable form keeps the pairs of one kind in house order.
    std::stable_partition(table.overlaps.begin(), table.overlaps.end(),
                          [&](const Overlap& o) { return table.houses[o.base].kind == HouseKind::Box; });
    table.houseMaskOfCell.clear();
    if (houses <= kMaxHouses) {
        table.houseMaskOfCell.assign(table.cellCount, HouseMask{});
        // House 70, for example, is bit 6 of word 1.
        for (int c = 0; c < table.cellCount; ++c)
            for (int h : table.housesOfCell[c]) table.houseMaskOfCell[c][h / 64] |= 1ull << (h % 64);
    }
    table.overlapsOfBase.assign(houses, {});
    for (int i = 0; i < static_cast<int>(table.overlaps.size()); ++i)
        table.overlapsOfBase[table.overlaps[i].base].push_back(i);
}

const HouseTable& ClassicTable()
{
    static const HouseTable table = MakeClassic();
    return table;
}

const HouseTable& CubeTable()
{
    static const HouseTable table = MakeCube();
    return table;
}

}  // namespace puzzle
