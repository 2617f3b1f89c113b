// UTF-8 entry points of enhanced text: the decoder's treatment of every kind
// of ill-formed input, the replacement glyph, and that a UTF-8 string draws
// and measures exactly as its code points do.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/canvas.hpp"
#include "support/guarded_bytes.hpp"
#include "support/small_fonts.hpp"
#include "text/utf8_decode.hpp"
#include "veltrane/graphics.h"

using veltrane::test::Art;
using veltrane::test::EnhancedFontBuilder;
using veltrane::test::GuardedBytes;
using veltrane::test::TestCanvas;

namespace {

constexpr uint32_t R = VELTRANE_REPLACEMENT_CHARACTER;

std::vector<uint32_t> decode(const std::string& bytes) {
    std::vector<uint32_t> out;
    veltrane::Utf8Units units(bytes.c_str());
    uint32_t cp;
    while (units.next(cp)) out.push_back(cp);
    return out;
}

struct Case {
    const char* what;
    std::string bytes;
    std::vector<uint32_t> code_points;
};

// One replacement per maximal ill-formed part: a lead byte and the trailing
// bytes that could still have continued it become one U+FFFD, and decoding
// resumes at the first byte that could not.
const std::vector<Case> kCases = {
    {"ASCII", "Az", {'A', 'z'}},
    {"two bytes", "\xC3\xA9", {0xE9}},
    {"three bytes", "\xE2\x82\xAC", {0x20AC}},
    {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
    {"largest scalar", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
    {"noncharacter U+FFFF is well-formed", "\xEF\xBF\xBF", {0xFFFF}},
    {"lone continuation", "\x80", {R}},
    {"continuations",
     "\xBF\x80"
     "A",
     {R, R, 'A'}},
    {"overlong NUL", "\xC0\x80", {R, R}},
    {"overlong two bytes", "\xC1\xBF", {R, R}},
    {"overlong three bytes", "\xE0\x80\x80", {R, R, R}},
    {"overlong four bytes", "\xF0\x8F\xBF\xBF", {R, R, R, R}},
    {"surrogate", "\xED\xA0\x80", {R, R, R}},
    {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
    {"F5 lead", "\xF5\x80", {R, R}},
    {"FF byte",
     "\xFF"
     "A",
     {R, 'A'}},
    {"cut short before ASCII",
     "\xE2\x82"
     "A",
     {R, 'A'}},
    {"cut short before a lead", "\xE1\x80\xC3\xA9", {R, 0xE9}},
    {"cut short at the end, three bytes", "\xF0\x9F\x98", {R}},
    {"cut short at the end, one byte", "A\xC3", {'A', R}},
    {"extra continuation", "\xE2\x82\xAC\xAC", {0x20AC, R}},
    {"empty", "", {}},
};

TEST(Utf8Decoding, EveryIllFormedKindGivesOneReplacementPerMaximalPart) {
    for (const Case& c : kCases) EXPECT_EQ(decode(c.bytes), c.code_points) << c.what;
}

// Each truncated sequence, ending flush against an unreadable page: the
// decoder stops at the terminator instead of looking for more trailing bytes.
TEST(Utf8Decoding, NeverReadsPastTheTerminator) {
    for (const char* tail : {"\xC3", "\xE2\x82", "\xF0\x9F\x98", "\xF4", "A"}) {
        const size_t n = std::strlen(tail) + 1;
        GuardedBytes bytes(n);
        std::memcpy(bytes.data(), tail, n);
        const char* text = reinterpret_cast<const char*>(bytes.data());
        TestCanvas canvas(16, 8);
        enhanced_draw_utf8(canvas.get(), &veltrane_default, text, 0, 0, VELTRANE_RGB(0, 0, 0));
        enhanced_draw_utf8_aligned(canvas.get(), &veltrane_default, text, 0, 0, 15, 7,
                                   VELTRANE_ALIGN_CENTRE, VELTRANE_ALIGN_BOTTOM,
                                   VELTRANE_RGB(0, 0, 0));
        enhanced_draw_utf8_baseline(canvas.get(), &veltrane_default, text, 0, 6,
                                    VELTRANE_RGB(0, 0, 0));
        EXPECT_GT(enhanced_get_utf8_width(&veltrane_default, text), 0) << tail;
        EXPECT_GT(enhanced_get_utf8_height(&veltrane_default, text), 0u) << tail;
    }
}

const Art kBox = {"###", "#.#", "###"};
const Art kDot = {"#"};
const Art kBar = {"##", "##"};

// The replacement code point is looked up like any other: a U+FFFD glyph
// when the font has one, else its missing-glyph (code point 0), else nothing.
TEST(Utf8Text, MalformedBytesDrawTheFontsReplacementOrMissingGlyph) {
    EnhancedFontBuilder with_fffd, with_zero_only, with_neither;
    with_fffd.glyph('A', kBar).glyph(R, kBox).glyph(0, kDot);
    with_zero_only.glyph('A', kBar).glyph(0, kDot);
    with_neither.glyph('A', kBar);
    const enhanced_font fffd = with_fffd.font(), zero = with_zero_only.font(),
                        neither = with_neither.font();

    EXPECT_EQ(enhanced_get_utf8_width(&fffd, "A\xFF"), 3 + 4);
    EXPECT_EQ(enhanced_get_utf8_width(&zero, "A\xFF"), 3 + 2);
    EXPECT_EQ(enhanced_get_utf8_width(&neither, "A\xFF"), 3);

    for (const enhanced_font* f : {&fffd, &zero, &neither}) {
        TestCanvas by_utf8(12, 6), by_code_points(12, 6);
        const uint32_t units[] = {'A', R, 0};
        enhanced_draw_utf8(by_utf8.get(), f, "A\xFF", 1, 1, VELTRANE_RGB(0, 0, 0));
        enhanced_draw_string(by_code_points.get(), f, units, 1, 1, VELTRANE_RGB(0, 0, 0));
        EXPECT_EQ(by_utf8.buffer, by_code_points.buffer);
    }
}

// On a built-in font, across the canvas edges: every UTF-8 entry point gives
// the bytes and sizes of the code-point function on the decoded string.
TEST(Utf8Text, DrawsAndMeasuresAsTheDecodedCodePoints) {
    const uint32_t ink = VELTRANE_RGBA(30, 90, 160, 200);
    for (const Case& c : kCases) {
        std::vector<uint32_t> units = c.code_points;
        units.push_back(0);
        const char* text = c.bytes.c_str();
        for (const enhanced_font* f : {&veltrane_default, &ubuntu_mono_e_12pt}) {
            EXPECT_EQ(enhanced_get_utf8_width(f, text), enhanced_get_string_width(f, units.data()));
            EXPECT_EQ(enhanced_get_utf8_height(f, text),
                      enhanced_get_string_height(f, units.data()));
            for (int32_t x : {-7, 0, 20}) {
                TestCanvas a(40, 30), b(40, 30);
                enhanced_draw_utf8(a.get(), f, text, x, 3, ink);
                enhanced_draw_string(b.get(), f, units.data(), x, 3, ink);
                enhanced_draw_utf8_baseline(a.get(), f, text, x, 27, ink);
                enhanced_draw_string_baseline(b.get(), f, units.data(), x, 27, ink);
                enhanced_draw_utf8_aligned(a.get(), f, text, 39, 29, x, 0, VELTRANE_ALIGN_RIGHT,
                                           VELTRANE_ALIGN_CENTRE, ink);
                enhanced_draw_string_aligned(b.get(), f, units.data(), 39, 29, x, 0,
                                             VELTRANE_ALIGN_RIGHT, VELTRANE_ALIGN_CENTRE, ink);
                EXPECT_EQ(a.buffer, b.buffer) << c.what << " x " << x;
            }
        }
    }
}

}  // namespace
