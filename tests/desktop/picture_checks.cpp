// picture_checks.cpp: pixel checks of canvases against the layout.
#include "tests/desktop/picture_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "host/ui.h"
#include "host/ui_layout.h"

namespace desktop_test {

// Checks a rendered picture against the colours that the UI layout predicts. CheckCanvases
// flattens the scene's images and texts into a list with screen rectangles, then walks that list
// at each grid point, later entries painting over earlier ones. A point is compared with its pixel
// when the walk ends with a known colour. CountNear works apart from this and counts matching
// pixels in a square with inclusive bounds: centre 10 and radius 2 scan 8 to 12.
int CountNear(const Picture& p, host::Vec2 centre, float radius, host::Color colour, float tolerance)
{
    int n = 0;
    for (int y = int(centre.y - radius); y <= int(centre.y + radius); ++y)
        for (int x = int(centre.x - radius); x <= int(centre.x + radius); ++x)
            if (Near(p.At(x, y), colour, tolerance)) ++n;
    return n;
}

namespace {

struct Element {
    const host::Node* node;
    host::Rect rect;
    host::Color colour;
    float radius;       // pixels
    bool determinate;   // a plain image; texts and pictures are not
};

// Inside, away from the edge and from the rounded corners by a margin.
bool ClearlyInside(const Element& e, host::Vec2 p, float margin)
{
    const host::Rect& r = e.rect;
    if (p.x < r.x + margin || p.x > r.x + r.width - margin || p.y < r.y + margin || p.y > r.y + r.height - margin)
        return false;
    // With radius 8 and margin 2.5, a 10.5-pixel square at each corner is ruled out, including the
    // part inside the curve. Being near one side alone is fine, as the edge is straight there.
    const float corner = e.radius + margin;
    const bool nearX = p.x < r.x + corner || p.x > r.x + r.width - corner;
    const bool nearY = p.y < r.y + corner || p.y > r.y + r.height - corner;
    return !(nearX && nearY);
}

// Grows the rectangle by the margin. A point that touches but is not clearly inside lies in the
// uncertain band along the edge.
bool Touches(const Element& e, host::Vec2 p, float margin)
{
    const host::Rect& r = e.rect;
    return p.x >= r.x - margin && p.x <= r.x + r.width + margin && p.y >= r.y - margin && p.y <= r.y + r.height + margin;
}

}  // namespace

int CheckCanvases(const host::Scene& scene, const Picture& picture, float step)
{
    std::vector<Element> elements;
    host::ForEachUiElement(scene, [&](const host::Node& node, const host::Rect& rect) {
        const host::Canvas* canvas = host::CanvasOf(node);
        const float scale = canvas ? canvas->scaleFactor : 1.0f;
        // A node with both an image and a text gives two entries, the text above its image.
        if (const auto* image = node.Get<host::UIImage>()) {
            elements.push_back({&node, rect, image->color, image->cornerRadius * scale, image->sprite.empty()});
        }
        if (node.Get<host::UIText>() != nullptr) elements.push_back({&node, rect, {}, 0, false});
    });
    const float margin = 2.5f;
    int compared = 0;
    // The step must be positive or the loops never end. A step of 12 samples 6, 18, 30 and so on.
    for (float y = step * 0.5f; y < float(picture.height); y += step) {
        for (float x = step * 0.5f; x < float(picture.width); x += step) {
            const host::Vec2 p{x, y};
            std::optional<host::Color> expected;
            const host::Node* top = nullptr;
            bool known = false;  // false while the 3-D view or a glyph lies under the point
            for (const Element& e : elements) {
                if (!e.determinate) {
                    if (Touches(e, p, margin)) known = false;
                    continue;
                }
                if (e.colour.a <= 0) continue;
                if (!ClearlyInside(e, p, margin)) {
                    if (Touches(e, p, margin)) known = false;
                    continue;
                }
                // An opaque image settles the colour whatever lay below. A translucent one needs a
                // known colour beneath: white at alpha 0.25 over 0.4 gives 0.25 + 0.3 = 0.55.
                if (e.colour.a >= 1) {
                    expected = e.colour;
                    known = true;
                } else if (known) {
                    *expected = host::Color(host::Vec3(e.colour) * e.colour.a + host::Vec3(*expected) * (1 - e.colour.a), 1);
                }
                top = e.node;
            }
            if (!known || !expected) continue;
            ++compared;
            const host::Color got = picture.At(int(x), int(y));
            EXPECT_TRUE(Near(got, *expected, 4.0f / 255.0f))
                << "at " << x << "," << y << " over \"" << top->Name() << "\": expected " << expected->r << ","
                << expected->g << "," << expected->b << " got " << got.r << "," << got.g << "," << got.b;
        }
    }
    // Callers test this count, since a run that compared nothing would otherwise pass.
    return compared;
}

}  // namespace desktop_test
