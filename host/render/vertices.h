// vertices.h: the vertex layouts of the two passes; both draw quads of four vertices each.
#pragma once

#include <cstdint>

#include "host/math.h"

namespace host::render {

// Packs a colour into four bytes, red first in memory.
uint32_t PackColor(Color c);

// The cube pass: positions in scene space. `glyph` 1 takes coverage from the distance atlas, 0 is solid.
struct MeshVertex {
    float x, y, z;
    float u, v;
    float glyph;
    uint32_t rgba;
};

// The canvas pass: positions in framebuffer pixels (origin bottom-left). Rectangles compute their
// rounded corners from `local` (offset from the centre), `halfSize` and `radius`; glyphs (mode 1) read the atlas.
struct UiVertex {
    float x, y;
    float u, v;
    float localX, localY;
    float halfWidth, halfHeight, radius, mode;
    uint32_t rgba;
};

}  // namespace host::render
