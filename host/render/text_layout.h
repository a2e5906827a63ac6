// text_layout.h: places the glyphs of a UTF-8 string in lines, with word wrap and alignment, in em units.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/render/font_atlas.h"
#include "host/ui.h"

namespace host::render {

struct PlacedGlyph {
    const Glyph* glyph;
    float x;         // pen position on the baseline
    float baseline;  // 0 for the first line, negative below it (y up)
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  // visible glyphs only
    int lines = 0;
    float width = 0;  // of the widest line
};

// Decodes UTF-8; a malformed byte becomes U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view text);

// Lines break at '\n' and, when `wrapWidth` > 0, between words so that a line stays within it (a single
// longer word keeps a line of its own). x is measured from the alignment point: a line starts there
// (Left), is centred on it (Centre) or ends there (Right). Lines are `lineHeight` apart.
TextLayout LayoutText(FontAtlas& atlas, FontStyle style, std::string_view text, float wrapWidth, TextAlign align,
                      float lineHeight);

}  // namespace host::render
