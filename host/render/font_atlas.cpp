// font_atlas.cpp: distance fields of glyphs (outlines read by stb_truetype) made on first use, packed in shelves.
#include "host/render/font_atlas.h"

#include <algorithm>
#include <cstdio>

#include <stb/stb_truetype.h>

#include "host/log.h"
#include "host/render/distance_field.h"

namespace host::render {

// Turns code points into glyph records and packs their distance images into one shared pixel
// image. Build must succeed before Find can make glyphs: it loads both faces and resets the image,
// the shelf position and the changed rows. Find answers from the face's map, and on a miss Make
// rasterises the glyph, copies it onto the current shelf and widens the changed rows.
// TakeChangedRows then hands those rows over, so they must reach the texture before the new glyphs
// are drawn.
const std::vector<uint32_t>& CommonCodepoints()
{
    static const std::vector<uint32_t> codepoints = [] {
        std::vector<uint32_t> c;
        for (uint32_t i = 32; i < 127; ++i) c.push_back(i);
        for (uint32_t i : {0xB0u, 0xD7u, 0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u,
                           0x270Eu, 0x2630u, 0x25C0u, 0x25B6u, 0x2715u, 0x2713u})
            c.push_back(i);
        return c;
    }();
    return codepoints;
}

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

bool FontAtlas::ReadFace(Face& face, const std::vector<uint8_t>& ttf, std::string& error)
{
    // stb_truetype keeps a pointer into these bytes rather than a copy, so the face holds them for
    // as long as `info` is used.
    face.data = ttf;
    face.info = std::make_unique<stbtt_fontinfo>();
    if (face.data.empty() ||
        !stbtt_InitFont(face.info.get(), face.data.data(), stbtt_GetFontOffsetForIndex(face.data.data(), 0))) {
        error = "the font data cannot be read";
        return false;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(face.info.get(), &ascent, &descent, &gap);
    const float em = stbtt_ScaleForMappingEmToPixels(face.info.get(), 1.0f);
    face.metrics = {float(ascent) * em, float(descent) * em, float(gap) * em};
    face.scale = stbtt_ScaleForMappingEmToPixels(face.info.get(), kPixelsPerEm);
    face.glyphs.clear();
    return true;
}

bool FontAtlas::Build(const std::vector<uint8_t>& regular, const std::vector<uint8_t>& bold, std::string& error)
{
    if (!ReadFace(faces_[0], regular, error) || !ReadFace(faces_[1], bold, error)) return false;
    pixels_.assign(size_t(width_) * size_t(height_), 0);
    // Starting at 1 leaves an empty border pixel, so linear filtering at a glyph's edge does not
    // pick up a neighbour.
    shelfX_ = shelfY_ = 1;
    shelfHeight_ = 0;
    changedFirst_ = 0;
    changedEnd_ = height_;
    return true;
}

const Glyph* FontAtlas::Make(Face& face, uint32_t cp)
{
    if (!face.info) return nullptr;
    if (cp < 0x20) return nullptr;  // line breaks and other controls are layout, never drawn
    if (stbtt_FindGlyphIndex(face.info.get(), int(cp)) == 0 && cp != '?') {
        // Said once: the caller keeps the fallback for this code point. A text that shows '?' in a
        // browser build means its cut fonts miss a character the game uses.
        char line[64];
        std::snprintf(line, sizeof line, "The font has no glyph for U+%04X; '?' is drawn instead.", unsigned(cp));
        LogError(line);
        return nullptr;
    }
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(face.info.get(), int(cp), &advance, &bearing);
    Glyph g;
    // With 2048 units per em the scale is 48/2048, so an advance of 1024 units is 24 pixels, or
    // 0.5 em.
    g.advance = float(advance) * face.scale / kPixelsPerEm;
    // The distance ramp covers the padding: 128 on the outline, 0 at `kPadding` pixels outside.
    DistanceImage sdf;
    // The step is 128/5 = 25.6 per pixel, so 2 pixels outside the outline stores about 77.
    if (MakeDistanceField(*face.info, stbtt_FindGlyphIndex(face.info.get(), int(cp)), face.scale, kPadding, 128,
                          128.0f / float(kPadding), sdf)) {
        const int w = sdf.width, h = sdf.height, xoff = sdf.left, yoff = sdf.top;
        // At `shelfX_` 1000 a glyph 30 wide needs 1031 of 1024 columns, so it opens a new shelf
        // one empty row below the tallest glyph of the last.
        if (shelfX_ + w + 1 > width_) {
            shelfX_ = 1;
            shelfY_ += shelfHeight_ + 1;
            shelfHeight_ = 0;
        }
        if (shelfY_ + h + 1 > height_) return nullptr;  // full: the text shows the fallback
        for (int row = 0; row < h; ++row) {
            std::copy_n(sdf.pixels.begin() + row * w, w, pixels_.begin() + (shelfY_ + row) * width_ + shelfX_);
        }
        g.visible = true;
        g.left = float(xoff) / kPixelsPerEm;
        g.right = float(xoff + w) / kPixelsPerEm;
        // Image y runs down and em y runs up, hence the sign: `yoff` -36 with `h` 48 gives top
        // 0.75 and bottom -0.25.
        g.top = -float(yoff) / kPixelsPerEm;
        g.bottom = -float(yoff + h) / kPixelsPerEm;
        g.u0 = float(shelfX_) / float(width_);
        g.u1 = float(shelfX_ + w) / float(width_);
        g.v0 = float(shelfY_) / float(height_);
        g.v1 = float(shelfY_ + h) / float(height_);
        changedFirst_ = changedFirst_ < 0 ? shelfY_ : std::min(changedFirst_, shelfY_);
        changedEnd_ = std::max(changedEnd_, shelfY_ + h);
        shelfX_ += w + 1;
        shelfHeight_ = std::max(shelfHeight_, h);
    }
    // Glyphs without an outline are stored too, with only their advance set, so spaces are not
    // looked up in the font again.
    return &(face.glyphs[cp] = g);
}

const Glyph& FontAtlas::Find(FontStyle style, uint32_t codepoint)
{
    Face& face = faces_[int(style)];
    auto it = face.glyphs.find(codepoint);
    if (it != face.glyphs.end()) return it->second;
    if (const Glyph* made = Make(face, codepoint)) return *made;
    static const Glyph none;
    if (codepoint == '?') return none;
    // This recurses once at most, since '?' returns above. The reference survives the insertion
    // below because unordered_map never moves its elements.
    const Glyph& fallback = Find(style, '?');
    face.glyphs[codepoint] = fallback;  // looked up once, not rasterised again
    return fallback;
}

bool FontAtlas::TakeChangedRows(int& first, int& end)
{
    if (changedFirst_ < 0) return false;
    first = changedFirst_;
    end = std::min(changedEnd_, height_);
    // -1 marks that nothing is pending; Make's min and max start afresh from it.
    changedFirst_ = changedEnd_ = -1;
    return true;
}

}  // namespace host::render
