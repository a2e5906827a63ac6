// cube_content.h: what the player has entered on the cube, packed one number per position, so that an edit
// can be recorded as the positions it changed and put back exactly (values in their order, pencil bit).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/cube_topology.h"

class PuzzleCubeController;
class PuzzleElement;

// Bits 0-3: number of values; bit 4: the pencil bit (of a cell with values); from bit 8, four bits per
// value in entry order.
using PackedCell = uint64_t;

PackedCell PackCell(const PuzzleElement& cell);
int PackedCount(PackedCell packed);
int PackedValue(PackedCell packed, int n);
bool PackedPencil(PackedCell packed);

struct CubeContent {
    std::array<PackedCell, cube::kPositions> positions{};
    friend bool operator==(const CubeContent&, const CubeContent&) = default;
};

struct PositionChange {
    int position = 0;
    PackedCell before = 0;
    PackedCell after = 0;
    friend bool operator==(const PositionChange&, const PositionChange&) = default;
};

CubeContent CaptureCubeContent(const PuzzleCubeController& cube);
// The positions whose content differs, in position order.
std::vector<PositionChange> DiffCubeContent(const CubeContent& before, const CubeContent& after);
// Writes `content` into every copy of the position and rebuilds their glyphs; givens are never touched.
// The tiles of the copies get their normal or given material (the caller selects afterwards).
void RestorePosition(PuzzleCubeController& cube, int position, PackedCell content);
