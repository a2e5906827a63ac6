// text_fit.h: where a canvas text is drawn in its rectangle: its lines, the size they are drawn at (a text
// with a least size shrinks until it fits) and the box its lines take, for drawing and for layout checks.
#pragma once

#include "host/math.h"
#include "host/render/font_atlas.h"
#include "host/render/text_layout.h"
#include "host/ui.h"

namespace host {
class Node;
}

namespace host::render {

struct FittedText {
    TextLayout layout;
    float size = 0;          // pixels per em
    Vec2 anchor{0};          // the alignment point of the first line, on its baseline
    Rect box;                // what the lines take: the widest line across, ascent of the first to descent of the last
    bool fits = true;        // the box lies inside the rectangle
};

// `rect` in screen pixels, `scale` the canvas's pixels per unit. A text without a least size keeps its size
// and may overflow; one with a least size takes the largest size down to it at which its lines fit.
// `grow` (the canvas's text scale) above 1 lets a text take up to that many times its size where its lines
// still fit with a margin inside the rectangle, on no more lines than at its own size where that lets it grow
// a good step, else wrapped further; where they fit so at no more than its own size, it is placed as without
// `grow`.
FittedText FitText(FontAtlas& atlas, const UIText& text, const Rect& rect, float scale, float grow = 1.0f);

// The text of a canvas node as the renderer draws it: in the node's rectangle at its canvas's scale and text scale.
FittedText FitNodeText(FontAtlas& atlas, const Node& node);

}  // namespace host::render
