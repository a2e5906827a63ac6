// game_fonts.h: the game's two font faces, read once, for tests that measure what the renderer would draw.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "host/render/font_atlas.h"
#include "host/render/renderer.h"

namespace play_test {

inline host::render::FontAtlas& GameFonts()
{
    static host::render::FontAtlas* atlas = [] {
        const std::string dir = "/usr/share/fonts/truetype/dejavu/";
        auto* a = new host::render::FontAtlas;
        std::string error;
        const bool built = a->Build(host::render::ReadBinaryFile(dir + "DejaVuSans.ttf"),
                                    host::render::ReadBinaryFile(dir + "DejaVuSans-Bold.ttf"), error);
        EXPECT_TRUE(built) << error;
        return a;
    }();
    return *atlas;
}

}  // namespace play_test
