// scene_batch.h: collects the scene's tiles, grid lines and 3-D texts into one vertex list.
#pragma once

#include <vector>

#include "host/render/font_atlas.h"
#include "host/render/vertices.h"

namespace host {
class Node;
class Scene;
}  // namespace host

namespace host::render {

class SceneBatch {
public:
    // Walks the active nodes of the scene. Solid quads come first, glyphs after them, so that glyph
    // edges blend over what is already drawn.
    void Build(const Scene& scene, FontAtlas& atlas);
    const std::vector<MeshVertex>& Vertices() const { return vertices_; }
    int Quads() const { return int(vertices_.size() / 4); }

private:
    void Visit(const Node& node, const Mat4& parent, FontAtlas& atlas);
    void AddQuad(std::vector<MeshVertex>& out, const Mat4& m, Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, float glyph,
                 uint32_t rgba);

    std::vector<MeshVertex> vertices_;
    std::vector<MeshVertex> glyphs_;
};

}  // namespace host::render
