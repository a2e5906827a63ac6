// ui_batch.cpp: rounded rectangles, pictures and wrapped texts of the canvases, in screen pixels.
#include "host/render/ui_batch.h"

#include <algorithm>

#include "host/render/sprites.h"
#include "host/render/text_fit.h"
#include "host/scene.h"
#include "host/ui.h"
#include "host/ui_layout.h"

namespace host::render {

// Turns the canvases' images and texts into one list of quads, four vertices each, in screen
// pixels with y up. Each build empties the list and walks the UI elements in the order the
// traversal gives them. A node's image is added before its text, so the text comes later in the
// list and lies over it. Images become a rounded rectangle, or a named picture made from an atlas
// glyph; texts are first fitted to their rectangle, then added glyph by glyph.
void UiBatch::Build(const Scene& scene, FontAtlas& atlas)
{
    vertices_.clear();
    ForEachUiElement(scene, [&](const Node& node, const Rect& rect) {
        const Canvas* canvas = CanvasOf(node);
        const float scale = canvas ? canvas->scaleFactor : 1.0f;
        if (const auto* image = node.Get<UIImage>()) AddImage(*image, rect, scale, atlas);
        if (const auto* text = node.Get<UIText>()) AddText(*text, rect, scale, canvas ? canvas->textScale : 1.0f, atlas);
    });
}

void UiBatch::AddRect(const Rect& r, float radius, Color color)
{
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // The radius stops at half the shorter side: a 100 x 40 rectangle asked for 30 gets 20. The
    // clamp needs a rectangle of no negative size, which AddImage ensures by returning early.
    radius = std::clamp(radius, 0.0f, std::min(hw, hh));
    const uint32_t rgba = PackColor(color);
    const Vec2 corners[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    const Vec2 c = r.Centre();
    // Each corner also carries its offset from the centre, with the half size and radius alike on
    // all four, so the rounded shape can be worked out per pixel.
    for (const Vec2& k : corners) vertices_.push_back({c.x + k.x, c.y + k.y, 0, 0, k.x, k.y, hw, hh, radius, 0, rgba});
}

void UiBatch::AddGlyph(const Glyph& g, Vec2 pen, float size, uint32_t rgba)
{
    const float x0 = pen.x + g.left * size, x1 = pen.x + g.right * size;
    const float y0 = pen.y + g.bottom * size, y1 = pen.y + g.top * size;
    // The lower edge takes v1 and the upper edge v0, because v runs down the glyph while y runs up
    // the screen.
    vertices_.push_back({x0, y0, g.u0, g.v1, 0, 0, 0, 0, 0, 1, rgba});
    vertices_.push_back({x1, y0, g.u1, g.v1, 0, 0, 0, 0, 0, 1, rgba});
    vertices_.push_back({x1, y1, g.u1, g.v0, 0, 0, 0, 0, 0, 1, rgba});
    vertices_.push_back({x0, y1, g.u0, g.v0, 0, 0, 0, 0, 0, 1, rgba});
}

void UiBatch::AddImage(const UIImage& image, const Rect& rect, float scale, FontAtlas& atlas)
{
    if (rect.width <= 0 || rect.height <= 0 || image.color.a <= 0) return;
    if (!image.sprite.empty()) {
        // A name that is not among the pictures falls through to the plain rectangle below.
        if (const Sprite* sprite = FindSprite(pictures_, image.sprite)) {
            AddSprite(*sprite, image, rect, scale, atlas);
            return;
        }
    }
    AddRect(rect, image.cornerRadius * scale, image.color);
}

void UiBatch::AddSprite(const Sprite& sprite, const UIImage& image, const Rect& rect, float scale,
                        FontAtlas& atlas)
{
    const float side = std::min(rect.width, rect.height);
    if (sprite.style == SpriteStyle::Badge) {
        const float radius = image.cornerRadius > 0 ? image.cornerRadius * scale : side * 0.2f;
        AddRect({rect.Centre().x - side * 0.5f, rect.Centre().y - side * 0.5f, side, side}, radius,
                kSpriteBadge * image.color);
    }
    const Glyph& g = atlas.Find(FontStyle::Regular, sprite.codepoint);
    if (!g.visible) return;
    // Fit the outline (the glyph box without its distance padding) into the picture, centred.
    const float pad = float(FontAtlas::kPadding) / FontAtlas::kPixelsPerEm;
    const float w = g.right - g.left - 2 * pad, h = g.top - g.bottom - 2 * pad;
    // Pixels per em: with size 0.7, a side of 50 and an outline 0.7 em at its longest, 35 / 0.7
    // gives 50.
    const float size = sprite.size * side / std::max(w, h);
    const Vec2 outlineCentre{(g.left + g.right) * 0.5f, (g.bottom + g.top) * 0.5f};
    const Vec2 pen = rect.Centre() - outlineCentre * size;
    AddGlyph(g, pen, size, PackColor(kSpriteInk * image.color));
}

void UiBatch::AddText(const UIText& text, const Rect& rect, float scale, float grow, FontAtlas& atlas)
{
    // FitText divides the wrap width by the size, so a size of zero must not reach it.
    if (text.text.empty() || text.color.a <= 0 || text.fontSize * scale <= 0) return;
    const FittedText fitted = FitText(atlas, text, rect, scale, grow);
    const uint32_t rgba = PackColor(text.color);
    for (const PlacedGlyph& pg : fitted.layout.glyphs) {
        // The layout is in ems and is scaled by the fitted size, which may differ from the text's
        // own: a baseline of -1.2 at size 20 lies 24 pixels below the anchor.
        AddGlyph(*pg.glyph, {fitted.anchor.x + pg.x * fitted.size, fitted.anchor.y + pg.baseline * fitted.size},
                 fitted.size, rgba);
    }
}

}  // namespace host::render
