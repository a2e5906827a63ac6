// renderer.h: draws a scene with OpenGL ES 3 / WebGL 2: the cube pass with depth, then the canvases.
// Over a single-sampled target the cube pass is drawn into a target of the renderer's own (multisampled
// when asked) and kept, resolved, so that a change of the canvases alone composes them over it again
// without drawing the cube.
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
    // Samples per pixel of the cube pass's own target (0: none; more than the driver has: its most).
    // The window or canvas itself then needs no multisampling, which its every drawing would pay for.
    void SetSceneSamples(int samples);
    int SceneSamples() const { return sceneSamples_; }
    // The output is cleared before the kept cube is copied onto it. A browser clears a drawing buffer it
    // has shown only at the next draw or clear, and a copy does not count as one (Chromium): without a
    // clear first the copy is wiped. A tiling GPU need not load the old picture then either.
    void SetClearBeforeCopy(bool clear) { clearBeforeCopy_ = clear; }
    // The output keeps its pixels from one drawing to the next (a canvas that preserves its drawing
    // buffer): a recomposition then draws only the rectangle where the canvases changed (the timer's
    // digits), from the kept cube pass, and leaves the rest of the output as it is.
    void SetOutputKept(bool kept)
    {
        outputKept_ = kept;
        shown_ = false;
    }
    // Between Begin and the first frame: the kept cube pass's targets made at the screen's size and sent to
    // the driver without waiting, so that it makes them while the page does other work, and the first frame
    // does not wait for that. They are checked at the first drawing.
    void WarmUp(int width, int height);

    // Draws the scene into the current framebuffer of `width` x `height` pixels.
    DrawStats Draw(const Scene& scene, int width, int height) override;
    // The canvases drawn again over the kept cube pass (see FrameRenderer); everything when there is
    // none of this size, or when the current framebuffer is multisampled (the cube is drawn straight
    // into such a one, and nothing is kept).
    DrawStats Recompose(const Scene& scene, int width, int height) override;
    const DrawStats& LastStats() const { return stats_; }
    // Drawings so far that drew the cube pass, and those that composed the canvases over the kept one.
    long ScenePasses() const { return scenePasses_; }
    long Recompositions() const { return recompositions_; }
    // The pixels the last recomposition drew, a rectangle in output pixels (x, y from the bottom left);
    // the whole output after a Draw, empty when the canvases came out as they were.
    const Rect& LastDrawnRect() const { return drawnRect_; }

    // The framebuffer's pixels as RGBA rows, top row first, alpha forced opaque.
    std::vector<uint8_t> ReadPixels(int width, int height) const override;
    // Waits until every submitted command has been carried out (for timing).
    void Finish() const override { glFinish(); }

    FontAtlas& Atlas() { return atlas_; }

private:
    // The cube pass's targets: drawn into `drawn` (multisampled, with depth), resolved into `kept`; with
    // no samples `kept` carries the depth buffer and is drawn into directly.
    struct SceneTarget {
        GLuint drawn = 0, kept = 0;                 // framebuffers
        GLuint drawnColour = 0, depth = 0, keptColour = 0;  // renderbuffers
        int width = 0, height = 0, samples = 0;
        bool checked = false;  // found complete
    };
    // The output framebuffer's samples as last asked, for that framebuffer and size.
    struct OutputSamples {
        bool known = false;
        GLuint framebuffer = 0;
        int width = 0, height = 0;
        bool multisampled = false;
    };
    // A framebuffer with samples is drawn into straight: a resolved picture cannot be copied into it.
    bool CurrentFramebufferMultisampled(int width, int height);
    // Makes the cube pass's targets at this size unless they are made; SceneTargetComplete checks them.
    bool EnsureSceneTarget(int width, int height);
    bool SceneTargetComplete();
    void ReleaseSceneTarget();
    void BeginFrame(const Scene& scene);
    void BuildCanvases(const Scene& scene);
    void DrawScenePass(const Scene& scene, int width, int height);
    void ComposeKept(GLuint output, int width, int height);
    void NoteShown(int width, int height);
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
    int sceneSamples_ = 0;
    bool clearBeforeCopy_ = false;
    SceneTarget target_;
    OutputSamples outputSamples_;
    bool kept_ = false;  // target_.kept holds the last drawing's cube pass
    bool outputKept_ = false;
    // With a kept output: it shows the last drawing, of shownWidth_ x shownHeight_, whose canvases were
    // shownUi_.
    bool shown_ = false;
    int shownWidth_ = 0, shownHeight_ = 0;
    std::vector<UiVertex> shownUi_;
    Rect drawnRect_{};
    long scenePasses_ = 0, recompositions_ = 0;
};

// Reads a whole file, for font data; empty when it cannot be read.
std::vector<uint8_t> ReadBinaryFile(const std::string& path);

}  // namespace host::render
