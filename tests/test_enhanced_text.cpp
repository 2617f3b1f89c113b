/*
 * Checks lookup, measuring, drawing and alignment for fonts whose glyphs each have their own
 * width, height and descent, with text given as zero-terminated 32-bit units. The tests build a
 * small font and then take one of two routes: the walk templates send plots to a Recorder, which
 * gives exact coordinates even far off a canvas, or the public draw calls paint a TestCanvas whose
 * pixels or bytes are compared. Expected positions follow one rule: a glyph's top row is y plus
 * the string's largest ascent minus its own ascent, and the pen then moves by width plus one.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "support/canvas.hpp"
#include "support/guarded_bytes.hpp"
#include "support/recorder.hpp"
#include "support/small_fonts.hpp"
#include "text/enhanced_text.hpp"
#include "veltrane/graphics.h"

using veltrane::test::Art;
using veltrane::test::art_plots;
using veltrane::test::concat;
using veltrane::test::EnhancedFontBuilder;
using veltrane::test::GuardedBytes;
using veltrane::test::Plot;
using veltrane::test::Recorder;
using veltrane::test::rgba;
using veltrane::test::TestCanvas;

namespace {

// Opaque, so in byte-per-pixel fonts a bitmap byte of 0, which means alpha 255, gives exactly this
// colour back.
const uint32_t kInk = rgba(90, 60, 30, 255);
const uint32_t P = 'P', Q = 'Q';

const Art kSolid4x5 = {"####", "####", "####", "####", "####"};
const Art kA = {"##", ".#", "##"};
const Art kR = {"###", "#.#", "..#", ".#.", "...", ".#."};  // the replacement glyph

// P: 4 x 5 standing on the baseline; Q: 4 x 5 with one row below it.
EnhancedFontBuilder p_and_q() {
    // Ascent is height minus descent, so P rises 5 rows above the baseline and Q rises 4. Together
    // they measure 5 + 1 = 6 rows, though each is 5 high.
    EnhancedFontBuilder b;
    b.glyph(P, kSolid4x5, 0).glyph(Q, kSolid4x5, 1);
    return b;
}

std::vector<Plot> record_string(const enhanced_font& font, const std::vector<uint32_t>& text,
                                int64_t x, int64_t y, uint32_t color = kInk) {
    // Tests pass text without its terminator; the walker reads up to a 0 unit, so one is appended
    // to a copy. A 0 placed inside the text would end the walk early.
    std::vector<uint32_t> z = text;
    z.push_back(0);
    std::vector<Plot> plots;
    veltrane::walk_enhanced_string(font, z.data(), x, y, color, Recorder{&plots});
    return plots;
}

std::vector<Plot> record_aligned(const enhanced_font& font, const std::vector<uint32_t>& text,
                                 int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t halign,
                                 int32_t valign) {
    std::vector<uint32_t> z = text;
    z.push_back(0);
    std::vector<Plot> plots;
    veltrane::walk_enhanced_string_aligned(font, z.data(), x1, y1, x2, y2, halign, valign, kInk,
                                           Recorder{&plots});
    return plots;
}

}  // namespace

TEST(EnhancedLookup, FirstMatchWinsAndBitPatternsCompare) {
    EnhancedFontBuilder b;
    // 'a' is listed at index 0 and again at 2, and the search has to settle on 0. Lookup entries
    // are int32_t while code points are uint32_t, so 0xFFFFFFFF and 0x80000000 sit in the table as
    // negative numbers and must match by their bits.
    b.glyph('a', kA).glyph(0xFFFFFFFFu, kR).glyph('a', kR).glyph(0x80000000u, kA);
    const enhanced_font font = b.font();
    EXPECT_EQ(enhanced_get_font_character(&font, 'a'), &font.characters[0]);
    EXPECT_EQ(enhanced_get_font_character(&font, 0xFFFFFFFFu), &font.characters[1]);
    EXPECT_EQ(enhanced_get_font_character(&font, 0x80000000u), &font.characters[3]);
    EXPECT_EQ(enhanced_get_font_character(&font, 'b'), nullptr);
    // With no entry for 0 in this font there is no replacement glyph, so a miss gives null.
    EXPECT_EQ(enhanced_get_font_character(&font, 0), nullptr);

    // The copy shares the lookup and glyph arrays, so 'a' is still listed in them; the count alone
    // must keep the search from finding it.
    enhanced_font empty = font;
    for (int32_t count : {0, -1, INT32_MIN}) {
        empty.count = count;
        EXPECT_EQ(enhanced_get_font_character(&empty, 'a'), nullptr) << count;
    }
}

TEST(EnhancedLookup, MissingCodePointsUseTheGlyphOfZero) {
    EnhancedFontBuilder b;
    b.glyph('a', kA).glyph(0, kR, 2);
    const enhanced_font font = b.font();
    EXPECT_EQ(enhanced_get_font_character(&font, 'z'), &font.characters[1]);
    EXPECT_EQ(enhanced_get_font_character(&font, 0), &font.characters[1]);

    // Drawn, measured and advanced as the replacement: widths 2 + 1, 3 + 1,
    // 2 + 1; ascent max(3, 4), descent 2.
    const uint32_t text[] = {'a', 'z', 'a', 0};
    EXPECT_EQ(enhanced_get_string_width(&font, text), 10);
    EXPECT_EQ(enhanced_get_string_height(&font, text), 6u);
    // kR has ascent 6 - 2 = 4 and kA has 3, so kR starts at row 0 and kA at 4 - 3 = 1. The pen
    // stands at 0, then 0 + 3 = 3, then 3 + 4 = 7.
    EXPECT_EQ(record_string(font, {'a', 'z', 'a'}, 0, 0),
              concat(concat(art_plots(kA, 0, 1, kInk), art_plots(kR, 3, 0, kInk)),
                     art_plots(kA, 7, 1, kInk)));

    TestCanvas c(8, 8), want(8, 8);
    enhanced_draw_char(c.get(), &font, 0, 1, 1, kInk);
    enhanced_draw_char(want.get(), &font, 0x1F600, 1, 1, kInk);
    EXPECT_EQ(c.buffer, want.buffer);
    // Two blank canvases would also compare equal; kR's inked top-left pixel at (1, 1) shows that
    // something was drawn.
    EXPECT_NE(c.at(1, 1), 0xFFFFFFFFu);
}

TEST(EnhancedLookup, WithoutAGlyphOfZeroMissingUnitsVanish) {
    EnhancedFontBuilder b;
    b.glyph('a', kA).glyph('b', kR, 2);
    const enhanced_font font = b.font();
    EXPECT_EQ(enhanced_get_font_character(&font, 'z'), nullptr);
    EXPECT_EQ(enhanced_get_font_character(&font, 0), nullptr);

    const uint32_t three[] = {'a', 'z', 'b', 0}, two[] = {'a', 'b', 0}, only[] = {'z', 0};
    // A missing unit adds neither a width nor the one-column gap: 'a', 'z', 'b' measures 3 + 0 + 4
    // = 7, the same as 'a', 'b'. Height skips it too, so a string made of misses has height 0.
    EXPECT_EQ(enhanced_get_string_width(&font, three), enhanced_get_string_width(&font, two));
    EXPECT_EQ(enhanced_get_string_height(&font, three), enhanced_get_string_height(&font, two));
    EXPECT_EQ(enhanced_get_string_height(&font, only), 0u);
    EXPECT_EQ(record_string(font, {'a', 'z', 'b'}, 3, 4), record_string(font, {'a', 'b'}, 3, 4));

    TestCanvas c(8, 8);
    const std::vector<uint8_t> before = c.buffer;
    enhanced_draw_char(c.get(), &font, 0, 1, 1, kInk);
    enhanced_draw_char(c.get(), &font, 'z', 1, 1, kInk);
    EXPECT_EQ(c.buffer, before);
}

TEST(EnhancedString, EmptyStringMeasuresZeroAndDrawsNothing) {
    const EnhancedFontBuilder b = p_and_q();
    const enhanced_font font = b.font();
    const uint32_t empty[] = {0};
    EXPECT_EQ(u_strlen32(empty), 0);
    EXPECT_EQ(enhanced_get_string_width(&font, empty), 0);
    EXPECT_EQ(enhanced_get_string_height(&font, empty), 0u);
    const uint32_t text[] = {P, 0x1F600, Q, 0};
    // The length counts units up to the terminator and takes no font, so 0x1F600, which this font
    // lacks, still counts.
    EXPECT_EQ(u_strlen32(text), 3);

    TestCanvas c(20, 20);
    const std::vector<uint8_t> before = c.buffer;
    enhanced_draw_string(c.get(), &font, empty, 5, 5, kInk);
    // Codes 0, 1 and 2 select start, centre and end; 3 and -1 stand for codes outside that range.
    for (int32_t h : {0, 1, 2, 3, -1})
        for (int32_t v : {0, 1, 2, 3, -1})
            enhanced_draw_string_aligned(c.get(), &font, empty, 0, 0, 19, 19, h, v, kInk);
    EXPECT_EQ(c.buffer, before);
}

TEST(EnhancedString, GlyphsShareOneBaselineWithAGapAfterEach) {
    const EnhancedFontBuilder b = p_and_q();
    const enhanced_font font = b.font();
    const uint32_t text[] = {P, Q, 0};
    // Each glyph adds 4 + 1, so the gap after the last one is part of the width.
    EXPECT_EQ(enhanced_get_string_width(&font, text), 10);
    EXPECT_EQ(enhanced_get_string_height(&font, text), 6u);

    // P covers columns 10-13, rows 20-24; Q columns 15-18, rows 21-25;
    // columns 14 and 19 are gaps. A translucent colour blends each inked
    // pixel exactly once.
    for (uint32_t color : {kInk, rgba(90, 60, 30, 128)}) {
        TestCanvas c(24, 30);
        enhanced_draw_string(c.get(), &font, text, 10, 20, color);
        // The canvas starts white, so one blend over white is the expected ink. With alpha 128 a
        // second blend of the same pixel would give a different value, which opaque ink could not
        // reveal.
        const uint32_t ink = veltrane_color_blend(color, 0xFFFFFFFFu);
        for (int32_t y = 0; y < 30; ++y)
            for (int32_t x = 0; x < 24; ++x) {
                const bool in_p = x >= 10 && x <= 13 && y >= 20 && y <= 24;
                const bool in_q = x >= 15 && x <= 18 && y >= 21 && y <= 25;
                EXPECT_EQ(c.at(x, y), in_p || in_q ? ink : 0xFFFFFFFFu) << x << "," << y;
            }
    }

    // With every descent 0, each glyph's bottom row is row y + A - 1.
    EnhancedFontBuilder flat;
    // Here 't' has ascent 2 and 'T' has 5, so from y = 10 the 't' starts at 10 + 5 - 2 = 13 and
    // both end at row 14. The column of 'T' is 0 + 1 + 1 = 2.
    flat.glyph('t', {"#", "#"}).glyph('T', {"#", "#", "#", "#", "#"});
    EXPECT_EQ(record_string(flat.font(), {'t', 'T'}, 0, 10), (std::vector<Plot>{{0, 13, kInk},
                                                                                {0, 14, kInk},
                                                                                {2, 10, kInk},
                                                                                {2, 11, kInk},
                                                                                {2, 12, kInk},
                                                                                {2, 13, kInk},
                                                                                {2, 14, kInk}}));
}

TEST(EnhancedString, ZeroWidthGlyphDrawsNothingAndAdvancesOne) {
    EnhancedFontBuilder b;
    // The space has width 0 and height 3 but a bitmap byte full of set bits, so ink would appear
    // if the walker went by the bitmap instead of the width.
    b.glyph('a', kA).bytes(' ', 0, 3, 0, {0xFF});
    const enhanced_font font = b.font();
    // The second 'a' starts after 2 + 1 columns for the first 'a' and 0 + 1 for the space, at
    // column 4.
    EXPECT_EQ(record_string(font, {'a', ' ', 'a'}, 0, 0),
              concat(art_plots(kA, 0, 0, kInk), art_plots(kA, 4, 0, kInk)));
    const uint32_t text[] = {' ', 0};
    EXPECT_EQ(enhanced_get_string_width(&font, text), 1);
    // Height comes from the metrics, so a glyph without ink still gives its 3 rows.
    EXPECT_EQ(enhanced_get_string_height(&font, text), 3u);
}

TEST(EnhancedGlyph, EncodingsMatchTheFixedCellOnes) {
    // Monochrome, 6 wide: row 1 starts at bit 1 of byte 0.
    EnhancedFontBuilder packed;
    // Bits run from the high end of each byte with no padding between rows, so pixel (x, y) is bit
    // index y * 6 + x. Index 6 is mask 0x02 of byte 0, pixel (0, 1); index 8 is mask 0x80 of byte
    // 1, pixel (2, 1).
    packed.bytes('x', 6, 2, 0, {0x02, 0x80});
    EXPECT_EQ(record_string(packed.font(), {'x'}, 0, 0),
              (std::vector<Plot>{{0, 1, kInk}, {2, 1, kInk}}));

    // One byte per pixel: alpha 255 - v replaces the caller's; 255 is no ink.
    EnhancedFontBuilder bytes(8);
    // The descent of 1 does not move a lone glyph: its own ascent is the largest in the string, so
    // its top row stays at y.
    bytes.bytes('g', 2, 2, 1, {0, 255, 77, 254});
    const enhanced_font font = bytes.font();
    // A caller alpha of 0 would hide the glyph if it were kept. Byte 77 gives alpha 178 and 254
    // gives 1, while the 255 at (2, 1) yields no plot.
    EXPECT_EQ(
        record_string(font, {'g'}, 1, 1, rgba(7, 8, 9, 0)),
        (std::vector<Plot>{
            {1, 1, rgba(7, 8, 9, 255)}, {1, 2, rgba(7, 8, 9, 178)}, {2, 2, rgba(7, 8, 9, 1)}}));
    TestCanvas c(3, 3);
    enhanced_draw_char(c.get(), &font, 'g', 0, 0, rgba(7, 8, 9, 0));
    EXPECT_EQ(c.at(0, 0), rgba(7, 8, 9, 255));
    EXPECT_EQ(c.at(1, 0), 0xFFFFFFFFu);
}

TEST(EnhancedGlyph, MetricsBeyondTheBitmapReadNothingPastTheRecord) {
    // The record ends at a guard page; 255 x 255 pixels would need 8129
    // bytes, the record holds 200.
    GuardedBytes bytes(sizeof(enhanced_font_character));
    enhanced_font_character* g = bytes.as<enhanced_font_character>();
    std::memset(g, 0, sizeof *g);
    g->width = 255;
    g->height = 255;
    std::memset(g->bitmap, 0xFF, sizeof g->bitmap);
    // The font holds pointers to this table and to the record, so later changes made through g are
    // seen by the same font.
    const int32_t lookup[] = {'w'};
    enhanced_font font{1, 1, lookup, g};

    std::vector<Plot> plots;
    veltrane::walk_enhanced_char(font, 'w', 0, 0, kInk, Recorder{&plots});
    // 200 bytes give 1600 one-bit pixels. A failure must stop the test here, since back() on an
    // empty vector is undefined.
    ASSERT_EQ(plots.size(), 1600u);
    // Index 1599 is 6 * 255 + 69, so the last plot is column 69 of row 6.
    EXPECT_EQ(plots.back(), (Plot{1599 % 255, 1599 / 255, kInk}));

    // In one-byte pixels 0 means full ink, so clearing the bitmap makes each stored byte count as
    // a plot. At 10 columns the 200 bytes end at column 9 of row 19, far short of the height of
    // 255.
    std::memset(g->bitmap, 0, sizeof g->bitmap);
    g->width = 10;
    font.bits_per_pixel = 8;
    plots.clear();
    veltrane::walk_enhanced_char(font, 'w', 0, 0, kInk, Recorder{&plots});
    ASSERT_EQ(plots.size(), 200u);
    EXPECT_EQ(plots.back(), (Plot{9, 19, kInk}));

    TestCanvas c(300, 300);
    const uint32_t text[] = {'w', 'w', 0};
    // No pixel is compared here; the guard page behind the record stops the call if it reads too
    // far. The height below is still taken from the metrics, not from the bytes present.
    enhanced_draw_string_aligned(c.get(), &font, text, 0, 0, 299, 299, 1, 1, kInk);
    EXPECT_EQ(enhanced_get_string_height(&font, text), 255u);
}

struct AlignCase {
    const char* what;
    // The corners are passed on in the order given, so a case may put the larger one first.
    int32_t x1, y1, x2, y2, halign, valign;
    int32_t x, y;  // where P's top-left pixel lands
};

// The corners are put in order first. Start is x1, end is x2 - W, and centre is x1 + (x2 - x1) / 2
// - W / 2 with each half truncated by itself. The odd box gives 3 - 5 = -2, where halving 7 - 10
// in one step would give -1. In the widest box x2 - x1 is 2^32 - 1, too large for int32; its half,
// 2^31 - 1, added to INT32_MIN is -1, and -1 - 5 = -6.
TEST(EnhancedAligned, StartsWhereTheBoxArithmeticSays) {
    const EnhancedFontBuilder b = p_and_q();
    const enhanced_font font = b.font();
    // W = 10, H = 6.
    const AlignCase cases[] = {
        {"start", 0, 0, 100, 30, 0, 0, 0, 0},
        {"centre", 0, 0, 100, 30, 1, 1, 45, 12},
        {"end", 0, 0, 100, 30, 2, 2, 90, 24},
        {"swapped corners", 100, 30, 0, 0, 1, 1, 45, 12},
        {"swapped corners, end", 100, 30, 0, 0, 2, 2, 90, 24},
        {"codes 3 and -1", 0, 0, 100, 30, 3, -1, 0, 0},
        {"codes -1 and 3", 0, 0, 100, 30, -1, 3, 0, 0},
        {"odd box: halves truncated on their own", 0, 0, 7, 7, 1, 1, 3 - 5, 3 - 3},
        {"narrow box", 0, 0, 4, 2, 2, 2, -6, -4},
        {"zero-size box", 9, 9, 9, 9, 1, 1, 4, 6},
        {"widest box", INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 1, 1, -6, -4},
    };
    for (const AlignCase& k : cases) {
        const std::vector<Plot> plots =
            record_aligned(font, {P, Q}, k.x1, k.y1, k.x2, k.y2, k.halign, k.valign);
        // Two solid 4 x 5 glyphs make 40 plots even in the narrow box, since the box places the
        // text but does not clip it. The first plot is P's top-left pixel, as P is walked first
        // and has the largest ascent.
        ASSERT_EQ(plots.size(), 40u) << k.what;
        EXPECT_EQ(plots[0], (Plot{k.x, k.y, kInk})) << k.what;
    }

    TestCanvas c(110, 40), want(110, 40);
    const uint32_t text[] = {P, Q, 0};
    // With the corners in order, the right edge gives 100 - 10 = 90 and the vertical centre gives
    // 15 - 3 = 12.
    enhanced_draw_string_aligned(c.get(), &font, text, 100, 30, 0, 0, 2, 1, kInk);
    enhanced_draw_string(want.get(), &font, text, 90, 12, kInk);
    EXPECT_EQ(c.buffer, want.buffer);
}

TEST(EnhancedExtremes, PenNearTheInt32LimitNeverWraps) {
    const EnhancedFontBuilder b = p_and_q();
    const enhanced_font font = b.font();
    // P at INT32_MAX - 5 shows whole; Q starts at INT32_MAX and shows one
    // column; a third glyph would start beyond int32 and is never walked.
    const std::vector<Plot> plots = record_string(font, {P, Q, P}, INT32_MAX - 5, 0);
    std::vector<Plot> want = art_plots(kSolid4x5, INT32_MAX - 5, 0, kInk);
    // Q's ascent is one less than P's, so its five rows are 1 to 5. After Q the pen would stand at
    // INT32_MAX + 5.
    for (int32_t y = 1; y <= 5; ++y) want.push_back({INT32_MAX, y, kInk});
    EXPECT_EQ(plots, want);

    // Rows past INT32_MAX are dropped the same way: of Q's five rows only
    // two fit.
    const std::vector<Plot> low = record_string(font, {Q}, 0, INT32_MAX - 1);
    std::vector<Plot> want_low;
    // Alone in its string, Q has the largest ascent itself, so its top row is y and not y + 1 as
    // above.
    for (int32_t y : {INT32_MAX - 1, INT32_MAX})
        for (int32_t x = 0; x < 4; ++x) want_low.push_back({x, y, kInk});
    EXPECT_EQ(low, want_low);
}

TEST(EnhancedExtremes, WidthSaturatesAtInt32Max) {
    EnhancedFontBuilder b;
    // Measuring goes by the width, so this glyph needs no bitmap bytes.
    b.bytes('m', 255, 1, 0, {});
    const enhanced_font font = b.font();
    // 256 per unit: 2^23 units measure 2^31, one past INT32_MAX.
    std::vector<uint32_t> text(size_t{1} << 23, 'm');
    text.push_back(0);
    EXPECT_EQ(enhanced_get_string_width(&font, text.data()), INT32_MAX);
    // Ends the string one unit sooner. 2^31 - 256 is INT32_MAX - 255, the largest multiple of 256
    // that fits, so this shows that saturation does not set in too early.
    text[text.size() - 2] = 0;
    EXPECT_EQ(enhanced_get_string_width(&font, text.data()), INT32_MAX - 255);
    EXPECT_EQ(u_strlen32(text.data()), (1 << 23) - 1);
}
