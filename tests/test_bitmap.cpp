/*
 * Checks a 24-bit bitmap canvas down to its stored bytes: the 54-byte header, rows rounded up to
 * four bytes, bottom-up pixel order, and clearing. Most canvases come from TestCanvas, whose
 * buffer holds header and pixels together, so an expectation can index the file directly. The
 * tests for empty and oversized canvases set up a bare record over a small buffer filled with
 * 0xAB, where a changed marker byte shows a write past the header. The last test runs the
 * library's clear and the reference clear on the same shapes and compares them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "reference/reference_shapes.hpp"
#include "support/canvas.hpp"
#include "support/differential.hpp"
#include "veltrane/graphics.h"

using veltrane::test::CanvasShape;
using veltrane::test::rgba;
using veltrane::test::Road;
using veltrane::test::roads_agree_with;
using veltrane::test::TestCanvas;

namespace {

// Assembles the value from single bytes, so the host's byte order does not matter. The top byte is
// widened to uint32_t first because shifting a promoted int by 24 would reach the sign bit for
// values of 0x80 and above.
uint32_t le32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

TEST(BitmapInit, WritesTheExactHeader) {
    TestCanvas c(5, 3);
    // Five pixels take 15 bytes, padded to a row of 16; three rows give 48 bytes, and the 54-byte
    // header brings the file to 102.
    const uint8_t expected[54] = {
        0x42, 0x4D, 102, 0, 0,  0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
        40,   0,    0,   0, 5,  0, 0, 0, 3, 0, 0,  0, 1, 0,
        24,   0,                          // size, width, height, planes, bpp
        0,    0,    0,   0, 48, 0, 0, 0,  // compression, image size
        0,    0,    0,   0, 0,  0, 0, 0, 0, 0, 0,  0, 0, 0,
        0,    0};  // resolution, colours
    EXPECT_EQ(std::memcmp(c.buffer.data(), expected, 54), 0);
    EXPECT_EQ(c->row_size, 16);
    EXPECT_EQ(c->pixel_data_size, 48);
    EXPECT_EQ(c->file_size, 102);
    EXPECT_EQ(c->pixels, c.buffer.data() + 54);
}

TEST(BitmapInit, RowSizesRoundUpToFourBytes) {
    // Width 4 fills its 12 bytes exactly and needs no padding, while width 5 needs 15 bytes and
    // rounds up to 16.
    const std::pair<int32_t, int32_t> cases[] = {{0, 0},  {1, 4},  {2, 8},  {3, 12}, {4, 12},
                                                 {5, 16}, {6, 20}, {7, 24}, {8, 24}, {320, 960}};
    for (auto [width, row_size] : cases) {
        TestCanvas c(width, 2);
        EXPECT_EQ(c->row_size, row_size) << width;
        EXPECT_EQ(c->file_size, 54 + 2 * row_size) << width;
    }
}

TEST(BitmapInit, PaintsWhiteAndTouchesNothingBeyondTheFile) {
    TestCanvas c(1, 1);
    // Resizing may move the storage, so the bitmap must be set up again with the new data pointer
    // before it is used. Its one row is three colour bytes and one padding byte, which makes bytes
    // 54 to 57 white and leaves the 0xAB tail from 58 on.
    c.buffer.resize(70, 0xAB);
    veltrane_bitmap_init(c.get(), c.buffer.data(), 1, 1);
    EXPECT_EQ(c->file_size, 58);
    for (int i = 54; i < 58; ++i) EXPECT_EQ(c.buffer[i], 0xFF) << i;
    for (int i = 58; i < 70; ++i) EXPECT_EQ(c.buffer[i], 0xAB) << i;
    EXPECT_EQ(c.at(0, 0), 0xFFFFFFFFu);
}

TEST(BitmapInit, EmptyAndNegativeSizesHoldOnlyTheHeader) {
    const std::pair<int32_t, int32_t> sizes[] = {{0, 0}, {0, 7}, {7, 0}, {-5, 3}, {3, -5}};
    for (auto [w, h] : sizes) {
        std::vector<uint8_t> buffer(64, 0xAB);
        veltrane_bitmap bmp;
        veltrane_bitmap_init(&bmp, buffer.data(), w, h);
        EXPECT_EQ(bmp.file_size, 54);
        EXPECT_EQ(bmp.pixel_data_size, 0);
        EXPECT_EQ(le32(&buffer[2]), 54u);
        for (int i = 54; i < 64; ++i) EXPECT_EQ(buffer[i], 0xAB);
        // Drawing on an empty canvas must be a no-op, and reading from it gives opaque white, the
        // same answer as for a point outside a canvas.
        veltrane_set_pixel(&bmp, 0, 0, 0x000000FFu);
        veltrane_bitmap_clear(&bmp, 0x000000FFu);
        EXPECT_EQ(veltrane_get_pixel(&bmp, 0, 0), 0xFFFFFFFFu);
        for (int i = 54; i < 64; ++i) EXPECT_EQ(buffer[i], 0xAB);
    }
}

// A file that would not fit a signed 32-bit size must not be set up as if
// it did: the canvas comes out empty and nothing past the header is written.
TEST(BitmapInit, OversizedCanvasBecomesEmpty) {
    const std::pair<int32_t, int32_t> sizes[] = {
        {INT32_MAX, 1},
        {89478485, 1},
        {100000, 100000},
        {1, INT32_MAX},
        {46341, 46341},
        // Both near 2^31: the file size alone would overflow 64 bits.
        {INT32_MAX, INT32_MAX},
        {INT32_MAX, 1528496481}};
    for (auto [w, h] : sizes) {
        // 64 bytes are enough for these huge requests because a rejected size is written as an
        // empty canvas, header only.
        std::vector<uint8_t> buffer(64, 0xAB);
        veltrane_bitmap bmp;
        veltrane_bitmap_init(&bmp, buffer.data(), w, h);
        EXPECT_EQ(bmp.width, 0);
        EXPECT_EQ(bmp.height, 0);
        EXPECT_EQ(bmp.file_size, 54);
        EXPECT_EQ(le32(&buffer[18]), 0u);
        for (int i = 54; i < 64; ++i) EXPECT_EQ(buffer[i], 0xAB);
    }
}

TEST(BitmapInit, WidthLimitIsExact) {
    // width * 24 + 31 must fit in 32 bits; height 0 keeps the buffer small.
    std::vector<uint8_t> header(54);
    veltrane_bitmap bmp;
    // 89478484 * 24 + 31 is 2147483647, the largest signed 32-bit value; one more pixel adds 24
    // and passes it. The accepted width is a multiple of four, so its row is exactly three times
    // the width.
    veltrane_bitmap_init(&bmp, header.data(), 89478484, 0);
    EXPECT_EQ(bmp.width, 89478484);
    EXPECT_EQ(bmp.row_size, 268435452);
    veltrane_bitmap_init(&bmp, header.data(), 89478485, 0);
    EXPECT_EQ(bmp.width, 0);
    EXPECT_EQ(bmp.row_size, 0);
    // A zero width gives rows of zero bytes, so even the largest height adds nothing to the file
    // size and is kept.
    veltrane_bitmap_init(&bmp, header.data(), 0, INT32_MAX);
    EXPECT_EQ(bmp.height, INT32_MAX);
    EXPECT_EQ(bmp.file_size, 54);
}

TEST(BitmapHeader, WritesOnlyItsOwnBytes) {
    uint8_t buffer[54];
    std::memset(buffer, 0xCC, sizeof buffer);
    // Arguments are buffer, file size, pixel data size, width and height. Their bytes all differ
    // within a value, so a wrong byte order shows up.
    veltrane_bitmap_write_header(buffer, 0x01020304, 0x05060708, -2, 0x0A0B0C0D);
    // Small fields get just their low byte, and the unused fields are left alone. The zeros that
    // the exact-header test finds at these offsets therefore come from outside this function.
    const int untouched[] = {6, 7, 8, 9, 11, 12, 13, 15, 16, 17, 27, 29, 31, 32, 33};
    for (int i : untouched) EXPECT_EQ(buffer[i], 0xCC) << i;
    for (int i = 38; i < 54; ++i) EXPECT_EQ(buffer[i], 0xCC) << i;
    EXPECT_EQ(buffer[0], 0x42);
    EXPECT_EQ(buffer[1], 0x4D);
    EXPECT_EQ(le32(&buffer[2]), 0x01020304u);
    EXPECT_EQ(buffer[10], 54);
    EXPECT_EQ(buffer[14], 40);
    EXPECT_EQ(le32(&buffer[18]), 0xFFFFFFFEu);
    EXPECT_EQ(le32(&buffer[22]), 0x0A0B0C0Du);
    EXPECT_EQ(buffer[26], 1);
    EXPECT_EQ(buffer[28], 24);
    EXPECT_EQ(buffer[30], 0);
    EXPECT_EQ(le32(&buffer[34]), 0x05060708u);
}

TEST(Pixels, RowsAreStoredBottomUp) {
    TestCanvas c(4, 3);
    veltrane_set_pixel(c.get(), 2, 0, rgba(0x11, 0x22, 0x33, 255));
    // A row is 12 bytes and y = 0 is stored last, at 24; x = 2 adds 6, giving 30. The bytes run
    // blue, green, red.
    const uint8_t* at = c->pixels + 30;
    EXPECT_EQ(at[0], 0x33);
    EXPECT_EQ(at[1], 0x22);
    EXPECT_EQ(at[2], 0x11);
    EXPECT_EQ(c.at(2, 0), rgba(0x11, 0x22, 0x33, 255));

    veltrane_set_pixel(c.get(), 0, 0, 0x000000FFu);
    EXPECT_EQ(c->pixels[c->row_size * 2], 0);
    veltrane_set_pixel(c.get(), 0, 2, 0x010203FFu);
    EXPECT_EQ(c->pixels[0], 3);
}

TEST(Pixels, WritesOffTheCanvasChangeNoByte) {
    TestCanvas c(3, 2);  // row_size 12: three padding bytes per row
    const std::vector<uint8_t> before = c.buffer;
    // Several of these would land inside the buffer if the bounds were not checked: (3, 0) and (3,
    // 1) fall in row padding, and (4, 1) on the first pixel of the row above. The extreme values
    // would overflow a plain offset calculation.
    const std::pair<int32_t, int32_t> outside[] = {{3, 0},         {-1, 0},        {0, -1}, {0, 2},
                                                   {INT32_MIN, 0}, {0, INT32_MAX}, {4, 1},  {3, 1}};
    for (auto [x, y] : outside) {
        veltrane_set_pixel(c.get(), x, y, 0x000000FFu);
        EXPECT_EQ(veltrane_get_pixel(c.get(), x, y), 0xFFFFFFFFu);
    }
    EXPECT_EQ(c.buffer, before);
}

TEST(Pixels, PaddingStaysWhateverIsDrawn) {
    TestCanvas c(1, 1);
    veltrane_set_pixel(c.get(), 0, 0, 0x00000080u);
    veltrane_bitmap_clear(c.get(), 0x123456FFu);
    EXPECT_EQ(c.buffer[57], 0xFF);
}

TEST(Clear, OpaqueReplacesTranslucentTintsOnEachCall) {
    TestCanvas c(3, 2);
    veltrane_bitmap_clear(c.get(), rgba(255, 0, 0, 128));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(c.at(x, y), rgba(255, 126, 126, 255));
    veltrane_bitmap_clear(c.get(), rgba(255, 0, 0, 128));
    // The second clear blends over the first result instead of over white, so the tint deepens.
    const uint32_t twice = veltrane_color_blend(rgba(255, 0, 0, 128), rgba(255, 126, 126, 255));
    EXPECT_EQ(c.at(2, 1), twice);
    EXPECT_NE(twice, rgba(255, 126, 126, 255));

    const std::vector<uint8_t> before = c.buffer;
    veltrane_bitmap_clear(c.get(), rgba(9, 9, 9, 0));
    EXPECT_EQ(c.buffer, before);

    veltrane_bitmap_clear(c.get(), rgba(1, 2, 3, 255));
    EXPECT_EQ(c.at(1, 1), rgba(1, 2, 3, 255));
    EXPECT_EQ(c.buffer[54 + 9], 0xFF);  // padding of the bottom row
}

// Rows with and without padding, one run when there is none: every pixel as
// if written by the pixel writer, once per clear, the padding untouched.
TEST(Clear, EqualsThePixelWriterOnEveryPixel) {
    const uint32_t colors[] = {
        rgba(12, 200, 77, 255),  rgba(90, 90, 90, 255), rgba(255, 0, 0, 128),   rgba(0, 0, 0, 128),
        rgba(16, 200, 164, 200), rgba(3, 3, 3, 1),      rgba(250, 5, 130, 254), rgba(7, 8, 9, 0)};
    std::vector<CanvasShape> shapes;
    // Widths 4, 8 and 64 have no padding; the others have one to three padding bytes per row.
    for (int32_t w : {1, 2, 3, 4, 5, 7, 8, 64, 203}) shapes.push_back({w, 6});
    for (uint32_t color : colors) {
        for (int times = 1; times <= 2; ++times) {
            EXPECT_TRUE(roads_agree_with(
                [&](veltrane_bitmap* b, Road road) {
                    for (int k = 0; k < times; ++k) {
                        if (road == Road::fast) {
                            veltrane_bitmap_clear(b, color);
                        } else {
                            veltrane::reference::bitmap_clear(b, color);
                        }
                    }
                },
                shapes))
                << "colour 0x" << std::hex << color << ", cleared " << times << " times";
        }
    }
}
