// ui_batch.h: collects every canvas's images and texts, in drawing order, into one vertex list.
#pragma once

#include <vector>

#include "host/math.h"
#include "host/render/font_atlas.h"
#include "host/render/sprites.h"
#include "host/render/vertices.h"

namespace host {
class Node;
class Scene;
struct UIImage;
struct UIText;
}  // namespace host

namespace host::render {

class UiBatch {
public:
    // The pictures that images may name.
    void SetPictures(std::vector<Sprite> pictures) { pictures_ = std::move(pictures); }
    void Build(const Scene& scene, FontAtlas& atlas);
    const std::vector<UiVertex>& Vertices() const { return vertices_; }
    int Quads() const { return int(vertices_.size() / 4); }

private:
    void AddImage(const UIImage& image, const Rect& rect, float scale, FontAtlas& atlas);
    void AddSprite(const Sprite& sprite, const UIImage& image, const Rect& rect, float scale, FontAtlas& atlas);
    void AddText(const UIText& text, const Rect& rect, float scale, float grow, FontAtlas& atlas);
    void AddRect(const Rect& rect, float radius, Color color);
    void AddGlyph(const Glyph& g, Vec2 pen, float size, uint32_t rgba);

    std::vector<UiVertex> vertices_;
    std::vector<Sprite> pictures_;
};

}  // namespace host::render
