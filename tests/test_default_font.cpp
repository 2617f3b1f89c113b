// veltrane_default, the library's own proportional pixel font, as compiled
// data: its character table, the packing of every record, the metrics that
// callers lay text out by, the glyphs whose pixels are fixed, and how the
// text functions measure and draw with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/canvas.hpp"
#include "veltrane/graphics.h"

namespace {

using veltrane::test::TestCanvas;

const enhanced_font& font = veltrane_default;

// Both ends of a range are included, and the ranges ascend without overlap, so the joined list is
// already sorted. They add up to 1 + 95 + 224 + 1 + 156 + 44 + 2 + 1 + 1 + 4 = 529 code points.
std::vector<int32_t> expected_code_points() {
    const std::pair<int32_t, int32_t> ranges[] = {
        {0x0000, 0x0000}, {0x0020, 0x007E}, {0x00A0, 0x017F}, {0x0192, 0x0192}, {0x0400, 0x049B},
        {0x1E00, 0x1E2B}, {0x1EC8, 0x1EC9}, {0x20A7, 0x20A7}, {0x20AC, 0x20AC}, {0x2190, 0x2193}};
    std::vector<int32_t> out;
    for (auto [first, last] : ranges)
        for (int32_t cp = first; cp <= last; ++cp) out.push_back(cp);
    return out;
}

std::string hex(int32_t cp) {
    // Room for "U+", up to eight hex digits and the terminator; %04X sets only a minimum width.
    char s[16];
    std::snprintf(s, sizeof s, "U+%04X", static_cast<unsigned>(cp));
    return s;
}

// Searches the table directly instead of through the library's lookup, so a metrics test does not
// depend on that function. An unlisted code point records a failure and yields entry 0, which
// gives the caller a valid reference to go on with.
const enhanced_font_character& record(int32_t cp) {
    for (int i = 0; i < font.count; ++i)
        if (font.lookup[i] == cp) return font.characters[i];
    ADD_FAILURE() << hex(cp) << " not listed";
    return font.characters[0];
}

bool ink(const enhanced_font_character& g, int x, int y) {
    // Pixels are numbered row by row with no padding between rows, the highest bit of a byte
    // first. In a glyph 4 wide, (1, 2) is pixel 9: byte 1, shifted right by 6. For 'A' that byte
    // is 0xF9, so the pixel is set.
    const int k = y * g.width + x;
    return (g.bitmap[k / 8] >> (7 - k % 8)) & 1;
}

bool blank(const enhanced_font_character& g) {
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            if (ink(g, x, y)) return false;
    return true;
}

// The rows above the baseline; descent counts those below it. 'g' is 5 tall with descent 1, so its
// ascent is 4.
int ascent(const enhanced_font_character& g) { return g.height - g.descent; }

// Rows written as "XX.. / X..X": the glyph must have exactly these pixels.
std::string rows_of(const enhanced_font_character& g) {
    std::string s;
    for (int y = 0; y < g.height; ++y) {
        // The separator goes before each row but the first, so none trails at the end.
        if (y) s += " / ";
        for (int x = 0; x < g.width; ++x) s += ink(g, x, y) ? 'X' : '.';
    }
    return s;
}

TEST(DefaultFont, ListsItsCodePointsInAscendingOrder) {
    EXPECT_EQ(font.bits_per_pixel, 1u);
    EXPECT_EQ(font.lookup, veltrane_default_lookup);
    EXPECT_EQ(font.characters, veltrane_default_data);
    // 529 records of 208 bytes each.
    EXPECT_EQ(sizeof veltrane_default_data, 110032u);

    const std::vector<int32_t> want = expected_code_points();
    ASSERT_EQ(want.size(), 529u);
    // Fatal on a mismatch, because the next line reads font.count entries from the raw lookup
    // pointer.
    ASSERT_EQ(font.count, 529);
    EXPECT_EQ(std::vector<int32_t>(font.lookup, font.lookup + font.count), want);
    // The comparison is strict, so a repeated code point fails as well.
    for (int i = 1; i < font.count; ++i)
        EXPECT_LT(font.lookup[i - 1], font.lookup[i]) << "entry " << i;

    // The lookup finds each listed code point's own record, never the
    // replacement.
    for (int i = 0; i < font.count; ++i)
        EXPECT_EQ(enhanced_get_font_character(&font, static_cast<uint32_t>(font.lookup[i])),
                  &font.characters[i])
            << hex(font.lookup[i]);
}

TEST(DefaultFont, EveryRecordIsPackedExactly) {
    for (int i = 0; i < font.count; ++i) {
        const enhanced_font_character& g = font.characters[i];
        const int32_t cp = font.lookup[i];
        SCOPED_TRACE(hex(cp));
        const unsigned pixels = g.width * g.height;
        // Rounded up to whole bytes: a 4 x 5 glyph has 20 pixels and takes 3. Fatal, because the
        // checks below index the bitmap by this size.
        ASSERT_EQ(g.bitmap_size, (pixels + 7) / 8);
        EXPECT_GE(g.bitmap_size, 1u);
        // 9 bytes hold 72 pixels, so no glyph can reach both the greatest width and the greatest
        // height allowed below: 9 x 10 would need 12 bytes.
        EXPECT_LE(g.bitmap_size, 9u);

        // Spare bits of the last byte in use, then every byte after it.
        const unsigned spare = g.bitmap_size * 8 - pixels;
        // For 'A', 24 - 20 leaves 4 spare bits, the mask is 0x0F and the last byte 0x90 passes.
        // With no spare bits the mask is 0. Zeroed leftovers, here and in the bytes after, are
        // what lets other tests compare whole records with memcmp.
        EXPECT_EQ(g.bitmap[g.bitmap_size - 1] & ((1u << spare) - 1), 0u);
        for (unsigned k = g.bitmap_size; k < sizeof g.bitmap; ++k)
            ASSERT_EQ(g.bitmap[k], 0) << "byte " << k;

        EXPECT_EQ(g.reserved, (cp == 0xA8 || cp == 0xB8) ? 1 : 0);
        EXPECT_GE(g.width, 1);
        EXPECT_LE(g.width, 9);
        EXPECT_GE(g.height, 1);
        EXPECT_LE(g.height, 10);
        EXPECT_LE(g.descent, 3);
        EXPECT_GE(ascent(g), 1);
        EXPECT_LE(ascent(g), 9);
        // Only the space and the no-break space may lack ink, and they must lack it.
        EXPECT_EQ(blank(g), cp == 0x20 || cp == 0xA0) << rows_of(g);
    }
}

TEST(DefaultFont, AsciiMetrics) {
    struct Row {
        int width, height, descent;
        const char* chars;
    };
    // Characters are grouped by shared metrics. Digits are not all equally wide: 1 takes 3
    // columns, 0 takes 5 and the others 4, so columns of numbers do not line up by themselves.
    const Row table[] = {
        {1, 5, 0, "!Iil"},
        {1, 7, 1, "|"},
        {2, 1, 0, " ."},
        {2, 4, 0, ";"},
        {2, 5, 0, "():[]"},
        {3, 4, 0, "cvx"},
        {3, 5, 0, "'<>^{}1LTft"},
        {3, 6, 1, "j"},
        {4, 2, 1, ","},
        {4, 3, 0, "-"},
        {4, 4, 0, "aenorsuz"},
        {4, 5, 0, "\"&=?`23456789ABCDEFGHJKOPRSUZbdhk"},
        {4, 5, 1, "gpy"},
        {4, 5, 2, "q"},
        {4, 6, 1, "Q"},
        {4, 7, 1, "$"},
        {5, 1, 0, "_"},
        {5, 4, 0, "mw"},
        {5, 5, 0, "#%*+/@\\~0MNVWXY"},
    };
    std::string seen;
    for (const Row& row : table)
        for (const char* c = row.chars; *c; ++c) {
            const enhanced_font_character& g = record(*c);
            EXPECT_EQ(g.width, row.width) << "'" << *c << "'";
            EXPECT_EQ(g.height, row.height) << "'" << *c << "'";
            EXPECT_EQ(g.descent, row.descent) << "'" << *c << "'";
            seen += *c;
        }
    // The table itself covers printable ASCII once.
    std::sort(seen.begin(), seen.end());
    // Compared after sorting, a character left out of the table makes seen too short and one
    // listed twice makes it too long.
    std::string ascii;
    for (char c = 0x20; c < 0x7F; ++c) ascii += c;
    EXPECT_EQ(seen, ascii);
}

TEST(DefaultFont, OtherBlocksStayWithinTheirRanges) {
    struct Block {
        int32_t first, last;
        int min_w, max_w, min_h, max_h, min_d, max_d;
    };
    // With U+0000 and the 95 printable ASCII characters tested elsewhere, these 433 code points
    // complete the 529. The bounds are inclusive, so a row with equal minimum and maximum fixes
    // the value exactly.
    const Block blocks[] = {
        {0x00A0, 0x00FF, 1, 8, 1, 8, 0, 2},  {0x0100, 0x017F, 1, 7, 3, 9, 0, 3},
        {0x0192, 0x0192, 3, 3, 6, 6, 1, 1},  {0x0400, 0x049B, 1, 9, 3, 9, 0, 2},
        {0x1E00, 0x1E2B, 3, 4, 6, 10, 0, 3}, {0x1EC8, 0x1EC9, 3, 3, 6, 6, 0, 0},
        {0x20A7, 0x20A7, 8, 8, 5, 5, 0, 0},  {0x20AC, 0x20AC, 5, 5, 7, 7, 2, 2},
        {0x2190, 0x2193, 5, 6, 5, 6, 0, 1},
    };
    for (const Block& b : blocks)
        for (int32_t cp = b.first; cp <= b.last; ++cp) {
            const enhanced_font_character& g = record(cp);
            SCOPED_TRACE(hex(cp));
            EXPECT_GE(g.width, b.min_w);
            EXPECT_LE(g.width, b.max_w);
            EXPECT_GE(g.height, b.min_h);
            EXPECT_LE(g.height, b.max_h);
            EXPECT_GE(g.descent, b.min_d);
            EXPECT_LE(g.descent, b.max_d);
        }
}

TEST(DefaultFont, LettersShareOneLine) {
    // Capitals and digits stand 5 rows tall with ink on their top row,
    // lowercase letters without ascender 4 (q, one row lower, 3).
    for (const char* c = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"; *c; ++c) {
        const enhanced_font_character& g = record(*c);
        EXPECT_EQ(ascent(g), 5) << "'" << *c << "'";
        // The ascent alone would also accept a glyph whose top row is blank and which therefore
        // looks too low.
        bool top = false;
        for (int x = 0; x < g.width; ++x) top = top || ink(g, x, 0);
        EXPECT_TRUE(top) << "'" << *c << "' " << rows_of(g);
    }
    for (const char* c = "acegmnoprsuvwxyz"; *c; ++c)
        EXPECT_EQ(ascent(record(*c)), 4) << "'" << *c << "'";
    // 5 rows tall with descent 2, against descent 1 for g, p and y.
    EXPECT_EQ(ascent(record('q')), 3);

    // Accented capitals rise at most 8 rows; U+0176 alone takes 9.
    const int32_t accented[] = {0xC0,  0xC5,  0xC9,  0xD1,  0x100,  0x130,  0x15C, 0x174,
                                0x178, 0x17D, 0x401, 0x419, 0x1E08, 0x1E14, 0x1E1C};
    for (int32_t cp : accented) {
        EXPECT_GT(ascent(record(cp)), 5) << hex(cp);
        EXPECT_LE(ascent(record(cp)), 8) << hex(cp);
    }
    EXPECT_EQ(ascent(record(0x176)), 9);

    // The quotation mark's ink starts at the top of a capital and keeps to
    // the two top rows of its 4 x 5 box.
    const enhanced_font_character& quote = record('"');
    // The three blank rows below are part of the glyph: they give the box an ascent of 5 and so
    // hold the mark up at capital height instead of on the baseline.
    for (int y = 0; y < quote.height; ++y) {
        bool row_ink = false;
        for (int x = 0; x < quote.width; ++x) row_ink = row_ink || ink(quote, x, y);
        EXPECT_EQ(row_ink, y < 2) << "row " << y << ": " << rows_of(quote);
    }
}

TEST(DefaultFont, FixedGlyphsAsStored) {
    struct Fixed {
        int32_t cp;
        int width, height, descent;
        const char* rows;
        std::vector<uint8_t> bytes;
    };
    // Rows and bytes state the same pixels twice, so the bit order in ink() is checked as well.
    // U+00B8 shows rows crossing a byte boundary: 00010 00010 00110 packs into 0x10, 0x8C, with
    // one spare bit.
    const Fixed fixed[] = {
        {0x0000, 4, 6, 1, "XXXX / X..X / X..X / X..X / X..X / XXXX", {0xF9, 0x99, 0x9F}},
        {0x0041, 4, 5, 0, ".XX. / X..X / XXXX / X..X / X..X", {0x69, 0xF9, 0x90}},
        {0x0067, 4, 5, 1, ".XXX / X..X / .XXX / ...X / XXX.", {0x79, 0x71, 0xE0}},
        {0x002D, 4, 3, 0, "XXXX / .... / ....", {0xF0, 0x00}},
        {0x002C, 4, 2, 1, "..X. / .X..", {0x24}},
        {0x00A8, 4, 1, 0, "X..X", {0x90}},
        {0x00B8, 5, 3, 2, "...X. / ...X. / ..XX.", {0x10, 0x8C}},
    };
    for (const Fixed& f : fixed) {
        const enhanced_font_character& g = record(f.cp);
        SCOPED_TRACE(hex(f.cp));
        EXPECT_EQ(g.width, f.width);
        EXPECT_EQ(g.height, f.height);
        EXPECT_EQ(g.descent, f.descent);
        EXPECT_EQ(rows_of(g), f.rows);
        // The vector takes its length from bitmap_size, so this fixes the stored size too.
        EXPECT_EQ(std::vector<uint8_t>(g.bitmap, g.bitmap + g.bitmap_size), f.bytes);
    }

    // The replacement glyph's whole record, byte by byte: metrics, then
    // bitmap_size 3 in native order, then the box and zeros to the end.
    uint8_t want[208] = {0x04, 0x06, 0x01, 0x00};
    const uint32_t three = 3;
    std::memcpy(want + 4, &three, 4);
    want[8] = 0xF9, want[9] = 0x99, want[10] = 0x9F;
    EXPECT_EQ(0, std::memcmp(&veltrane_default_data[0], want, sizeof want));
}

TEST(DefaultFont, NoBreakSpaceIsTheSpace) {
    const enhanced_font_character& space = record(0x20);
    EXPECT_EQ(space.width, 2);
    EXPECT_EQ(space.height, 1);
    EXPECT_EQ(space.descent, 0);
    EXPECT_EQ(space.bitmap_size, 1u);
    // Comparing whole records covers the reserved field and the unused bitmap bytes, not just the
    // metrics above.
    EXPECT_EQ(0, std::memcmp(&space, &record(0xA0), sizeof space));
}

TEST(DefaultFont, MeasuresStringsOnOneBaseline) {
    struct Case {
        std::vector<uint32_t> text;
        int32_t width;
        uint32_t height;
    };
    // Each glyph advances by its width plus one gap column, the last glyph included: "Hi" is 4 + 1
    // + 1 + 1 = 7. The height is the greatest ascent plus the greatest descent, which may come
    // from different glyphs, so the last case gives 7 although no glyph in it is taller than 6.
    const Case cases[] = {
        {{'H', 'i', 0}, 7, 5},
        {{'g', 'j', 0}, 9, 6},          // ascent 5 from j, descent 1
        {{'A', 0xA0, 'B', 0}, 13, 5},   // 5 + 3 + 5
        {{0x180, 0}, 5, 6},             // unlisted: the replacement box
        {{'x', 0x180, 'q', 0}, 14, 7},  // ascent 5 from the box, descent 2 from q
    };
    for (const Case& c : cases) {
        EXPECT_EQ(enhanced_get_string_width(&font, c.text.data()), c.width) << c.text[0];
        EXPECT_EQ(enhanced_get_string_height(&font, c.text.data()), c.height) << c.text[0];
    }
    // 0x180 is the first code point past the listed range ending at 0x17F.
    EXPECT_EQ(enhanced_get_font_character(&font, 0x180), &veltrane_default_data[0]);
    EXPECT_NE(enhanced_get_font_character(&font, 0xFF), &veltrane_default_data[0]);
    // Cut down to one byte, 0x100 would become 0 and find the box.
    EXPECT_NE(enhanced_get_font_character(&font, 0x100), &veltrane_default_data[0]);
}

TEST(DefaultFont, UnlistedCodePointDrawsAndAdvancesAsTheBox) {
    // H, U+0180, H as a string: the box stands in at the pen and moves it by 5.
    TestCanvas by_string(24, 10), by_glyph(24, 10);
    const uint32_t text[] = {'H', 0x180, 'H', 0};
    // The zero that ends the text cannot also stand for a glyph, so the string reaches the box
    // through an unlisted code point, while the single draw below asks for 0 directly. Pens: 1,
    // then 1 + 5 = 6, then 6 + 5 = 11.
    enhanced_draw_string(by_string.get(), &font, text, 1, 1, 0x000000FFu);
    enhanced_draw_char(by_glyph.get(), &font, 'H', 1, 1, 0x000000FFu);
    enhanced_draw_char(by_glyph.get(), &font, 0, 6, 1, 0x000000FFu);
    enhanced_draw_char(by_glyph.get(), &font, 'H', 11, 1, 0x000000FFu);
    EXPECT_EQ(by_string.buffer, by_glyph.buffer);

    // The box's pixels, its untouched gap column and the next glyph's stem.
    TestCanvas canvas(24, 10);
    const uint32_t box_i[] = {0x180, 'I', 0};
    enhanced_draw_string(canvas.get(), &font, box_i, 1, 1, 0x000000FFu);
    std::string got;
    for (int y = 1; y <= 6; ++y) {
        if (y > 1) got += " / ";
        for (int x = 1; x <= 6; ++x) got += canvas.at(x, y) == 0x000000FFu ? 'X' : '.';
    }
    EXPECT_EQ(got, "XXXX.X / X..X.X / X..X.X / X..X.X / X..X.X / XXXX..");
}

}  // namespace
