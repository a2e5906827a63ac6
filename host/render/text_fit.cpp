// text_fit.cpp: a canvas text's lines in its rectangle, shrunk to fit where the text allows it.
#include "host/render/text_fit.h"

#include <algorithm>

namespace host::render {
namespace {

FittedText PlaceAt(FontAtlas& atlas, const UIText& text, const Rect& rect, float size)
{
    const FontStyle style = text.bold ? FontStyle::Bold : FontStyle::Regular;
    const FontMetrics& fm = atlas.Metrics(style);
    FittedText f;
    f.size = size;
    f.layout = LayoutText(atlas, style, text.text, text.wrap ? rect.width / size : 0.0f, text.align, fm.LineHeight());
    f.anchor.x = text.align == TextAlign::Left    ? rect.x
                 : text.align == TextAlign::Right ? rect.x + rect.width
                                                  : rect.Centre().x;
    // The block of lines is centred vertically in the rectangle.
    const float top = fm.ascent, bottom = -float(f.layout.lines - 1) * fm.LineHeight() + fm.descent;
    f.anchor.y = rect.Centre().y - (top + bottom) * 0.5f * size;
    const float width = f.layout.width * size;
    const float left = text.align == TextAlign::Left    ? f.anchor.x
                       : text.align == TextAlign::Right ? f.anchor.x - width
                                                        : f.anchor.x - width * 0.5f;
    f.box = {left, f.anchor.y + bottom * size, width, (top - bottom) * size};
    // A hair of slack for rounding: a text measured to fit exactly still fits.
    const float slack = 0.01f * size;
    f.fits = f.box.width <= rect.width + slack && f.box.height <= rect.height + slack;
    return f;
}

}  // namespace

FittedText FitText(FontAtlas& atlas, const UIText& text, const Rect& rect, float scale)
{
    const float full = text.fontSize * scale;
    FittedText best = PlaceAt(atlas, text, rect, full);
    const float least = std::min(text.minFontSize * scale, full);
    if (best.fits || text.minFontSize <= 0.0f || text.text.empty() || least <= 0.0f) return best;
    FittedText smallest = PlaceAt(atlas, text, rect, least);
    if (!smallest.fits) return smallest;
    // Fewer lines as the size falls: the largest fitting size lies between the two, found to a 1% step.
    float lo = least, hi = full;
    best = smallest;
    while (hi - lo > 0.01f * full) {
        const float mid = (lo + hi) * 0.5f;
        FittedText tried = PlaceAt(atlas, text, rect, mid);
        if (tried.fits) {
            lo = mid;
            best = std::move(tried);
        } else {
            hi = mid;
        }
    }
    return best;
}

}  // namespace host::render
