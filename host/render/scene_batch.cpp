// scene_batch.cpp: meshes of the cube pass, carried to scene space on the CPU so one draw call suffices.
#include "host/render/scene_batch.h"

#include "host/render/text_layout.h"
#include "host/render_components.h"
#include "host/scene.h"
#include "host/ui.h"

namespace host::render {

uint32_t PackColor(Color c)
{
    auto byte = [](float v) { return uint32_t(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

void SceneBatch::Build(const Scene& scene, FontAtlas& atlas)
{
    vertices_.clear();
    glyphs_.clear();
    for (const auto& root : scene.Roots()) Visit(*root, Mat4(1.0f), atlas);
    vertices_.insert(vertices_.end(), glyphs_.begin(), glyphs_.end());
}

void SceneBatch::AddQuad(std::vector<MeshVertex>& out, const Mat4& m, Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi,
                         float glyph, uint32_t rgba)
{
    const Vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    const Vec2 uvs[4] = {{uvLo.x, uvLo.y}, {uvHi.x, uvLo.y}, {uvHi.x, uvHi.y}, {uvLo.x, uvHi.y}};
    for (int i = 0; i < 4; ++i) {
        const Vec4 p = m * Vec4(corners[i], 0.0f, 1.0f);
        out.push_back({p.x, p.y, p.z, uvs[i].x, uvs[i].y, glyph, rgba});
    }
}

void SceneBatch::Visit(const Node& node, const Mat4& parent, FontAtlas& atlas)
{
    if (node.IsDestroyed() || !node.ActiveSelf() || node.Get<Canvas>() != nullptr) return;
    const Mat4 m = parent * node.LocalMatrix();
    if (const auto* renderer = node.Get<MeshRenderer>()) {
        const uint32_t rgba = PackColor(renderer->material ? renderer->material->color : Color(1.0f));
        if (const auto* text = node.Get<TextMesh>()) {
            // Em units to local units: a line of the font is `characterSize` high.
            const FontStyle style = text->bold ? FontStyle::Bold : FontStyle::Regular;
            const FontMetrics& fm = atlas.Metrics(style);
            const float scale = text->characterSize / fm.LineHeight();
            const TextLayout layout = LayoutText(atlas, style, text->text, 0, TextAlign::Centre, fm.LineHeight());
            // Centre the block of lines on the node: from the first line's ascent to the last one's descent.
            const float top = fm.ascent, bottom = -float(layout.lines - 1) * fm.LineHeight() + fm.descent;
            const float shift = -(top + bottom) * 0.5f;
            for (const PlacedGlyph& pg : layout.glyphs) {
                const Glyph& g = *pg.glyph;
                const Vec2 lo{(pg.x + g.left) * scale, (pg.baseline + g.bottom + shift) * scale};
                const Vec2 hi{(pg.x + g.right) * scale, (pg.baseline + g.top + shift) * scale};
                AddQuad(glyphs_, m, lo, hi, {g.u0, g.v1}, {g.u1, g.v0}, 1.0f, rgba);
            }
        } else if (renderer->mesh == Mesh::Quad) {
            AddQuad(vertices_, m, Vec2(-0.5f), Vec2(0.5f), Vec2(0), Vec2(0), 0.0f, rgba);
        } else {
            // Ten lines each way across the unit square; widths are given in cells of the 9x9 grid.
            constexpr int kCells = 9;
            for (int i = 0; i <= kCells; ++i) {
                const float w = (i % 3 == 0 ? renderer->boxLineWidth : renderer->lineWidth) / float(kCells);
                const float at = float(i) / float(kCells) - 0.5f;
                const float end = 0.5f + renderer->boxLineWidth / float(kCells) * 0.5f;
                AddQuad(vertices_, m, {at - w * 0.5f, -end}, {at + w * 0.5f, end}, Vec2(0), Vec2(0), 0.0f, rgba);
                AddQuad(vertices_, m, {-end, at - w * 0.5f}, {end, at + w * 0.5f}, Vec2(0), Vec2(0), 0.0f, rgba);
            }
        }
    }
    for (const auto& child : node.Children()) Visit(*child, m, atlas);
}

}  // namespace host::render
