// font_atlas.h: signed-distance glyphs of the regular and bold faces, packed into one texture image.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace host::render {

enum class FontStyle { Regular = 0, Bold = 1 };

// One glyph's box relative to the pen on the baseline, in em units (y up), and its place in the atlas.
struct Glyph {
    float advance = 0;
    float left = 0, bottom = 0, right = 0, top = 0;  // quad around the outline, distance padding included
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;            // texture coordinates; v0 belongs to `top`
    bool visible = false;                            // false for spaces
};

struct FontMetrics {
    float ascent = 0, descent = 0, lineGap = 0;  // em units, descent negative
    float LineHeight() const { return ascent - descent + lineGap; }
};

class FontAtlas {
public:
    // Builds the atlas from the two faces' TrueType data. False with `error` set when a face cannot be read.
    bool Build(const std::vector<uint8_t>& regular, const std::vector<uint8_t>& bold, std::string& error);

    // The glyph for a code point; unknown code points fall back to '?'.
    const Glyph& Find(FontStyle style, uint32_t codepoint) const;
    const FontMetrics& Metrics(FontStyle style) const { return faces_[int(style)].metrics; }

    // Single-channel distance image: 128 on the outline, rising inward.
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    // Atlas pixels per em, and how many atlas pixels the distance ramp spans on each side of the outline.
    static constexpr float kPixelsPerEm = 48.0f;
    static constexpr int kPadding = 5;

private:
    struct Face {
        std::vector<uint8_t> data;
        FontMetrics metrics;
        std::unordered_map<uint32_t, Glyph> glyphs;
    };
    bool BuildFace(Face& face, const std::vector<uint8_t>& ttf, std::string& error);

    Face faces_[2];
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

// The code points every atlas holds: printable ASCII, a few marks of punctuation, and the symbols that
// the sprites are drawn from (regular face only).
const std::vector<uint32_t>& AtlasCodepoints();

}  // namespace host::render
