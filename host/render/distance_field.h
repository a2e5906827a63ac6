// distance_field.h: a glyph's signed distance image, made from its outline cut into short straight pieces.
#pragma once

#include <cstdint>
#include <vector>

struct stbtt_fontinfo;

namespace host::render {

struct DistanceImage {
    int width = 0, height = 0;
    int left = 0, top = 0;  // the image's top left from the pen on the baseline, pixels, y down
    std::vector<uint8_t> pixels;  // rows from the top
};

// The distance field of `glyph` at `scale` pixels per font unit, over the outline's pixel box grown by
// `padding` on every side: `onEdge` on the outline, `perPixel` more for each pixel inward and less outward
// (clamped to 0..255), measured from each pixel's centre. The box, the values and their rounding are
// stb_truetype's (stbtt_GetGlyphSDF), within a level or two: the curves are followed to a few hundredths
// of a pixel. False, with an empty image, when the glyph has no outline (a space).
bool MakeDistanceField(const stbtt_fontinfo& font, int glyph, float scale, int padding, uint8_t onEdge, float perPixel,
                       DistanceImage& out);

}  // namespace host::render
