#include <gtest/gtest.h>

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

// Every pixel gets its own colour, so any copy is traceable to its source.
void paint_distinct(TestCanvas& c) {
    for (int32_t y = 0; y < c->height; ++y)
        for (int32_t x = 0; x < c->width; ++x)
            veltrane_set_pixel(c.get(), x, y,
                               rgba(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 7, 255));
}

uint32_t distinct(int32_t x, int32_t y) {
    return rgba(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 7, 255);
}

}  // namespace

TEST(Copy, CopiesBetweenCanvasesAndClipsTheDestination) {
    TestCanvas src(6, 5), dst(4, 4);
    paint_distinct(src);
    veltrane_bitmap_copy(src.get(), dst.get(), 1, 2, 2, -1, 5, 4);
    // Destination (x, y) receives source (x - 1, y + 3); source row 5 lies
    // off the source and arrives as white.
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 4; ++x) {
            const bool copied = x >= 2 && y + 3 < 5;
            const uint32_t want = copied ? distinct(x - 1, y + 3) : 0xFFFFFFFFu;
            EXPECT_EQ(dst.at(x, y), want) << x << "," << y;
        }
    }
}

TEST(Copy, PlacesOffTheSourcePaintOpaqueWhite) {
    TestCanvas src(2, 2), dst(3, 3);
    veltrane_bitmap_clear(dst.get(), 0x000000FFu);
    veltrane_bitmap_copy(src.get(), dst.get(), 100, -50, 0, 0, 2, 3);
    for (int32_t y = 0; y < 3; ++y) {
        EXPECT_EQ(dst.at(0, y), 0xFFFFFFFFu);
        EXPECT_EQ(dst.at(1, y), 0xFFFFFFFFu);
        EXPECT_EQ(dst.at(2, y), 0x000000FFu);
    }
}

TEST(Copy, EmptyRegionsDoNothing) {
    TestCanvas c(3, 3);
    paint_distinct(c);
    const std::vector<uint8_t> before = c.buffer;
    const std::pair<int32_t, int32_t> sizes[] = {{0, 3}, {3, 0}, {-1, 3}, {3, INT32_MIN}};
    for (auto [w, h] : sizes) veltrane_bitmap_copy(c.get(), c.get(), 0, 0, 1, 1, w, h);
    veltrane_bitmap_copy(c.get(), c.get(), 0, 0, 0, 0, 3, 3);  // onto itself in place
    EXPECT_EQ(c.buffer, before);
}

// Column by column with no intermediate copy: moving right re-reads columns
// already overwritten, moving left is a true copy.
TEST(Copy, OverlappingRegionsFollowTheColumnOrder) {
    {
        TestCanvas c(5, 2);
        paint_distinct(c);
        veltrane_bitmap_copy(c.get(), c.get(), 0, 0, 1, 0, 3, 2);
        for (int32_t x = 0; x <= 3; ++x) EXPECT_EQ(c.at(x, 1), distinct(0, 1)) << x;
        EXPECT_EQ(c.at(4, 0), distinct(4, 0));
    }
    {
        TestCanvas c(5, 2);
        paint_distinct(c);
        veltrane_bitmap_copy(c.get(), c.get(), 1, 0, 0, 0, 4, 2);
        for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(c.at(x, 0), distinct(x + 1, 0)) << x;
    }
    {
        // Same columns, one row lower: each column repeats its top pixel.
        TestCanvas c(2, 4);
        paint_distinct(c);
        veltrane_bitmap_copy(c.get(), c.get(), 0, 0, 0, 1, 2, 3);
        for (int32_t y = 0; y < 4; ++y) EXPECT_EQ(c.at(1, y), distinct(1, 0)) << y;
    }
    {
        // Same columns, one row higher: a true copy.
        TestCanvas c(2, 4);
        paint_distinct(c);
        veltrane_bitmap_copy(c.get(), c.get(), 0, 1, 0, 0, 2, 3);
        for (int32_t y = 0; y < 3; ++y) EXPECT_EQ(c.at(0, y), distinct(0, y + 1)) << y;
    }
}

TEST(Copy, ExtremeOffsetsReturnAndStayOnTheCanvas) {
    TestCanvas c(4, 4);
    paint_distinct(c);
    veltrane_bitmap_copy(c.get(), c.get(), INT32_MAX, INT32_MIN, -2, -2, INT32_MAX, INT32_MAX);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(c.at(x, y), 0xFFFFFFFFu);
    TestCanvas d(4, 4);
    paint_distinct(d);
    const std::vector<uint8_t> before = d.buffer;
    veltrane_bitmap_copy(d.get(), d.get(), 0, 0, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX);
    EXPECT_EQ(d.buffer, before);
}

namespace {

void paint_noise(TestCanvas& c, std::mt19937& rng) {
    for (int32_t y = 0; y < c->height; ++y)
        for (int32_t x = 0; x < c->width; ++x)
            veltrane_set_pixel(c.get(), x, y, static_cast<uint32_t>(rng()) | 0xFFu);
}

}  // namespace

// Regions moved by every small offset on one canvas, where the direction
// decides whether places are read after they were overwritten, and between
// canvases; all partly off the source, the destination or both. The
// reference road copies as defined: column by column, each column from the
// top, each place read just before its counterpart is written.
TEST(Copy, EqualsTheColumnOrderInEveryDirectionAndOverlap) {
    std::mt19937 rng(3);
    struct Region {
        int32_t x, y, w, h;
    } regions[] = {
        {2, 2, 8, 5}, {-2, 3, 7, 4}, {6, -2, 9, 6}, {0, 0, 13, 9}, {5, 6, 10, 6}, {-3, -3, 20, 15},
    };
    const int32_t w = 13, h = 9;
    for (int32_t ox = -3; ox <= 3; ++ox) {
        for (int32_t oy = -3; oy <= 3; ++oy) {
            for (const Region& r : regions) {
                SCOPED_TRACE(testing::Message() << "from " << r.x << "," << r.y << " by " << ox
                                                << "," << oy << " size " << r.w << "x" << r.h);
                const auto copy = [&](const veltrane_bitmap* from, veltrane_bitmap* to, Road road) {
                    (road == Road::fast ? veltrane_bitmap_copy : veltrane::reference::bitmap_copy)(
                        from, to, r.x, r.y, r.x + ox, r.y + oy, r.w, r.h);
                };
                ASSERT_TRUE(roads_agree_with(
                    [&](veltrane_bitmap* b, Road road) { copy(b, b, road); }, {{w, h}}))
                    << "one canvas";
                TestCanvas source(w, h);
                paint_noise(source, rng);
                ASSERT_TRUE(roads_agree_with(
                    [&](veltrane_bitmap* b, Road road) { copy(source.get(), b, road); },
                    {{w + 3, h - 2}}))
                    << "two canvases";
            }
        }
    }
}
