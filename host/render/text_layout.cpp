// text_layout.cpp: UTF-8 decoding, greedy word wrap and line alignment.
#include "host/render/text_layout.h"

#include <algorithm>

namespace host::render {

// Turns UTF-8 text into positioned glyphs in three stages: bytes to code points, code points to
// line ranges, and ranges to pen positions. Wrapping and placement both take their advances from
// the same atlas and style, so the width measured for a line is the width it is aligned by. The
// lines are index ranges into the decoded code points, not copies.
std::vector<uint32_t> DecodeUtf8(std::string_view text)
{
    std::vector<uint32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b = uint8_t(text[i]);
        // The lead byte's high bits give the number of continuation bytes, -1 for a byte that
        // cannot lead. For C3 A9, one byte follows: 0x03 shifted by 6, joined with 0x29, gives
        // U+00E9.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + size_t(extra) >= text.size()) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so decoding resumes at the very next byte and a valid
            // character after a broken one survives. A sequence cut off by the end, such as E2 82,
            // gives two U+FFFD.
            ++i;
            continue;
        }
        uint32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1Fu) : extra == 2 ? (b & 0x0Fu) : (b & 0x07u);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = uint8_t(text[i + size_t(k)]);
            if ((c >> 6) != 0x2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3Fu);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

namespace {

struct Line {
    size_t begin, end;  // code point range, trailing spaces excluded
    float width;
};

float Advance(FontAtlas& atlas, FontStyle style, uint32_t cp) { return atlas.Find(style, cp).advance; }

// Greedy breaking: words are taken while they fit, spaces between them count towards the width.
std::vector<Line> BreakLines(FontAtlas& atlas, FontStyle style, const std::vector<uint32_t>& cps, float wrapWidth)
{
    // With unit advances and a wrap width of 5, "ab cd ef" takes "ab" (2) and " cd" (5); " ef"
    // would reach 8, so the next line starts at "ef". Empty text still gives one line, and a final
    // '\n' adds an empty one.
    std::vector<Line> lines;
    size_t i = 0;
    const size_t n = cps.size();
    while (true) {
        Line line{i, i, 0};
        float pen = 0;
        size_t j = i;
        bool hardBreak = false;
        while (j < n) {
            if (cps[j] == '\n') {
                hardBreak = true;
                break;
            }
            // The next word and the spaces before it.
            size_t k = j;
            float w = 0;
            while (k < n && cps[k] == ' ') w += Advance(atlas, style, cps[k++]);
            const size_t wordStart = k;
            while (k < n && cps[k] != ' ' && cps[k] != '\n') w += Advance(atlas, style, cps[k++]);
            const bool fits = wrapWidth <= 0 || pen + w <= wrapWidth + 1e-4f;
            // The first word is taken even when it is too wide; otherwise the line would stay
            // empty and the outer loop would not advance.
            if (!fits && line.end > line.begin) {
                j = wordStart;  // the spaces at the break are dropped
                break;
            }
            pen += w;
            j = k;
            if (k > wordStart || k == n) {
                line.end = k;
                line.width = pen;
            }
        }
        if (line.end == line.begin) line.width = 0;
        // Trailing spaces never count.
        while (line.end > line.begin && cps[line.end - 1] == ' ') {
            line.width -= Advance(atlas, style, cps[--line.end]);
        }
        lines.push_back(line);
        if (hardBreak) {
            i = j + 1;
            continue;
        }
        if (j >= n) break;
        i = j;
    }
    return lines;
}

}  // namespace

TextLayout LayoutText(FontAtlas& atlas, FontStyle style, std::string_view text, float wrapWidth, TextAlign align,
                      float lineHeight)
{
    TextLayout layout;
    const std::vector<uint32_t> cps = DecodeUtf8(text);
    const std::vector<Line> lines = BreakLines(atlas, style, cps, wrapWidth);
    layout.lines = int(lines.size());
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        layout.width = std::max(layout.width, line.width);
        float pen = align == TextAlign::Left ? 0 : align == TextAlign::Centre ? -line.width * 0.5f : -line.width;
        const float baseline = -float(l) * lineHeight;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Glyph& g = atlas.Find(style, cps[i]);
            // Invisible glyphs such as spaces are left out but still move the pen. The layout
            // points at the atlas's own glyphs, so it is valid only while they stay in place.
            if (g.visible) layout.glyphs.push_back({&g, pen, baseline});
            pen += g.advance;
        }
    }
    return layout;
}

}  // namespace host::render
