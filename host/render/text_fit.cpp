// text_fit.cpp: a canvas text's lines in its rectangle, shrunk to fit where the text allows it.
#include "host/render/text_fit.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "host/scene.h"
#include "host/ui_layout.h"

namespace host::render {
namespace {

// A text drawn larger than its own size keeps this margin inside its rectangle, in its own size's ems:
// across, so that a grown caption does not run to its button's edges; up, less, for the lines' own room.
constexpr float kGrownMarginAcross = 0.3f;
constexpr float kGrownMarginUp = 0.1f;
// A grown text keeps to its own number of lines when that lets it grow this much (or as much as asked).
constexpr float kGrowthOnItsLines = 1.15f;

// The lines at `size`, wrapped to and checked against the rectangle less `margin` on each side; placed in
// the rectangle as a whole (a left-aligned text starts at its left edge either way).
FittedText PlaceAt(FontAtlas& atlas, const UIText& text, const Rect& rect, float size, Vec2 margin = Vec2(0.0f))
{
    const FontStyle style = text.bold ? FontStyle::Bold : FontStyle::Regular;
    const FontMetrics& fm = atlas.Metrics(style);
    const Vec2 room(std::max(0.0f, rect.width - 2.0f * margin.x), std::max(0.0f, rect.height - 2.0f * margin.y));
    FittedText f;
    f.size = size;
    f.layout = LayoutText(atlas, style, text.text, text.wrap ? room.x / size : 0.0f, text.align, fm.LineHeight());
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
    f.fits = f.box.width <= room.x + slack && f.box.height <= room.y + slack;
    return f;
}

// The largest size from `own` to `full` at which the text fits inside its margin on at most `lines` lines,
// found to a 1% step; none when it does not fit so at its own size.
std::optional<FittedText> GrowInside(FontAtlas& atlas, const UIText& text, const Rect& rect, float own, float full, int lines)
{
    const Vec2 margin(kGrownMarginAcross * own, kGrownMarginUp * own);
    const auto fits = [lines](const FittedText& f) { return f.fits && f.layout.lines <= lines; };
    FittedText best = PlaceAt(atlas, text, rect, full, margin);
    if (fits(best)) return best;
    best = PlaceAt(atlas, text, rect, own, margin);
    if (!fits(best)) return std::nullopt;
    float lo = own, hi = full;
    while (hi - lo > 0.01f * full) {
        const float mid = (lo + hi) * 0.5f;
        FittedText tried = PlaceAt(atlas, text, rect, mid, margin);
        if (fits(tried)) {
            lo = mid;
            best = std::move(tried);
        } else {
            hi = mid;
        }
    }
    return best;
}

}  // namespace

FittedText FitText(FontAtlas& atlas, const UIText& text, const Rect& rect, float scale, float grow)
{
    const float own = text.fontSize * scale;
    if (grow > 1.0f && !text.text.empty() && own > 0.0f) {
        // Grown: on no more lines than at its own size, so that a caption on one line stays on one, as long as
        // that lets it grow by a good step; else on as many lines as it takes, if that is larger.
        const int lines = PlaceAt(atlas, text, rect, own).layout.lines;
        std::optional<FittedText> grown = GrowInside(atlas, text, rect, own, own * grow, lines);
        if (!grown || grown->size < own * std::min(grow, kGrowthOnItsLines)) {
            std::optional<FittedText> wrapped = GrowInside(atlas, text, rect, own, own * grow, std::numeric_limits<int>::max());
            if (wrapped && (!grown || wrapped->size > grown->size)) grown = std::move(wrapped);
        }
        if (grown) return *std::move(grown);
        // No room to grow: as at its own size.
    }
    FittedText best = PlaceAt(atlas, text, rect, own);
    const float least = std::min(text.minFontSize * scale, own);
    if (best.fits || text.minFontSize <= 0.0f || text.text.empty() || least <= 0.0f) return best;
    FittedText smallest = PlaceAt(atlas, text, rect, least);
    if (!smallest.fits) return smallest;
    // Fewer lines as the size falls: the largest fitting size lies between the two, found to a 1% step.
    float lo = least, hi = own;
    best = smallest;
    while (hi - lo > 0.01f * own) {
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

FittedText FitNodeText(FontAtlas& atlas, const Node& node)
{
    const UIText* text = node.Get<UIText>();
    if (text == nullptr) return {};
    const Canvas* canvas = CanvasOf(node);
    return FitText(atlas, *text, ScreenRectOf(node), canvas != nullptr ? canvas->scaleFactor : 1.0f,
                   canvas != nullptr ? canvas->textScale : 1.0f);
}

}  // namespace host::render
