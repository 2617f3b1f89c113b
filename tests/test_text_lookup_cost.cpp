// Unicode text with large caller fonts: the string functions find the same
// glyphs as the first-match scan, and their lookups cost O(N + n log N)
// table reads for a sorted table of N glyphs and a string of n units,
// counted, not timed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "canvas/plot.hpp"
#include "support/canvas.hpp"
#include "text/enhanced_text.hpp"
#include "veltrane/graphics.h"

using veltrane::test::TestCanvas;

namespace {

// Adds up the table reads the finder reports.
struct ReadCount {
    int64_t* total;
    void operator()(int64_t n) const { *total += n; }
};

// A font listing the given code points in table order; glyph i is i % 7 + 1
// wide, 1 to 4 high with a descent of 0 or 1, its ink a pattern of i.
struct TableFont {
    std::vector<int32_t> lookup;
    std::vector<enhanced_font_character> glyphs;
    enhanced_font font{};

    explicit TableFont(std::vector<uint32_t> code_points) {
        for (size_t i = 0; i < code_points.size(); ++i) {
            lookup.push_back(static_cast<int32_t>(code_points[i]));
            enhanced_font_character g;
            std::memset(&g, 0, sizeof g);
            g.width = static_cast<uint8_t>(i % 7 + 1);
            g.height = static_cast<uint8_t>(i % 4 + 1);
            g.descent = static_cast<uint8_t>(i % 3 == 0 ? 1 : 0);
            for (int b = 0; b < 4; ++b) g.bitmap[b] = static_cast<uint8_t>(i * 37 + b * 11 + 1);
            glyphs.push_back(g);
        }
        font = {1, static_cast<int32_t>(glyphs.size()), lookup.data(), glyphs.data()};
    }
};

std::vector<uint32_t> range(uint32_t from, uint32_t to) {  // inclusive, either direction
    std::vector<uint32_t> v;
    for (uint32_t c = from;; c += from <= to ? 1 : -1) {
        v.push_back(c);
        if (c == to) break;
    }
    return v;
}

// Units drawn from [0, top], none 0 (that ends the string), then the end.
std::vector<uint32_t> random_string(std::mt19937& rng, size_t n, uint32_t top) {
    std::uniform_int_distribution<uint32_t> unit(1, top);
    std::vector<uint32_t> s(n);
    for (uint32_t& u : s) u = unit(rng);
    s.push_back(0);
    return s;
}

// The glyph lookup as defined: first match, then code point 0.
const enhanced_font_character* scan(const enhanced_font& f, uint32_t cp) {
    for (int pass = 0; pass < 2; ++pass, cp = 0) {
        for (int32_t i = 0; i < f.count; ++i)
            if (static_cast<uint32_t>(f.lookup[i]) == cp) return &f.characters[i];
        if (cp == 0) break;
    }
    return nullptr;
}

// The string drawn as defined: the line's ascent from the scan, then one
// enhanced_draw_char per unit that has a glyph.
void draw_by_definition(veltrane_bitmap* b, const enhanced_font& f, const uint32_t* s, int32_t x,
                        int32_t y, uint32_t color) {
    int32_t ascent = 0;
    for (const uint32_t* u = s; *u != 0; ++u)
        if (const enhanced_font_character* g = scan(f, *u))
            ascent = std::max(ascent, int32_t{g->height} - g->descent);
    int64_t pen = x;
    for (const uint32_t* u = s; *u != 0; ++u) {
        const enhanced_font_character* g = scan(f, *u);
        if (g == nullptr) continue;
        if (pen <= INT32_MAX)
            enhanced_draw_char(b, &f, *u, static_cast<int32_t>(pen),
                               y + ascent - (int32_t{g->height} - g->descent), color);
        pen += g->width + 1;
    }
}

int64_t log2_ceil(int64_t n) { return static_cast<int64_t>(std::ceil(std::log2(n))); }

}  // namespace

// Tables in every order the finder tells apart, with and without a glyph for
// code point 0, one listing a code point twice (the first must win) and one
// sorted only as signed numbers: measuring and drawing give what the
// definition gives, byte for byte, with opaque and translucent ink.
TEST(TextLookupCost, EveryTableOrderFindsTheFirstMatch) {
    std::mt19937 rng(22);
    std::vector<uint32_t> shuffled = range(0, 999);
    std::shuffle(shuffled.begin(), shuffled.end(), rng);
    std::vector<uint32_t> twice = range(1, 1000);
    twice[700] = 300;  // 300 listed at 299 and 700: not strictly ascending
    std::vector<uint32_t> signed_sorted = range(0xFFFFFE00u, 0xFFFFFFFFu);
    const std::vector<uint32_t> low = range(0, 700);
    signed_sorted.insert(signed_sorted.end(), low.begin(), low.end());
    const std::vector<std::vector<uint32_t>> tables = {
        range(0, 999), range(1, 1000), range(999, 0), range(1000, 1),
        shuffled,      twice,          signed_sorted, range(5, 12)};
    for (size_t t = 0; t < tables.size(); ++t) {
        SCOPED_TRACE("table " + std::to_string(t));
        const TableFont tf(tables[t]);
        const enhanced_font& f = tf.font;
        std::vector<uint32_t> s = random_string(rng, 300, 1100);
        s[7] = 0xFFFFFFF0u;
        s[8] = 300;
        int64_t width = 0;
        for (size_t i = 0; s[i] != 0; ++i)
            if (const enhanced_font_character* g = scan(f, s[i])) width += g->width + 1;
        EXPECT_EQ(enhanced_get_string_width(&f, s.data()), width);
        for (uint32_t color : {0x204060FFu, 0x90302080u}) {
            for (int32_t x : {-40, 0, 3}) {
                TestCanvas fast(160, 12), reference(160, 12);
                enhanced_draw_string(fast.get(), &f, s.data(), x, 2, color);
                draw_by_definition(reference.get(), f, s.data(), x, 2, color);
                ASSERT_EQ(fast.buffer, reference.buffer) << "x " << x;
                // The aligned call, end-aligned in a box: the start is the
                // box's right edge less the width.
                TestCanvas aligned(160, 12), by_hand(160, 12);
                enhanced_draw_string_aligned(aligned.get(), &f, s.data(), 0, 0, x + 100, 11, 2, 0,
                                             color);
                draw_by_definition(by_hand.get(), f, s.data(),
                                   static_cast<int32_t>(x + 100 - width), 0, color);
                ASSERT_EQ(aligned.buffer, by_hand.buffer) << "x " << x;
            }
        }
    }
}

// The converter's largest font (code points 1 to 0xFFFF and a replacement
// glyph at 0) and a string of 100,000 units, some unlisted: every string
// function reads the table O(N + n log N) times, whichever way it is sorted.
TEST(TextLookupCost, SortedTablesOfAnyLengthAreSearchedByHalves) {
    constexpr int64_t kGlyphs = 65536, kUnits = 100000;
    std::mt19937 rng(65536);
    const std::vector<uint32_t> s = random_string(rng, kUnits, 0x10FFFF / 8);
    const int64_t per_unit = log2_ceil(kGlyphs) + 1;
    for (bool down : {false, true}) {
        SCOPED_TRACE(down ? "descending" : "ascending");
        const TableFont tf(down ? range(0xFFFF, 0) : range(0, 0xFFFF));
        const enhanced_font& f = tf.font;
        // The order check reads the table once; each walk over the string
        // one search per unit; the replacement glyph is searched once.
        const int64_t one_walk = kGlyphs + kUnits * per_unit + per_unit;
        const int64_t two_walks = kGlyphs + 2 * kUnits * per_unit + per_unit;
        int64_t reads = 0;
        veltrane::enhanced_text_width(f, s.data(), ReadCount{&reads});
        EXPECT_LE(reads, one_walk);
        EXPECT_GE(reads, kGlyphs);  // the check did read the whole table
        reads = 0;
        veltrane::enhanced_line_extent(f, s.data(), ReadCount{&reads});
        EXPECT_LE(reads, one_walk);

        // Drawn from the left of the canvas, so that the pen crosses it late.
        TestCanvas c(64, 64);
        for (int32_t x : {0, -200000, -1000000}) {
            reads = 0;
            veltrane::walk_enhanced_string(f, s.data(), x, 30, 0x112233FFu,
                                           veltrane::CanvasPlot{*c.get()}, ReadCount{&reads});
            EXPECT_LE(reads, two_walks) << "x " << x;
            reads = 0;
            veltrane::walk_enhanced_string_aligned(f, s.data(), x, 0, 63, 63, 1, 1, 0x112233FFu,
                                                   veltrane::CanvasPlot{*c.get()},
                                                   ReadCount{&reads});
            EXPECT_LE(reads, two_walks) << "x " << x;
        }
    }
}

// An unsorted table is scanned, but a unit repeated within a call is looked
// up once: a long string of a few distinct units costs a few scans.
TEST(TextLookupCost, RepeatedUnitsInAnUnsortedTableAreScannedOnce) {
    constexpr int64_t kGlyphs = 21000;
    std::vector<uint32_t> table = range(0x4E00, 0x4E00 + kGlyphs - 1);
    std::swap(table[10], table[kGlyphs - 10]);
    const TableFont tf(table);
    std::vector<uint32_t> s;
    const uint32_t paragraph[] = {0x4E00, 0x4E8C, 0x9FA0, 0x20, 0x4E09, 0x10FFFF, 0x4F60, 0x597D};
    for (int i = 0; i < 100000; ++i) s.push_back(paragraph[(i * 7 + i / 3) % 8]);
    s.push_back(0);
    int64_t reads = 0;
    TestCanvas c(64, 64);
    veltrane::walk_enhanced_string_aligned(tf.font, s.data(), 0, 0, 63, 63, 2, 2, 0x112233FFu,
                                           veltrane::CanvasPlot{*c.get()}, ReadCount{&reads});
    // The order check stops early; each of the eight units and code point 0
    // are scanned once.
    EXPECT_LE(reads, 12 * kGlyphs);
}
