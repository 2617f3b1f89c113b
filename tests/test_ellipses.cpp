#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "primitives/circle_fill.hpp"
#include "primitives/ellipse_fill.hpp"
#include "primitives/ellipse_walk.hpp"
#include "reference/reference_shapes.hpp"
#include "shape_support.hpp"
#include "support/differential.hpp"

using namespace veltrane::test;
using veltrane::Box;

namespace {

struct Corners {
    int32_t x1, y1, x2, y2;
};

std::ostream& operator<<(std::ostream& os, const Corners& b) {
    return os << "(" << b.x1 << ", " << b.y1 << ", " << b.x2 << ", " << b.y2 << ")";
}

std::vector<Plot> outline(Corners b) {
    std::vector<Plot> plots;
    veltrane::walk_ellipse(b.x1, b.y1, b.x2, b.y2, kInk, Recorder{&plots});
    return plots;
}

std::vector<Plot> filled(Corners b, Box bounds = veltrane::kWholePlane) {
    std::vector<Plot> plots;
    veltrane::walk_filled_ellipse(b.x1, b.y1, b.x2, b.y2, kInk, Recorder{&plots}, bounds);
    return plots;
}

// The fill's inside test exactly as written, dx^2 ry^2 + dy^2 rx^2 <= rx^2 ry^2,
// with each product in 128 bits and the sum's carry kept: 129 bits suffice.
bool inside_exactly(int64_t dx, int64_t dy, int64_t rx, int64_t ry) {
    using U = veltrane::WideUint;
    const auto sq = [](int64_t v) {
        const uint64_t m = static_cast<uint64_t>(v < 0 ? -v : v);
        return m * m;
    };
    const U a = U{sq(dx)} * sq(ry), b = U{sq(dy)} * sq(rx), c = U{sq(rx)} * sq(ry);
    const U sum = a + b;
    return sum >= a && sum <= c;
}

// The plots of the fill centred on (cx, cy) with semi-axes rx, ry over the
// given window, in the fill's order, from the exact test.
std::vector<Point> reference_fill(int64_t cx, int64_t cy, int64_t rx, int64_t ry, Box w) {
    w = w.clipped_to(veltrane::kWholePlane);
    std::vector<Point> out;
    for (int64_t y = std::max(cy - ry, w.rows.lo); y <= std::min(cy + ry, w.rows.hi); ++y)
        for (int64_t x = std::max(cx - rx, w.columns.lo); x <= std::min(cx + rx, w.columns.hi); ++x)
            if (inside_exactly(x - cx, y - cy, rx, ry))
                out.push_back({static_cast<int32_t>(x), static_cast<int32_t>(y)});
    return out;
}

// The properties of an outline that overflowing arithmetic would break.
void expect_sound_outline(Corners b) {
    SCOPED_TRACE(testing::Message() << b);
    const std::set<Point> pts = point_set(outline(b));
    const int32_t left = std::min(b.x1, b.x2), right = std::max(b.x1, b.x2);
    const int32_t top = std::min(b.y1, b.y2), bottom = std::max(b.y1, b.y2);
    bool touches_left = false, touches_right = false;
    for (auto [x, y] : pts) {
        ASSERT_TRUE(x >= left && x <= right && y >= top && y <= bottom) << x << "," << y;
        ASSERT_TRUE(pts.count({left + right - x, y})) << "mirror across columns " << x << "," << y;
        ASSERT_TRUE(pts.count({x, top + bottom - y})) << "mirror across rows " << x << "," << y;
        touches_left |= x == left;
        touches_right |= x == right;
    }
    EXPECT_TRUE(touches_left);
    EXPECT_TRUE(touches_right);
    EXPECT_TRUE(eight_connected(pts));
}

}  // namespace

TEST(Ellipse, OutlinesPlotInTheirOrder) {
    struct Case {
        Corners box;
        std::vector<Point> want;
    } cases[] = {
        {{0, 0, 6, 4},
         {{6, 2},
          {0, 2},
          {0, 2},
          {6, 2},
          {5, 3},
          {1, 3},
          {1, 1},
          {5, 1},
          {4, 4},
          {2, 4},
          {2, 0},
          {4, 0},
          {3, 4},
          {3, 4},
          {3, 0},
          {3, 0}}},
        {{0, 0, 7, 5},
         {{7, 3},
          {0, 3},
          {0, 2},
          {7, 2},
          {6, 4},
          {1, 4},
          {1, 1},
          {6, 1},
          {5, 5},
          {2, 5},
          {2, 0},
          {5, 0},
          {4, 5},
          {3, 5},
          {3, 0},
          {4, 0}}},
        {{3, 4, 3, 4}, {{3, 4}, {3, 4}, {3, 4}, {3, 4}}},
        {{0, 0, 2, 0}, {{2, 0}, {0, 0}, {0, 0}, {2, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}}},
    };
    for (const Case& c : cases) EXPECT_EQ(points_of(outline(c.box)), c.want) << c.box;
}

// Error terms that meet a threshold exactly: in (0, 0, 6, 3) the first pass
// has 2 err = ey and makes a row move; in (0, 0, 48, 51) a pass ends with
// 2 err = ey after its row move and so makes no column move.
TEST(Ellipse, TiesBetweenErrorAndThresholdsAreDecidedAsWritten) {
    EXPECT_EQ(points_of(outline({0, 0, 6, 3})), (std::vector<Point>{{6, 2},
                                                                    {0, 2},
                                                                    {0, 1},
                                                                    {6, 1},
                                                                    {5, 3},
                                                                    {1, 3},
                                                                    {1, 0},
                                                                    {5, 0},
                                                                    {4, 3},
                                                                    {2, 3},
                                                                    {2, 0},
                                                                    {4, 0},
                                                                    {3, 3},
                                                                    {3, 3},
                                                                    {3, 0},
                                                                    {3, 0}}));
    const std::vector<Plot> plots = outline({0, 0, 48, 51});
    EXPECT_EQ(plots.size(), 144u);
    EXPECT_EQ(point_set(plots).size(), 142u);
}

TEST(Ellipse, CornersInAnyOrderGiveTheSamePlots) {
    const std::vector<Plot> want = outline({0, 0, 6, 4});
    for (Corners b : {Corners{6, 4, 0, 0}, Corners{0, 4, 6, 0}, Corners{6, 0, 0, 4}}) {
        EXPECT_EQ(outline(b), want) << b;
    }
}

// Narrow boxes repeat points, and tall ones stop a row short of the top
// and bottom of the box.
TEST(Ellipse, NarrowBoxesPlotTheirCounts) {
    struct Case {
        Corners box;
        std::vector<std::string> counts;  // over the box
    } cases[] = {
        {{0, 0, 0, 1}, {"2", "2"}},
        {{0, 0, 0, 2}, {".", "8", "."}},
        {{0, 0, 3, 6}, {"....", ".11.", "1..1", "2..2", "1..1", ".11.", "...."}},
        {{0, 0, 2, 7}, {"...", ".4.", "1.1", "1.1", "1.1", "1.1", ".4.", "..."}},
    };
    for (const Case& c : cases) {
        const Corners& b = c.box;
        EXPECT_EQ(count_picture(outline(b), 0, 0, b.x2 + 1, b.y2 + 1), c.counts) << b;
    }
}

TEST(Ellipse, LargestExactSquareBoxPlotsEachPointOnceAndTouchesAllSides) {
    const std::vector<Plot> plots = outline({0, 0, 813, 813});
    const std::set<Point> pts = point_set(plots);
    EXPECT_EQ(plots.size(), 2300u);
    EXPECT_EQ(pts.size(), 2300u);
    std::set<int32_t> sides;
    for (auto [x, y] : pts) {
        if (x == 0) sides.insert(0);
        if (x == 813) sides.insert(1);
        if (y == 0) sides.insert(2);
        if (y == 813) sides.insert(3);
    }
    EXPECT_EQ(sides.size(), 4u);
    expect_sound_outline({0, 0, 813, 813});
}

// Past the sizes where 32-bit starting products would do, the outline keeps
// its shape: the terms are 64-bit, and 128-bit beyond 2^18 along an axis.
TEST(Ellipse, OutlinesBeyondTheExactRangeKeepTheirShape) {
    for (Corners b :
         {Corners{0, 0, 1999, 1199}, Corners{-700, 300, 1299, 1499}, Corners{0, 0, 1199, 1999},
          Corners{5, -3, 262449, 997}, Corners{0, 0, 4, 300000}}) {
        expect_sound_outline(b);
    }
}

// Up to 2^18 along each axis the 64-bit walk is used; it must agree with the
// 128-bit one, which cannot overflow there.
TEST(Ellipse, NarrowAndWideTermsWalkAlike) {
    const int64_t edge = veltrane::kEllipseNarrowExtent;
    const int64_t boxes[][2] = {{6, 4},       {7, 5},          {0, 2},    {2, 7},
                                {813, 813},   {1999, 1199},    {3, 5000}, {edge, 17},
                                {edge, edge}, {edge - 1, edge}};
    for (const auto& [sx, sy] : boxes) {
        std::vector<Plot> narrow, wide;
        Recorder to_narrow{&narrow}, to_wide{&wide};
        veltrane::walk_ellipse_with<int64_t>(-9, 4, sx, sy, kInk, to_narrow);
        veltrane::walk_ellipse_with<veltrane::WideInt>(-9, 4, sx, sy, kInk, to_wide);
        EXPECT_TRUE(narrow == wide) << sx << " x " << sy;
    }
}

TEST(FilledEllipse, PlotsRowByRowFromTheTop) {
    const std::vector<Point> want = {{10, 8},  {8, 9},   {9, 9},   {10, 9}, {11, 9},
                                     {12, 9},  {7, 10},  {8, 10},  {9, 10}, {10, 10},
                                     {11, 10}, {12, 10}, {13, 10}, {8, 11}, {9, 11},
                                     {10, 11}, {11, 11}, {12, 11}, {10, 12}};
    EXPECT_EQ(points_of(filled({10, 10, 13, 12})), want);
}

TEST(FilledEllipse, ZeroSemiAxesGiveLinesAndThePoint) {
    EXPECT_EQ(points_of(filled({10, 10, 10, 12})),
              (std::vector<Point>{{10, 8}, {10, 9}, {10, 10}, {10, 11}, {10, 12}}));
    EXPECT_EQ(
        points_of(filled({10, 10, 13, 10})),
        (std::vector<Point>{{7, 10}, {8, 10}, {9, 10}, {10, 10}, {11, 10}, {12, 10}, {13, 10}}));
    EXPECT_EQ(points_of(filled({10, 10, 10, 10})), (std::vector<Point>{{10, 10}}));
}

TEST(FilledEllipse, SmallerCoordinateOfEachPairIsTheCentre) {
    EXPECT_EQ(filled({10, 10, 8, 12}), filled({8, 10, 10, 12}));
    EXPECT_EQ(filled({10, 12, 8, 10}), filled({8, 10, 10, 12}));
}

TEST(FilledEllipse, EqualSemiAxesMakeTheFilledCircle) {
    std::vector<Plot> circle;
    veltrane::walk_filled_circle(3, -4, 181, kInk, Recorder{&circle});
    EXPECT_EQ(filled({3, -4, 184, 177}), circle);
}

// Beyond rx * ry = 32,767 the test is evaluated exactly; up to the largest
// semi-axes, 2^32 - 1, where its terms no longer fit in 128 bits.
TEST(FilledEllipse, EqualsTheExactInsideTestAtEverySize) {
    // Whole ellipses of moderate size, centred on (x1, y1).
    for (Corners b : {Corners{0, 0, 200, 170}, Corners{0, 0, 1000, 40}, Corners{-5, 8, 32, 908},
                      Corners{0, 0, 32768, 1}}) {
        EXPECT_EQ(points_of(filled(b)),
                  reference_fill(b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1, veltrane::kWholePlane))
            << b;
    }

    // Huge ellipses, seen through a window on their boundary at 45 degrees.
    const Corners huge[] = {
        {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},  // rx = ry = 2^32 - 1
        {INT32_MIN, 0, INT32_MAX, INT32_MAX},          // ry = 2^31 - 1
        {INT32_MIN, INT32_MIN, INT32_MIN + 3, INT32_MAX},
    };
    for (Corners b : huge) {
        const int64_t rx = int64_t{b.x2} - b.x1, ry = int64_t{b.y2} - b.y1;
        const int64_t x = b.x1 + std::llround(static_cast<double>(rx) / std::sqrt(2.0));
        const int64_t y = b.y1 + std::llround(static_cast<double>(ry) / std::sqrt(2.0));
        const Box window{{x - 24, x + 24}, {y - 24, y + 24}};
        const std::vector<Point> want = reference_fill(b.x1, b.y1, rx, ry, window);
        EXPECT_FALSE(want.empty()) << b;
        EXPECT_LT(want.size(), 49u * 49u) << b;  // the window holds the boundary
        EXPECT_EQ(points_of(filled(b, window)), want) << b;
    }
}

TEST(FilledEllipse, BoundedWalkPlotsExactlyTheVisiblePart) {
    const Box bounds{{0, 11}, {0, 8}};
    for (Corners b :
         {Corners{5, 4, 8, 7}, Corners{0, 0, 6, 3}, Corners{11, 8, 15, 9}, Corners{-3, 4, 2, 9},
          Corners{6, 20, 9, 33}, Corners{5, 4, 60, 50}, Corners{5, -1, 5, 30}}) {
        EXPECT_EQ(filled(b, bounds), within(filled(b), bounds)) << b;
    }
}

// Outlines and fills on a canvas, partly off it and translucent, give the
// bytes of their plots made one by one on the reference road.
TEST(Ellipse, CanvasResultEqualsEveryPlotReplayed) {
    const uint32_t ink = rgba(150, 20, 90, 120);
    const Corners outlines[] = {{-3, 1, 6, 4}, {2, 2, 2, 9}, {0, 0, 7, 5}};
    const Corners fills[] = {{3, 2, 9, 5}, {8, 0, 8, 3}};
    EXPECT_TRUE(roads_agree_with([&](veltrane_bitmap* c, Road road) {
        const bool fast = road == Road::fast;
        for (Corners b : outlines) {
            (fast ? veltrane_draw_ellipse : veltrane::reference::draw_ellipse)(c, b.x1, b.y1, b.x2,
                                                                               b.y2, ink);
        }
        for (Corners b : fills) {
            (fast ? veltrane_fill_ellipse : veltrane::reference::fill_ellipse)(c, b.x1, b.y1, b.x2,
                                                                               b.y2, ink);
        }
    }));
}

TEST(FilledEllipse, HugeFillsDrawOnlyTheirVisiblePart) {
    TestCanvas line(5, 4), whole(5, 4);
    veltrane_fill_ellipse(line.get(), 0, INT32_MIN, 0, INT32_MAX, kInk);  // rx = 0
    veltrane_fill_ellipse(whole.get(), INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN, kInk);
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 5; ++x) {
            EXPECT_EQ(line.at(x, y), x == 0 ? kInk : 0xFFFFFFFFu) << x << "," << y;
            EXPECT_EQ(whole.at(x, y), kInk) << x << "," << y;
        }
    }
}

// A walk bounded by a window skips the passes whose plots all fall outside
// it, tip passes included: inside, it plots what the whole walk plots, in
// order and with every repeated point repeated.
TEST(Ellipse, BoundedWalkPlotsInsideWhatTheWholeWalkPlots) {
    std::mt19937 rng(30517u);
    const int32_t extents[] = {0, 1, 2, 3, 4, 7, 30, 300, 5000, 300000};
    const int32_t sizes[][2] = {{1, 1}, {24, 18}, {1, 60}, {60, 1}, {300, 200}};
    int seen = 0;
    for (int i = 0; i < 1200; ++i) {
        const int32_t sx = extents[rng() % 10], sy = extents[rng() % 10];
        const int32_t x1 = static_cast<int32_t>(rng() % 2001) - 1000;
        const int32_t y1 = static_cast<int32_t>(rng() % 2001) - 1000;
        const Corners b =
            rng() % 2 ? Corners{x1, y1, x1 + sx, y1 + sy} : Corners{x1 + sx, y1 + sy, x1, y1};
        // Around a point of the box's edge or tip column, or anywhere in it.
        const double angle = static_cast<double>(rng() % 3600) * 3.14159265358979 / 1800;
        const double at = rng() % 4 == 0 ? static_cast<double>(rng() % 1000) / 700.0 : 1.0;
        const auto& s = sizes[rng() % 5];
        const double mx = x1 + sx / 2.0, my = y1 + sy / 2.0;
        const int64_t x0 =
            std::llround(mx + at * sx / 2.0 * std::cos(angle)) - s[0] / 2 + int64_t(rng() % 5) - 2;
        const int64_t y0 =
            std::llround(my + at * sy / 2.0 * std::sin(angle)) - s[1] / 2 + int64_t(rng() % 5) - 2;
        const Box window{{x0, x0 + s[0] - 1}, {y0, y0 + s[1] - 1}};
        std::vector<Plot> bounded, whole;
        veltrane::walk_ellipse(b.x1, b.y1, b.x2, b.y2, kInk, WindowRecorder{&bounded, window},
                               window);
        veltrane::walk_ellipse(b.x1, b.y1, b.x2, b.y2, kInk, WindowRecorder{&whole, window});
        ASSERT_EQ(bounded, whole) << b << " window " << x0 << "," << y0 << " " << s[0] << "x"
                                  << s[1];
        seen += !bounded.empty();
    }
    EXPECT_GT(seen, 600);
    std::vector<Plot> none;
    veltrane::walk_ellipse(0, 0, 9, 9, kInk, Recorder{&none}, Box{{3, 6}, {2, 1}});
    EXPECT_TRUE(none.empty());
}

// Tall, narrow boxes whose tip crosses the window, and boxes far larger than
// the canvas, through the exported function with a translucent colour.
TEST(Ellipse, BoundedCanvasBytesEqualTheWholeWalkReplayed) {
    const uint32_t ink = rgba(150, 20, 90, 120);
    const Corners boxes[] = {{10, -500, 12, 700},   {11, -50000, 11, 9},      {9, 5, 13, 60000},
                             {-900, -700, 920, 30}, {-100000, 2, 100023, 15}, {-3, -4, 30, 25},
                             {5, 5, 5, 5}};
    for (const Corners& b : boxes) {
        EXPECT_TRUE(roads_agree(veltrane_draw_ellipse, veltrane::reference::draw_ellipse, b.x1,
                                b.y1, b.x2, b.y2, ink))
            << b;
    }
}
