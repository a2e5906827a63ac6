// fake_renderer.h: a renderer that draws nothing and counts what it was asked, for the loop's tests.
#pragma once

#include "host/loop/frame_renderer.h"
#include "host/scene.h"

namespace app_test {

class CountingRenderer : public host::FrameRenderer {
public:
    host::DrawStats Draw(const host::Scene& scene, int width, int height) override
    {
        ++draws;
        lastWidth = width;
        lastHeight = height;
        return {draws, int(scene.Roots().size()), 0};
    }
    std::vector<uint8_t> ReadPixels(int width, int height) const override
    {
        return std::vector<uint8_t>(size_t(width) * size_t(height) * 4, 0xff);
    }
    void Finish() const override {}

    int draws = 0;
    int lastWidth = 0, lastHeight = 0;
};

}  // namespace app_test
