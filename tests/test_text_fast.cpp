// The text functions' fast paths against their plain definitions: glyph
// lookup in the built-in fonts against the first-match scan, and glyphs
// blitted onto a canvas against the walker's plots replayed through the
// pixel writer, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "canvas/pixel.hpp"
#include "reference/reference_text.hpp"
#include "support/canvas.hpp"
#include "support/differential_bytes.hpp"
#include "support/guarded_bytes.hpp"
#include "support/recorder.hpp"
#include "support/small_fonts.hpp"
#include "text/enhanced_text.hpp"
#include "text/fixed_text.hpp"
#include "veltrane/graphics.h"

using veltrane::test::EnhancedFontBuilder;
using veltrane::test::first_difference;
using veltrane::test::GuardedBytes;
using veltrane::test::Plot;
using veltrane::test::Recorder;
using veltrane::test::rgba;
using veltrane::test::TestCanvas;

namespace {

const veltrane_font* const kFixedBuiltins[] = {&ubuntu_mono_12pt, &ubuntu_mono_16pt,
                                               &ubuntu_mono_24pt, &ubuntu_mono_30pt,
                                               &ubuntu_mono_30pt_aa};
const enhanced_font* const kEnhancedBuiltins[] = {&veltrane_default, &ubuntu_mono_e_12pt,
                                                  &ubuntu_mono_e_16pt, &ubuntu_mono_e_24pt,
                                                  &ubuntu_mono_e_30pt};

// The lookups as defined: first match in table order.
const uint8_t* scan_fixed(const veltrane_font& f, unsigned char c) {
    if (f.glyph_size < 0) return nullptr;
    for (int32_t i = 0; i < f.count; ++i)
        if (f.lookup[i] == c) return f.data + static_cast<ptrdiff_t>(i) * f.glyph_size;
    return nullptr;
}

const enhanced_font_character* scan_enhanced(const enhanced_font& f, uint32_t cp) {
    for (int pass = 0; pass < 2; ++pass, cp = 0) {
        for (int32_t i = 0; i < f.count; ++i)
            if (static_cast<uint32_t>(f.lookup[i]) == cp) return &f.characters[i];
        if (cp == 0) break;
    }
    return nullptr;
}

void expect_fixed_lookups_match(const veltrane_font& f) {
    for (int c = 0; c < 256; ++c)
        ASSERT_EQ(veltrane_font_char_lookup(&f, static_cast<char>(c)),
                  scan_fixed(f, static_cast<unsigned char>(c)))
            << "byte " << c << ", count " << f.count;
}

// Every listed code point and its neighbours, the ends of the ranges, and
// random values both near the listed blocks and anywhere in 32 bits.
std::vector<uint32_t> probe_code_points(const enhanced_font& f, std::mt19937& rng) {
    std::vector<uint32_t> cps = {0,          1,          0x1F,      0x7F,     0xA0,
                                 0x180,      0x2194,     0xFFFF,    0x10FFFF, 0x7FFFFFFF,
                                 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};
    for (int32_t i = 0; i < f.count; ++i) {
        const uint32_t cp = static_cast<uint32_t>(f.lookup[i]);
        cps.insert(cps.end(), {cp - 1, cp, cp + 1});
    }
    std::uniform_int_distribution<uint32_t> near(0, 0x2200), any;
    for (int i = 0; i < 2000; ++i) cps.push_back(i % 2 ? near(rng) : any(rng));
    return cps;
}

// ---- random canvases, fonts and strings ----

// Two canvases with the same random opaque background, so that translucent
// ink is laid over something other than white: one for the fast road, one
// for the reference road.
struct CanvasPair {
    TestCanvas fast, reference;
    CanvasPair(int32_t w, int32_t h, std::mt19937& rng) : fast(w, h), reference(w, h) {
        std::uniform_int_distribution<uint32_t> byte(0, 255);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const uint32_t c = rgba(byte(rng), byte(rng), byte(rng), 255);
                veltrane_set_pixel(fast.get(), x, y, c);
                veltrane_set_pixel(reference.get(), x, y, c);
            }
    }
    std::string difference() const { return first_difference(fast, reference); }
};

uint32_t kInk() { return rgba(10, 20, 30, 255); }

uint32_t random_color(std::mt19937& rng) {
    std::uniform_int_distribution<uint32_t> byte(0, 255);
    const uint32_t alphas[] = {255, 255, 128, 1, 254, 0, byte(rng)};
    return rgba(byte(rng), byte(rng), byte(rng), alphas[rng() % 7]);
}

// Glyph bytes with whole blank and whole solid stretches as well as noise.
uint8_t random_glyph_byte(std::mt19937& rng, bool packed) {
    const uint32_t r = rng() % 8;
    if (packed) return r < 3 ? 0x00 : r == 3 ? 0xFF : static_cast<uint8_t>(rng());
    const uint8_t edges[] = {0xFF, 0xFF, 0xFF, 0x00, 0x01, 0xFE};
    return r < 6 ? edges[r] : static_cast<uint8_t>(rng());
}

int32_t encoded_bytes(int32_t w, int32_t h, bool packed) {
    return packed ? (w * h + 7) / 8 : w * h;
}

// A fixed-cell font over a few letters (some listed twice), its glyphs
// ending flush against an unreadable page; glyph_size may be short of what
// the cell needs, or longer.
struct RandomFixedFont {
    std::vector<uint8_t> lookup;
    std::unique_ptr<GuardedBytes> data;
    veltrane_font font{};

    explicit RandomFixedFont(std::mt19937& rng) {
        const bool packed = rng() % 3 != 0;
        const int32_t w = 1 + static_cast<int32_t>(rng() % 70);
        const int32_t h = 1 + static_cast<int32_t>(rng() % 20);
        const int32_t needed = encoded_bytes(w, h, packed);
        const int32_t slack[] = {0, 0, 0, 3, -1, -needed / 2};
        const int32_t size = std::max(1, needed + slack[rng() % 6]);
        const int32_t count = 1 + static_cast<int32_t>(rng() % 6);
        for (int32_t i = 0; i < count; ++i) lookup.push_back(static_cast<uint8_t>('a' + rng() % 5));
        data = std::make_unique<GuardedBytes>(static_cast<size_t>(count) * size);
        for (size_t i = 0; i < data->size(); ++i) data->data()[i] = random_glyph_byte(rng, packed);
        font = {w, h, packed ? 1u : 8u, count, size, lookup.data(), data->data()};
    }
};

// An enhanced font whose glyphs have random metrics, some claiming more
// pixels than the bitmap holds and some a descent beyond their height; the
// last record ends flush against an unreadable page.
struct RandomEnhancedFont {
    std::vector<int32_t> lookup;
    std::unique_ptr<GuardedBytes> records;
    enhanced_font font{};

    explicit RandomEnhancedFont(std::mt19937& rng) {
        const bool packed = rng() % 3 != 0;
        const int32_t count = 1 + static_cast<int32_t>(rng() % 6);
        records = std::make_unique<GuardedBytes>(sizeof(enhanced_font_character) * count);
        auto* chars = records->as<enhanced_font_character>();
        for (int32_t i = 0; i < count; ++i) {
            enhanced_font_character& g = chars[i];
            std::memset(&g, 0, sizeof g);
            const bool huge = rng() % 8 == 0;
            g.width = static_cast<uint8_t>(huge ? 200 + rng() % 56 : rng() % (packed ? 70 : 20));
            g.height = static_cast<uint8_t>(huge ? 200 + rng() % 56 : rng() % (packed ? 25 : 12));
            g.descent = static_cast<uint8_t>(rng() % (g.height + 3));
            for (uint8_t& b : g.bitmap) b = random_glyph_byte(rng, packed);
            lookup.push_back(static_cast<int32_t>(rng() % 4));  // 0 may be listed, as replacement
        }
        font = {packed ? 1u : 8u, count, lookup.data(), chars};
    }
};

std::string random_text(std::mt19937& rng, const std::string& alphabet, size_t max_len) {
    std::string s(rng() % (max_len + 1), ' ');
    for (char& c : s) c = alphabet[rng() % alphabet.size()];
    return s;
}

std::vector<uint32_t> to_units(const std::string& s) {
    std::vector<uint32_t> u(s.begin(), s.end());
    for (uint32_t& c : u) c = static_cast<unsigned char>(c);
    u.push_back(0);
    return u;
}

// Positions from well left of / above the canvas to past its far edge.
int32_t random_position(std::mt19937& rng, int32_t extent, int32_t reach) {
    return static_cast<int32_t>(rng() % static_cast<uint32_t>(extent + 2 * reach)) - reach;
}

struct CanvasSize {
    int32_t w, h;
};
const CanvasSize kCanvasSizes[] = {{1, 1}, {37, 23}, {64, 9}, {5, 40}, {0, 0}};

void draw_fixed_both(CanvasPair& c, const veltrane_font& font, const std::string& text, int32_t x,
                     int32_t y, uint32_t color) {
    veltrane_draw_string(c.fast.get(), &font, text.c_str(), x, y, color);
    veltrane::reference::draw_string(c.reference.get(), &font, text.c_str(), x, y, color);
}

void draw_enhanced_both(CanvasPair& c, const enhanced_font& font, const std::vector<uint32_t>& u,
                        int32_t x, int32_t y, uint32_t color) {
    enhanced_draw_string(c.fast.get(), &font, u.data(), x, y, color);
    veltrane::reference::enhanced_draw_string(c.reference.get(), &font, u.data(), x, y, color);
}

}  // namespace

// ---- lookup ----

// Every byte drawn as one string, which looks its glyphs up once per font,
// gives the picture of the same string under a copy of the table, which is
// scanned (the reference road shares the walk, so it cannot tell them apart).
void expect_fixed_strings_match(const veltrane_font& f) {
    std::string every;
    for (int c = 1; c < 256; ++c) every += static_cast<char>(c);
    const std::vector<uint8_t> table(f.lookup, f.lookup + 96);
    veltrane_font scanned = f;
    scanned.lookup = table.data();
    TestCanvas indexed_canvas(255 * f.width + 2, f.height + 4),
        scanned_canvas(255 * f.width + 2, f.height + 4);
    veltrane_draw_string(indexed_canvas.get(), &f, every.c_str(), 1, 2, kInk());
    veltrane_draw_string(scanned_canvas.get(), &scanned, every.c_str(), 1, 2, kInk());
    ASSERT_EQ(first_difference(indexed_canvas, scanned_canvas), "")
        << "count " << f.count << ", glyph size " << f.glyph_size;
}

TEST(FastLookup, FixedBuiltinIndexAnswersAsTheScan) {
    for (const veltrane_font* builtin : kFixedBuiltins) {
        // The record as exported, copies listing a prefix or nothing, and one
        // whose count takes in the table's terminating zero as a 96th entry.
        for (int32_t count : {95, 94, 50, 1, 0, -3, 96}) {
            veltrane_font f = *builtin;
            f.count = count;
            expect_fixed_lookups_match(f);
            expect_fixed_strings_match(f);
        }
        // Another built-in's table (the same order) under this record, and a
        // glyph size that lists nothing.
        veltrane_font other = *builtin;
        other.lookup = ubuntu_mono_12pt_lookup;
        expect_fixed_lookups_match(other);
        expect_fixed_strings_match(other);
        other.glyph_size = -1;
        expect_fixed_strings_match(other);
    }
}

TEST(FastLookup, CallersTablesAreScannedEvenWhenBuiltFromABuiltin) {
    // A table equal to the built-in one but at another address, and one where
    // the first entry is changed so that 'b' is listed twice: the first
    // listing (glyph 0) must win, which no built-in index would say.
    std::vector<uint8_t> same(ubuntu_mono_16pt_lookup, ubuntu_mono_16pt_lookup + 96);
    std::vector<uint8_t> twice = same;
    twice[0] = 'b';
    for (const std::vector<uint8_t>* table : {&same, &twice}) {
        veltrane_font f = ubuntu_mono_16pt;
        f.lookup = table->data();
        expect_fixed_lookups_match(f);
    }
    veltrane_font f = ubuntu_mono_16pt;
    f.lookup = twice.data();
    EXPECT_EQ(veltrane_font_char_lookup(&f, 'b'), ubuntu_mono_16pt_data);
    EXPECT_EQ(veltrane_font_char_lookup(&f, 'a'), nullptr);
}

TEST(FastLookup, EnhancedBuiltinSearchAnswersAsTheScan) {
    std::mt19937 rng(20240611);
    for (const enhanced_font* builtin : kEnhancedBuiltins) {
        const std::vector<uint32_t> cps = probe_code_points(*builtin, rng);
        for (int32_t count : {builtin->count, builtin->count - 1, 200, 2, 1, 0, -1}) {
            enhanced_font f = *builtin;
            f.count = count;
            for (uint32_t cp : cps)
                ASSERT_EQ(enhanced_get_font_character(&f, cp), scan_enhanced(f, cp))
                    << "code point 0x" << std::hex << cp << std::dec << ", count " << count;
        }
    }
    // A caller's copy of a sorted table, changed so that the scan's first
    // match is out of order: it must be scanned.
    std::vector<int32_t> table(ubuntu_mono_e_16pt_lookup, ubuntu_mono_e_16pt_lookup + 527);
    table[0] = 'Z';
    enhanced_font f = ubuntu_mono_e_16pt;
    f.lookup = table.data();
    EXPECT_EQ(enhanced_get_font_character(&f, 'Z'), &ubuntu_mono_e_16pt_data[0]);
    EXPECT_EQ(enhanced_get_font_character(&f, ' '), nullptr);
}

// ---- blitting ----

TEST(FastBlit, FixedCellStringsMatchTheWalk) {
    std::mt19937 rng(7);
    for (int trial = 0; trial < 400; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const RandomFixedFont rf(rng);
        const CanvasSize size = kCanvasSizes[trial % 5];
        CanvasPair c(size.w, size.h, rng);
        for (int s = 0; s < 4; ++s) {
            const std::string text = random_text(rng, "abcdefz", 6);
            const int32_t x = random_position(rng, size.w, rf.font.width * 3);
            const int32_t y = random_position(rng, size.h, rf.font.height + 2);
            draw_fixed_both(c, rf.font, text, x, y, random_color(rng));
        }
        ASSERT_EQ(c.difference(), "");
    }
}

TEST(FastBlit, EnhancedStringsMatchTheWalk) {
    std::mt19937 rng(11);
    for (int trial = 0; trial < 400; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const RandomEnhancedFont rf(rng);
        const CanvasSize size = kCanvasSizes[trial % 5];
        CanvasPair c(size.w, size.h, rng);
        for (int s = 0; s < 4; ++s) {
            const std::vector<uint32_t> u = to_units(random_text(rng, "\1\2\3\4", 5));
            const int32_t x = random_position(rng, size.w, 80);
            const int32_t y = random_position(rng, size.h, 30);
            draw_enhanced_both(c, rf.font, u, x, y, random_color(rng));
            const uint32_t cp = static_cast<uint32_t>(rng() % 5);
            const uint32_t color = random_color(rng);
            enhanced_draw_char(c.fast.get(), &rf.font, cp, x, y, color);
            veltrane::reference::enhanced_draw_char(c.reference.get(), &rf.font, cp, x, y, color);
        }
        ASSERT_EQ(c.difference(), "");
    }
}

TEST(FastBlit, BuiltinFontsMatchTheWalk) {
    std::mt19937 rng(3);
    std::string printable;
    for (char ch = 0x20; ch < 0x7F; ++ch) printable += ch;
    const std::string alphabet = printable + "\n\x7F\x80\xFF";
    for (int trial = 0; trial < 30; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        CanvasPair c(97, 41, rng);
        for (const veltrane_font* f : kFixedBuiltins)
            draw_fixed_both(c, *f, random_text(rng, alphabet, 12), random_position(rng, 97, 60),
                            random_position(rng, 41, 32), random_color(rng));
        for (const enhanced_font* f : kEnhancedBuiltins) {
            std::vector<uint32_t> u = to_units(random_text(rng, alphabet, 12));
            for (size_t i = 0; i + 1 < u.size(); i += 3)
                u[i] = static_cast<uint32_t>(rng() % 0x2200);
            draw_enhanced_both(c, *f, u, random_position(rng, 97, 60), random_position(rng, 41, 32),
                               random_color(rng));
        }
        ASSERT_EQ(c.difference(), "");
    }
}

// Every monochrome width across the 56-pixel windows, with the glyph's last
// byte the last readable one: an eight-byte window that strayed past it, or a
// chunk boundary off by one, shows here in optimised builds too.
TEST(FastBlit, MonochromeRowsOfEveryWidthReadOnlyTheGlyph) {
    std::mt19937 rng(5);
    for (int32_t w = 1; w <= 130; ++w) {
        for (int32_t h : {1, 3, 7}) {
            SCOPED_TRACE("cell " + std::to_string(w) + " x " + std::to_string(h));
            const int32_t size = encoded_bytes(w, h, true);
            GuardedBytes data(static_cast<size_t>(size));
            for (int32_t i = 0; i < size; ++i)
                data.data()[i] = w % 2 ? 0xFF : static_cast<uint8_t>(rng());
            const uint8_t lookup[] = {'g'};
            const veltrane_font font{w, h, 1, 1, size, lookup, data.data()};
            CanvasPair c(150, 9, rng);
            for (int32_t x : {0, -1, -w + 1, 3, 150 - w / 2, -57, 56 - w})
                draw_fixed_both(c, font, "g", x, (x & 3) - 1,
                                x % 2 ? rgba(9, 8, 7, 255) : rgba(200, 100, 50, 77));
            ASSERT_EQ(c.difference(), "");
        }
    }
}

// A long string against a line put together from single glyphs: the
// tallest glyph comes late in it, and unlisted units are among them.
TEST(FastBlit, LongEnhancedStringsKeepOneBaseline) {
    EnhancedFontBuilder b;
    b.glyph('a', {"##", "#."})
        .glyph('b', {"#", "#", "#"}, 1)
        .glyph('T', {"###", ".#.", ".#.", ".#.", ".#."});
    const enhanced_font font = b.font();
    std::vector<uint32_t> u;
    for (int i = 0; i < 150; ++i) u.push_back(i % 7 == 3 ? 0x2603 : i % 2 ? 'a' : 'b');
    u[100] = 'T';
    u.push_back(0);

    std::vector<Plot> expected;
    int32_t pen = -300;
    for (size_t i = 0; u[i] != 0; ++i) {
        const enhanced_font_character* g = enhanced_get_font_character(&font, u[i]);
        if (g == nullptr) continue;
        veltrane::walk_enhanced_char(font, u[i], pen, 7 + 5 - (g->height - g->descent), kInk(),
                                     Recorder{&expected});
        pen += g->width + 1;
    }
    std::vector<Plot> plots;
    veltrane::walk_enhanced_string(font, u.data(), -300, 7, kInk(), Recorder{&plots});
    EXPECT_EQ(plots, expected);

    std::mt19937 rng(13);
    CanvasPair c(60, 20, rng);
    for (int32_t x : {-300, -180, 0})
        draw_enhanced_both(c, font, u, x, 7, rgba(1, 2, 3, x == 0 ? 255 : 90));
    EXPECT_EQ(c.difference(), "");
}

// Glyphs at the corners of canvases whose file ends flush against an
// unreadable page: the image's top row is stored last, so eight-pixel writes
// that ran past the right edge of it would fault here in any build.
TEST(FastBlit, GlyphsAtTheCornersStayInsideTheCanvas) {
    std::mt19937 rng(17);
    for (int32_t w = 1; w <= 20; ++w) {
        const int32_t h = 3;
        std::vector<uint8_t> bits(static_cast<size_t>((w * h + 7) / 8), 0xFF);
        const uint8_t lookup[] = {'g'};
        const veltrane_font font{w,      h,          1, 1, static_cast<int32_t>(bits.size()),
                                 lookup, bits.data()};
        for (int32_t cw : {w, w + 1, w + 3, 8, 16, 24}) {
            if (cw < w) continue;
            SCOPED_TRACE("glyph " + std::to_string(w) + " wide, canvas " + std::to_string(cw));
            const int32_t ch = 5;
            const size_t file = static_cast<size_t>(54 + ((cw * 24 + 31) / 32) * 4 * ch);
            GuardedBytes guarded(file);
            veltrane_bitmap fast{};
            veltrane_bitmap_init(&fast, guarded.data(), cw, ch);
            CanvasPair c(cw, ch, rng);
            std::memcpy(guarded.data(), c.fast.buffer.data(), file);
            for (int32_t x : {cw - w, 0})
                for (int32_t y : {0, ch - h}) {
                    veltrane_draw_char(&fast, &font, 'g', x, y, rgba(40, 50, 60, 255));
                    veltrane::reference::draw_char(c.reference.get(), &font, 'g', x, y,
                                                   rgba(40, 50, 60, 255));
                }
            ASSERT_EQ(std::vector<uint8_t>(guarded.data(), guarded.data() + file),
                      c.reference.buffer);
        }
    }
}
