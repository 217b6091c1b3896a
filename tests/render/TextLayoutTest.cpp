#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/TextLayout.h"

namespace engine {
namespace {

// Every glyph 10 pixels wide, a space 5, "AV" kerned by -1, lines 20 pixels high: positions
// can be worked out by hand.
class FixedMetrics : public GlyphMetrics {
public:
    int Advance(uint32_t cp) override { return cp == ' ' ? 5 : 10; }
    int Kerning(uint32_t a, uint32_t b) override { return a == 'A' && b == 'V' ? -1 : 0; }
    int LineHeight() const override { return 20; }
};

// A glyph that must land at (x, y): the `index`th glyph that is not a space.
struct Pen {
    size_t index;
    char c;
    int x, y;
};

struct Case {
    const char* name;
    std::string text;
    TextAlign align;
    TextVAlign valign;
    bool wrap;
    float lineSpacing;
    glm::vec2 scale;
    std::vector<Pen> expected;
};

// The one layout the GL renderer and the CPU painter both draw from: where each glyph's cell
// goes for each alignment, wrap, line spacing and canvas scale, in a box at (100, 50) of
// 200 x 100 canvas units.
TEST(TextLayout, PlacesGlyphsForEachAlignmentWrapAndSpacing) {
    const auto L = TextAlign::Left, C = TextAlign::Center, R = TextAlign::Right;
    const auto T = TextVAlign::Top, M = TextVAlign::Middle, B = TextVAlign::Bottom;
    const glm::vec2 one(1.0f);
    const std::vector<Case> cases = {
        {"left top", "ab", L, T, true, 1.0f, one, {{0, 'a', 100, 50}, {1, 'b', 110, 50}}},
        {"centre middle", "ab", C, M, true, 1.0f, one, {{0, 'a', 190, 90}, {1, 'b', 200, 90}}},
        {"right bottom", "ab", R, B, true, 1.0f, one, {{0, 'a', 280, 130}, {1, 'b', 290, 130}}},
        {"kerned pair", "AV", L, T, true, 1.0f, one, {{0, 'A', 100, 50}, {1, 'V', 109, 50}}},
        // 18 letters and a space are 185 wide; the next "bb" would end at 205.
        {"wrapped at the last space that fits",
         "aaaaaaaaaaaaaaaaaa bb",
         L,
         T,
         true,
         1.0f,
         one,
         {{17, 'a', 270, 50}, {18, 'b', 100, 70}, {19, 'b', 110, 70}}},
        // 17 letters, a space, a letter, a space and a letter end on the box's right edge.
        {"a line as wide as the box fits",
         "aaaaaaaaaaaaaaaaa b b",
         L,
         T,
         true,
         1.0f,
         one,
         {{17, 'b', 275, 50}, {18, 'b', 290, 50}}},
        {"not wrapped",
         "aaaaaaaaaaaaaaaaaaaa b",
         L,
         T,
         false,
         1.0f,
         one,
         {{19, 'a', 290, 50}, {20, 'b', 305, 50}}},
        {"a word longer than the box stays whole",
         "aaaaaaaaaaaaaaaaaaaaaaaa",
         L,
         T,
         true,
         1.0f,
         one,
         {{23, 'a', 330, 50}}},
        {"hard break, centred lines, middle",
         "ab\nabcd",
         C,
         M,
         true,
         1.0f,
         one,
         {{0, 'a', 190, 80}, {1, 'b', 200, 80}, {2, 'a', 180, 100}, {5, 'd', 210, 100}}},
        // A step of 30.6 pixels is drawn as 31, so lines stay on whole pixels.
        {"line spacing rounds the step",
         "a\nb",
         L,
         B,
         true,
         1.53f,
         one,
         {{0, 'a', 100, 99}, {1, 'b', 100, 130}}},
        {"scaled canvas",
         "ab",
         R,
         T,
         true,
         1.0f,
         {0.5f, 2.0f},
         {{0, 'a', 130, 100}, {1, 'b', 140, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiText t;
        t.text = c.text;
        t.box = {100, 50, 200, 100};
        t.align = c.align;
        t.valign = c.valign;
        t.wrap = c.wrap;
        t.lineSpacing = c.lineSpacing;
        FixedMetrics metrics;
        std::vector<PlacedGlyph> glyphs;
        for (const PlacedGlyph& g : LayOutText(t, c.scale, metrics))
            if (g.codepoint != ' ') glyphs.push_back(g);
        for (const Pen& pen : c.expected) {
            ASSERT_LT(pen.index, glyphs.size());
            const PlacedGlyph& g = glyphs[pen.index];
            EXPECT_EQ(g.codepoint, uint32_t(pen.c)) << "glyph " << pen.index;
            EXPECT_EQ(glm::ivec2(g.x, g.y), glm::ivec2(pen.x, pen.y)) << "glyph " << pen.index;
        }
    }
}

TEST(TextLayout, MeasuresDecodesAndClampsSizes) {
    FixedMetrics metrics;
    EXPECT_EQ(MeasureText("ab\nabc", metrics), glm::vec2(30.0f, 40.0f));
    EXPECT_EQ(MeasureText("AV", metrics), glm::vec2(19.0f, 20.0f));
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x82\xAC"), (std::vector<uint32_t>{'a', 0xE9, 0x20AC}));
    // A stray continuation byte and a cut-off sequence show as the replacement character.
    EXPECT_EQ(DecodeUtf8("\x80z\xE2\x82"), (std::vector<uint32_t>{0xFFFD, 'z', 0xFFFD, 0xFFFD}));
    EXPECT_EQ(TextPixelSize(32.0f, 2.0f / 3.0f), 21);
    EXPECT_EQ(TextPixelSize(2.0f, 1.0f), 4);
    EXPECT_EQ(TextPixelSize(900.0f, 1.0f), 400);
}

}  // namespace
}  // namespace engine
