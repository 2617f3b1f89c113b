// Every scene command must draw exactly what the library function it names
// draws with the same arguments: the tool's image and one made by calling
// the library directly must be the same bytes.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "scene_checks.hpp"
#include "support/canvas.hpp"
#include "veltrane/graphics.h"

namespace veltrane::test {
namespace {

// Runs scene text through the tool and compares the resulting image, byte for byte, with a canvas
// painted by direct library calls. Most cases are rows of one table, which the inherited fixture
// turns into scene files after adding a canvas line and a backdrop; the last two tests build their
// own small scenes to cover the standard streams and Windows text. In each case the direct calls
// must follow the scene's order, because later commands paint over earlier ones. These two
// constants are the widths that the scene spells inf and nan.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

const SceneCase kCases[] = {
    {"white canvas", "", [](veltrane_bitmap*) {}},
    {"comments and blank lines", "# a comment\n\n   \t\npixel 1 2 #000000   # trailing comment\n",
     [](veltrane_bitmap* b) { veltrane_set_pixel(b, 1, 2, 0x000000FFu); }},
    {"clear opaque", "clear #336699",
     [](veltrane_bitmap* b) { veltrane_bitmap_clear(b, 0x336699FFu); }},
    {"clear translucent tints", "pixel 4 4 #FF0000\nclear #0000FF40",
     [](veltrane_bitmap* b) {
         // The pixel comes before the clear in both versions, so the row also compares what a
         // translucent clear leaves of earlier drawing.
         veltrane_set_pixel(b, 4, 4, 0xFF0000FFu);
         veltrane_bitmap_clear(b, 0x0000FF40u);
     }},
    {"pixel in every colour spelling and off the canvas",
     "pixel 3 4 #12345678\npixel 5 6 #ABCDEF\npixel 7 8 0x80402010\npixel 0x10 2 #010203\n"
     "pixel -1 2 #000000\npixel 2 -2147483648 #000000\npixel 2147483647 0 #000000",
     [](veltrane_bitmap* b) {
         // Only four calls answer seven commands: the three pixels off the canvas must be accepted
         // without an error and change nothing. The hexadecimal coordinate 0x10 becomes 16.
         veltrane_set_pixel(b, 3, 4, 0x12345678u);
         veltrane_set_pixel(b, 5, 6, 0xABCDEFFFu);
         veltrane_set_pixel(b, 7, 8, 0x80402010u);
         veltrane_set_pixel(b, 16, 2, 0x010203FFu);
     }},
    {"copy within the one canvas, overlapping", "copy 0 0 2 1 6 4",
     [](veltrane_bitmap* b) { veltrane_bitmap_copy(b, b, 0, 0, 2, 1, 6, 4); }},
    {"copy reading off the canvas", "copy -3 -2 10 10 6 5",
     [](veltrane_bitmap* b) { veltrane_bitmap_copy(b, b, -3, -2, 10, 10, 6, 5); }},

    {"line", "line 1 2 37 13 #102030\nline 40 0 -5 28 #FF000080",
     [](veltrane_bitmap* b) {
         veltrane_draw_line(b, 1, 2, 37, 13, 0x102030FFu);
         veltrane_draw_line(b, 40, 0, -5, 28, 0xFF000080u);
     }},
    {"aa_line", "aa_line 2 27 39 3 #0044AA80",
     [](veltrane_bitmap* b) { veltrane_draw_aa_line(b, 2, 27, 39, 3, 0x0044AA80u); }},
    {"thick_line", "thick_line 1 3 38 21 3.5 #AA220080\nthick_line 30 2 5 26 1e0 #000000",
     [](veltrane_bitmap* b) {
         // Widths such as 3.5 and 1e0 are exact in binary, so the parsed float and the literal
         // here cannot differ by rounding.
         veltrane_draw_thick_line(b, 1, 3, 38, 21, 3.5f, 0xAA220080u);
         veltrane_draw_thick_line(b, 30, 2, 5, 26, 1.0f, 0x000000FFu);
     }},
    {"thick_aa_line", "thick_aa_line 2 2 36 25 2.25 #00AA00\nthick_aa_line 39 4 3 11 .5 #0000FF",
     [](veltrane_bitmap* b) {
         veltrane_draw_thick_aa_line(b, 2, 2, 36, 25, 2.25f, 0x00AA00FFu);
         veltrane_draw_thick_aa_line(b, 39, 4, 3, 11, 0.5f, 0x0000FFFFu);
     }},
    // Widths are passed on whatever they are; the library defines them all.
    {"thick lines of unusual widths",
     "thick_aa_line 3 4 30 19 inf #FF0000\nthick_line 3 20 30 9 -inf #00FF00\n"
     "thick_aa_line 3 9 30 9 nan #0000FF\nthick_line 5 5 20 25 -1 #00FFFF\n"
     "thick_aa_line 5 25 20 5 +2.5E-1 #FF00FF",
     [](veltrane_bitmap* b) {
         // NaN is harmless to the comparison, since image bytes are compared and never the widths
         // themselves. The last width, +2.5E-1, covers a plus sign and a capital exponent, and
         // equals 0.25f.
         veltrane_draw_thick_aa_line(b, 3, 4, 30, 19, kInf, 0xFF0000FFu);
         veltrane_draw_thick_line(b, 3, 20, 30, 9, -kInf, 0x00FF00FFu);
         veltrane_draw_thick_aa_line(b, 3, 9, 30, 9, kNaN, 0x0000FFFFu);
         veltrane_draw_thick_line(b, 5, 5, 20, 25, -1.0f, 0x00FFFFFFu);
         veltrane_draw_thick_aa_line(b, 5, 25, 20, 5, 0.25f, 0xFF00FFFFu);
     }},
    {"circle", "circle 17 13 9 #00008080",
     [](veltrane_bitmap* b) { veltrane_draw_circle(b, 17, 13, 9, 0x00008080u); }},
    {"fill_circle", "fill_circle 25 14 8 #FF000080",
     [](veltrane_bitmap* b) { veltrane_fill_circle(b, 25, 14, 8, 0xFF000080u); }},
    {"ellipse", "ellipse 37 24 2 1 #006600",
     [](veltrane_bitmap* b) { veltrane_draw_ellipse(b, 37, 24, 2, 1, 0x006600FFu); }},
    {"fill_ellipse", "fill_ellipse 20 14 31 21 #66006680",
     [](veltrane_bitmap* b) { veltrane_fill_ellipse(b, 20, 14, 31, 21, 0x66006680u); }},
    {"rectangle", "rectangle 38 24 2 3 #33333380",
     [](veltrane_bitmap* b) { veltrane_draw_rectangle(b, 38, 24, 2, 3, 0x33333380u); }},
    {"thick_rectangle", "thick_rectangle 1 1 39 27 4 #0066CC80",
     [](veltrane_bitmap* b) { veltrane_draw_thick_rectangle(b, 1, 1, 39, 27, 4, 0x0066CC80u); }},
    {"fill_rectangle", "fill_rectangle 30 20 6 5 #FFCC00",
     [](veltrane_bitmap* b) { veltrane_fill_rectangle(b, 30, 20, 6, 5, 0xFFCC00FFu); }},

    {"arcs and rings",
     "arc 20 15 12 1 0 -1 -1 #102030\nthick_arc 20 15 8 3 0 1 1 0 #A0204080\n"
     "fill_ring 5 5 2 6 #00AA0080\nfill_ring_sector 30 20 0 9 -2147483648 5 0 -7 #0000FF",
     [](veltrane_bitmap* b) {
         veltrane_draw_arc(b, 20, 15, 12, 1, 0, -1, -1, 0x102030FFu);
         veltrane_draw_thick_arc(b, 20, 15, 8, 3, 0, 1, 1, 0, 0xA0204080u);
         veltrane_fill_ring(b, 5, 5, 2, 6, 0x00AA0080u);
         // The lowest int32 must survive parsing: its magnitude, 2147483648, does not fit in a
         // positive int32, so the sign has to be taken into account before the range is judged.
         veltrane_fill_ring_sector(b, 30, 20, 0, 9, INT32_MIN, 5, 0, -7, 0x0000FFFFu);
     }},
    {"rounded rectangles",
     "fill_rounded_rectangle 3 3 30 22 5 #FFCC0080\nrounded_rectangle 1 1 32 24 7 2 #333333",
     [](veltrane_bitmap* b) {
         // The translucent fill goes first and the outline over it; swapping the calls would tint
         // the outline.
         veltrane_fill_rounded_rectangle(b, 3, 3, 30, 22, 5, 0xFFCC0080u);
         veltrane_draw_rounded_rectangle(b, 1, 1, 32, 24, 7, 2, 0x333333FFu);
     }},
    // Whole rows of the width only: the seventh byte starts no row.
    {"alpha_mask and blend",
     "alpha_mask 2 3 3 \"00 80 FF 40C0 10 7F\" #C00000\nblend 0 0 10 8 12 9 100",
     [](veltrane_bitmap* b) {
         // The quoted text holds seven bytes, with spaces optional between them (40C0 is two). At
         // width 3 that makes 7 / 3 = 2 whole rows, hence six bytes here and a height of 2 in the
         // call.
         static const uint8_t mask[] = {0x00, 0x80, 0xFF, 0x40, 0xC0, 0x10};
         veltrane_draw_alpha_mask(b, 2, 3, mask, 3, 2, 3, 0xC00000FFu);
         veltrane_bitmap_blend(b, b, 0, 0, 10, 8, 12, 9, 100);
     }},
    {"polylines and polygons, points far off the canvas and fill rules by name and code",
     "polyline 1,1,30,20,-5,25 #102030\n"
     "aa_polyline 2,27,39,0,39,27 #AA220000\n"
     "thick_polyline 3,3,35,10,-2147483648,2147483647 2.5 #0066CC80\n"
     "thick_aa_polyline 0,20,20,5,39,20 3.5 #1E2A4400\n"
     "fill_polygon 20,0,30,27,0,9,39,9,10,27 non_zero #3E9B5F80\n"
     "fill_polygon 20,0,30,27,0,9,39,9,10,27 even_odd #C8553D80\n"
     "fill_polygon 0,0,5,0,5,5 7 #000000\n"
     "fill_triangle 39 27 20 5 -100000 27 #FFCC0080",
     [](veltrane_bitmap* b) {
         // The arrays hold x, y pairs, and the calls take the number of points, not of integers:
         // six values are 3 points, and the star's ten are 5.
         const int32_t line[] = {1, 1, 30, 20, -5, 25}, aa[] = {2, 27, 39, 0, 39, 27};
         const int32_t thick[] = {3, 3, 35, 10, INT32_MIN, INT32_MAX};
         const int32_t star[] = {20, 0, 30, 27, 0, 9, 39, 9, 10, 27}, corner[] = {0, 0, 5, 0, 5, 5};
         veltrane_draw_polyline(b, line, 3, 0x102030FFu);
         veltrane_draw_aa_polyline(b, aa, 3, 0xAA220000u);
         veltrane_draw_thick_polyline(b, thick, 3, 2.5f, 0x0066CC80u);
         const int32_t hat[] = {0, 20, 20, 5, 39, 20};
         veltrane_draw_thick_aa_polyline(b, hat, 3, 3.5f, 0x1E2A4400u);
         // The star crosses itself, so its centre is wound twice: non-zero fills it and even-odd
         // leaves it open. Mixing up the two rule names would therefore change the picture.
         veltrane_fill_polygon(b, star, 5, VELTRANE_FILL_NON_ZERO, 0x3E9B5F80u);
         veltrane_fill_polygon(b, star, 5, VELTRANE_FILL_EVEN_ODD, 0xC8553D80u);
         // The code 7 is neither named rule; the tool has to hand the number on and leave its
         // meaning to the library.
         veltrane_fill_polygon(b, corner, 3, 7, 0x000000FFu);
         veltrane_fill_triangle(b, 39, 27, 20, 5, -100000, 27, 0xFFCC0080u);
     }},
};

class SceneCommands : public SceneTest {};

// A scene that exits with a failure ends the helper's loop, so later rows are not run; a differing
// image is only recorded and the loop goes on.
TEST_F(SceneCommands, MatchTheLibraryCalledDirectly) { expect_same_as_library(kCases); }

TEST_F(SceneCommands, StandardInputToStandardOutput) {
    const std::string scene = "canvas 5 3\npixel 1 1 #FF0000\nclear #00FF0080\n";
    // The first dash reads the scene from standard input and the one after -o sends the image to
    // standard output.
    const RunResult r = run("- -o -", &scene);
    ASSERT_EQ(r.status, 0) << r.err;

    TestCanvas expected(5, 3);
    veltrane_set_pixel(expected.get(), 1, 1, 0xFF0000FFu);
    veltrane_bitmap_clear(expected.get(), 0x00FF0080u);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing the binary image. At width 5 the
    // 15 pixel bytes of a row are padded to 16, so padding is compared as well.
    EXPECT_TRUE(r.out == std::string(expected.buffer.begin(), expected.buffer.end()));
    EXPECT_EQ(entries(), std::vector<std::string>{}) << "nothing but standard output is written";
}

TEST_F(SceneCommands, WindowsLineEndingsAndByteOrderMark) {
    // The byte order mark is a separate literal because a hex escape takes every hex digit that
    // follows: joined to "canvas", \xBF would swallow the c and the a.
    const std::string scene =
        "\xEF\xBB\xBF"
        "canvas 4 4\r\npixel 1 1 #102030\r\n";
    const RunResult r = run("- -o out.bmp", &scene);
    ASSERT_EQ(r.status, 0) << r.err;
    // The carriage returns must not stick to the last word of a line, here the height 4 and the
    // colour #102030.
    TestCanvas expected(4, 4);
    veltrane_set_pixel(expected.get(), 1, 1, 0x102030FFu);
    EXPECT_TRUE(read_file(path("out.bmp")) ==
                std::string(expected.buffer.begin(), expected.buffer.end()));
}

}  // namespace
}  // namespace veltrane::test
