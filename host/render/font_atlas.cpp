// font_atlas.cpp: rasterises distance fields of the glyphs with stb_truetype and packs them in shelves.
#include "host/render/font_atlas.h"

#include <algorithm>

#include <stb/stb_truetype.h>

namespace host::render {

const std::vector<uint32_t>& AtlasCodepoints()
{
    static const std::vector<uint32_t> codepoints = [] {
        std::vector<uint32_t> c;
        // Distance fields are costly to make (they dominate start-up), so the set is what the game's texts use:
        // printable ASCII, a few marks of punctuation, and the symbols that the sprites are drawn from.
        for (uint32_t i = 32; i < 127; ++i) c.push_back(i);
        for (uint32_t i : {0xB0u, 0xD7u, 0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u,
                           0x270Eu, 0x2630u, 0x25C0u, 0x25B6u, 0x2715u, 0x2713u})
            c.push_back(i);
        return c;
    }();
    return codepoints;
}

namespace {

struct Bitmap {
    Glyph* glyph = nullptr;
    unsigned char* pixels = nullptr;  // owned by stb_truetype until freed
    int width = 0, height = 0;
    int x = 0, y = 0;  // place in the atlas
};

}  // namespace

bool FontAtlas::BuildFace(Face& face, const std::vector<uint8_t>& ttf, std::string& error)
{
    face.data = ttf;
    stbtt_fontinfo info;
    if (face.data.empty() || !stbtt_InitFont(&info, face.data.data(), stbtt_GetFontOffsetForIndex(face.data.data(), 0))) {
        error = "the font data cannot be read";
        return false;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float em = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    face.metrics = {float(ascent) * em, float(descent) * em, float(gap) * em};
    return true;
}

bool FontAtlas::Build(const std::vector<uint8_t>& regular, const std::vector<uint8_t>& bold, std::string& error)
{
    if (!BuildFace(faces_[0], regular, error) || !BuildFace(faces_[1], bold, error)) return false;

    std::vector<Bitmap> bitmaps;
    for (Face& face : faces_) {
        stbtt_fontinfo info;
        stbtt_InitFont(&info, face.data.data(), stbtt_GetFontOffsetForIndex(face.data.data(), 0));
        const float scale = stbtt_ScaleForMappingEmToPixels(&info, kPixelsPerEm);
        // The distance ramp covers the padding: 128 on the outline, 0 at `kPadding` pixels outside.
        const float rampPerPixel = 128.0f / float(kPadding);
        const bool bold = &face == &faces_[1];
        for (uint32_t cp : AtlasCodepoints()) {
            if (bold && cp > 0x2100) continue;  // pictures are drawn from the regular face only
            if (stbtt_FindGlyphIndex(&info, int(cp)) == 0 && cp != '?') continue;
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&info, int(cp), &advance, &bearing);
            Glyph& g = face.glyphs[cp];
            g.advance = float(advance) * scale / kPixelsPerEm;
            Bitmap b;
            int xoff = 0, yoff = 0;
            b.pixels = stbtt_GetCodepointSDF(&info, scale, int(cp), kPadding, 128, rampPerPixel, &b.width, &b.height,
                                             &xoff, &yoff);
            if (b.pixels == nullptr) continue;  // no outline: a space
            g.visible = true;
            g.left = float(xoff) / kPixelsPerEm;
            g.right = float(xoff + b.width) / kPixelsPerEm;
            g.top = -float(yoff) / kPixelsPerEm;
            g.bottom = -float(yoff + b.height) / kPixelsPerEm;
            b.glyph = &g;
            bitmaps.push_back(b);
        }
    }

    // Shelf packing, tallest first, into a fixed width; the height is rounded up to a power of two.
    width_ = 1024;
    std::vector<Bitmap*> order;
    for (Bitmap& b : bitmaps) order.push_back(&b);
    std::sort(order.begin(), order.end(), [](const Bitmap* a, const Bitmap* b) { return a->height > b->height; });
    int x = 1, y = 1, shelf = 0;
    for (Bitmap* b : order) {
        if (x + b->width + 1 > width_) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        b->x = x;
        b->y = y;
        x += b->width + 1;
        shelf = std::max(shelf, b->height);
    }
    height_ = 1;
    while (height_ < y + shelf + 1) height_ *= 2;

    pixels_.assign(size_t(width_) * size_t(height_), 0);
    for (Bitmap& b : bitmaps) {
        for (int row = 0; row < b.height; ++row) {
            std::copy_n(b.pixels + row * b.width, b.width, pixels_.begin() + (b.y + row) * width_ + b.x);
        }
        b.glyph->u0 = float(b.x) / float(width_);
        b.glyph->u1 = float(b.x + b.width) / float(width_);
        b.glyph->v0 = float(b.y) / float(height_);
        b.glyph->v1 = float(b.y + b.height) / float(height_);
        stbtt_FreeSDF(b.pixels, nullptr);
    }
    return true;
}

const Glyph& FontAtlas::Find(FontStyle style, uint32_t codepoint) const
{
    const auto& glyphs = faces_[int(style)].glyphs;
    auto it = glyphs.find(codepoint);
    if (it != glyphs.end()) return it->second;
    static const Glyph none;
    auto fallback = glyphs.find('?');
    return fallback != glyphs.end() ? fallback->second : none;
}

}  // namespace host::render
