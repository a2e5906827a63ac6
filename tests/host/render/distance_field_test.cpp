// distance_field_test.cpp: the atlas's distance fields match stb_truetype's own maker, box and values, for
// every glyph the game's texts use, in both faces and at other sizes and paddings.
#include "host/render/distance_field.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <stb/stb_truetype.h>

#include "host/render/font_atlas.h"
#include "host/render/renderer.h"

namespace {

TEST(DistanceField, MatchesStbTruetypeWithinALevel)
{
    struct Case {
        const char* file;
        float pixelsPerEm;
        int padding;
    };
    const Case cases[] = {
        {"DejaVuSans.ttf", host::render::FontAtlas::kPixelsPerEm, host::render::FontAtlas::kPadding},
        {"DejaVuSans-Bold.ttf", host::render::FontAtlas::kPixelsPerEm, host::render::FontAtlas::kPadding},
        {"DejaVuSans.ttf", 17.0f, 3},
        {"DejaVuSans-Bold.ttf", 96.0f, 8},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> data = host::render::ReadBinaryFile(std::string("/usr/share/fonts/truetype/dejavu/") + c.file);
        ASSERT_FALSE(data.empty()) << c.file;
        stbtt_fontinfo font;
        ASSERT_TRUE(stbtt_InitFont(&font, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) << c.file;
        const float scale = stbtt_ScaleForMappingEmToPixels(&font, c.pixelsPerEm);
        // Brings the value from 128 at the outline down to 0 at padding pixels outside it: with
        // padding 8 each pixel of distance is worth 16 levels, with padding 3 about 42.7.
        const float perPixel = 128.0f / float(c.padding);
        int inked = 0;
        for (uint32_t codepoint : host::render::CommonCodepoints()) {
            const std::string what = std::string(c.file) + " " + std::to_string(c.pixelsPerEm) + " U+" + std::to_string(codepoint);
            const int glyph = stbtt_FindGlyphIndex(&font, int(codepoint));
            int w = 0, h = 0, left = 0, top = 0;
            unsigned char* expected = stbtt_GetGlyphSDF(&font, scale, glyph, c.padding, 128, perPixel, &w, &h, &left, &top);
            host::render::DistanceImage got;
            const bool made = host::render::MakeDistanceField(font, glyph, scale, c.padding, 128, perPixel, got);
            // stb_truetype returns null for a glyph without an outline, such as a space.
            // MakeDistanceField then has to return false, and there is nothing to compare or to
            // free.
            ASSERT_EQ(made, expected != nullptr) << what;
            if (!made) continue;
            EXPECT_EQ(got.width, w) << what;
            EXPECT_EQ(got.height, h) << what;
            EXPECT_EQ(got.left, left) << what;
            EXPECT_EQ(got.top, top) << what;
            // Has to end the test on a mismatch, because the loops below index stb_truetype's
            // buffer by this image's length.
            ASSERT_EQ(got.pixels.size(), size_t(w) * size_t(h)) << what;
            int worst = 0;
            // The bytes are widened to int so that the difference can be negative, and only the
            // largest is kept, which gives one failure per glyph instead of one per pixel.
            for (size_t i = 0; i < got.pixels.size(); ++i) worst = std::max(worst, std::abs(int(got.pixels[i]) - int(expected[i])));
            EXPECT_LE(worst, 1) << what;
            // Above 128 means inside the outline. The count runs over all glyphs of a case, so
            // blank images from both makers would agree with each other but still fail.
            for (size_t i = 0; i < got.pixels.size(); ++i) inked += got.pixels[i] > 128;
            stbtt_FreeSDF(expected, nullptr);
        }
        EXPECT_GT(inked, 500) << c.file << ": the glyphs have insides";
    }
}

}  // namespace
