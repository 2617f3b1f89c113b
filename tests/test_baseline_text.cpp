// Font metrics and drawing on a baseline: strings of different glyphs share
// one baseline, and the top-placed and baseline-placed forms agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/canvas.hpp"
#include "support/recorder.hpp"
#include "support/small_fonts.hpp"
#include "text/unit_text.hpp"
#include "veltrane/graphics.h"

using veltrane::test::Art;
using veltrane::test::art_plots;
using veltrane::test::concat;
using veltrane::test::EnhancedFontBuilder;
using veltrane::test::Plot;
using veltrane::test::Recorder;
using veltrane::test::TestCanvas;

namespace {

const uint32_t kInk = VELTRANE_RGB(20, 40, 60);
const Art kSolid4x5 = {"####", "####", "####", "####", "####"};

// The lowest row inked by the string's glyphs that stand on the baseline.
int32_t lowest_row(const enhanced_font& font, const uint32_t* text, int32_t baseline) {
    std::vector<Plot> plots;
    veltrane::walk_units_on_baseline(font, veltrane::Utf32Units(text), 0, baseline, kInk,
                                     Recorder{&plots});
    int32_t lowest = INT32_MIN;
    for (const Plot& p : plots) lowest = std::max(lowest, static_cast<int32_t>(p.y));
    return lowest;
}

TEST(FontMetrics, LargestAscentAndDescentOfEveryRecord) {
    EnhancedFontBuilder b;
    b.glyph('P', kSolid4x5, 0).glyph('Q', kSolid4x5, 2).glyph('-', {"###"}, 9);  // descent > height
    const enhanced_font font = b.font();
    const enhanced_font_metrics m = enhanced_get_font_metrics(&font);
    EXPECT_EQ(m.ascent, 5);
    EXPECT_EQ(m.descent, 9);
    EXPECT_EQ(m.line_height, 15);

    enhanced_font none = font;
    for (int32_t count : {0, -3}) {
        none.count = count;
        const enhanced_font_metrics z = enhanced_get_font_metrics(&none);
        EXPECT_EQ(z.ascent, 0);
        EXPECT_EQ(z.descent, 0);
        EXPECT_EQ(z.line_height, 0);
    }
}

// A built-in font's metrics bound every glyph it lists.
TEST(FontMetrics, BoundEveryGlyphOfTheBuiltInFonts) {
    for (const enhanced_font* f : {&veltrane_default, &ubuntu_mono_e_12pt, &ubuntu_mono_e_30pt}) {
        const enhanced_font_metrics m = enhanced_get_font_metrics(f);
        int32_t ascent = 0, descent = 0;
        for (int32_t i = 0; i < f->count; ++i) {
            ascent = std::max(ascent, veltrane::ascent_of(f->characters[i]));
            descent = std::max<int32_t>(descent, f->characters[i].descent);
        }
        EXPECT_EQ(m.ascent, ascent);
        EXPECT_EQ(m.descent, descent);
        EXPECT_EQ(m.line_height, ascent + descent + 1);
    }
}

// "on" and "OFF" drawn from one top y end a row apart; on one baseline their
// letters end on the same row, and a descender hangs below it.
TEST(BaselineText, MixedStringsShareTheBaseline) {
    const uint32_t on[] = {'o', 'n', 0}, off[] = {'O', 'F', 'F', 0}, gap[] = {'g', 'a', 'p', 0};
    for (const enhanced_font* f : {&veltrane_default, &ubuntu_mono_e_16pt, &ubuntu_mono_e_24pt}) {
        EXPECT_EQ(lowest_row(*f, on, 40), 39);
        EXPECT_EQ(lowest_row(*f, off, 40), 39);
        EXPECT_GT(lowest_row(*f, gap, 40), 39);
    }
}

TEST(BaselineText, EachGlyphStandsOnTheBaseline) {
    EnhancedFontBuilder b;
    b.glyph('P', kSolid4x5, 0).glyph('Q', kSolid4x5, 1);
    const enhanced_font font = b.font();
    const uint32_t text[] = {'Q', 'P', 0};
    std::vector<Plot> plots;
    veltrane::walk_units_on_baseline(font, veltrane::Utf32Units(text), 3, 10, kInk,
                                     Recorder{&plots});
    EXPECT_EQ(plots, concat(art_plots(kSolid4x5, 3, 6, kInk), art_plots(kSolid4x5, 8, 5, kInk)));
}

// enhanced_draw_string at y is the baseline form at y + the string's ascent,
// byte for byte, on and across the canvas edges.
TEST(BaselineText, TopPlacementIsTheBaselineFormShifted) {
    const uint32_t text[] = {'G', 'r', 0xFC, 0xDF, 'e', ' ', 'g', 'y', 0x20AC, 0};
    for (const enhanced_font* f : {&veltrane_default, &ubuntu_mono_e_16pt}) {
        const int32_t ascent = veltrane::enhanced_line_extent(*f, text).ascent;
        for (int32_t y : {-10, 0, 7, 25}) {
            TestCanvas top(60, 30), base(60, 30);
            enhanced_draw_string(top.get(), f, text, -3, y, kInk);
            enhanced_draw_string_baseline(base.get(), f, text, -3, y + ascent, kInk);
            EXPECT_EQ(top.buffer, base.buffer) << y;
        }
    }
}

// U"..." goes to the code-point functions without a cast.
TEST(BaselineText, Char32OverloadsCallTheCodePointFunctions) {
    const uint32_t units[] = {'G', 'r', 0xFC, 0xDF, 'e', 0x2192, 0};
    const char32_t* text = U"Grüße→";
    EXPECT_EQ(u_strlen32(text), 6);
    EXPECT_EQ(enhanced_get_string_width(&veltrane_default, text),
              enhanced_get_string_width(&veltrane_default, units));
    EXPECT_EQ(enhanced_get_string_height(&veltrane_default, text),
              enhanced_get_string_height(&veltrane_default, units));
    TestCanvas a(80, 40), b(80, 40);
    enhanced_draw_string(a.get(), &veltrane_default, text, 1, 1, kInk);
    enhanced_draw_string_aligned(a.get(), &veltrane_default, text, 0, 0, 79, 39,
                                 VELTRANE_ALIGN_CENTRE, VELTRANE_ALIGN_CENTRE, kInk);
    enhanced_draw_string_baseline(a.get(), &veltrane_default, text, 1, 38, kInk);
    enhanced_draw_string(b.get(), &veltrane_default, units, 1, 1, kInk);
    enhanced_draw_string_aligned(b.get(), &veltrane_default, units, 0, 0, 79, 39, 1, 1, kInk);
    enhanced_draw_string_baseline(b.get(), &veltrane_default, units, 1, 38, kInk);
    EXPECT_EQ(a.buffer, b.buffer);
    EXPECT_EQ(enhanced_get_utf8_width(&veltrane_default, "Grüße→"),
              enhanced_get_string_width(&veltrane_default, text));
}

}  // namespace
