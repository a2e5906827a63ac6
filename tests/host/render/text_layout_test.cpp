// text_layout_test.cpp: line breaking, alignment and UTF-8 decoding of canvas and cube texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/log.h"
#include "host/render/renderer.h"
#include "host/render/text_layout.h"

namespace {

using host::TextAlign;
using host::render::FontStyle;
using host::render::LayoutText;

// The tests lay out real text and compare glyph positions with widths measured through LayoutText
// itself, so none of the font's own measurements are written into them. One atlas is built before
// the first test of the suite, shared by every test here that lays out text or looks up a glyph,
// and deleted after the last.
class TextLayout : public ::testing::Test {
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
    // A wrap width of 0 means no wrapping, so this measures the text on one line; the line spacing
    // of 1 has no bearing on it.
    static float Width(const std::string& text)
    {
        return LayoutText(*atlas_, FontStyle::Regular, text, 0, TextAlign::Left, 1).width;
    }
    static host::render::FontAtlas* atlas_;
};
host::render::FontAtlas* TextLayout::atlas_ = nullptr;

TEST_F(TextLayout, WrapsBetweenWordsAndKeepsALongWordWhole)
{
    const float two = Width("aaa bbb");
    // The extra 0.01 keeps rounding from pushing "bbb" off the first line, while " ccc" is still
    // far too wide to join it.
    const auto wrapped = LayoutText(*atlas_, FontStyle::Regular, "aaa bbb ccc", two + 0.01f, TextAlign::Left, 1.2f);
    ASSERT_EQ(wrapped.lines, 2);
    ASSERT_EQ(wrapped.glyphs.size(), 9u);  // spaces draw nothing
    // Three glyphs a word puts the first "c" at index 6. Its baseline is one spacing below zero,
    // as y grows upwards.
    EXPECT_FLOAT_EQ(wrapped.glyphs[6].x, 0.0f) << "the second line starts at its left edge";
    EXPECT_FLOAT_EQ(wrapped.glyphs[6].baseline, -1.2f);
    EXPECT_NEAR(wrapped.width, two, 1e-4f);

    const auto narrow = LayoutText(*atlas_, FontStyle::Regular, "abcdefgh ij", Width("abc"), TextAlign::Left, 1);
    EXPECT_EQ(narrow.lines, 2);
    // Index 7 is the "h" that ends the first word; baseline 0 means it still sits on the first
    // line, and only "ij" moved down.
    EXPECT_EQ(narrow.glyphs[7].baseline, 0.0f) << "a word wider than the line is not split";

    const auto unwrapped = LayoutText(*atlas_, FontStyle::Regular, "aaa bbb ccc", 0, TextAlign::Left, 1);
    EXPECT_EQ(unwrapped.lines, 1);
}

TEST_F(TextLayout, LineBreaksInTheTextAreKeptAndEmptyLinesCount)
{
    const auto layout = LayoutText(*atlas_, FontStyle::Regular, "ab\n\ncd", 0, TextAlign::Left, 1);
    ASSERT_EQ(layout.lines, 3);
    // Baselines run 0, -1, -2; dropping the empty line would leave "cd" at -1.
    EXPECT_EQ(layout.glyphs.back().baseline, -2.0f);
}

TEST_F(TextLayout, AlignmentPlacesEachLineAgainstItsPointWithoutTrailingSpaces)
{
    const float w = Width("abc");
    const auto centred = LayoutText(*atlas_, FontStyle::Regular, "abc   ", 0, TextAlign::Centre, 1);
    // Counting the three trailing spaces would start the "a" further left than -w / 2.
    EXPECT_NEAR(centred.glyphs.front().x, -w / 2, 1e-4f);
    const auto right = LayoutText(*atlas_, FontStyle::Regular, "abc", 0, TextAlign::Right, 1);
    const auto& last = right.glyphs.back();
    EXPECT_NEAR(last.x + last.glyph->advance, 0.0f, 1e-4f);
}

TEST(Utf8, DecodesMultiByteCharactersAndReplacesMalformedBytes)
{
    using host::render::DecodeUtf8;
    // C3 A9 gives 3 * 64 + 0x29 = 0xE9; E2 9C 8E gives 0x2000 + 0x700 + 0x0E = 0x270E.
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x9C\x8E"), (std::vector<uint32_t>{'a', 0xE9, 0x270E}));
    // The literal is split because "b" is a hex digit and would otherwise join the escape.
    EXPECT_EQ(DecodeUtf8("\xFF" "b"), (std::vector<uint32_t>{0xFFFD, 'b'}));
    EXPECT_EQ(DecodeUtf8("\xE2\x9C"), (std::vector<uint32_t>{0xFFFD, 0xFFFD})) << "a cut-off sequence";
    EXPECT_EQ(DecodeUtf8("\xC3(" ), (std::vector<uint32_t>{0xFFFD, '('})) << "a missing continuation byte";
}

// A character the font lacks is drawn as the question mark and said once in the log, so that a build with
// cut fonts shows what it misses; a line break is layout and says nothing.
TEST_F(TextLayout, AMissingGlyphIsDrawnAsAQuestionMarkAndSaidOnce)
{
    std::vector<std::string> said;
    const host::LogSink previous = host::SetLogSink([&](const std::string& line) { said.push_back(line); });
    const uint32_t unassigned = 0xE000;  // private use: in no DejaVu face
    const host::render::Glyph& question = atlas_->Find(FontStyle::Regular, '?');
    const host::render::Glyph& missing = atlas_->Find(FontStyle::Regular, unassigned);
    atlas_->Find(FontStyle::Regular, unassigned);
    atlas_->Find(FontStyle::Bold, '\n');  // the page makes the glyphs of whole texts ahead of time
    // The sink holds a reference to a local, so the previous one goes back before an ASSERT can
    // leave the test.
    host::SetLogSink(previous);

    EXPECT_EQ(missing.advance, question.advance);
    EXPECT_TRUE(missing.visible);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "The font has no glyph for U+E000; '?' is drawn instead.");
}

}  // namespace
