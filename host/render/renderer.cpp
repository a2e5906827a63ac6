// renderer.cpp: GL objects, the cube pass's kept target, buffer uploads and the two draw calls of a frame.
#include "host/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "host/raycast.h"
#include "host/render/shaders.h"
#include "host/scene.h"
#include "host/storage.h"

namespace host::render {

// Draws a scene as two batches, meshes with depth and then canvases on top, with at most one draw
// call each. Init loads the fonts, builds the programs and sets up the atlas texture and two
// vertex arrays that share one index buffer. Draw then rebuilds both batches on the CPU, which may
// add glyphs to the atlas, sends the changed rows to the texture and only then draws. A font file
// that cannot be read becomes an empty vector, which FontAtlas::Build refuses with an error.
std::vector<uint8_t> ReadBinaryFile(const std::string& path)
{
    const auto bytes = ReadTextFile(path);
    if (!bytes) return {};
    return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

Renderer::~Renderer()
{
    // The context may already be gone at exit; deleting name 0 is harmless either way.
    glDeleteProgram(meshProgram_);
    glDeleteProgram(uiProgram_);
    const GLuint buffers[3] = {meshVbo_, uiVbo_, quadIbo_};
    glDeleteBuffers(3, buffers);
    const GLuint arrays[2] = {meshVao_, uiVao_};
    glDeleteVertexArrays(2, arrays);
    glDeleteTextures(1, &atlasTexture_);
    ReleaseSceneTarget();
}

namespace {

// Writes into the vertex array that is bound and refers to the bound GL_ARRAY_BUFFER, so both must
// be bound first. `offset` is in bytes within that buffer, passed as a pointer because the GL call
// asks for one.
void Attribute(GLuint index, GLint count, GLenum type, bool normalised, GLsizei stride, size_t offset)
{
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, type, normalised ? GL_TRUE : GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

bool Renderer::Init(const FontData& fonts, std::vector<Sprite> pictures, std::string& error)
{
    return Begin(fonts, std::move(pictures), error) && Complete(error);
}

bool Renderer::Begin(const FontData& fonts, std::vector<Sprite> pictures, std::string& error)
{
    uiBatch_.SetPictures(std::move(pictures));
    if (!atlas_.Build(fonts.regular, fonts.bold, error)) return false;
    meshProgram_ = StartProgram(kMeshVertexShader, kMeshFragmentShader);
    uiProgram_ = StartProgram(kUiVertexShader, kUiFragmentShader);

    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_.Width(), atlas_.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas_.Pixels().data());
    int first = 0, end = 0;
    atlas_.TakeChangedRows(first, end);  // the empty image is on the texture now
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenBuffers(1, &quadIbo_);
    glGenVertexArrays(1, &meshVao_);
    glGenBuffers(1, &meshVbo_);
    glBindVertexArray(meshVao_);
    glBindBuffer(GL_ARRAY_BUFFER, meshVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
    constexpr GLsizei ms = sizeof(MeshVertex);
    Attribute(0, 3, GL_FLOAT, false, ms, offsetof(MeshVertex, x));
    Attribute(1, 2, GL_FLOAT, false, ms, offsetof(MeshVertex, u));
    Attribute(2, 1, GL_FLOAT, false, ms, offsetof(MeshVertex, glyph));
    Attribute(3, 4, GL_UNSIGNED_BYTE, true, ms, offsetof(MeshVertex, rgba));

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
    constexpr GLsizei us = sizeof(UiVertex);
    Attribute(0, 2, GL_FLOAT, false, us, offsetof(UiVertex, x));
    Attribute(1, 2, GL_FLOAT, false, us, offsetof(UiVertex, u));
    Attribute(2, 2, GL_FLOAT, false, us, offsetof(UiVertex, localX));
    Attribute(3, 4, GL_FLOAT, false, us, offsetof(UiVertex, halfWidth));
    Attribute(4, 4, GL_UNSIGNED_BYTE, true, us, offsetof(UiVertex, rgba));
    glBindVertexArray(0);
    return true;
}

bool Renderer::Complete(std::string& error)
{
    // A failed program is deleted by FinishProgram; the other is deleted with the renderer.
    meshProgram_ = FinishProgram(meshProgram_, error);
    if (meshProgram_ == 0) return false;
    uiProgram_ = FinishProgram(uiProgram_, error);
    if (uiProgram_ == 0) return false;
    meshViewProjection_ = glGetUniformLocation(meshProgram_, "uViewProjection");
    uiScreen_ = glGetUniformLocation(uiProgram_, "uScreen");
    for (GLuint program : {meshProgram_, uiProgram_}) {
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "uAtlas"), 0);
    }
    return true;
}

void Renderer::SetSceneSamples(int samples)
{
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    sceneSamples_ = std::clamp(samples, 0, std::max(0, int(most)));
}

namespace {

GLuint CurrentDrawFramebuffer()
{
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    return GLuint(bound);
}


GLuint NewRenderbuffer(int samples, GLenum format, int width, int height)
{
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    if (samples > 0) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    }
    return buffer;
}

}  // namespace

bool Renderer::CurrentFramebufferMultisampled(int width, int height)
{
    // Asking the driver waits for it (a browser's GPU process) to catch up with every command sent: asked
    // once per output framebuffer and size.
    const GLuint output = CurrentDrawFramebuffer();
    if (!outputSamples_.known || outputSamples_.framebuffer != output || outputSamples_.width != width ||
        outputSamples_.height != height) {
        GLint buffers = 0;
        glGetIntegerv(GL_SAMPLE_BUFFERS, &buffers);
        outputSamples_ = {true, output, width, height, buffers > 0};
    }
    return outputSamples_.multisampled;
}

bool Renderer::EnsureSceneTarget(int width, int height)
{
    if (target_.kept != 0 && target_.width == width && target_.height == height && target_.samples == sceneSamples_)
        return true;
    ReleaseSceneTarget();
    const GLuint output = CurrentDrawFramebuffer();
    SceneTarget t;
    t.width = width;
    t.height = height;
    t.samples = sceneSamples_;
    t.keptColour = NewRenderbuffer(0, GL_RGBA8, width, height);
    t.depth = NewRenderbuffer(t.samples, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &t.kept);
    glBindFramebuffer(GL_FRAMEBUFFER, t.kept);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.keptColour);
    if (t.samples > 0) {
        t.drawnColour = NewRenderbuffer(t.samples, GL_RGBA8, width, height);
        glGenFramebuffers(1, &t.drawn);
        glBindFramebuffer(GL_FRAMEBUFFER, t.drawn);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.drawnColour);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, output);
    target_ = t;
    return true;
}

bool Renderer::SceneTargetComplete()
{
    // Checked at the first drawing into it rather than when made: the check waits for the driver to have
    // made the buffers, which a start in steps (WarmUp) leaves it to do meanwhile.
    if (target_.kept == 0) return false;
    if (target_.checked) return true;
    const GLuint output = CurrentDrawFramebuffer();
    bool complete = true;
    for (GLuint framebuffer : {target_.kept, target_.drawn}) {
        if (framebuffer == 0) continue;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, output);
    if (!complete) {
        ReleaseSceneTarget();  // the cube is then drawn straight into the output
        return false;
    }
    target_.checked = true;
    return true;
}

void Renderer::ReleaseSceneTarget()
{
    const GLuint framebuffers[2] = {target_.drawn, target_.kept};
    glDeleteFramebuffers(2, framebuffers);
    const GLuint renderbuffers[3] = {target_.drawnColour, target_.depth, target_.keptColour};
    glDeleteRenderbuffers(3, renderbuffers);
    target_ = {};
    kept_ = false;
}

void Renderer::WarmUp(int width, int height)
{
    // Only made and handed to the driver: a clear, a draw or a check here would wait for the driver to
    // have made them (and, in a browser, for the programs' link), the very wait this step is to avoid.
    if (!EnsureSceneTarget(width, height)) return;
    glFlush();
}

// Grows the shared index buffer by doubling and never shrinks it: 1500 quads on the first call
// make room for 2048, and a later 5000 for 8192. The indices do not depend on the vertices, so
// most frames return at once.
void Renderer::EnsureQuadIndices(int quads)
{
    if (quads <= indexedQuads_) return;
    int count = indexedQuads_ == 0 ? 1024 : indexedQuads_;
    while (count < quads) count *= 2;
    std::vector<GLuint> indices;
    indices.reserve(size_t(count) * 6);
    for (GLuint q = 0; q < GLuint(count); ++q) {
        const GLuint b = q * 4;
        // Two triangles over four corners listed in order around the quad; quad 1 gives 4, 5, 6
        // and 4, 6, 7.
        for (GLuint i : {b, b + 1, b + 2, b, b + 2, b + 3}) indices.push_back(i);
    }
    // Bound through a VAO so the element binding of both arrays, which share this buffer, is untouched.
    glBindVertexArray(meshVao_);
    // New storage goes under the same buffer name, so the canvas array sees the longer list
    // without being bound again.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    indexedQuads_ = count;
}

void Renderer::BeginFrame(const Scene& scene)
{
    stats_ = {};
    BuildCanvases(scene);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
}

void Renderer::BuildCanvases(const Scene& scene)
{
    uiBatch_.Build(scene, atlas_);
    EnsureQuadIndices(uiBatch_.Quads());
}

DrawStats Renderer::Draw(const Scene& scene, int width, int height)
{
    const GLuint output = CurrentDrawFramebuffer();
    const bool keep = !CurrentFramebufferMultisampled(width, height) && EnsureSceneTarget(width, height) && SceneTargetComplete();
    kept_ = false;
    // Both batches are built first: both passes sample the atlas, so glyphs new to this frame reach the
    // texture before either draws.
    const Node* cameraNode = scene.mainCamera.Get();
    const Camera* camera = cameraNode ? cameraNode->Get<Camera>() : nullptr;
    if (camera != nullptr) {
        sceneBatch_.Build(scene, atlas_);
        EnsureQuadIndices(sceneBatch_.Quads());
    }
    BeginFrame(scene);
    UploadNewGlyphs();
    ++scenePasses_;
    if (keep) glBindFramebuffer(GL_FRAMEBUFFER, target_.samples > 0 ? target_.drawn : target_.kept);
    glViewport(0, 0, width, height);
    const Color bg = camera ? camera->background : Color(0, 0, 0, 1);
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera != nullptr) {
        glUseProgram(meshProgram_);
        const Mat4 vp = ProjectionMatrix(*camera) * ViewMatrix(*cameraNode);
        glUniformMatrix4fv(meshViewProjection_, 1, GL_FALSE, &vp[0][0]);
        DrawMeshes();
    }
    if (keep) {
        // Resolved into the kept picture; the samples and the depth are needed no more (a tiling GPU
        // then never writes them out).
        const GLenum drawnOnly[2] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
        if (target_.samples > 0) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.drawn);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target_.kept);
            glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, target_.drawn);
            glInvalidateFramebuffer(GL_FRAMEBUFFER, 2, drawnOnly);
        } else {
            glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, drawnOnly + 1);
        }
        kept_ = true;
        ComposeKept(output, width, height);
    }
    DrawCanvases(width, height);
    glBindVertexArray(0);
    drawnRect_ = {0, 0, float(width), float(height)};
    if (keep) NoteShown(width, height);
    else shown_ = false;
    return stats_;
}

void Renderer::NoteShown(int width, int height)
{
    if (!outputKept_) return;
    shown_ = true;
    shownWidth_ = width;
    shownHeight_ = height;
    shownUi_ = uiBatch_.Vertices();
}

namespace {

// The pixels where two canvas batches differ, whole pixels from the bottom left, within the output: the
// bounds of the quads between their common first quads and their common last ones (a text that changes
// changes only its own quads), widened by a pixel for the edges' smoothing. Empty when they are equal.
Rect ChangedPixels(const std::vector<UiVertex>& before, const std::vector<UiVertex>& after, int width, int height)
{
    constexpr size_t kQuad = 4;
    const size_t quadsBefore = before.size() / kQuad, quadsAfter = after.size() / kQuad;
    const auto sameQuad = [&](size_t a, size_t b) {
        return std::memcmp(&before[a * kQuad], &after[b * kQuad], kQuad * sizeof(UiVertex)) == 0;
    };
    size_t head = 0;
    while (head < quadsBefore && head < quadsAfter && sameQuad(head, head)) ++head;
    size_t tail = 0;
    while (tail < quadsBefore - head && tail < quadsAfter - head && sameQuad(quadsBefore - 1 - tail, quadsAfter - 1 - tail))
        ++tail;
    float x0 = float(width), y0 = float(height), x1 = 0, y1 = 0;
    const auto widen = [&](const std::vector<UiVertex>& v, size_t firstQuad, size_t endQuad) {
        for (size_t i = firstQuad * kQuad; i < endQuad * kQuad; ++i) {
            x0 = std::min(x0, v[i].x);
            y0 = std::min(y0, v[i].y);
            x1 = std::max(x1, v[i].x);
            y1 = std::max(y1, v[i].y);
        }
    };
    widen(before, head, quadsBefore - tail);
    widen(after, head, quadsAfter - tail);
    x0 = std::max(0.0f, std::floor(x0) - 1);
    y0 = std::max(0.0f, std::floor(y0) - 1);
    x1 = std::min(float(width), std::ceil(x1) + 1);
    y1 = std::min(float(height), std::ceil(y1) + 1);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

DrawStats Renderer::Recompose(const Scene& scene, int width, int height)
{
    if (!kept_ || target_.width != width || target_.height != height || CurrentFramebufferMultisampled(width, height))
        return Draw(scene, width, height);
    const GLuint output = CurrentDrawFramebuffer();
    BeginFrame(scene);
    UploadNewGlyphs();
    ++recompositions_;
    glViewport(0, 0, width, height);
    if (outputKept_ && shown_ && shownWidth_ == width && shownHeight_ == height) {
        // The output still shows the last drawing: only where the canvases changed is drawn again, the
        // kept cube first and every canvas quad over it, cut to that rectangle.
        drawnRect_ = ChangedPixels(shownUi_, uiBatch_.Vertices(), width, height);
        shownUi_ = uiBatch_.Vertices();
        if (drawnRect_.width > 0) {
            const int x = int(drawnRect_.x), y = int(drawnRect_.y);
            const int w = int(drawnRect_.width), h = int(drawnRect_.height);
            glEnable(GL_SCISSOR_TEST);
            glScissor(x, y, w, h);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.kept);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, output);
            glBlitFramebuffer(x, y, x + w, y + h, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, output);
            DrawCanvases(width, height);
            glDisable(GL_SCISSOR_TEST);
        }
        glBindVertexArray(0);
        return stats_;
    }
    ComposeKept(output, width, height);
    DrawCanvases(width, height);
    glBindVertexArray(0);
    drawnRect_ = {0, 0, float(width), float(height)};
    NoteShown(width, height);
    return stats_;
}

void Renderer::ComposeKept(GLuint output, int width, int height)
{
    // The copy covers the whole output; a browser needs it cleared first all the same (SetClearBeforeCopy).
    if (clearBeforeCopy_) {
        glBindFramebuffer(GL_FRAMEBUFFER, output);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.kept);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, output);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, output);
}

void Renderer::UploadNewGlyphs()
{
    int first = 0, end = 0;
    if (!atlas_.TakeChangedRows(first, end)) return;
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Sends whole rows, as only the vertical range is tracked: first 1 and end 50 send 49 rows,
    // read from byte 1024 of a 1024-wide image.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, atlas_.Width(), end - first, GL_RED, GL_UNSIGNED_BYTE,
                    atlas_.Pixels().data() + size_t(first) * size_t(atlas_.Width()));
}

void Renderer::DrawMeshes()
{
    const auto& v = sceneBatch_.Vertices();
    if (v.empty()) return;
    glEnable(GL_DEPTH_TEST);
    // At equal depth the fragment drawn first stays, so the order of the batch settles ties.
    glDepthFunc(GL_LESS);
    glUseProgram(meshProgram_);
    glBindVertexArray(meshVao_);
    glBindBuffer(GL_ARRAY_BUFFER, meshVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(MeshVertex)), v.data(), GL_STREAM_DRAW);
    // The null pointer is offset 0 in the index buffer of the bound array. Ten quads take 60
    // indices, but only 40 vertices.
    glDrawElements(GL_TRIANGLES, sceneBatch_.Quads() * 6, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += sceneBatch_.Quads() * 2;
    stats_.vertices += int(v.size());
}

void Renderer::DrawCanvases(int width, int height)
{
    const auto& v = uiBatch_.Vertices();
    if (v.empty()) return;
    // Canvases ignore depth: later quads in the batch cover earlier ones, and all of them cover
    // the meshes.
    glDisable(GL_DEPTH_TEST);
    glUseProgram(uiProgram_);
    glUniform2f(uiScreen_, float(width), float(height));
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(UiVertex)), v.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, uiBatch_.Quads() * 6, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += uiBatch_.Quads() * 2;
    stats_.vertices += int(v.size());
}

std::vector<uint8_t> Renderer::ReadPixels(int width, int height) const
{
    std::vector<uint8_t> rows(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // A multisampled window cannot be read directly: its samples are resolved into a plain picture first.
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    GLuint resolved = 0, colour = 0;
    if (samples > 0) {
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenFramebuffers(1, &resolved);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // Resolving needs the same rectangle on both sides, which is why the renderbuffer has the
        // full picture size.
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // glReadPixels takes from the read framebuffer, so that has to be the resolved copy by
        // now.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
    }
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    if (samples > 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &resolved);
        glDeleteRenderbuffers(1, &colour);
    }
    // GL reads bottom row first; pictures are stored top row first.
    std::vector<uint8_t> flipped(rows.size());
    const size_t stride = size_t(width) * 4;
    for (int y = 0; y < height; ++y) {
        // With height 3, picture row 0 comes from GL row 2, and row 2 from GL row 0.
        std::copy_n(rows.begin() + ptrdiff_t(size_t(height - 1 - y) * stride), stride,
                    flipped.begin() + ptrdiff_t(size_t(y) * stride));
    }
    // Every fourth byte from index 3 is alpha; blending may have left other values there, which
    // would show as transparency in a saved picture.
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    return flipped;
}

}  // namespace host::render
