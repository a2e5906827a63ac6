// renderer.h: draws a scene with OpenGL ES 3 / WebGL 2: the cube pass with depth, then the canvases.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/loop/frame_renderer.h"
#include "host/render/font_atlas.h"
#include "host/render/gl.h"
#include "host/render/scene_batch.h"
#include "host/render/sprites.h"
#include "host/render/ui_batch.h"

namespace host {
class Scene;
}

namespace host::render {

using host::DrawStats;

struct FontData {
    std::vector<uint8_t> regular;
    std::vector<uint8_t> bold;
};

class Renderer : public FrameRenderer {
public:
    Renderer() = default;
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs the GL context current. False with the reason in `error` when fonts or shaders fail.
    // `pictures` are the named pictures that the scene's images may show.
    bool Init(const FontData& fonts, std::vector<Sprite> pictures, std::string& error);
    // Init in two halves for a start in steps: Begin reads the fonts, makes the buffers and asks the
    // driver for the programs without waiting; Complete, called later, takes the compiled programs (the
    // driver has built them meanwhile). Draw only after Complete.
    bool Begin(const FontData& fonts, std::vector<Sprite> pictures, std::string& error);
    bool Complete(std::string& error);
    // Between Begin and the first frame: a quad drawn with each pass into a small offscreen target shaped
    // like the screen's, without waiting, so that the driver prepares its drawing meanwhile and the first
    // frame does not wait for that.
    void WarmUp(GLenum colourFormat, int samples);

    // Draws the scene into the current framebuffer of `width` x `height` pixels.
    DrawStats Draw(const Scene& scene, int width, int height) override;
    const DrawStats& LastStats() const { return stats_; }

    // The framebuffer's pixels as RGBA rows, top row first, alpha forced opaque.
    std::vector<uint8_t> ReadPixels(int width, int height) const override;
    // Waits until every submitted command has been carried out (for timing).
    void Finish() const override { glFinish(); }

    FontAtlas& Atlas() { return atlas_; }

private:
    void EnsureQuadIndices(int quads);
    void UploadNewGlyphs();
    void DrawMeshes();
    void DrawCanvases(int width, int height);

    FontAtlas atlas_;
    SceneBatch sceneBatch_;
    UiBatch uiBatch_;
    DrawStats stats_;
    GLuint meshProgram_ = 0, uiProgram_ = 0;
    GLint meshViewProjection_ = -1, uiScreen_ = -1;
    GLuint meshVao_ = 0, meshVbo_ = 0, uiVao_ = 0, uiVbo_ = 0, quadIbo_ = 0, atlasTexture_ = 0;
    int indexedQuads_ = 0;
};

// Reads a whole file, for font data; empty when it cannot be read.
std::vector<uint8_t> ReadBinaryFile(const std::string& path);

}  // namespace host::render
