// text_fit_test.cpp: where a canvas text is drawn in its box: kept at its size, or shrunk to the largest size
// at which its lines fit and never below its least size, and the box its lines take.
#include <gtest/gtest.h>

#include "host/render/renderer.h"
#include "host/render/text_fit.h"

namespace {

using host::Rect;
using host::render::FitText;

class TextFit : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const std::string dir = "/usr/share/fonts/truetype/dejavu/";
        std::string error;
        atlas_ = new host::render::FontAtlas;
        ASSERT_TRUE(atlas_->Build(host::render::ReadBinaryFile(dir + "DejaVuSans.ttf"),
                                  host::render::ReadBinaryFile(dir + "DejaVuSans-Bold.ttf"), error))
            << error;
    }
    static void TearDownTestSuite() { delete atlas_; }
    static host::UIText Text(const std::string& s, float size, float least, bool wrap = true)
    {
        host::UIText t;
        t.text = s;
        t.fontSize = size;
        t.minFontSize = least;
        t.wrap = wrap;
        t.align = host::TextAlign::Left;
        return t;
    }
    static bool Inside(const Rect& a, const Rect& b)
    {
        return a.x >= b.x - 0.01f && a.y >= b.y - 0.01f && a.x + a.width <= b.x + b.width + 0.01f &&
               a.y + a.height <= b.y + b.height + 0.01f;
    }
    static host::render::FontAtlas* atlas_;
};
host::render::FontAtlas* TextFit::atlas_ = nullptr;

const std::string kLong = "Either way one of them is 7, so 7 is taken out of the notes of the cells that see both.";
const Rect kBox{100, 200, 300, 80};

TEST_F(TextFit, AShortTextKeepsItsSizeAndIsCentredInHeight)
{
    for (float least : {0.0f, 10.0f}) {
        const auto f = FitText(*atlas_, Text("Close", 20, least), kBox, 2.0f);
        EXPECT_FLOAT_EQ(f.size, 40.0f) << "pixels per em: the size in units times the canvas scale";
        EXPECT_TRUE(f.fits);
        EXPECT_EQ(f.layout.lines, 1);
        EXPECT_NEAR(f.box.x, kBox.x, 1e-3f) << "left aligned";
        EXPECT_NEAR(f.box.y + f.box.height * 0.5f, kBox.Centre().y, 1e-3f);
        EXPECT_TRUE(Inside(f.box, kBox));
    }
}

TEST_F(TextFit, ATooLongTextShrinksToTheLargestSizeThatFits)
{
    const auto f = FitText(*atlas_, Text(kLong, 24, 8), kBox, 1.0f);
    EXPECT_TRUE(f.fits);
    EXPECT_LT(f.size, 24.0f);
    EXPECT_GE(f.size, 8.0f);
    EXPECT_GT(f.layout.lines, 1) << "it wraps as it shrinks";
    EXPECT_TRUE(Inside(f.box, kBox));
    // A few percent larger no longer fits: the size found is the largest, not merely one that fits.
    const auto larger = FitText(*atlas_, Text(kLong, f.size * 1.03f, 0), kBox, 1.0f);
    EXPECT_FALSE(larger.fits);
    // Without a least size the text keeps its size and overflows, as every text did before.
    const auto fixed = FitText(*atlas_, Text(kLong, 24, 0), kBox, 1.0f);
    EXPECT_FLOAT_EQ(fixed.size, 24.0f);
    EXPECT_FALSE(fixed.fits);
    EXPECT_GT(fixed.box.height, kBox.height);
}

TEST_F(TextFit, ALineThatMustNotWrapShrinksToTheWidth)
{
    const auto f = FitText(*atlas_, Text("Diabolical #4294967295\n100.0% complete", 36, 12, false), {0, 0, 300, 100}, 1.0f);
    EXPECT_TRUE(f.fits);
    EXPECT_EQ(f.layout.lines, 2);
    EXPECT_LT(f.size, 36.0f);
    EXPECT_GT(f.box.width, 300 * 0.97f) << "as wide as the box allows";
}

TEST_F(TextFit, NoTextShrinksBelowItsLeastSize)
{
    const auto f = FitText(*atlas_, Text(kLong + " " + kLong + " " + kLong, 24, 16), kBox, 1.0f);
    EXPECT_FLOAT_EQ(f.size, 16.0f);
    EXPECT_FALSE(f.fits);
}

}  // namespace
