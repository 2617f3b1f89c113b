// Pixel export and RGB888 import, held against the per-pixel reference on
// canvases whose rows need padding and rectangles that cross every edge.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "support/canvas.hpp"
#include "support/export_reference.hpp"
#include "support/guarded_canvas.hpp"
#include "veltrane/graphics.h"

using veltrane::test::GuardedCanvas;
using veltrane::test::reference_export;
using veltrane::test::rgba;
using veltrane::test::TestCanvas;

namespace {

// Drives the comparison with the reference; codes outside this list, such as 0, 9 and 99, are
// tested as refused.
constexpr int32_t kFormats[] = {VELTRANE_FORMAT_RGB565,   VELTRANE_FORMAT_RGB565_BE,
                                VELTRANE_FORMAT_RGB888,   VELTRANE_FORMAT_BGR888,
                                VELTRANE_FORMAT_RGBA8888, VELTRANE_FORMAT_ARGB8888,
                                VELTRANE_FORMAT_BGRA8888, VELTRANE_FORMAT_MONO1};
// Fills the caller's buffers before an export, so bytes that must be left alone keep a known value
// other than zero.
constexpr uint8_t kUntouched = 0x5A;

// Gives the same picture for the same seed and size. Or-ing 0xFF makes each pixel opaque, the
// alpha that import also writes, so painted and imported pixels can be compared directly.
void paint_random(veltrane_bitmap* b, uint32_t seed) {
    std::mt19937 random(seed);
    for (int32_t y = 0; y < b->height; ++y)
        for (int32_t x = 0; x < b->width; ++x)
            veltrane_set_pixel(b, x, y, static_cast<uint32_t>(random()) | 0xFFu);
}

// One pixel exported alone.
std::vector<uint8_t> export_one(uint32_t color, int32_t format) {
    TestCanvas c(1, 1);
    veltrane_set_pixel(c.get(), 0, 0, color);
    // One pixel takes 1 to 4 bytes, depending on the format. Starting at zero gives a fixed value
    // to bits the call might leave alone, which matters for MONO1, where one pixel uses one bit of
    // its byte.
    std::vector<uint8_t> out(static_cast<size_t>(veltrane_export_row_size(format, 1)), 0);
    // A stride of 0 will do, because there is no second row to reach.
    EXPECT_EQ(veltrane_bitmap_export(c.get(), 0, 0, 1, 1, format, out.data(), 0), 1);
    return out;
}

}  // namespace

TEST(Export, ConvertsOnePixelAsDocumented) {
    using V = std::vector<uint8_t>;
    const uint32_t c = 0x123456FFu;  // stored as red 0x12, green 0x34, blue 0x56
    // Red 0x12 >> 3 = 2, green 0x34 >> 2 = 13 and blue 0x56 >> 3 = 10 pack to 0x11AA, which is
    // written low byte first; the _BE format below swaps the two bytes.
    EXPECT_EQ(export_one(c, VELTRANE_FORMAT_RGB565), (V{0xAA, 0x11}));  // 2 << 11 | 13 << 5 | 10
    EXPECT_EQ(export_one(c, VELTRANE_FORMAT_RGB565_BE), (V{0x11, 0xAA}));
    // For the formats with one byte per component, the name gives the order in memory, first
    // letter at the lowest address.
    EXPECT_EQ(export_one(c, VELTRANE_FORMAT_RGB888), (V{0x12, 0x34, 0x56}));
    EXPECT_EQ(export_one(c, VELTRANE_FORMAT_BGR888), (V{0x56, 0x34, 0x12}));
    EXPECT_EQ(export_one(c, VELTRANE_FORMAT_RGBA8888), (V{0x12, 0x34, 0x56, 0xFF}));
    EXPECT_EQ(export_one(c, VELTRANE_FORMAT_ARGB8888), (V{0xFF, 0x12, 0x34, 0x56}));
    EXPECT_EQ(export_one(c, VELTRANE_FORMAT_BGRA8888), (V{0x56, 0x34, 0x12, 0xFF}));
}

TEST(Export, Rgb565TruncatesEachComponent) {
    struct Case {
        uint32_t color;
        uint16_t value;
    };
    // Low bits are cut off, 3 from red and blue and 2 from green. So 0x07 becomes 0, where
    // rounding to the nearest of 31 levels would give 1. In the same way 0xF7, 0xFB, 0xF7 become
    // 30, 62, 30, which pack to 0xF000 | 0x07C0 | 0x1E = 0xF7DE.
    const Case cases[] = {
        {0x070307FFu, 0x0000}, {0x080408FFu, 0x0821},  // the first step of each component
        {0xFFFFFFFFu, 0xFFFF}, {0xF8FCF8FFu, 0xFFFF},  // the top level is reached by 0xF8 / 0xFC
        {0xF7FBF7FFu, 0xF7DE}, {0xFF0000FFu, 0xF800}, {0x00FF00FFu, 0x07E0}, {0x0000FFFFu, 0x001F},
    };
    for (const Case& k : cases) {
        const std::vector<uint8_t> le = export_one(k.color, VELTRANE_FORMAT_RGB565);
        // Rebuilds the value from its two bytes, so the result does not depend on the byte order
        // of the machine.
        EXPECT_EQ(le[0] | le[1] << 8, k.value) << std::hex << k.color;
    }
}

// A pixel is light when its weighted sum reaches 32768, half of 256 * 256. The weights add up to
// 256, as the greys show, and green carries 150 of them: 0xD8 is 216 and gives 32400, dark, while
// 0xDB is 219 and gives 32850, light. Full red or full blue alone stays dark, but red and green
// together pass.
TEST(Export, MonochromeThresholdIsHalfTheLuminance) {
    struct Case {
        uint32_t color;
        bool light;
    };
    const Case cases[] = {
        {0x7F7F7FFFu, false}, {0x808080FFu, true},  // grey 127 is 32512/256, grey 128 is 32768/256
        {0xFF0000FFu, false}, {0x00FF00FFu, true},  {0x0000FFFFu, false},
        {0xFFFF00FFu, true},  {0x000000FFu, false}, {0xFFFFFFFFu, true},
        {0x00D800FFu, false}, {0x00DB00FFu, true},  // green alone: 150 * 218 < 32768 <= 150 * 219
    };
    for (const Case& k : cases) {
        const std::vector<uint8_t> bits = export_one(k.color, VELTRANE_FORMAT_MONO1);
        // The first pixel of a row sits in the high bit, which is set for light; the whole byte is
        // compared, so the other seven bits must be 0.
        EXPECT_EQ(bits[0], k.light ? 0x80 : 0x00) << std::hex << k.color;
    }
}

TEST(Export, RowSizes) {
    EXPECT_EQ(veltrane_export_row_size(VELTRANE_FORMAT_RGB565, 5), 10);
    EXPECT_EQ(veltrane_export_row_size(VELTRANE_FORMAT_BGR888, 5), 15);
    EXPECT_EQ(veltrane_export_row_size(VELTRANE_FORMAT_ARGB8888, 5), 20);
    // MONO1 packs eight pixels to a byte and rounds up, so 8 pixels fit in one byte and 9 need
    // two.
    EXPECT_EQ(veltrane_export_row_size(VELTRANE_FORMAT_MONO1, 1), 1);
    EXPECT_EQ(veltrane_export_row_size(VELTRANE_FORMAT_MONO1, 8), 1);
    EXPECT_EQ(veltrane_export_row_size(VELTRANE_FORMAT_MONO1, 9), 2);
    // 2^31 - 1 pixels need 2^28 bytes, which fits, but adding 7 to this width in int32 before
    // dividing by 8 would overflow.
    EXPECT_EQ(veltrane_export_row_size(VELTRANE_FORMAT_MONO1, INT32_MAX), 268435456);
    EXPECT_EQ(veltrane_export_row_size(VELTRANE_FORMAT_RGB565, INT32_MAX),
              0);  // over INT32_MAX bytes
    // A result of 0 means there is no usable row: an empty or negative width, an unknown format
    // or, as above, a size that does not fit.
    EXPECT_EQ(veltrane_export_row_size(VELTRANE_FORMAT_RGB888, 0), 0);
    EXPECT_EQ(veltrane_export_row_size(VELTRANE_FORMAT_RGB888, -3), 0);
    EXPECT_EQ(veltrane_export_row_size(0, 10), 0);
    EXPECT_EQ(veltrane_export_row_size(99, 10), 0);
}

// Every format, canvases of widths that need 0 to 3 bytes of row padding,
// and rectangles starting before, on and after every edge with sizes that
// end before, on and after the opposite one; rows with slack at their end,
// both stride signs. Every byte of the caller's buffer, its guards included,
// must be what the reference leaves.
TEST(Export, MatchesThePerPixelReferenceAcrossEveryEdge) {
    const int32_t sizes[][2] = {{1, 1}, {2, 3}, {3, 2}, {5, 4}, {7, 3}, {8, 2}, {13, 5}};
    for (const auto& size : sizes) {
        const int32_t cw = size[0], ch = size[1];
        GuardedCanvas canvas(cw, ch);
        paint_random(canvas.get(), static_cast<uint32_t>(cw * 31 + ch));
        // On a canvas 1 wide, cw - 1 is 0 and cw is 1, so some starts repeat, which costs time but
        // changes no result.
        const std::vector<int32_t> xs = {-9, -1, 0, 1, cw - 1, cw, cw + 2};
        const std::vector<int32_t> ys = {-4, -1, 0, 1, ch - 1, ch};
        // In MONO1 these widths take 1, 1, 1, 2 and 3 bytes, so rows end inside the first byte as
        // well as one bit past a byte boundary.
        const std::vector<int32_t> extents = {1, 2, 7, 9, 17};
        for (int32_t format : kFormats)
            for (int32_t x : xs)
                for (int32_t y : ys)
                    for (int32_t w : extents)
                        for (int32_t h : {1, 3, 8})
                            for (int sign : {1, -1}) {
                                // Three slack bytes separate the rows. RGB888 at width 7 gives 21
                                // + 3 = 24, or -24 when sign is -1.
                                const int32_t stride =
                                    sign * (veltrane_export_row_size(format, w) + 3);
                                const size_t guard = 16, rows = static_cast<size_t>(h);
                                // sign * stride is the distance between rows without its sign. The
                                // last row has no slack, so the trailing guard begins right after
                                // its final byte: RGB888 at width 7 and height 3 spans 2 * 24 + 21
                                // = 69 bytes.
                                const size_t span =
                                    (rows - 1) * static_cast<size_t>(sign * stride) +
                                    static_cast<size_t>(veltrane_export_row_size(format, w));
                                std::vector<uint8_t> got(span + 2 * guard, kUntouched);
                                std::vector<uint8_t> want = got;
                                // The pointer passed in names the top row. With a negative stride
                                // the later rows lie lower in memory, so the top row has to be
                                // placed last: in the same example at 16 + 48 = 64, followed by 40
                                // and then 16, right after the leading guard.
                                const size_t first =
                                    guard +
                                    (sign < 0 ? (rows - 1) * static_cast<size_t>(-stride) : 0);
                                const int32_t n = veltrane_bitmap_export(
                                    canvas.get(), x, y, w, h, format, got.data() + first, stride);
                                reference_export(canvas.get(), x, y, w, h, format,
                                                 want.data() + first, stride);
                                // Counts the rectangle's pixels that lie on the canvas, which is
                                // what the export must return, rather than w * h.
                                int64_t on_canvas = 0;
                                for (int32_t j = 0; j < h; ++j)
                                    for (int32_t i = 0; i < w; ++i)
                                        on_canvas +=
                                            x + i >= 0 && x + i < cw && y + j >= 0 && y + j < ch;
                                // Whole buffers are compared, so a stray write into slack or
                                // guards fails just as a wrong pixel does. The first mismatch ends
                                // the test, which keeps one mistake from printing a message for
                                // each of up to 70,560 combinations.
                                ASSERT_EQ(got, want)
                                    << "format " << format << " canvas " << cw << "x" << ch
                                    << " rect " << x << "," << y << " " << w << "x" << h
                                    << " stride " << stride;
                                ASSERT_EQ(n, on_canvas);
                            }
        // Export is given the canvas to read from, so one check after the loops is enough for this
        // canvas size.
        EXPECT_EQ(canvas.damage(), "");
    }
}

// Rectangles described with stride 0 reuse one row: rows are written top to
// bottom, so the last on-canvas row remains. That makes whole-range heights
// testable with a one-row buffer.
TEST(Export, HostileRectanglesTouchOnlyWhatTheyDescribe) {
    GuardedCanvas canvas(6, 4);
    paint_random(canvas.get(), 7);
    struct Case {
        int32_t x, y, w, h, stride;
        int32_t pixels;
    };
    // Cases with stride 18 and height 4 describe more than the one row the buffer holds, but they
    // put no pixel on the canvas, so nothing may be written. In the case starting at y = -(2^30),
    // adding the height 2^31 - 1 ends at 2^30 - 1, well below the canvas, so rows 0 to 3 are
    // covered: 4 * 6 = 24 pixels.
    const Case cases[] = {
        {0, 0, 0, 4, 18, 0},                   // empty
        {0, 0, 6, -1, 18, 0},                  // negative height
        {0, 0, INT32_MIN, INT32_MIN, 18, 0},   // both most negative
        {INT32_MAX, 0, INT32_MAX, 4, 18, 0},   // x + width beyond 32 bits, off the canvas
        {INT32_MIN, 0, INT32_MAX, 4, 18, 0},   // ends at x = -1
        {0, INT32_MIN, 6, INT32_MAX, 0, 0},    // ends at y = -1
        {0, -(1 << 30), 6, INT32_MAX, 0, 24},  // every row, all into one
        {0, 0, 6, INT32_MAX, 0, 24},           // every row from the top
        {0, 3, 6, 1, INT32_MIN, 6},            // one row: the stride is never used
        {0, 3, 6, 1, INT32_MAX, 6},
    };
    for (const Case& k : cases) {
        // One RGB888 row of six pixels, 18 bytes, between two guards of 16.
        std::vector<uint8_t> got(18 + 32, kUntouched), want = got;
        const int32_t n = veltrane_bitmap_export(canvas.get(), k.x, k.y, k.w, k.h,
                                                 VELTRANE_FORMAT_RGB888, got.data() + 16, k.stride);
        reference_export(canvas.get(), k.x, k.y, k.w, k.h, VELTRANE_FORMAT_RGB888, want.data() + 16,
                         k.stride);
        EXPECT_EQ(n, k.pixels) << k.x << "," << k.y << " " << k.w << "x" << k.h;
        EXPECT_EQ(got, want) << k.x << "," << k.y << " " << k.w << "x" << k.h;
        GuardedCanvas target(6, 4);
        // Import gets the same geometry and must count the same pixels. It reads from the row just
        // exported, so the same bounds on the buffer hold, and a new canvas per case keeps one
        // case from affecting the next.
        EXPECT_EQ(veltrane_bitmap_import_rgb888(target.get(), k.x, k.y, k.w, k.h, got.data() + 16,
                                                k.stride),
                  k.pixels);
        EXPECT_EQ(target.damage(), "");
    }
    EXPECT_EQ(canvas.damage(), "");
    uint8_t out[4] = {0};
    EXPECT_EQ(veltrane_bitmap_export(canvas.get(), 0, 0, 1, 1, 0, out, 0), 0);  // no such format
    EXPECT_EQ(veltrane_bitmap_export(canvas.get(), 0, 0, 1, 1, 9, out, 0), 0);
}

// On a machine whose pointers are 32 bits wide, rows further away than a
// pointer difference reaches cannot belong to any buffer.
TEST(Export, RowsBeyondTheAddressSpaceCopyNothing) {
    // GTEST_SKIP leaves the test at once. With 64-bit pointers the calls below would reach far
    // outside the 8 bytes of out.
    if (sizeof(void*) > 4) GTEST_SKIP() << "a 64-bit address space holds every described buffer";
    TestCanvas canvas(2, 2);
    uint8_t out[8] = {0};
    // Canvas rows 0 and 1 are rows 2^30 and 2^30 + 1 of this rectangle. At 8 bytes a row they
    // start 2^33 bytes past out, more than a 32-bit address space can hold.
    EXPECT_EQ(veltrane_bitmap_export(canvas.get(), 0, -(1 << 30), 2, (1 << 30) + 2,
                                     VELTRANE_FORMAT_RGB565, out, 8),
              0);
    EXPECT_EQ(veltrane_bitmap_import_rgb888(canvas.get(), 0, -(1 << 30), 2, (1 << 30) + 2, out, 8),
              0);
}

TEST(Import, StoresTheWindowAndNothingElse) {
    const int32_t sizes[][2] = {{1, 1}, {3, 2}, {5, 4}, {7, 3}};
    for (const auto& size : sizes) {
        const int32_t cw = size[0], ch = size[1];
        for (int32_t x : {-3, 0, 1, cw - 1})
            for (int32_t y : {-2, 0, ch - 1})
                for (int32_t w : {1, 4, 12})
                    for (int32_t h : {1, 5}) {
                        GuardedCanvas canvas(cw, ch);
                        paint_random(canvas.get(), 3);
                        // Filled row by row, so canvas pixel (cx, cy) is found again at index cy *
                        // cw + cx after the import.
                        std::vector<uint32_t> before;
                        for (int32_t cy = 0; cy < ch; ++cy)
                            for (int32_t cx = 0; cx < cw; ++cx)
                                before.push_back(veltrane_get_pixel(canvas.get(), cx, cy));
                        // Two slack bytes per row: an import that took the rows as tightly packed
                        // would read wrong colours from the second row on.
                        const int32_t stride = 3 * w + 2;
                        std::vector<uint8_t> in(static_cast<size_t>(stride * h));
                        // A negative sum, such as -3 * 7 - 2 = -23, wraps to a large unsigned
                        // seed, which is well defined and repeatable.
                        std::mt19937 random(static_cast<uint32_t>(x * 7 + y));
                        for (uint8_t& byte : in) byte = static_cast<uint8_t>(random());
                        veltrane_bitmap_import_rgb888(canvas.get(), x, y, w, h, in.data(), stride);
                        for (int32_t cy = 0; cy < ch; ++cy)
                            for (int32_t cx = 0; cx < cw; ++cx) {
                                // Turns a canvas position into one inside the rectangle. With x =
                                // -3, canvas column 0 is rectangle column 3, read from byte 9 of
                                // its source row.
                                const int32_t i = cx - x, j = cy - y;
                                uint32_t want = before[static_cast<size_t>(cy * cw + cx)];
                                // Pixels outside the rectangle must keep their old value. The
                                // condition also ensures that i and j are inside the source before
                                // p is formed from them.
                                if (i >= 0 && i < w && j >= 0 && j < h) {
                                    const uint8_t* p = in.data() + j * stride + 3 * i;
                                    want = rgba(p[0], p[1], p[2], 255);
                                }
                                ASSERT_EQ(veltrane_get_pixel(canvas.get(), cx, cy), want)
                                    << cw << "x" << ch << " rect " << x << "," << y << " " << w
                                    << "x" << h;
                            }
                        // Checked for each rectangle, since import writes to the canvas and a
                        // later one gets a new canvas.
                        ASSERT_EQ(canvas.damage(), "");
                    }
    }
}

TEST(Import, RoundTripsAnExportedFrame) {
    TestCanvas source(7, 5), copy(7, 5);
    paint_random(source.get(), 11);
    // Rows are packed without slack: 7 * 3 = 21 bytes each, five times, for 35 pixels in 105
    // bytes.
    std::vector<uint8_t> frame(7 * 3 * 5);
    ASSERT_EQ(
        veltrane_bitmap_export(source.get(), 0, 0, 7, 5, VELTRANE_FORMAT_RGB888, frame.data(), 21),
        35);
    ASSERT_EQ(veltrane_bitmap_import_rgb888(copy.get(), 0, 0, 7, 5, frame.data(), 21), 35);
    // Compares whole buffers, not just the pixels one by one. The alpha of 255 written by import
    // agrees with the source because paint_random made it opaque.
    EXPECT_EQ(copy.buffer, source.buffer);
}
