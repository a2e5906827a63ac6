// frame_renderer.h: what the loop needs from a renderer, so that the loop itself knows no graphics API.
#pragma once

#include <cstdint>
#include <vector>

namespace host {

class Scene;

// The figures of one drawing.
struct DrawStats {
    int drawCalls = 0;
    int triangles = 0;
    int vertices = 0;
};

class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    // Draws the scene into the current target of `width` x `height` pixels.
    virtual DrawStats Draw(const Scene& scene, int width, int height) = 0;
    // The same picture when the caller knows that nothing the scene pass reads (host/picture_digest.h)
    // changed since the last Draw or Recompose: a renderer that keeps the scene pass's picture draws only
    // the canvases over it. One that keeps none, or whose kept picture is gone or of another size, draws
    // everything.
    virtual DrawStats Recompose(const Scene& scene, int width, int height) { return Draw(scene, width, height); }
    // The target's pixels as RGBA rows, top row first.
    virtual std::vector<uint8_t> ReadPixels(int width, int height) const = 0;
    // Waits until every submitted drawing command has been carried out (for timing).
    virtual void Finish() const = 0;
};

}  // namespace host
