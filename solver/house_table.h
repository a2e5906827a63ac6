// house_table.h: a Sudoku variant described as cells and houses (groups that hold 1..9 once each).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace puzzle {

constexpr int kDigits = 9;
constexpr std::uint16_t kAllDigits = 0x1FF;
constexpr int kMaxCells = 386;  // the cube's positions; a classic grid needs 81
constexpr int kMaxHouses = 150;  // the cube's distinct houses; a classic grid has 27
using HouseMask = std::array<std::uint64_t, (kMaxHouses + 63) / 64>;  // bit h for house h

enum class HouseKind : std::uint8_t { Line, Box };

struct House {
    std::array<int, kDigits> cells{};
    HouseKind kind = HouseKind::Line;
};

// Two houses sharing two or more cells: a digit confined to the shared cells within `base` cannot
// stand anywhere else in `other`.
struct Overlap {
    int base = 0;
    int other = 0;
    std::uint16_t sharedSlots = 0;  // the shared cells as slots 0..8 of `base`
    std::vector<int> otherOnly;     // cells of `other` outside `base`
};

// The digits of `open` (the candidates of `base`'s open cells, by slot) that stand only in the cells
// `overlap` shares with `other`: they leave the rest of `other`.
inline std::uint16_t ConfinedToOverlap(const Overlap& overlap, const std::uint16_t* open)
{
    std::uint16_t inside = 0, outside = 0;
    for (int j = 0; j < kDigits; ++j) ((overlap.sharedSlots >> j) & 1 ? inside : outside) |= open[j];
    return static_cast<std::uint16_t>(inside & ~outside);
}

// Cells are numbered 0..cellCount-1; every cell lies in at least one house.
struct HouseTable {
    int cellCount = 0;
    std::vector<House> houses;
    std::vector<std::vector<int>> housesOfCell;
    std::vector<std::vector<int>> peersOfCell;  // every other cell sharing a house, each once
    std::vector<Overlap> overlaps;              // every ordered pair, boxes as base first
    std::vector<std::vector<int>> overlapsOfBase;  // per house, its overlaps as base (indices, in order)
    std::vector<HouseMask> houseMaskOfCell;        // housesOfCell as bits; empty past kMaxHouses houses
};

// Number of digits in a candidate mask, by table: the portable popcount is slow without hardware support.
inline int CountDigits(std::uint16_t mask)
{
    struct Table {
        std::uint8_t n[1 << kDigits];
        constexpr Table() : n()
        {
            for (int m = 1; m < (1 << kDigits); ++m) n[m] = static_cast<std::uint8_t>(n[m >> 1] + (m & 1));
        }
    };
    static constexpr Table kTable;
    return kTable.n[mask & kAllDigits];
}

// Fills housesOfCell and peersOfCell from cellCount and houses.
void FinishHouseTable(HouseTable& table);

// The classic 9x9 grid: cell x + 9y, 9 rows, 9 columns, 9 boxes.
const HouseTable& ClassicTable();

// The cube: cells are its 386 positions; 150 distinct houses after merging the 12 shared edge lines.
const HouseTable& CubeTable();

inline bool OneDigit(std::uint16_t mask) { return mask != 0 && (mask & (mask - 1)) == 0; }

}  // namespace puzzle
