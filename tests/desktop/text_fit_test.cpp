// text_fit_test.cpp: where a canvas text is drawn in its box: kept at its size, or shrunk to the largest size
// at which its lines fit and never below its least size, and the box its lines take; with larger text (the
// canvas's text scale) grown as far as its box leaves room, and otherwise drawn as without it.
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
// The usual text size and larger text.
constexpr float kGrowths[] = {1.0f, 1.3f};

TEST_F(TextFit, AShortTextKeepsItsSizeAndIsCentredInHeight)
{
    for (float grow : kGrowths) {
        for (float least : {0.0f, 10.0f}) {
            SCOPED_TRACE(grow);
            const auto f = FitText(*atlas_, Text("Close", 20, least), kBox, 2.0f, grow);
            EXPECT_FLOAT_EQ(f.size, 40.0f * grow) << "pixels per em: the size in units times the canvas scale (and the growth)";
            EXPECT_TRUE(f.fits);
            EXPECT_EQ(f.layout.lines, 1);
            EXPECT_NEAR(f.box.x, kBox.x, 1e-3f) << "left aligned";
            EXPECT_NEAR(f.box.y + f.box.height * 0.5f, kBox.Centre().y, 1e-3f);
            EXPECT_TRUE(Inside(f.box, kBox));
        }
    }
}

TEST_F(TextFit, ATooLongTextShrinksToTheLargestSizeThatFits)
{
    for (float grow : kGrowths) {
        SCOPED_TRACE(grow);
        const auto f = FitText(*atlas_, Text(kLong, 24, 8), kBox, 1.0f, grow);
        EXPECT_TRUE(f.fits);
        EXPECT_LT(f.size, 24.0f);
        EXPECT_GE(f.size, 8.0f);
        EXPECT_GT(f.layout.lines, 1) << "it wraps as it shrinks";
        EXPECT_TRUE(Inside(f.box, kBox));
        // A few percent larger no longer fits: the size found is the largest, not merely one that fits.
        const auto larger = FitText(*atlas_, Text(kLong, f.size * 1.03f, 0), kBox, 1.0f);
        EXPECT_FALSE(larger.fits);
        // Without a least size the text keeps its size and overflows, as every text did before.
        const auto fixed = FitText(*atlas_, Text(kLong, 24, 0), kBox, 1.0f, grow);
        EXPECT_FLOAT_EQ(fixed.size, 24.0f);
        EXPECT_FALSE(fixed.fits);
        EXPECT_GT(fixed.box.height, kBox.height);
    }
}

TEST_F(TextFit, ALineThatMustNotWrapShrinksToTheWidth)
{
    for (float grow : kGrowths) {
        SCOPED_TRACE(grow);
        const auto f =
            FitText(*atlas_, Text("Diabolical #4294967295\n100.0% complete", 36, 12, false), {0, 0, 300, 100}, 1.0f, grow);
        EXPECT_TRUE(f.fits);
        EXPECT_EQ(f.layout.lines, 2);
        EXPECT_LT(f.size, 36.0f);
        EXPECT_GT(f.box.width, 300 * 0.97f) << "as wide as the box allows";
    }
}

TEST_F(TextFit, NoTextShrinksBelowItsLeastSize)
{
    for (float grow : kGrowths) {
        const auto f = FitText(*atlas_, Text(kLong + " " + kLong + " " + kLong, 24, 16), kBox, 1.0f, grow);
        EXPECT_FLOAT_EQ(f.size, 16.0f) << grow;
        EXPECT_FALSE(f.fits);
    }
}

// Larger text with some room: the text grows past its own size, as far as it fits with a margin of 0.3 of
// its own size across (0.1 up) inside the box, and no farther: on its own number of lines where that lets it
// grow by 15%, on more where it needs them to grow at all.
TEST_F(TextFit, ATextGrowsAsFarAsItsBoxLeavesRoomWithAMargin)
{
    struct Case {
        const char* what;
        std::string text;
        bool wrap;
        Rect box;
        bool moreLines;  // than at its own size
    };
    const Case cases[] = {
        {"one line, the width limits", "Show conflicts: Off", false, {0, 0, 300, 200}, false},
        {"one line, the height limits", "On", false, {0, 0, 300, 34}, false},
        {"a line that could wrap stays one", "Highlights: Off", true, {0, 0, 240, 200}, false},
        {"a line as wide as its box wraps to grow", "Remove pencil marks: Off", true, {0, 0, 0, 200}, true},
        {"wrapped lines", "A digit replaces the pencil marks: Off", true, {0, 0, 240, 90}, false},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        host::UIText t = Text(c.text, 20, 0, c.wrap);
        t.align = host::TextAlign::Centre;
        if (c.box.width == 0) c.box.width = FitText(*atlas_, t, {0, 0, 1000, 100}, 1.0f).box.width + 1;
        const auto own = FitText(*atlas_, t, c.box, 1.0f);
        ASSERT_TRUE(own.fits) << "the case has room at its own size";
        const auto grown = FitText(*atlas_, t, c.box, 1.0f, 3.0f);
        EXPECT_GT(grown.size, 20.0f * 1.05f);
        EXPECT_LT(grown.size, 60.0f) << "the box stops it before three times its size";
        EXPECT_TRUE(grown.fits);
        const Rect inner{c.box.x + 5.7f, c.box.y + 1.7f, c.box.width - 11.4f, c.box.height - 3.4f};  // less a hair of slack
        EXPECT_TRUE(Inside(grown.box, inner)) << "inside its margin";
        if (c.moreLines) {
            EXPECT_GT(grown.layout.lines, own.layout.lines);
        } else {
            EXPECT_EQ(grown.layout.lines, own.layout.lines);
        }
        // Three per cent more would not fit inside the margin on as many lines: the size found is the largest.
        t.fontSize = grown.size * 1.03f;
        const auto more = FitText(*atlas_, t, inner, 1.0f);
        EXPECT_TRUE(!more.fits || more.layout.lines > grown.layout.lines);
    }
}

}  // namespace
