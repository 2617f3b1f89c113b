// The canvas cursor against the public reader, and the geometry every fast
// path clips with.
#include <gtest/gtest.h>

#include <cstdint>

#include "canvas/canvas_cursor.hpp"
#include "canvas/prepared_colour.hpp"
#include "geometry/interval.hpp"
#include "support/canvas.hpp"
#include "veltrane/graphics.h"

namespace {

using veltrane::Box;
using veltrane::CanvasCursor;
using veltrane::Interval;
using veltrane::test::rgba;
using veltrane::test::TestCanvas;

// Neighbours differ by 40 in the first component or 50 in the second, so a pixel stored at the
// wrong place reads back wrong: (2, 1) gives rgba(81, 52, 3, 255).
uint32_t colour_at(int32_t x, int32_t y) { return rgba(x * 40 + 1, y * 50 + 2, x ^ y, 255); }

// Every pixel written through the cursor's address reads back at its
// position, and the column and row steps move to the neighbours' addresses,
// on canvases with and without row padding.
TEST(CanvasCursor, AddressesAndStepsFollowTheStoredLayout) {
    // The 1x1 canvas has a single row and still expects false, so the flag follows the row padding
    // and not the number of rows.
    const struct {
        int32_t w, h;
        bool adjoin;
    } sizes[] = {{1, 1, false}, {2, 3, false}, {5, 2, false}, {4, 4, true}, {8, 1, true}};
    for (const auto& s : sizes) {
        TestCanvas c(s.w, s.h);
        const CanvasCursor cursor(*c.get());
        EXPECT_EQ(cursor.rows_adjoin(), s.adjoin) << s.w << "x" << s.h;
        // The whole canvas is written before anything is read, so a write that lands on another
        // pixel's bytes is caught too.
        for (int32_t y = 0; y < s.h; ++y)
            for (int32_t x = 0; x < s.w; ++x)
                veltrane::PreparedColour(colour_at(x, y)).write(cursor.at(x, y));
        for (int32_t y = 0; y < s.h; ++y) {
            for (int32_t x = 0; x < s.w; ++x) {
                ASSERT_EQ(c.at(x, y), colour_at(x, y)) << x << ", " << y;
                // The last column has no right neighbour; this guard keeps at() within the canvas,
                // as the next one does for the last row.
                if (x + 1 < s.w) {
                    EXPECT_EQ(cursor.at(x, y) + cursor.step(1, 0), cursor.at(x + 1, y));
                }
                if (y + 1 < s.h) {
                    EXPECT_EQ(cursor.at(x, y) + cursor.step(0, 1), cursor.at(x, y + 1));
                }
                EXPECT_EQ(cursor.at_offset(cursor.offset(x, y)), cursor.at(x, y));
            }
        }
        // The bottom image row is stored first, and the last row ends the pixels.
        EXPECT_EQ(cursor.at(0, s.h - 1), cursor.begin());
        // Whole rows are counted, padding included, and the product is formed in 64 bits.
        EXPECT_EQ(cursor.end(), c.get()->pixels + int64_t{c.get()->row_size} * s.h);
        const Box b = cursor.bounds();
        EXPECT_EQ(b.area(), int64_t{s.w} * s.h);
        // Each axis tries the place before the first, the first, the last and the one beyond; at
        // size 1 the middle two coincide.
        for (const int64_t x : {int64_t{-1}, int64_t{0}, int64_t{s.w - 1}, int64_t{s.w}}) {
            for (const int64_t y : {int64_t{-1}, int64_t{0}, int64_t{s.h - 1}, int64_t{s.h}}) {
                EXPECT_EQ(cursor.on(x, y), b.contains(x, y)) << x << ", " << y;
                EXPECT_EQ(cursor.on(x, y), x >= 0 && x < s.w && y >= 0 && y < s.h);
            }
        }
    }
}

// Both ends belong to an interval, and it is empty when lo exceeds hi. The expected result is the
// larger lo with the smaller hi, so {0, 9} and {10, 20} give {10, 9}.
TEST(Geometry, ClippingKeepsTheCommonPartAndEmptiesStayEmpty) {
    const struct {
        Interval a, b, clipped;
    } cases[] = {
        {{0, 9}, {3, 20}, {3, 9}},
        {{-5, 5}, {0, 0}, {0, 0}},
        {{0, 9}, {10, 20}, {10, 9}},  // disjoint: empty
        {{INT64_MIN / 2, INT64_MAX / 2}, veltrane::kAllInt32, veltrane::kAllInt32},
        {{5, 4}, {0, 9}, {5, 4}},  // empty stays empty
    };
    for (const auto& c : cases) {
        const Interval got = c.a.clipped_to(c.b);
        EXPECT_EQ(got.lo, c.clipped.lo) << c.a.lo << ".." << c.a.hi;
        EXPECT_EQ(got.hi, c.clipped.hi) << c.a.lo << ".." << c.a.hi;
        EXPECT_EQ(got.size(), got.empty() ? 0 : got.hi - got.lo + 1);
    }
    EXPECT_EQ(Interval(10, 9).size(), 0);
    // The full range holds 2^32 values, one more than 32 bits can count.
    EXPECT_EQ(veltrane::kAllInt32.size(), int64_t{1} << 32);
    // A plain minimum of both lo values would give 3 here.
    EXPECT_EQ(veltrane::hull({3, 1}, {4, 6}).lo, 4);  // an empty side adds nothing
    EXPECT_EQ(veltrane::hull({-2, 1}, {4, 6}).lo, -2);
    EXPECT_EQ(veltrane::hull({-2, 1}, {4, 6}).hi, 6);
    const Box wide{{INT32_MIN, INT32_MAX}, {0, 0}};
    EXPECT_EQ(wide.area(), int64_t{1} << 32);
    // 64 columns by the single row 0. The next line asks for rows 1 to 5 instead, which empties
    // the box although its columns still overlap.
    EXPECT_EQ(wide.clipped_to({{0, 63}, {-5, 5}}).area(), 64);
    EXPECT_TRUE(wide.clipped_to({{0, 63}, {1, 5}}).empty());
}

TEST(Geometry, OrderCornersSwapsEachAxisOnItsOwn) {
    const struct {
        int32_t in[4], out[4];
    } cases[] = {
        {{0, 0, 5, 7}, {0, 0, 5, 7}},
        {{5, 0, 0, 7}, {0, 0, 5, 7}},
        {{0, 7, 5, 0}, {0, 0, 5, 7}},
        {{INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX},
         {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}},
    };
    // order_corners changes its arguments in place, hence the local copies. The last case swaps x
    // alone, at values whose difference would overflow int32.
    for (const auto& c : cases) {
        int32_t x1 = c.in[0], y1 = c.in[1], x2 = c.in[2], y2 = c.in[3];
        veltrane::order_corners(x1, y1, x2, y2);
        EXPECT_EQ(x1, c.out[0]);
        EXPECT_EQ(y1, c.out[1]);
        EXPECT_EQ(x2, c.out[2]);
        EXPECT_EQ(y2, c.out[3]);
    }
}

}  // namespace
