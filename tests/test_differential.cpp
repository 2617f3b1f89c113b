// The differential harness itself: it must see a difference wherever one
// lies, and say where.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "support/canvas.hpp"
#include "support/differential.hpp"

using veltrane::test::first_difference;
using veltrane::test::paint_background;
using veltrane::test::Road;
using veltrane::test::roads_agree_with;
using veltrane::test::TestCanvas;

namespace {

// Changes one byte of the reference canvas only: a pixel's channel, a
// padding byte, a header byte.
struct Fault {
    const char* what;
    size_t offset;  // from the start of the file, on the 5 x 3 canvas (row size 16)
    const char* reported;
};

}  // namespace

TEST(DifferentialHarness, ReportsTheFirstDifferingByteWithItsPlace) {
    const Fault faults[] = {
        // The bottom row is stored first: offset 54 is pixel (0, 2)'s blue.
        {"bottom-left blue", 54, "pixel (0, 2): fast 0x"},
        {"top-right red", 54 + 16 * 2 + 3 * 4 + 2, "pixel (4, 0): fast 0x"},
        {"padding of the middle row", 54 + 16 + 15, "padding byte 15 of row 1"},
        {"header", 18, "header byte 18"},
    };
    for (const Fault& f : faults) {
        TestCanvas a(5, 3), b(5, 3);
        paint_background(a);
        paint_background(b);
        EXPECT_EQ(first_difference(a, b), "") << f.what;
        b.buffer[f.offset] ^= 0x10;
        const std::string where = first_difference(a, b);
        EXPECT_NE(where.find(f.reported), std::string::npos) << f.what << ": " << where;
    }
}

// A call that differs on one road only fails, on the first canvas it shows on.
TEST(DifferentialHarness, FailsWhenTheRoadsDifferAnywhere) {
    EXPECT_TRUE(roads_agree_with([](veltrane_bitmap* b, Road) {
        veltrane_set_pixel(b, 0, 0, 0x11223380u);
    }));
    const testing::AssertionResult one_pixel = roads_agree_with([](veltrane_bitmap* b, Road road) {
        if (road == Road::reference) veltrane_set_pixel(b, 3, 12, 0x11223380u);
    });
    ASSERT_FALSE(one_pixel);
    // Only the canvases that hold (3, 12) show it; 24 x 18 is the first.
    EXPECT_NE(std::string(one_pixel.message()).find("24 x 18 canvas: pixel (3, 12)"),
              std::string::npos)
        << one_pixel.message();
}
