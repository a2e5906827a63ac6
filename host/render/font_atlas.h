// font_atlas.h: signed-distance glyphs of the regular and bold faces in one texture image, made the
// first time a text needs them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct stbtt_fontinfo;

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
    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Reads the two faces' TrueType data. False with `error` set when a face cannot be read.
    bool Build(const std::vector<uint8_t>& regular, const std::vector<uint8_t>& bold, std::string& error);

    // The glyph for a code point, made now if it is new. Code points the face lacks fall back to '?'.
    // Distance fields are costly (making them all at once dominated start-up), so only used glyphs are made.
    const Glyph& Find(FontStyle style, uint32_t codepoint);
    const FontMetrics& Metrics(FontStyle style) const { return faces_[int(style)].metrics; }

    // Single-channel distance image: 128 on the outline, rising inward.
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    // The rows changed since the last call, to be sent to the texture; false when none changed.
    bool TakeChangedRows(int& first, int& end);

    // Atlas pixels per em, and how many atlas pixels the distance ramp spans on each side of the outline.
    static constexpr float kPixelsPerEm = 48.0f;
    static constexpr int kPadding = 5;

private:
    struct Face {
        std::vector<uint8_t> data;
        std::unique_ptr<stbtt_fontinfo> info;
        float scale = 0;  // font units to atlas pixels
        FontMetrics metrics;
        std::unordered_map<uint32_t, Glyph> glyphs;
    };
    bool ReadFace(Face& face, const std::vector<uint8_t>& ttf, std::string& error);
    const Glyph* Make(Face& face, uint32_t codepoint);

    Face faces_[2];
    int width_ = 1024, height_ = 1024;
    std::vector<uint8_t> pixels_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;  // the shelf being filled
    int changedFirst_ = -1, changedEnd_ = -1;
};

// Code points that the game's texts use, for measuring and warming: printable ASCII, a few marks of
// punctuation, and the symbols that the sprites are drawn from.
const std::vector<uint32_t>& CommonCodepoints();

}  // namespace host::render
