// distance_field.cpp: the outline becomes straight pieces; each piece lowers the distance of the pixels near
// it (farther than the padding every value is clamped alike), and the pixels inside are found row by row
// from where the pieces cross the row's centre (non-zero winding, as TrueType fills).
#include "host/render/distance_field.h"

#include <algorithm>
#include <cmath>

#include <stb/stb_truetype.h>

namespace host::render {
namespace {

struct Point {
    float x, y;
};
struct Piece {
    Point a, b;
};

// How far a straight piece may stray from the curve it stands for, in pixels.
constexpr float kTolerance = 0.02f;

// The chord of a quadratic over a parameter step h strays by |p0 - 2c + p1| h^2 / 4 at most.
void AddQuadratic(std::vector<Piece>& pieces, Point p0, Point c, Point p1)
{
    const float bend = std::hypot(p0.x - 2 * c.x + p1.x, p0.y - 2 * c.y + p1.y);
    const int n = std::max(1, int(std::ceil(std::sqrt(bend / (4 * kTolerance)))));
    Point from = p0;
    for (int i = 1; i <= n; ++i) {
        const float t = float(i) / float(n), u = 1 - t;
        const Point to = i == n ? p1 : Point{u * u * p0.x + 2 * u * t * c.x + t * t * p1.x, u * u * p0.y + 2 * u * t * c.y + t * t * p1.y};
        pieces.push_back({from, to});
        from = to;
    }
}

// A cubic (CFF outlines) strays by at most 3/4 of its control polygon's second differences times h^2.
void AddCubic(std::vector<Piece>& pieces, Point p0, Point c0, Point c1, Point p1)
{
    const float bend = std::max(std::hypot(p0.x - 2 * c0.x + c1.x, p0.y - 2 * c0.y + c1.y),
                                std::hypot(c0.x - 2 * c1.x + p1.x, c0.y - 2 * c1.y + p1.y));
    const int n = std::max(1, int(std::ceil(std::sqrt(3 * bend / (4 * kTolerance)))));
    Point from = p0;
    for (int i = 1; i <= n; ++i) {
        const float t = float(i) / float(n), u = 1 - t;
        const Point to = i == n ? p1
                                : Point{u * u * u * p0.x + 3 * u * u * t * c0.x + 3 * u * t * t * c1.x + t * t * t * p1.x,
                                        u * u * u * p0.y + 3 * u * u * t * c0.y + 3 * u * t * t * c1.y + t * t * t * p1.y};
        pieces.push_back({from, to});
        from = to;
    }
}

// The outline in the image's pixels (y down), every contour closed.
std::vector<Piece> Outline(const stbtt_vertex* v, int count, float scale, int left, int top)
{
    std::vector<Piece> pieces;
    const auto at = [&](float x, float y) { return Point{x * scale - float(left), -y * scale - float(top)}; };
    Point start{0, 0}, pen{0, 0};
    bool open = false;
    for (int i = 0; i < count; ++i) {
        const Point to = at(v[i].x, v[i].y);
        switch (v[i].type) {
        case STBTT_vmove:
            if (open && (pen.x != start.x || pen.y != start.y)) pieces.push_back({pen, start});
            start = to;
            open = true;
            break;
        case STBTT_vline: pieces.push_back({pen, to}); break;
        case STBTT_vcurve: AddQuadratic(pieces, pen, at(v[i].cx, v[i].cy), to); break;
        case STBTT_vcubic: AddCubic(pieces, pen, at(v[i].cx, v[i].cy), at(v[i].cx1, v[i].cy1), to); break;
        default: break;
        }
        pen = to;
    }
    if (open && (pen.x != start.x || pen.y != start.y)) pieces.push_back({pen, start});
    // A piece of no length (some fonts hold contours of one point) bounds nothing and is no outline.
    pieces.erase(std::remove_if(pieces.begin(), pieces.end(), [](const Piece& p) { return p.a.x == p.b.x && p.a.y == p.b.y; }),
                 pieces.end());
    return pieces;
}

// Squared distances from each pixel's centre to the nearest piece, those farther than `reach` left at reach^2.
std::vector<float> NearestSquared(const std::vector<Piece>& pieces, int width, int height, float reach)
{
    std::vector<float> nearest(size_t(width) * size_t(height), reach * reach);
    for (const Piece& p : pieces) {
        const float dx = p.b.x - p.a.x, dy = p.b.y - p.a.y;
        const float length2 = dx * dx + dy * dy;
        const float inverse = length2 > 0 ? 1.0f / length2 : 0.0f;
        // Pixel centres (i + 0.5) within reach of the piece's box.
        const int x0 = std::max(0, int(std::ceil(std::min(p.a.x, p.b.x) - reach - 0.5f)));
        const int x1 = std::min(width - 1, int(std::floor(std::max(p.a.x, p.b.x) + reach - 0.5f)));
        const int y0 = std::max(0, int(std::ceil(std::min(p.a.y, p.b.y) - reach - 0.5f)));
        const int y1 = std::min(height - 1, int(std::floor(std::max(p.a.y, p.b.y) + reach - 0.5f)));
        for (int y = y0; y <= y1; ++y) {
            const float py = float(y) + 0.5f - p.a.y;
            float* row = nearest.data() + size_t(y) * size_t(width);
            for (int x = x0; x <= x1; ++x) {
                const float px = float(x) + 0.5f - p.a.x;
                const float t = std::clamp((px * dx + py * dy) * inverse, 0.0f, 1.0f);
                const float ex = px - t * dx, ey = py - t * dy;
                row[x] = std::min(row[x], ex * ex + ey * ey);
            }
        }
    }
    return nearest;
}

// 1 for each pixel whose centre the outline winds around, 0 elsewhere.
std::vector<uint8_t> Inside(const std::vector<Piece>& pieces, int width, int height)
{
    struct Crossing {
        int row;
        float x;
        int direction;
    };
    std::vector<Crossing> crossings;
    for (const Piece& p : pieces) {
        if (p.a.y == p.b.y) continue;
        const bool down = p.b.y > p.a.y;
        const Point& lo = down ? p.a : p.b;
        const Point& hi = down ? p.b : p.a;
        // Rows whose centre lies in [lo.y, hi.y): each crossing is counted once where pieces meet.
        const int first = std::max(0, int(std::ceil(lo.y - 0.5f)));
        const int last = std::min(height - 1, int(std::ceil(hi.y - 0.5f)) - 1);
        const float slope = (hi.x - lo.x) / (hi.y - lo.y);
        for (int row = first; row <= last; ++row) {
            const float y = float(row) + 0.5f;
            crossings.push_back({row, lo.x + (y - lo.y) * slope, down ? 1 : -1});
        }
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& a, const Crossing& b) { return a.row != b.row ? a.row < b.row : a.x < b.x; });
    std::vector<uint8_t> inside(size_t(width) * size_t(height), 0);
    for (size_t i = 0; i < crossings.size();) {
        const int row = crossings[i].row;
        uint8_t* line = inside.data() + size_t(row) * size_t(width);
        int winding = 0;
        for (; i < crossings.size() && crossings[i].row == row; ++i) {
            winding += crossings[i].direction;
            if (winding == 0 || i + 1 >= crossings.size() || crossings[i + 1].row != row) continue;
            // Inside from this crossing to the next: the pixel centres between them.
            const int from = std::max(0, int(std::ceil(crossings[i].x - 0.5f)));
            const int to = std::min(width, int(std::ceil(crossings[i + 1].x - 0.5f)));
            for (int x = from; x < to; ++x) line[x] = 1;
        }
    }
    return inside;
}

}  // namespace

bool MakeDistanceField(const stbtt_fontinfo& font, int glyph, float scale, int padding, uint8_t onEdge, float perPixel,
                       DistanceImage& out)
{
    out = {};
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(&font, glyph, scale, scale, 0.0f, 0.0f, &x0, &y0, &x1, &y1);
    if (scale == 0 || x0 == x1 || y0 == y1) return false;
    out.left = x0 - padding;
    out.top = y0 - padding;
    out.width = x1 - x0 + 2 * padding;
    out.height = y1 - y0 + 2 * padding;

    stbtt_vertex* vertices = nullptr;
    const int count = stbtt_GetGlyphShape(&font, glyph, &vertices);
    const std::vector<Piece> pieces = Outline(vertices, count, scale, out.left, out.top);
    stbtt_FreeShape(&font, vertices);

    // Beyond the distance at which the values reach their clamp, nearer pieces are all that matter.
    const float reach = std::max(float(onEdge), 255.0f - float(onEdge)) / std::max(perPixel, 1e-6f) + 0.05f;
    const std::vector<float> nearest = NearestSquared(pieces, out.width, out.height, reach);
    const std::vector<uint8_t> inside = Inside(pieces, out.width, out.height);
    out.pixels.resize(nearest.size());
    for (size_t i = 0; i < nearest.size(); ++i) {
        const float distance = std::sqrt(nearest[i]);
        const float value = float(onEdge) + perPixel * (inside[i] ? distance : -distance);
        out.pixels[i] = uint8_t(std::clamp(value, 0.0f, 255.0f));
    }
    return true;
}

}  // namespace host::render
