#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "geometry/wide_int.hpp"
#include "primitives/circle_fill.hpp"
#include "primitives/circle_walk.hpp"
#include "reference/reference_shapes.hpp"
#include "shape_support.hpp"
#include "support/differential.hpp"

using namespace veltrane::test;
using veltrane::Box;

namespace {

std::vector<Plot> circle(int32_t cx, int32_t cy, int32_t r) {
    std::vector<Plot> plots;
    veltrane::walk_circle(cx, cy, r, kInk, Recorder{&plots});
    return plots;
}

std::vector<Plot> disc(int32_t cx, int32_t cy, int32_t r, Box bounds = veltrane::kWholePlane) {
    std::vector<Plot> plots;
    veltrane::walk_filled_circle(cx, cy, r, kInk, Recorder{&plots}, bounds);
    return plots;
}

}  // namespace

TEST(Circle, SmallRadiiPlotTheirPointsInOrder) {
    struct Case {
        int32_t cx, cy, r;
        std::vector<Point> want;
    } cases[] = {
        // A negative radius makes one step: the ends of the diameters of
        // the circle of radius 3, left, top, right, bottom.
        {10, 10, -3, {{7, 10}, {10, 7}, {13, 10}, {10, 13}}},
        {4, 5, 0, {{4, 5}, {4, 5}, {4, 5}, {4, 5}}},
        {4, 5, 1, {{5, 5}, {4, 6}, {3, 5}, {4, 4}}},
        {0,
         0,
         2,
         {{2, 0},
          {0, 2},
          {-2, 0},
          {0, -2},
          {2, 1},
          {-1, 2},
          {-2, -1},
          {1, -2},
          {1, 2},
          {-2, 1},
          {-1, -2},
          {2, -1}}},
    };
    for (const Case& c : cases) EXPECT_EQ(points_of(circle(c.cx, c.cy, c.r)), c.want) << c.r;
}

// Four quarters that do not overlap: every outline pixel once, the shape
// closed under quarter turns, connected, and within half a pixel of r.
TEST(Circle, OutlinesPlotEachPixelOnceAndCloseUp) {
    for (int32_t r = 1; r <= 300; ++r) {
        SCOPED_TRACE(r);
        const std::vector<Plot> plots = circle(0, 0, r);
        const std::set<Point> pts = point_set(plots);
        ASSERT_EQ(pts.size(), plots.size());
        EXPECT_TRUE(eight_connected(pts));
        for (auto [x, y] : pts) {
            ASSERT_TRUE(pts.count({-y, x})) << x << "," << y;
            const int64_t d = int64_t{x} * x + int64_t{y} * y - int64_t{r} * r;
            ASSERT_LE(d < 0 ? -d : d, 2 * r) << x << "," << y;  // |dist - r| < 1
        }
    }
}

TEST(Circle, TranslucentCentreOfRadiusZeroIsBlendedFourTimes) {
    TestCanvas c(3, 3);
    const uint32_t ink = rgba(0, 0, 0, 128);
    veltrane_draw_circle(c.get(), 1, 1, 0, ink);
    uint32_t want = 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i) want = veltrane_color_blend(ink, want);
    EXPECT_EQ(c.at(1, 1), want);
    EXPECT_EQ(c.at(0, 1), 0xFFFFFFFFu);
}

// Near the ends of the coordinate range the same walk takes place; points
// beyond int32 are simply not plotted.
TEST(Circle, PointsBeyondTheCoordinateRangeAreSkipped) {
    const int32_t cx = INT32_MAX - 10, cy = INT32_MIN + 20, r = 1000;
    std::vector<Point> want;
    for (auto [x, y] : points_of(circle(0, 0, r))) {
        const int64_t px = int64_t{x} + cx, py = int64_t{y} + cy;
        if (px <= INT32_MAX && py >= INT32_MIN) {
            want.push_back({static_cast<int32_t>(px), static_cast<int32_t>(py)});
        }
    }
    EXPECT_EQ(points_of(circle(cx, cy, r)), want);
    // The most negative radius: only the left and top ends exist.
    EXPECT_EQ(points_of(circle(0, 0, INT32_MIN)),
              (std::vector<Point>{{INT32_MIN, 0}, {0, INT32_MIN}}));
}

TEST(FilledCircle, SmallRadii) {
    EXPECT_EQ(points_of(disc(0, 0, 1)),
              (std::vector<Point>{{0, -1}, {-1, 0}, {0, 0}, {1, 0}, {0, 1}}));
    EXPECT_EQ(points_of(disc(7, 8, 0)), (std::vector<Point>{{7, 8}}));
    EXPECT_TRUE(disc(7, 8, -2).empty());
    EXPECT_TRUE(disc(7, 8, INT32_MIN).empty());
    // Radius 2 leaves out (2, 1), which the outline of radius 2 plots.
    EXPECT_EQ(count_picture(disc(0, 0, 2), -2, -2, 5, 5),
              (std::vector<std::string>{"..1..", ".111.", "11111", ".111.", "..1.."}));
    EXPECT_TRUE(point_set(circle(0, 0, 2)).count({2, 1}));
}

TEST(FilledCircle, IsEveryOffsetWithinTheRadiusRowByRow) {
    for (int32_t r : {3, 17, 100}) {
        std::vector<Point> want;
        for (int32_t dy = -r; dy <= r; ++dy)
            for (int32_t dx = -r; dx <= r; ++dx)
                if (dx * dx + dy * dy <= r * r) want.push_back({dx + 5, dy - 3});
        EXPECT_EQ(points_of(disc(5, -3, r)), want) << r;
    }
}

TEST(FilledCircle, BoundedWalkPlotsExactlyTheVisiblePart) {
    const Box bounds{{0, 11}, {0, 8}};
    struct Case {
        int32_t cx, cy, r;
    } cases[] = {{5, 4, 3},   {0, 0, 6},     {11, 8, 4}, {-3, 4, 5},
                 {6, 20, 12}, {-10, -10, 3}, {5, 4, 40}};
    for (const Case& c : cases) {
        EXPECT_EQ(disc(c.cx, c.cy, c.r, bounds), within(disc(c.cx, c.cy, c.r), bounds))
            << c.cx << "," << c.cy << "," << c.r;
    }
}

// A huge circle costs only its visible part; in 64 bits the inside test
// stays exact up to the largest radius.
TEST(FilledCircle, HugeRadiiDrawOnlyTheirVisiblePartExactly) {
    TestCanvas whole(7, 5);
    veltrane_fill_circle(whole.get(), 3, 2, 1000000, kInk);
    veltrane_fill_circle(whole.get(), 3, 2, INT32_MAX, kInk);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 7; ++x) EXPECT_EQ(whole.at(x, y), kInk);

    // Centred INT32_MAX columns to the right, the circle touches column 0
    // only on the centre row; one column further in, |dy| reaches 65,535.
    TestCanvas edge(7, 5);
    veltrane_fill_circle(edge.get(), INT32_MAX, 2, INT32_MAX, kInk);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 7; ++x)
            EXPECT_EQ(edge.at(x, y), x >= 1 || y == 2 ? kInk : 0xFFFFFFFFu) << x << "," << y;
}

// A walk bounded by a window skips the steps whose plots all fall outside
// it: inside, it plots what the whole walk plots, in order, for windows on
// the outline, inside it, beside it and across it, and radii far beyond the
// window's size.
TEST(Circle, BoundedWalkPlotsInsideWhatTheWholeWalkPlots) {
    std::mt19937 rng(7121u);
    const int32_t radii[] = {0, 1, 2, 3, 7, 40, 300, 5000, 120000};
    const int32_t sizes[][2] = {{1, 1}, {24, 18}, {1, 60}, {60, 1}, {300, 200}};
    int seen = 0;
    for (int i = 0; i < 900; ++i) {
        const int32_t r = i % 60 == 0 ? -static_cast<int32_t>(rng() % 50) : radii[rng() % 9];
        const int32_t cx = static_cast<int32_t>(rng() % 2001) - 1000;
        const int32_t cy = static_cast<int32_t>(rng() % 2001) - 1000;
        const double angle = static_cast<double>(rng() % 3600) * 3.14159265358979 / 1800;
        const double at =
            (rng() % 4 == 0 ? static_cast<double>(rng() % 1000) / 600.0 : 1.0) * r;  // mostly on it
        const auto& s = sizes[rng() % 5];
        const int64_t x0 =
            cx + std::llround(at * std::cos(angle)) - s[0] / 2 + int64_t(rng() % 5) - 2;
        const int64_t y0 =
            cy + std::llround(at * std::sin(angle)) - s[1] / 2 + int64_t(rng() % 5) - 2;
        const Box window{{x0, x0 + s[0] - 1}, {y0, y0 + s[1] - 1}};
        std::vector<Plot> bounded, whole;
        veltrane::walk_circle(cx, cy, r, kInk, WindowRecorder{&bounded, window}, window);
        veltrane::walk_circle(cx, cy, r, kInk, WindowRecorder{&whole, window});
        ASSERT_EQ(bounded, whole) << cx << "," << cy << " r " << r << " window " << x0 << "," << y0
                                  << " " << s[0] << "x" << s[1];
        seen += !bounded.empty();
    }
    EXPECT_GT(seen, 450);
    // Empty bounds plot nothing.
    std::vector<Plot> none;
    veltrane::walk_circle(0, 0, 5, kInk, Recorder{&none}, Box{{1, 0}, {-5, 5}});
    EXPECT_TRUE(none.empty());
}

// Through the exported function: translucent circles far larger than the
// canvas, centred on it, beside it or far off, leave the bytes of the
// reference road's whole walk, blended once per plot (four times at a
// radius-0 centre).
TEST(Circle, CanvasBytesEqualTheWholeWalkReplayed) {
    const uint32_t ink = rgba(30, 160, 90, 100);
    struct Case {
        int32_t cx, cy, r;
    } cases[] = {{12, 9, 0},       {12, 9, 5},           {12, 9, 30},      {-40, 9, 45},
                 {12, 9000, 8995}, {-3000, -3000, 4250}, {30, 20, 100000}, {12, 9, -6}};
    for (const Case& c : cases) {
        EXPECT_TRUE(roads_agree(veltrane_draw_circle, veltrane::reference::draw_circle, c.cx, c.cy,
                                c.r, ink))
            << c.cx << "," << c.cy << " r " << c.r;
    }
}

// The closed forms against the walk itself, for every radius up to 600 and
// two larger: at every step the error term and both move tests, and every
// row and column end the seek claims to know is where the walk ends it.
TEST(Circle, ClosedFormsMatchEveryStepAndKnownEnds) {
    int64_t known = 0, ends = 0;
    std::vector<int64_t> radii;
    for (int64_t r = 1; r <= 600; ++r) radii.push_back(r);
    for (int64_t r : {4099, 65536}) radii.push_back(r);
    for (const int64_t r : radii) {
        const veltrane::CircleSeek seek(r);
        veltrane::CircleWalk w{&seek, r, -r, 0, 2 - 2 * r};
        std::vector<int64_t> row_last(static_cast<size_t>(r + 2), -1),
            column_last(static_cast<size_t>(r + 1), -1);
        while (w.running()) {
            const int64_t u = w.u(), v = w.v();
            ASSERT_EQ(static_cast<int64_t>(seek.err(u, v)), w.err) << r << ": " << u << ", " << v;
            const bool row_move = w.err <= w.py;
            const bool column_move =
                w.err > w.px || (row_move ? w.err + 2 * w.py + 3 > w.py + 1 : true);
            ASSERT_EQ(seek.row_test(u, v), row_move) << r << ": " << u << ", " << v;
            ASSERT_EQ(seek.column_test(u, v), column_move) << r << ": " << u << ", " << v;
            row_last[static_cast<size_t>(v)] = u;
            column_last[static_cast<size_t>(u)] = v;
            w.step();
        }
        for (int64_t v = 0; v <= r; ++v) {
            int64_t u;
            ++ends;
            if (!seek.row_end_known(v, u)) continue;
            ++known;
            ASSERT_EQ(row_last[static_cast<size_t>(v)], u) << r << " row " << v;
        }
        for (int64_t u = 0; u < r; ++u) {
            int64_t v;
            ++ends;
            if (!seek.column_end_known(u, v)) continue;
            ++known;
            ASSERT_EQ(column_last[static_cast<size_t>(u)], v) << r << " column " << u;
        }
    }
    EXPECT_GT(known, ends / 3);  // known ends are common enough to search for
}

// The error term is carried in 64 bits: at the corners and edges of the
// places a seek asks about, for the largest radii, it equals the exact
// 128-bit value of (u + 1 - r)^2 + (v + 1)^2 - r^2.
TEST(Circle, ErrorTermIsExactAtTheEdgesOfItsRangeForTheLargestRadii) {
    using W = veltrane::WideInt;
    for (const int64_t r :
         {int64_t{1}, int64_t{2}, int64_t{1} << 30, int64_t{INT32_MAX} - 1, int64_t{INT32_MAX}}) {
        const veltrane::CircleSeek seek(r);
        for (const int64_t u : {int64_t{0}, int64_t{1}, r / 2, r - 1, r}) {
            for (const int64_t v : {int64_t{0}, int64_t{1}, r / 2, r, r + 1, r + 2}) {
                const W du{u + 1 - r}, dv{v + 1};
                const W exact = du * du + dv * dv - W{r} * r;
                ASSERT_TRUE(W{seek.err(u, v)} == exact) << r << ": " << u << ", " << v;
            }
        }
    }
}

// Windows far along the walk, for radii whose whole walk is still quick to
// record: the bounded walk starts from a known row end and plots the same.
TEST(Circle, BoundedWalkFarAlongTheQuarterPlotsWhatTheWholeWalkPlots) {
    std::mt19937 rng(90210u);
    const int32_t radii[] = {1000, 65536, 1 << 20, 2000003};
    for (int i = 0; i < 64; ++i) {
        const int32_t r = radii[i % 4];
        const int32_t cx = static_cast<int32_t>(rng() % 2001) - 1000;
        const int32_t cy = static_cast<int32_t>(rng() % 2001) - 1000;
        const double angle = static_cast<double>(rng() % 36000) * 3.14159265358979 / 18000;
        const double at =
            (rng() % 3 == 0 ? 0.999 + static_cast<double>(rng() % 2000) / 1e6 : 1.0) * r;
        const int64_t x0 = cx + std::llround(at * std::cos(angle)) + int64_t(rng() % 41) - 20;
        const int64_t y0 = cy + std::llround(at * std::sin(angle)) + int64_t(rng() % 41) - 20;
        const int64_t w = 1 + rng() % 64, h = 1 + rng() % 64;
        const Box window{{x0, x0 + w - 1}, {y0, y0 + h - 1}};
        std::vector<Plot> bounded, whole;
        veltrane::walk_circle(cx, cy, r, kInk, WindowRecorder{&bounded, window}, window);
        veltrane::walk_circle(cx, cy, r, kInk, WindowRecorder{&whole, window});
        ASSERT_EQ(bounded, whole) << cx << "," << cy << " r " << r << " window " << x0 << "," << y0
                                  << " " << w << "x" << h;
    }
}
