/*
 * Checks text drawn with fonts whose glyphs share one cell size, where each byte of a string moves
 * the pen by one cell width, whether or not the font has a glyph for it. The walk templates report
 * plots to a Recorder for exact positions, including ones far outside a canvas, while the
 * veltrane_draw calls are checked through the pixels of a TestCanvas. Lookup yields a pointer to a
 * glyph's bytes, at its index times glyph_size. The later tests use fonts whose sizes and data
 * disagree, and positions at the limits of int32.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "support/canvas.hpp"
#include "support/guarded_bytes.hpp"
#include "support/recorder.hpp"
#include "support/small_fonts.hpp"
#include "text/fixed_text.hpp"
#include "veltrane/graphics.h"

using veltrane::test::Art;
using veltrane::test::art_plots;
using veltrane::test::concat;
using veltrane::test::FixedFontBuilder;
using veltrane::test::GuardedBytes;
using veltrane::test::Plot;
using veltrane::test::Recorder;
using veltrane::test::rgba;
using veltrane::test::TestCanvas;

namespace {

const uint32_t kInk = rgba(10, 20, 30, 255);

// A 5 x 4 cell whose glyphs are easy to tell apart.
const Art kA = {".##..", "#..#.", "####.", "#..#."};
const Art kB = {"###..", "#.##.", "#..#.", "###.#"};

FixedFontBuilder letters() {
    FixedFontBuilder b(5, 4);
    b.glyph('A', kA).glyph('B', kB);
    return b;
}

std::vector<Plot> record_string(const veltrane_font& font, const char* text, int64_t x, int64_t y,
                                uint32_t color = kInk) {
    // The text goes to the walker as it is, so it must end in a zero byte. Positions are 64-bit
    // here, while the recorded plots hold int32 coordinates.
    std::vector<Plot> plots;
    veltrane::walk_fixed_string(font, text, x, y, color, Recorder{&plots});
    return plots;
}

std::vector<Plot> record_aligned(const veltrane_font& font, const char* text, int32_t x1,
                                 int32_t y1, int32_t x2, int32_t y2, int32_t halign,
                                 int32_t valign) {
    std::vector<Plot> plots;
    veltrane::walk_fixed_string_aligned(font, text, x1, y1, x2, y2, halign, valign, kInk,
                                        Recorder{&plots});
    return plots;
}

}  // namespace

TEST(FixedLookup, FirstListedEntryWinsAndMissingBytesFindNothing) {
    FixedFontBuilder b(5, 4);
    // 'A' is listed twice, the second time with B's art, so both the returned pointer and the
    // drawn shape show which entry was used.
    b.glyph('A', kA).glyph('B', kB).glyph('A', kB);
    const veltrane_font font = b.font();
    EXPECT_EQ(veltrane_font_char_lookup(&font, 'A'), font.data);
    EXPECT_EQ(veltrane_font_char_lookup(&font, 'B'), font.data + font.glyph_size);
    EXPECT_EQ(veltrane_font_char_lookup(&font, 'C'), nullptr);
    // The terminator value is not listed in this font, so it gives null just as 'C' does.
    EXPECT_EQ(veltrane_font_char_lookup(&font, '\0'), nullptr);

    TestCanvas c(12, 6);
    veltrane_draw_char(c.get(), &font, 'A', 1, 1, kInk);
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 12; ++x) {
            // The range tests come first and short-circuit, so kA is not indexed with y - 1 or x -
            // 1 outside the cell.
            const bool ink = x >= 1 && x < 6 && y >= 1 && y < 5 && kA[y - 1][x - 1] == '#';
            EXPECT_EQ(c.at(x, y), ink ? kInk : 0xFFFFFFFFu) << x << "," << y;
        }
}

TEST(FixedLookup, CountOfZeroOrLessListsNothing) {
    const FixedFontBuilder b = letters();
    veltrane_font font = b.font();
    // The arrays still list 'A', so a search that ignored the count would find it.
    for (int32_t count : {0, -1, INT32_MIN}) {
        font.count = count;
        EXPECT_EQ(veltrane_font_char_lookup(&font, 'A'), nullptr) << count;
    }
}

TEST(FixedLookup, HighBytesMatchByTheirValue) {
    FixedFontBuilder b(5, 4);
    // Where char is signed, 0x80 and 0xFF arrive as -128 and -1, while lookup entries are uint8_t.
    // They match once the character is taken as unsigned.
    b.glyph(0x80, kA).glyph(0xFF, kB).glyph('~', kA);
    const veltrane_font font = b.font();
    EXPECT_EQ(veltrane_font_char_lookup(&font, static_cast<char>(0x80)), font.data);
    EXPECT_EQ(veltrane_font_char_lookup(&font, static_cast<char>(0xFF)),
              font.data + font.glyph_size);
    EXPECT_EQ(veltrane_font_char_lookup(&font, static_cast<char>(0x81)), nullptr);

    // 0xFF comes first in the text, so B is drawn at 0 and A one 5-pixel cell later, although the
    // font lists them the other way round.
    const char text[] = {static_cast<char>(0xFF), static_cast<char>(0x80), '\0'};
    EXPECT_EQ(record_string(font, text, 0, 0),
              concat(art_plots(kB, 0, 0, kInk), art_plots(kA, 5, 0, kInk)));
}

TEST(FixedGlyph, PackedBitsRunOnAcrossRowEnds) {
    // 6 pixels wide: pixel (0, 1) is bit 1 of byte 0, pixel (2, 1) bit 7 of byte 1.
    FixedFontBuilder b(6, 2);
    // Pixel (x, y) is bit y * 6 + x, counted from the high end of each byte. Row 1 therefore
    // starts at bit 6, mask 0x02; if rows were padded to whole bytes, it would start with byte 1
    // instead.
    b.bytes('x', {0x02, 0x80});
    const veltrane_font font = b.font();
    std::vector<Plot> plots;
    veltrane::walk_fixed_char(font, 'x', 0, 0, kInk, Recorder{&plots});
    EXPECT_EQ(plots, (std::vector<Plot>{{0, 1, kInk}, {2, 1, kInk}}));

    // A 3 x 5 cell whose rows straddle byte boundaries, walked row by row.
    const Art art = {"#.#", ".##", "#..", "###", "..#"};
    FixedFontBuilder odd(3, 5);
    // Each row takes 3 bits, so row 2 uses bits 6 to 8: two in byte 0 and one in byte 1.
    odd.glyph('o', art);
    EXPECT_EQ(record_string(odd.font(), "o", 7, 9), art_plots(art, 7, 9, kInk));
}

TEST(FixedGlyph, NegativePositionsShowTheSamePixelsShifted) {
    const FixedFontBuilder b = letters();
    const veltrane_font font = b.font();
    EXPECT_EQ(record_string(font, "A", -3, -5), art_plots(kA, -3, -5, kInk));

    TestCanvas c(4, 2);
    // Columns 3 and 4 and rows 2 and 3 of B stay in view, at canvas columns and rows 0 and 1. That
    // leaves ink at (0, 0) and (1, 1).
    veltrane_draw_char(c.get(), &font, 'B', -3, -2, kInk);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 4; ++x) {
            // Past the fifth glyph column the canvas must stay white; testing this first also
            // keeps the index into kB in range.
            const bool ink = x + 3 < 5 && kB[y + 2][x + 3] == '#';
            EXPECT_EQ(c.at(x, y), ink ? kInk : 0xFFFFFFFFu) << x << "," << y;
        }
}

TEST(FixedGlyph, TranslucentInkBlendsEachPixelOnce) {
    const FixedFontBuilder b = letters();
    const veltrane_font font = b.font();
    const uint32_t half = rgba(200, 0, 100, 128);
    // A pixel blended twice at alpha 128 would differ from this value. The two cells meet at x = 5
    // without a gap, so ink drawn twice where they join would show as well.
    const uint32_t once = veltrane_color_blend(half, 0xFFFFFFFFu);
    TestCanvas c(10, 4);
    veltrane_draw_string(c.get(), &font, "AB", 0, 0, half);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 10; ++x) {
            const bool ink = (x < 5 ? kA[y][x] : kB[y][x - 5]) == '#';
            EXPECT_EQ(c.at(x, y), ink ? once : 0xFFFFFFFFu) << x << "," << y;
        }
}

TEST(FixedGlyph, BytePixelsReplaceTheCallersAlpha) {
    FixedFontBuilder b(3, 2, 8);
    // Alpha becomes 255 - v: 0 gives 255, 100 gives 155, 254 gives 1 and 1 gives 254. The two
    // bytes of 255 are no ink, so the second pixel of each row is absent from the plots.
    b.bytes('g', {0, 255, 100, 254, 255, 1});
    const veltrane_font font = b.font();
    // The alpha 0x10 must not turn up in any plot; red, green and blue are kept.
    const uint32_t color = rgba(1, 2, 3, 0x10);
    EXPECT_EQ(record_string(font, "g", 4, 6, color),
              (std::vector<Plot>{{4, 6, rgba(1, 2, 3, 255)},
                                 {6, 6, rgba(1, 2, 3, 155)},
                                 {4, 7, rgba(1, 2, 3, 1)},
                                 {6, 7, rgba(1, 2, 3, 254)}}));

    // On the canvas, a byte of 0 writes solid ink even for a transparent colour.
    TestCanvas c(3, 2);
    veltrane_draw_char(c.get(), &font, 'g', 0, 0, rgba(1, 2, 3, 0));
    EXPECT_EQ(c.at(0, 0), rgba(1, 2, 3, 255));
    EXPECT_EQ(c.at(1, 0), 0xFFFFFFFFu);
    // Partial ink is blended over white with the byte's alpha, 255 - 100 = 155, and not with the
    // caller's 0.
    EXPECT_EQ(c.at(2, 0), veltrane_color_blend(rgba(1, 2, 3, 155), 0xFFFFFFFFu));
}

TEST(FixedString, EveryByteTakesOneCell) {
    const FixedFontBuilder b = letters();
    const veltrane_font font = b.font();
    // The missing middle byte leaves an empty cell; a line feed is just a byte.
    EXPECT_EQ(record_string(font, "AzB", 2, 1),
              concat(art_plots(kA, 2, 1, kInk), art_plots(kB, 12, 1, kInk)));
    EXPECT_EQ(record_string(font, "A\nB", 2, 1), record_string(font, "AzB", 2, 1));
    EXPECT_TRUE(record_string(font, "", 2, 1).empty());

    TestCanvas c(8, 8);
    const std::vector<uint8_t> before = c.buffer;
    veltrane_draw_string(c.get(), &font, "", 0, 0, kInk);
    // Includes 3 and -1, which lie outside the alignment codes 0 to 2, so an empty string is tried
    // with unknown codes too.
    for (int32_t h : {0, 1, 2, 3, -1})
        for (int32_t v : {0, 1, 2, 3, -1})
            veltrane_draw_string_aligned(c.get(), &font, "", 0, 0, 7, 7, h, v, kInk);
    EXPECT_EQ(c.buffer, before);
}

// A cell whose only ink is its top-left pixel, so the first plot is where the
// string starts.
struct AlignCase {
    const char* what;
    int32_t cell_w, cell_h;
    const char* text;
    // The corners are in the order they are passed, which may be larger one first.
    int32_t x1, y1, x2, y2, halign, valign;
    int32_t x, y;
};

// Text width is length times cell width, with no gaps. Centre is x1 + (x2 - x1) / 2 - width / 2
// once the corners are in order, each half truncated: width 45 in a box of 100 gives 50 - 22 = 28,
// where (100 - 45) / 2 would give 27. Downwards, 10 + 35 / 2 - 17 / 2 is 10 + 17 - 8 = 19. In the
// odd box the halves are of lengths, not of negative coordinates: -5 + 2 - 4 = -7.
TEST(FixedAligned, StartsWhereTheBoxArithmeticSays) {
    const AlignCase cases[] = {
        {"start", 8, 17, "aaaaa", 0, 10, 100, 45, 0, 0, 0, 10},
        {"centre tw 40", 8, 17, "aaaaa", 0, 10, 100, 45, 1, 1, 30, 19},
        {"end tw 40", 8, 17, "aaaaa", 0, 10, 100, 45, 2, 2, 60, 28},
        {"centre tw 45, halves truncated", 15, 17, "aaa", 0, 10, 100, 45, 1, 0, 28, 10},
        {"swapped corners", 8, 17, "aaaaa", 100, 45, 0, 10, 1, 1, 30, 19},
        {"swapped corners, end", 8, 17, "aaaaa", 100, 45, 0, 10, 2, 2, 60, 28},
        {"codes 3 and -1 start", 8, 17, "aaaaa", 0, 10, 100, 45, 3, -1, 0, 10},
        {"codes -1 and 3 start", 8, 17, "aaaaa", 0, 10, 100, 45, -1, 3, 0, 10},
        {"narrow box centred", 8, 17, "aaaaa", 0, 0, 10, 10, 1, 1, -15, -3},
        {"narrow box end", 8, 17, "aaaaa", 0, 0, 10, 10, 2, 2, -30, -7},
        {"zero-size box", 8, 17, "aaaaa", 7, 9, 7, 9, 1, 1, 7 - 20, 9 - 8},
        {"odd box", 8, 3, "a", -5, -5, 0, 0, 1, 1, -7, -4},
    };
    for (const AlignCase& k : cases) {
        FixedFontBuilder b(k.cell_w, k.cell_h);
        // Builds a blank cell of the case's own size and inks one corner, so that each character
        // yields one plot.
        Art dot(static_cast<size_t>(k.cell_h), std::string(static_cast<size_t>(k.cell_w), '.'));
        dot[0][0] = '#';
        b.glyph('a', dot);
        const std::vector<Plot> plots =
            record_aligned(b.font(), k.text, k.x1, k.y1, k.x2, k.y2, k.halign, k.valign);
        // One plot per character shows that no cell was dropped, even where the text starts at
        // negative coordinates outside the box.
        ASSERT_EQ(plots.size(), std::strlen(k.text)) << k.what;
        EXPECT_EQ(plots[0], (Plot{k.x, k.y, kInk})) << k.what;
    }
}

TEST(FixedAligned, CanvasCallMatchesTheWalker) {
    const FixedFontBuilder b = letters();
    const veltrane_font font = b.font();
    TestCanvas c(30, 12), want(30, 12);
    // The corners come in reverse and must be put in order before the offsets are worked out.
    veltrane_draw_string_aligned(c.get(), &font, "BA", 29, 11, 1, 0, 1, 2, kInk);
    // Box 1..29 x 0..11: x = 1 + (14 - 5) = 10, y = 11 - 4 = 7.
    veltrane_draw_string(want.get(), &font, "BA", 10, 7, kInk);
    EXPECT_EQ(c.buffer, want.buffer);
}

TEST(FixedBrokenFont, ShortGlyphsReadOnlyTheirOwnBytes) {
    // A 4 x 4 monochrome cell needs 2 bytes; this font gives each glyph 1,
    // and the data ends at a guard page.
    GuardedBytes data(1);
    // Eight set bits fill the first two rows of a 4-wide cell; the other two rows have no data and
    // must stay blank.
    data.data()[0] = 0xFF;
    const uint8_t lookup[] = {'s'};
    // The fields are width, height, bits per pixel, count and glyph size, then the lookup table
    // and the glyph data.
    veltrane_font font{4, 4, 1, 1, 1, lookup, data.data()};
    EXPECT_EQ(record_string(font, "s", 0, 0),
              art_plots({"####", "####", "....", "...."}, 0, 0, kInk));

    // Cells as large as int32 allows: only the bytes present are walked.
    font.width = INT32_MAX;
    // The cell area is now far beyond int32, so the walk has to be bounded by glyph_size: 1 byte
    // holds 8 pixels, which all fall in row 0.
    font.height = INT32_MAX;
    const std::vector<Plot> huge = record_string(font, "s", 0, 0);
    ASSERT_EQ(huge.size(), 8u);
    EXPECT_EQ(huge.back(), (Plot{7, 0, kInk}));

    // One byte per pixel: 3 pixels of a 2 x 2 cell, the fourth is no ink.
    GuardedBytes bytes(3);
    // A byte of 0 is full ink, so each of the three bytes present must give a plot.
    std::memset(bytes.data(), 0, 3);
    const veltrane_font aa{2, 2, 8, 1, 3, lookup, bytes.data()};
    const uint32_t solid = rgba(10, 20, 30, 255);
    EXPECT_EQ(record_string(aa, "s", 0, 0),
              (std::vector<Plot>{{0, 0, solid}, {1, 0, solid}, {0, 1, solid}}));
}

TEST(FixedBrokenFont, NegativeSizesDrawNothing) {
    const uint8_t lookup[] = {'s'};
    // Each bit is set, so a glyph drawn by mistake would leave visible ink.
    const uint8_t data[] = {0xFF, 0xFF, 0xFF, 0xFF};
    const struct {
        int32_t width, height, glyph_size;
    } cases[] = {{-4, 4, 2}, {4, -4, 2}, {INT32_MIN, INT32_MIN, 2},
                 {0, 4, 2},  {4, 4, -2}, {4, 4, 0}};
    TestCanvas c(40, 40);
    const std::vector<uint8_t> before = c.buffer;
    // One bad value is enough to suppress drawing: in most cases the other two fields would
    // describe a usable glyph.
    for (const auto& k : cases) {
        const veltrane_font font{k.width, k.height, 1, 1, k.glyph_size, lookup, data};
        EXPECT_TRUE(record_string(font, "sss", 10, 10).empty()) << k.width << "," << k.height;
        // Centring needs the width of three cells, and with a cell width of INT32_MIN that product
        // does not fit int32.
        veltrane_draw_string_aligned(c.get(), &font, "sss", 0, 0, 39, 39, 1, 1, kInk);
        veltrane_draw_char(c.get(), &font, 's', 10, 10, kInk);
    }
    EXPECT_EQ(c.buffer, before);
    // With a negative glyph size the lookup itself must give null, although 's' is listed and the
    // cell size is valid.
    const veltrane_font negative_size{4, 4, 1, 1, -2, lookup, data};
    EXPECT_EQ(veltrane_font_char_lookup(&negative_size, 's'), nullptr);
}

TEST(FixedExtremes, PositionsNearTheInt32LimitsNeverWrap) {
    FixedFontBuilder b(3, 2);
    b.glyph('m', {"###", "###"});
    const veltrane_font font = b.font();
    // The second cell starts at INT32_MAX - 1; its third column and the
    // third cell lie beyond int32 and are dropped, not wrapped.
    const std::vector<Plot> plots = record_string(font, "mmm", INT32_MAX - 4, INT32_MAX - 1);
    std::vector<Plot> want;
    for (int32_t left : {INT32_MAX - 4, INT32_MAX - 1})
        for (int32_t y : {INT32_MAX - 1, INT32_MAX})
            for (int64_t x = left; x < static_cast<int64_t>(left) + 3 && x <= INT32_MAX; ++x)
                want.push_back({static_cast<int32_t>(x), y, kInk});
    EXPECT_EQ(plots, want);

    // The widest box: x2 - x1 does not fit int32 but its half does.
    const std::vector<Plot> wide =
        record_aligned(font, "m", INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 1, 1);
    // Stops the test if nothing was plotted, since the next check reads element 0.
    ASSERT_FALSE(wide.empty());
    // Half of 2^32 - 1 is 2^31 - 1, which added to INT32_MIN gives -1. Half the text is then taken
    // off: 3 / 2 = 1 across and 2 / 2 = 1 down.
    EXPECT_EQ(wide[0], (Plot{-1 - 1, -1 - 1, kInk}));
    const std::vector<Plot> end = record_aligned(font, "mm", 0, 0, INT32_MIN, INT32_MIN, 2, 2);
    ASSERT_FALSE(end.empty());
    // The larger corner, 0, becomes the right and bottom edge, so the text starts at 0 - 6 = -6
    // and 0 - 2 = -2.
    EXPECT_EQ(end[0], (Plot{-6, -2, kInk}));
    // Ending on x2 = INT32_MIN puts the text wholly below int32: nothing plotted.
    EXPECT_TRUE(
        record_aligned(font, "mm", INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, 2, 2).empty());
}
