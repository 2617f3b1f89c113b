// The differential harness itself: it must see a difference wherever one
// lies, and say where.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "reference/reference_arcs.hpp"
#include "reference/reference_shapes.hpp"
#include "reference/reference_text.hpp"
#include "support/canvas.hpp"
#include "support/differential.hpp"

using veltrane::test::first_difference;
using veltrane::test::paint_background;
using veltrane::test::Road;
using veltrane::test::roads_agree;
using veltrane::test::roads_agree_with;
using veltrane::test::TestCanvas;

namespace {

// Changes one byte of the reference canvas only: a pixel's channel, a
// padding byte, a header byte.
struct Fault {
    const char* what;
    // Indexes the raw buffer directly, so it must stay below 54 + 3 * 16 = 102, the header plus
    // three stored rows.
    size_t offset;  // from the start of the file, on the 5 x 3 canvas (row size 16)
    // Only a fragment of the expected message, searched for as a substring. The pixel entries stop
    // at "fast 0x", so the byte values, which depend on the painted background, are not pinned.
    const char* reported;
};

}  // namespace

// Each fault is planted in one of two identical canvases, and the text from the comparison must
// name its place. The table covers the three forms a place takes: a pixel, a padding byte of a
// row, and a header byte.
TEST(DifferentialHarness, ReportsTheFirstDifferingByteWithItsPlace) {
    // A pixel byte lies at 54 + 16 * stored row + 3 * x + channel, with blue at 0 and red at 2.
    // The top-right red is 54 + 32 + 12 + 2 = 100: stored row 2 of a bottom-up canvas of three
    // rows is y = 0, and x is 4. Five pixels fill 15 bytes of a 16-byte row, which leaves byte 15
    // as its one padding byte. Offset 18 is below 54 and so falls in the header.
    const Fault faults[] = {
        // The bottom row is stored first: offset 54 is pixel (0, 2)'s blue.
        {"bottom-left blue", 54, "pixel (0, 2): fast 0x"},
        {"top-right red", 54 + 16 * 2 + 3 * 4 + 2, "pixel (4, 0): fast 0x"},
        {"padding of the middle row", 54 + 16 + 15, "padding byte 15 of row 1"},
        {"header", 18, "header byte 18"},
    };
    for (const Fault& f : faults) {
        // Fresh canvases for each fault, since only the first difference is reported: the flip at
        // offset 54 would otherwise remain and hide the later one at offset 100.
        TestCanvas a(5, 3), b(5, 3);
        paint_background(a);
        paint_background(b);
        // An empty string means no difference. Checking this before the flip shows that whatever
        // is reported afterwards comes from the planted fault alone.
        EXPECT_EQ(first_difference(a, b), "") << f.what;
        // XOR with a nonzero value changes the byte whatever the background put there; storing a
        // constant could happen to match it.
        b.buffer[f.offset] ^= 0x10;
        const std::string where = first_difference(a, b);
        EXPECT_NE(where.find(f.reported), std::string::npos) << f.what << ": " << where;
    }
}

// A call that differs on one road only fails, on the first canvas it shows on.
TEST(DifferentialHarness, FailsWhenTheRoadsDifferAnywhere) {
    // The callback ignores its road, so both canvases get the same call and the harness must
    // report agreement. This guards against a harness that always fails.
    EXPECT_TRUE(roads_agree_with(
        [](veltrane_bitmap* b, Road) { veltrane_set_pixel(b, 0, 0, 0x11223380u); }));
    // The result is kept instead of being asserted at once, because here a failure is the expected
    // outcome and its message is examined below.
    const testing::AssertionResult one_pixel = roads_agree_with([](veltrane_bitmap* b, Road road) {
        if (road == Road::reference) veltrane_set_pixel(b, 3, 12, 0x11223380u);
    });
    // ASSERT stops the test here, as a successful result would have no difference message to
    // search.
    ASSERT_FALSE(one_pixel);
    // Only the canvases that hold (3, 12) show it; 24 x 18 is the first.
    EXPECT_NE(std::string(one_pixel.message()).find("24 x 18 canvas: pixel (3, 12)"),
              std::string::npos)
        << one_pixel.message();
}

// Every drawing function once on both roads, across the canvas edges, in a
// translucent colour, so that a reference form that drifted from its
// export shows in the default build, not only under the fuzzer.
TEST(RoadsAgree, ForEveryDrawingFunction) {
    namespace reference = veltrane::reference;
    // Translucent, so that a pixel plotted twice blends twice: a road that repeats or drops a plot
    // shows up, where an opaque colour would hide the repeat.
    const uint32_t ink = 0xC8401E9Au;
    // The drawing calls take no length, so the final 0 ends the string. The code points range from
    // ASCII through 0xE9 to values above 0xFF.
    const uint32_t text[] = {'V', 0xE9, 0x20AC, 0x2603, 'g', 0};
    // The uint32_t forms of the functions the header also offers for char32_t.
    using Units = void (*)(veltrane_bitmap*, const enhanced_font*, const uint32_t*, int32_t,
                           int32_t, uint32_t);
    using AlignedUnits = void (*)(veltrane_bitmap*, const enhanced_font*, const uint32_t*, int32_t,
                                  int32_t, int32_t, int32_t, int32_t, int32_t, uint32_t);
    // Holds two-byte and three-byte sequences and then 0xFF, which never occurs in valid UTF-8, so
    // both roads must also treat malformed input alike. A hex escape runs on through every hex
    // digit after it, so take care when putting a letter from a to f or a digit behind one.
    const char* utf8 = "Gr\xC3\xBC\xC3\x9F\xE2\x82\xAC \xFF!";
    // The comparisons run while this array is initialised, in row order, and each row keeps its
    // result for the loop at the end. A plain row gives the exported function, its reference form
    // and the arguments both receive. Copy and blend use a callback instead, because they pass the
    // road's own canvas as both source and destination. The casts in the enhanced rows pick one
    // overload, which a template parameter could not deduce from the bare name.
    const struct {
        const char* name;
        testing::AssertionResult same;
    } calls[] = {
        {"set_pixel", roads_agree(
                          veltrane_set_pixel,
                          [](veltrane_bitmap* b, int32_t x, int32_t y, uint32_t c) {
                              reference::PlainPixel{*b}(x, y, c);
                          },
                          3, 0, ink)},
        {"clear", roads_agree(veltrane_bitmap_clear, reference::bitmap_clear, ink)},
        {"copy", roads_agree_with([](veltrane_bitmap* b, Road road) {
             (road == Road::fast ? veltrane_bitmap_copy : reference::bitmap_copy)(b, b, -2, 1, 1, 0,
                                                                                  9, 20);
         })},
        {"line", roads_agree(veltrane_draw_line, reference::draw_line, -5, 17, 30, -2, ink)},
        {"aa_line",
         roads_agree(veltrane_draw_aa_line, reference::draw_aa_line, 30, -3, -6, 12, ink)},
        {"thick_line", roads_agree(veltrane_draw_thick_line, reference::draw_thick_line, -4, 2, 27,
                                   15, 6.5f, ink)},
        {"thick_aa_line", roads_agree(veltrane_draw_thick_aa_line, reference::draw_thick_aa_line,
                                      20, 30, 2, -8, 4.25f, ink)},
        {"circle", roads_agree(veltrane_draw_circle, reference::draw_circle, 4, 6, 9, ink)},
        {"fill_circle", roads_agree(veltrane_fill_circle, reference::fill_circle, 18, 2, 7, ink)},
        {"ellipse",
         roads_agree(veltrane_draw_ellipse, reference::draw_ellipse, -6, -3, 20, 12, ink)},
        {"fill_ellipse",
         roads_agree(veltrane_fill_ellipse, reference::fill_ellipse, 10, 8, 19, 12, ink)},
        {"rectangle",
         roads_agree(veltrane_draw_rectangle, reference::draw_rectangle, 30, 14, -1, 2, ink)},
        {"thick_rectangle", roads_agree(veltrane_draw_thick_rectangle,
                                        reference::draw_thick_rectangle, -3, -1, 12, 8, 4, ink)},
        {"fill_rectangle",
         roads_agree(veltrane_fill_rectangle, reference::fill_rectangle, 2, 20, 8, 4, ink)},
        {"char",
         roads_agree(veltrane_draw_char, reference::draw_char, &ubuntu_mono_16pt, 'W', -3, 2, ink)},
        {"string", roads_agree(veltrane_draw_string, reference::draw_string, &ubuntu_mono_30pt_aa,
                               "Ag{", -7, -5, ink)},
        {"string_aligned", roads_agree(veltrane_draw_string_aligned, reference::draw_string_aligned,
                                       &ubuntu_mono_12pt, "centre", 20, 0, 0, 12, 1, 2, ink)},
        {"enhanced_char", roads_agree(enhanced_draw_char, reference::enhanced_draw_char,
                                      &veltrane_default, 0x20AC, 1, -2, ink)},
        {"enhanced_string",
         roads_agree(static_cast<Units>(enhanced_draw_string), reference::enhanced_draw_string,
                     &ubuntu_mono_e_16pt, text, -4, 1, ink)},
        {"enhanced_string_aligned",
         roads_agree(static_cast<AlignedUnits>(enhanced_draw_string_aligned),
                     reference::enhanced_draw_string_aligned, &veltrane_default, text, 0, 0, 23, 17,
                     2, 1, ink)},
        {"enhanced_string_baseline", roads_agree(static_cast<Units>(enhanced_draw_string_baseline),
                                                 reference::enhanced_draw_string_baseline,
                                                 &ubuntu_mono_e_12pt, text, 2, 9, ink)},
        {"utf8", roads_agree(enhanced_draw_utf8, reference::enhanced_draw_utf8, &veltrane_default,
                             utf8, -1, 3, ink)},
        {"utf8_aligned",
         roads_agree(enhanced_draw_utf8_aligned, reference::enhanced_draw_utf8_aligned,
                     &ubuntu_mono_e_12pt, utf8, 3, 2, 20, 15, 1, 1, ink)},
        {"utf8_baseline",
         roads_agree(enhanced_draw_utf8_baseline, reference::enhanced_draw_utf8_baseline,
                     &veltrane_default, utf8, 0, 12, ink)},
        {"arc", roads_agree(veltrane_draw_arc, reference::draw_arc, 8, 6, 9, 1, 0, -2, 1, ink)},
        {"thick_arc", roads_agree(veltrane_draw_thick_arc, reference::draw_thick_arc, 8, 6, 9, 4, 0,
                                  1, 1, 0, ink)},
        {"fill_ring", roads_agree(veltrane_fill_ring, reference::fill_ring, 10, 5, 3, 12, ink)},
        {"fill_ring_sector", roads_agree(veltrane_fill_ring_sector, reference::fill_ring_sector, 10,
                                         5, 0, 12, -1, 3, 2, -1, ink)},
        {"rounded_rectangle",
         roads_agree(veltrane_draw_rounded_rectangle, reference::draw_rounded_rectangle, -2, 1, 20,
                     14, 6, 2, ink)},
        {"fill_rounded_rectangle",
         roads_agree(veltrane_fill_rounded_rectangle, reference::fill_rounded_rectangle, 2, -3, 30,
                     9, 5, ink)},
        {"alpha_mask",
         roads_agree(veltrane_draw_alpha_mask, reference::draw_alpha_mask, -2, 1,
                     reinterpret_cast<const uint8_t*>("\x10\xff\x80\x01\xff\x7f"), 3, 2, 3, ink)},
        {"bitmap_blend", roads_agree_with([](veltrane_bitmap* b, Road road) {
             (road == Road::fast ? veltrane_bitmap_blend : reference::bitmap_blend)(b, b, -2, 1, 1,
                                                                                    0, 9, 20, 150);
         })},
    };
    // EXPECT lets the loop go on after a failure, so one run names every function whose roads
    // differ.
    for (const auto& c : calls) EXPECT_TRUE(c.same) << c.name;
}
