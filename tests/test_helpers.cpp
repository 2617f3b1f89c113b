// The convenience helpers: buffer sizes, colour macros and the width of a
// fixed-cell string.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "support/canvas.hpp"
#include "veltrane/graphics.h"

using veltrane::test::TestCanvas;

namespace {

// The size is what init lays out; sizes that give the empty canvas give 54,
// so a 54-byte buffer is always enough for them.
TEST(BitmapSize, IsTheFileSizeInitLaysOut) {
    struct Size {
        int32_t w, h;
        size_t bytes;
    };
    const Size table[] = {
        {0, 0, 54},
        {-5, 3, 54},
        {3, -1, 54},
        {1, 1, 58},
        {3, 1, 66},
        {4, 3, 90},
        {320, 200, 192054},
        {INT32_MAX, 1, 54},
        {1, INT32_MAX, 54},
        {65536, 65536, 54},
        {INT32_MIN, INT32_MIN, 54},
        // Both near 2^31: the file size would overflow 64-bit arithmetic.
        {INT32_MAX, INT32_MAX, 54},
        {INT32_MAX, 1528496481, 54},
    };
    for (const Size& s : table) {
        EXPECT_EQ(veltrane_bitmap_size(s.w, s.h), s.bytes) << s.w << " x " << s.h;
        std::vector<uint8_t> buffer(s.bytes);
        veltrane_bitmap bmp;
        veltrane_bitmap_init(&bmp, buffer.data(), s.w, s.h);
        EXPECT_EQ(static_cast<size_t>(bmp.file_size), s.bytes);
    }
    for (int32_t w = 0; w < 9; ++w)
        for (int32_t h : {0, 1, 7}) {
            TestCanvas c(w, h);
            EXPECT_EQ(veltrane_bitmap_size(w, h), c.buffer.size());
        }
}

TEST(ColourMacros, PackBytesAsRRGGBBAA) {
    static_assert(VELTRANE_RGB(0x12, 0x34, 0x56) == 0x123456FFu, "constant expression");
    EXPECT_EQ(VELTRANE_RGBA(0x12, 0x34, 0x56, 0x78), 0x12345678u);
    EXPECT_EQ(VELTRANE_RGBA(0x112, -1, 0x56, 0x180), 0x12FF5680u);  // each byte masked
    // What the header warns of: 0xRRGGBB leaves red out and takes blue for alpha.
    TestCanvas c(2, 1);
    veltrane_set_pixel(c.get(), 0, 0, VELTRANE_RGB(0xFF, 0, 0));
    veltrane_set_pixel(c.get(), 1, 0, 0xFF0000u);
    EXPECT_EQ(c.at(0, 0), 0xFF0000FFu);
    EXPECT_EQ(c.at(1, 0), 0xFFFFFFFFu);
}

TEST(FixedStringWidth, IsWhatTheRightAlignmentPlaces) {
    EXPECT_EQ(veltrane_get_string_width(&ubuntu_mono_16pt, "hello"), 5 * ubuntu_mono_16pt.width);
    EXPECT_EQ(veltrane_get_string_width(&ubuntu_mono_16pt, ""), 0);
    veltrane_font empty = ubuntu_mono_16pt;
    empty.height = 0;
    EXPECT_EQ(veltrane_get_string_width(&empty, "hello"), 0);
    veltrane_font wide = ubuntu_mono_16pt;
    wide.width = INT32_MAX / 2;
    EXPECT_EQ(veltrane_get_string_width(&wide, "abc"), INT32_MAX);

    const char* text = "width";
    TestCanvas aligned(120, 30), placed(120, 30);
    veltrane_draw_string_aligned(aligned.get(), &ubuntu_mono_16pt, text, 0, 0, 110, 29,
                                 VELTRANE_ALIGN_RIGHT, VELTRANE_ALIGN_TOP, VELTRANE_RGB(0, 0, 0));
    veltrane_draw_string(placed.get(), &ubuntu_mono_16pt, text,
                         110 - veltrane_get_string_width(&ubuntu_mono_16pt, text), 0,
                         VELTRANE_RGB(0, 0, 0));
    EXPECT_EQ(aligned.buffer, placed.buffer);
}

}  // namespace
