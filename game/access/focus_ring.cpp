// focus_ring.cpp: a double ring, dark outside and light inside, so that it shows on every theme.
#include "game/access/focus_ring.h"

#include <algorithm>
#include <string>

#include "host/scene.h"
#include "host/ui.h"

namespace {

constexpr int kRingSortOrder = 1000;
const host::Color kOuter{0.05f, 0.1f, 0.35f, 1.0f};
const host::Color kInner{1.0f, 0.85f, 0.2f, 1.0f};

}  // namespace

void FocusRing::Make(host::Scene& scene)
{
    canvas = scene.Create("KeyboardFocusCanvas");
    auto& c = canvas->Add<host::Canvas>();
    c.sortOrder = kRingSortOrder;
    for (int i = 0; i < 8; ++i) {
        bars[i] = scene.Create("KeyboardFocusRing" + std::to_string(i), canvas.Get());
        auto& rt = bars[i]->Add<host::RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = host::Vec2(0.0f);
        auto& image = bars[i]->Add<host::UIImage>();
        image.color = i < 4 ? kOuter : kInner;
        image.raycastTarget = false;  // the ring takes no presses
    }
}

void FocusRing::Show(host::Scene& scene, host::Rect rect)
{
    if (!canvas) Make(scene);
    canvas->SetActive(true);
    const float scale = std::max(1e-3f, canvas->Get<host::Canvas>()->scaleFactor);
    const float shortSide = float(std::min(scene.device.width, scene.device.height));
    const float t = std::max(2.0f, 0.006f * shortSide);  // one line's width in pixels
    // The outer ring stands clear of the element by one line, the inner one inside it.
    for (int ring = 0; ring < 2; ++ring) {
        const float out = ring == 0 ? 2.0f * t : t;
        const host::Rect r{rect.x - out, rect.y - out, rect.width + 2.0f * out, rect.height + 2.0f * out};
        const host::Rect sides[4] = {
            {r.x, r.y, r.width, t},                   // bottom
            {r.x, r.y + r.height - t, r.width, t},    // top
            {r.x, r.y, t, r.height},                  // left
            {r.x + r.width - t, r.y, t, r.height},    // right
        };
        for (int i = 0; i < 4; ++i) {
            host::Node& bar = *bars[ring * 4 + i];
            bar.localPosition = host::Vec3(sides[i].x / scale, sides[i].y / scale, 0.0f);
            bar.Get<host::RectTransform>()->sizeDelta = host::Vec2(sides[i].width, sides[i].height) / scale;
        }
    }
}

void FocusRing::Hide()
{
    if (canvas) canvas->SetActive(false);
}

bool FocusRing::Shown() const { return canvas && canvas->ActiveSelf(); }
