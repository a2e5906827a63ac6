// screen_fit.cpp: closed forms for the camera's field of view, a shrinking search for a box's scale.
#include "game/screen_fit.h"

#include <algorithm>
#include <cmath>

namespace screen_fit {
namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

// Distance from a point to a rectangle; 0 inside it.
float DistanceTo(const host::Rect& r, host::Vec2 p)
{
    const float dx = std::max({r.x - p.x, 0.0f, p.x - (r.x + r.width)});
    const float dy = std::max({r.y - p.y, 0.0f, p.y - (r.y + r.height)});
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

float VerticalFovShowingAcross(float vertical, float aspect, float minHorizontal)
{
    const float h = 2.0f * std::atan(std::tan(vertical * kDegToRad * 0.5f) * aspect) * kRadToDeg;
    if (h >= minHorizontal) return vertical;
    return 2.0f * std::atan(std::tan(minHorizontal * kDegToRad * 0.5f) / aspect) * kRadToDeg;
}

float VerticalFovClearOf(float vertical, host::Vec2 screen, float ballAngularRadius,
                         const std::vector<host::Rect>& keepClear, float gap)
{
    // A ball centred on the view axis is seen as a circle of radius tan(angular radius) / tan(fov / 2)
    // half screen heights; the view widens until that circle stops `gap` short of the nearest rectangle.
    const host::Vec2 centre = screen * 0.5f;
    const float tanBall = std::tan(ballAngularRadius * kDegToRad);
    float tanHalf = std::tan(vertical * kDegToRad * 0.5f);
    for (const host::Rect& r : keepClear) {
        const float room = DistanceTo(r, centre) - gap;
        if (room <= 1.0f) continue;
        tanHalf = std::max(tanHalf, tanBall * centre.y / room);
    }
    return 2.0f * std::atan(tanHalf) * kRadToDeg;
}

host::Rect BoxAtScale(host::Vec2 screen, host::Vec2 offset, host::Vec2 size, float scale)
{
    const host::Vec2 c = screen * 0.5f + offset * scale;
    return {c.x - size.x * scale * 0.5f, c.y - size.y * scale * 0.5f, size.x * scale, size.y * scale};
}

bool Overlap(const host::Rect& a, const host::Rect& b, float gap)
{
    return a.x < b.x + b.width + gap && b.x < a.x + a.width + gap && a.y < b.y + b.height + gap &&
           b.y < a.y + a.height + gap;
}

float ScaleClearOf(float scale, host::Vec2 screen, host::Vec2 offset, host::Vec2 size,
                   const std::vector<host::Rect>& keepClear, float gap)
{
    const auto fits = [&](float s) {
        const host::Rect box = BoxAtScale(screen, offset, size, s);
        if (box.x < gap || box.y < gap || box.x + box.width > screen.x - gap || box.y + box.height > screen.y - gap) {
            return false;
        }
        return std::none_of(keepClear.begin(), keepClear.end(), [&](const host::Rect& r) { return Overlap(box, r, gap); });
    };
    // Shrinking in steps of 2% keeps the box within 2% of the largest scale that fits.
    float s = scale;
    while (s > scale * 0.05f && !fits(s)) s *= 0.98f;
    return s;
}

}  // namespace screen_fit
