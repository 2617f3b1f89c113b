// The built-in Ubuntu Mono fonts as data: table shapes, character sets and
// orders, and where the glyphs sit in their cells.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "support/canvas.hpp"
#include "veltrane/graphics.h"

// Defined in C, so it needs C linkage here to be found by the linker. It returns 0 when its checks
// pass and otherwise the number of the failing line.
extern "C" int veltrane_c_font_objects_check(void);

namespace {

// One Ubuntu Mono size in both formats, with the placements its glyphs keep.
struct Size {
    // Doubles as the suffix of the parameterized test names, so it must be unique and hold only
    // letters, digits or underscores.
    const char* name;
    const veltrane_font* fixed;
    const enhanced_font* enhanced;
    // glyph_bytes is width * height bits rounded up to whole bytes: 12 by 25 is 300 bits, hence 38
    // bytes. Rows are packed without padding.
    int width, height, descent, glyph_bytes;
    // Row numbers count from 0 at the top of the cell and both ends are inclusive. Capital H ends
    // at height - descent - 1, the last row above the baseline: 12 - 2 - 1 = 9 for 12pt.
    int h_top, h_bottom;                                          // rows of capital H
    int x_top, x_bottom;                                          // rows of lowercase x
    int low_top, low_bottom;                                      // rows of the low line
    // Edges are inclusive too, and the box stands on the same last row as capital H.
    int box_left, box_right, box_top, box_bottom, box_thickness;  // the .notdef rectangle
};

const Size sizes[] = {
    {"12pt", &ubuntu_mono_12pt, &ubuntu_mono_e_12pt, 6, 12, 2, 9, 3, 9, 4, 9, 11, 11, 1, 4, 1, 9,
     1},
    {"16pt", &ubuntu_mono_16pt, &ubuntu_mono_e_16pt, 8, 17, 3, 17, 4, 13, 7, 13, 16, 16, 1, 6, 2,
     13, 1},
    {"24pt", &ubuntu_mono_24pt, &ubuntu_mono_e_24pt, 12, 25, 5, 38, 5, 19, 9, 19, 22, 23, 1, 10, 2,
     19, 1},
    {"30pt", &ubuntu_mono_30pt, &ubuntu_mono_e_30pt, 15, 31, 6, 59, 6, 24, 11, 24, 28, 29, 2, 12, 2,
     24, 2},
};

// The character order of every fixed-cell table: a-z, A-Z, 0-9, the other
// visible characters, the space.
const char fixed_cell_order[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
    "`~!@#$%^&*()-=_+[]{}\\|;:'\",<.>/? ";

// Both ends of a range are included, and the output keeps the order in which the ranges are given.
// Tables compared with the result must therefore list their code points in that same order.
std::vector<int32_t> from_ranges(std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
    std::vector<int32_t> out;
    for (auto [first, last] : ranges)
        for (int32_t cp = first; cp <= last; ++cp) out.push_back(cp);
    return out;
}

// The ranges add up to 527 code points. They leave out 0x7F to 0xA0, so the no-break space is
// absent, which later tests rely on.
const std::vector<int32_t> enhanced_code_points = from_ranges({{0x20, 0x7E},
                                                               {0xA1, 0x17F},
                                                               {0x192, 0x192},
                                                               {0x400, 0x49B},
                                                               {0x1E00, 0x1E2B},
                                                               {0x1EC8, 0x1EC9},
                                                               {0x20A7, 0x20A7},
                                                               {0x20AC, 0x20AC},
                                                               {0x2190, 0x2193}});

// The code points that Ubuntu Mono lacks, which carry its .notdef rectangle.
const std::vector<int32_t> notdef_code_points = from_ranges({{0x460, 0x461},
                                                             {0x464, 0x471},
                                                             {0x476, 0x489},
                                                             {0x1E00, 0x1E2B},
                                                             {0x1EC8, 0x1EC9},
                                                             {0x20A7, 0x20A7},
                                                             {0x2190, 0x2193}});

// A glyph's pixels, read independently of the library's text code.
struct Bits {
    // Borrowed from the font's own table; nothing is copied or freed here.
    const uint8_t* bytes;
    int width, height;
    bool ink(int x, int y) const {
        // Pixels form one continuous bit stream, most significant bit first. In a cell 6 wide, (2,
        // 1) is bit 8, the top bit of the second byte.
        const int k = y * width + x;
        return (bytes[k / 8] >> (7 - k % 8)) & 1;
    }
    // Rows that hold ink, as [first, last]; {-1, -1} when blank.
    std::pair<int, int> ink_rows() const {
        int first = -1, last = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (ink(x, y)) {
                    // The first inked row is recorded once, while the last one moves down with
                    // every inked pixel found.
                    if (first < 0) first = y;
                    last = y;
                }
        return {first, last};
    }
};

// Returns the position of the first match, or -1. The cast makes a character of 0x80 or above
// compare as an unsigned byte even where char is signed.
int fixed_index(const veltrane_font& font, char c) {
    for (int i = 0; i < font.count; ++i)
        if (font.lookup[i] == static_cast<uint8_t>(c)) return i;
    return -1;
}

Bits fixed_glyph(const veltrane_font& font, char c) {
    const int i = fixed_index(font, c);
    EXPECT_GE(i, 0) << "'" << c << "' not listed";
    // Glyphs lie back to back in lookup order, so the index times glyph_size is the glyph's
    // offset.
    return {font.data + i * font.glyph_size, font.width, font.height};
}

// A plain scan that does not go through the library's own lookup. A null result means the code
// point is not listed, and some tests expect exactly that.
const enhanced_font_character* enhanced_record(const enhanced_font& font, int32_t cp) {
    for (int i = 0; i < font.count; ++i)
        if (font.lookup[i] == cp) return &font.characters[i];
    return nullptr;
}

Bits enhanced_glyph(const enhanced_font& font, int32_t cp) {
    const enhanced_font_character* g = enhanced_record(font, cp);
    EXPECT_NE(g, nullptr) << "U+" << std::hex << cp << " not listed";
    return {g->bitmap, g->width, g->height};
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Size.
// Without it, a failing case would show the struct as raw bytes.
void PrintTo(const Size& s, std::ostream* os) { *os << s.name; }

class UbuntuMono : public testing::TestWithParam<Size> {};

// Runs every UbuntuMono test once for each entry of the array.
INSTANTIATE_TEST_SUITE_P(Sizes, UbuntuMono, testing::ValuesIn(sizes),
                         [](const testing::TestParamInfo<Size>& p) { return p.param.name; });

TEST(BuiltinFonts, ObjectsHaveCNamesAndReadableBytes) {
    EXPECT_EQ(veltrane_c_font_objects_check(), 0) << "failing line of c_font_objects.c";
}

TEST(BuiltinFonts, TableSizesAsDeclared) {
    // Each size is 95 glyphs times the bytes per glyph: 95 * 9 = 855 for 12pt, and 95 * 465 =
    // 44175 for the anti-aliased font at one byte per pixel.
    EXPECT_EQ(sizeof ubuntu_mono_12pt_data, 855u);
    EXPECT_EQ(sizeof ubuntu_mono_16pt_data, 1615u);
    EXPECT_EQ(sizeof ubuntu_mono_24pt_data, 3610u);
    EXPECT_EQ(sizeof ubuntu_mono_30pt_data, 5605u);
    EXPECT_EQ(sizeof ubuntu_mono_30pt_aa_data, 44175u);
    for (const Size& s : sizes) {
        // The factor 1u turns the product unsigned, so both sides of the comparison have the same
        // signedness.
        EXPECT_EQ(s.fixed->count * s.fixed->glyph_size * 1u,
                  static_cast<unsigned>(95 * s.glyph_bytes));
        // 109616 / 527 is 208 bytes per record, the same at every size, because the bitmap field
        // has a fixed capacity and small glyphs leave its tail unused.
        EXPECT_EQ(s.enhanced->count * sizeof(enhanced_font_character), 109616u);
    }
    EXPECT_EQ(sizeof ubuntu_mono_e_16pt_data, 109616u);
    EXPECT_EQ(sizeof ubuntu_mono_e_16pt_lookup, 527u * 4);
}

TEST_P(UbuntuMono, FixedCellRecordAndCharacterTable) {
    const Size& s = GetParam();
    const veltrane_font& f = *s.fixed;
    EXPECT_EQ(f.width, s.width);
    EXPECT_EQ(f.height, s.height);
    EXPECT_EQ(f.bits_per_pixel, 1u);
    EXPECT_EQ(f.count, 95);
    EXPECT_EQ(f.glyph_size, (s.width * s.height + 7) / 8);
    EXPECT_EQ(f.glyph_size, s.glyph_bytes);
    // Comparing as a C string also requires a zero byte right after the 95th character.
    EXPECT_STREQ(reinterpret_cast<const char*>(f.lookup), fixed_cell_order);

    // Spare low bits of every glyph's last byte are zero.
    const int spare = f.glyph_size * 8 - f.width * f.height;
    for (int i = 0; i < f.count; ++i)
        EXPECT_EQ(f.data[(i + 1) * f.glyph_size - 1] & ((1 << spare) - 1), 0) << "glyph " << i;
}

TEST(BuiltinFonts, AntiAliasedRecordMatchesThe30pointCells) {
    const veltrane_font& f = ubuntu_mono_30pt_aa;
    EXPECT_EQ(f.width, 15);
    EXPECT_EQ(f.height, 31);
    EXPECT_EQ(f.bits_per_pixel, 8u);
    EXPECT_EQ(f.count, 95);
    EXPECT_EQ(f.glyph_size, 465);
    EXPECT_STREQ(reinterpret_cast<const char*>(f.lookup), fixed_cell_order);

    // Dark pixels (below 128) are the 1-bit font's ink but for a few edge
    // pixels; the space is blank in both.
    int ink = 0, differ = 0;
    for (int i = 0; i < 95; ++i) {
        const Bits mono = fixed_glyph(ubuntu_mono_30pt, fixed_cell_order[i]);
        const uint8_t* aa = f.data + i * f.glyph_size;
        for (int y = 0; y < 31; ++y)
            for (int x = 0; x < 15; ++x) {
                // Ink pixels of the 1-bit font are counted alongside the disagreements, so the
                // allowed difference can be stated as a share of the ink.
                ink += mono.ink(x, y);
                differ += mono.ink(x, y) != (aa[y * 15 + x] < 128);
            }
    }
    // The floor on ink keeps the comparison from passing on blank glyphs; after it, fewer than one
    // disagreement per 50 ink pixels is accepted.
    EXPECT_GT(ink, 6000);
    EXPECT_LT(differ, ink / 50);
    // The space is last in the character order, hence index 94, and 255 means no ink.
    const uint8_t* space = f.data + 94 * f.glyph_size;
    for (int k = 0; k < 465; ++k) ASSERT_EQ(space[k], 255) << k;
}

TEST(BuiltinFonts, FixedCellTablesListPrintableAsciiOnce) {
    std::set<int> listed;
    for (int i = 0; i < 95; ++i) listed.insert(ubuntu_mono_16pt_lookup[i]);
    // 95 distinct values between 0x20 and 0x7E, a span of exactly 95, can only be every printable
    // character once.
    EXPECT_EQ(listed.size(), 95u);
    EXPECT_EQ(*listed.begin(), 0x20);
    EXPECT_EQ(*listed.rbegin(), 0x7E);
    for (const veltrane_font* f :
         {&ubuntu_mono_12pt, &ubuntu_mono_24pt, &ubuntu_mono_30pt, &ubuntu_mono_30pt_aa})
        EXPECT_EQ(std::memcmp(f->lookup, ubuntu_mono_16pt_lookup, 96), 0);
}

TEST_P(UbuntuMono, EnhancedRecordsAndCodePoints) {
    const Size& s = GetParam();
    const enhanced_font& f = *s.enhanced;
    EXPECT_EQ(f.bits_per_pixel, 1u);
    // Stops here on a mismatch, since the checks below index both tables up to this count.
    ASSERT_EQ(f.count, 527);
    ASSERT_EQ(std::vector<int32_t>(f.lookup, f.lookup + f.count), enhanced_code_points);
    // Strictly rising order also rules out duplicates.
    for (int i = 1; i < f.count; ++i) ASSERT_LT(f.lookup[i - 1], f.lookup[i]);
    EXPECT_EQ(enhanced_record(f, 0), nullptr) << "no replacement glyph";
    EXPECT_EQ(enhanced_record(f, 0xA0), nullptr);

    const uint32_t used = static_cast<uint32_t>(s.glyph_bytes);
    const int spare = s.glyph_bytes * 8 - s.width * s.height;
    for (int i = 0; i < f.count; ++i) {
        const enhanced_font_character& g = f.characters[i];
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << f.lookup[i]);
        EXPECT_EQ(g.width, s.width);
        EXPECT_EQ(g.height, s.height);
        EXPECT_EQ(g.descent, s.descent);
        EXPECT_EQ(g.reserved, 0);
        // bitmap_size is a native uint32_t, right after the four byte fields.
        EXPECT_EQ(offsetof(enhanced_font_character, bitmap_size), 4u);
        EXPECT_EQ(g.bitmap_size, used);
        EXPECT_EQ(g.bitmap[used - 1] & ((1 << spare) - 1), 0);
        // Bytes past the used ones must be zero: a 12pt glyph uses 9 bytes, so the check starts at
        // byte 9.
        for (size_t k = used; k < sizeof g.bitmap; ++k) ASSERT_EQ(g.bitmap[k], 0) << "byte " << k;
    }
}

TEST_P(UbuntuMono, AsciiGlyphsAreBitIdenticalInBothFormats) {
    const Size& s = GetParam();
    for (int i = 0; i < 95; ++i) {
        const char c = fixed_cell_order[i];
        const enhanced_font_character* g = enhanced_record(*s.enhanced, static_cast<uint8_t>(c));
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->bitmap_size, static_cast<uint32_t>(s.fixed->glyph_size));
        // A byte comparison is enough because both formats pack the same cell in the same bit
        // order and keep their spare bits zero.
        EXPECT_EQ(std::memcmp(g->bitmap, s.fixed->data + i * s.fixed->glyph_size,
                              static_cast<size_t>(s.fixed->glyph_size)),
                  0)
            << "'" << c << "'";
    }
}

TEST_P(UbuntuMono, GlyphsSitOnTheBaseline) {
    const Size& s = GetParam();
    const veltrane_font& f = *s.fixed;
    EXPECT_EQ(fixed_glyph(f, 'H').ink_rows(), std::make_pair(s.h_top, s.h_bottom));
    EXPECT_EQ(fixed_glyph(f, 'x').ink_rows(), std::make_pair(s.x_top, s.x_bottom));

    const Bits low = fixed_glyph(f, '_');
    EXPECT_EQ(low.ink_rows(), std::make_pair(s.low_top, s.low_bottom));
    // The low line must ink the full width of the cell, with no gap at either side.
    for (int y = s.low_top; y <= s.low_bottom; ++y)
        for (int x = 0; x < s.width; ++x) EXPECT_TRUE(low.ink(x, y)) << x << ", " << y;

    for (int i = 0; i < 95; ++i) {
        const Bits g = fixed_glyph(f, fixed_cell_order[i]);
        // A blank glyph reports -1, so the space has to be handled apart from the minimum row
        // below.
        const int top = g.ink_rows().first;
        if (fixed_cell_order[i] == ' ') {
            EXPECT_EQ(top, -1) << "the space is blank";
        } else {
            EXPECT_GE(top, 2) << "'" << fixed_cell_order[i] << "' inks the top two rows";
        }
    }
}

TEST_P(UbuntuMono, SpaceIsTheOnlyBlankGlyphAndCapitalAccentsReachTheTop) {
    const Size& s = GetParam();
    const enhanced_font& f = *s.enhanced;
    for (int i = 0; i < f.count; ++i) {
        const bool blank = enhanced_glyph(f, f.lookup[i]).ink_rows().first < 0;
        // Checks both directions: the space has no ink, and any other code point has some.
        EXPECT_EQ(blank, f.lookup[i] == 0x20) << "U+" << std::hex << f.lookup[i];
    }
    // À, É and Ŝ: their marks use the rows that ASCII leaves free.
    for (int32_t cp : {0xC0, 0xC9, 0x15C})
        EXPECT_EQ(enhanced_glyph(f, cp).ink_rows().first, 0) << "U+" << std::hex << cp;
}

TEST_P(UbuntuMono, MissingCharactersCarryTheHollowRectangle) {
    const Size& s = GetParam();
    // A pixel is on the outline when it lies in the outer rectangle but not in the inner one,
    // which is inset by the thickness on all sides. For 12pt the outer box spans columns 1 to 4
    // and rows 1 to 9, and the hollow columns 2 to 3 and rows 2 to 8.
    auto on_outline = [&](int x, int y) {
        const int t = s.box_thickness;
        const bool inside =
            x >= s.box_left && x <= s.box_right && y >= s.box_top && y <= s.box_bottom;
        const bool hollow = x >= s.box_left + t && x <= s.box_right - t && y >= s.box_top + t &&
                            y <= s.box_bottom - t;
        return inside && !hollow;
    };
    ASSERT_EQ(notdef_code_points.size(), 87u);
    for (int32_t cp : notdef_code_points) {
        const Bits g = enhanced_glyph(*s.enhanced, cp);
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
                ASSERT_EQ(g.ink(x, y), on_outline(x, y))
                    << "U+" << std::hex << cp << std::dec << " at " << x << ", " << y;
    }
}

// ---- the fonts through the text functions ----

TEST(BuiltinFonts, FixedCellLookupFindsGlyphsByOffset) {
    struct Case {
        char c;
        int offset;  // into ubuntu_mono_16pt_data, or -1 for none
    };
    // Offsets are the position in the character order times 17 bytes: 'A' is at 26, giving 442,
    // and the space at 94, giving 1598. '\x80' is negative where char is signed and must still
    // find nothing.
    const Case cases[] = {{'a', 0},    {'A', 442}, {'0', 884},   {'~', 1071},
                          {' ', 1598}, {'\n', -1}, {'\x7F', -1}, {'\x80', -1}};
    for (const Case& c : cases) {
        const uint8_t* glyph = veltrane_font_char_lookup(&ubuntu_mono_16pt, c.c);
        if (c.offset < 0) {
            EXPECT_EQ(glyph, nullptr) << int(static_cast<uint8_t>(c.c));
        } else {
            EXPECT_EQ(glyph, ubuntu_mono_16pt_data + c.offset) << c.c;
        }
    }
}

TEST_P(UbuntuMono, SpaceDrawsNothingButTakesItsPlace) {
    const Size& s = GetParam();
    using veltrane::test::TestCanvas;
    TestCanvas canvas(64, 40);
    const std::vector<uint8_t> white = canvas.buffer;
    veltrane_draw_string(canvas.get(), s.fixed, " ", 1, 1, 0x000000FFu);
    const uint32_t space[] = {0x20, 0};
    enhanced_draw_string(canvas.get(), s.enhanced, space, 1, 1, 0x000000FFu);
    EXPECT_EQ(canvas.buffer, white);
    // A glyph advances by its width plus one column of spacing, and a single character counts that
    // column too.
    EXPECT_EQ(enhanced_get_string_width(s.enhanced, space), s.width + 1);
    EXPECT_EQ(enhanced_get_string_height(s.enhanced, space), static_cast<uint32_t>(s.height));
    // The anti-aliased font exists here in the 15-pixel cell alone, so this part runs for one
    // size.
    if (s.width == 15) {
        veltrane_draw_string(canvas.get(), &ubuntu_mono_30pt_aa, " ", 1, 1, 0x000000FFu);
        EXPECT_EQ(canvas.buffer, white);
    }
}

TEST(BuiltinFonts, EnhancedUbuntuMonoSkipsWhatItLacks) {
    const enhanced_font* f = &ubuntu_mono_e_16pt;
    // 0x180 and 0xA0 lie just outside the range 0xA1 to 0x17F, one past either end.
    EXPECT_EQ(enhanced_get_font_character(f, 0x180), nullptr);
    EXPECT_EQ(enhanced_get_font_character(f, 0xA0), nullptr);
    EXPECT_EQ(enhanced_get_font_character(f, 0), nullptr);

    const uint32_t a_nbsp_b[] = {'A', 0xA0, 'B', 0};
    // 'A' and 'B' take 8 + 1 columns each; the unlisted no-break space adds neither width nor
    // spacing, leaving 18.
    EXPECT_EQ(enhanced_get_string_width(f, a_nbsp_b), 18);

    // Listed code points all have the cell's metrics: n of them measure 9n by 17.
    const uint32_t mixed[] = {'g', 0x416, 0x20AC, 0x17F, 0x2193, 0x1E00, 0};
    EXPECT_EQ(enhanced_get_string_width(f, mixed), 9 * 6);
    EXPECT_EQ(enhanced_get_string_height(f, mixed), 17u);
}

TEST(BuiltinFonts, ArrowsAndOtherMissingGlyphsDrawTheSameBox) {
    using veltrane::test::TestCanvas;
    // Returns the whole canvas buffer for one glyph, so two results are equal only if every byte
    // matches. The 15 by 31 cell at (2, 1) fits inside 20 by 34, so no part of the box is clipped.
    auto draw = [](uint32_t cp) {
        TestCanvas canvas(20, 34);
        enhanced_draw_char(canvas.get(), &ubuntu_mono_e_30pt, cp, 2, 1, 0x102030FFu);
        return canvas.buffer;
    };
    const std::vector<uint8_t> arrow = draw(0x2190);
    EXPECT_EQ(arrow, draw(0x1E00));
    EXPECT_EQ(arrow, draw(0x20A7));
    TestCanvas blank(20, 34);
    // Without this check, the comparisons above would also pass if none of the three code points
    // drew anything.
    EXPECT_NE(arrow, blank.buffer);
}

}  // namespace
