// Outlines of any size cost what they show: a walk bounded by a window is
// moved to where it enters the window without walking there, and plots
// exactly what the whole walk plots inside it. The work is counted (steps
// walked, searches made), not timed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "primitives/circle_walk.hpp"
#include "primitives/ellipse_walk.hpp"
#include "shape_support.hpp"

using namespace veltrane::test;
using veltrane::Box;

namespace {

struct WorkCount {
    int64_t* total;
    void operator()(int64_t n) const { *total += n; }
};

struct Corners {
    int64_t x1, y1, x2, y2;
};

std::string describe(const Corners& b, const Box& w) {
    return "box (" + std::to_string(b.x1) + ", " + std::to_string(b.y1) + ", " +
           std::to_string(b.x2) + ", " + std::to_string(b.y2) + ") window " +
           std::to_string(w.columns.lo) + ".." + std::to_string(w.columns.hi) + " x " +
           std::to_string(w.rows.lo) + ".." + std::to_string(w.rows.hi);
}

// A box placed so that the point of its ellipse at the angle lies within 20
// of (tx, ty), corners in either order; boxes that would leave int32 are
// moved back inside.
Corners box_around(std::mt19937_64& rng, int64_t sx, int64_t sy, double angle, int64_t tx = 32,
                   int64_t ty = 32) {
    const double px =
        static_cast<double>(sx) / 2.0 + static_cast<double>(sx) / 2.0 * std::cos(angle);
    const double py =
        static_cast<double>(sy) / 2.0 + static_cast<double>(sy) / 2.0 * std::sin(angle);
    const int64_t jitter = static_cast<int64_t>(rng() % 41) - 20;
    int64_t x1 = tx - std::llround(px) + jitter, y1 = ty - std::llround(py) - jitter / 2;
    x1 = std::max<int64_t>(INT32_MIN, std::min<int64_t>(x1, INT32_MAX - sx));
    y1 = std::max<int64_t>(INT32_MIN, std::min<int64_t>(y1, INT32_MAX - sy));
    return rng() % 2 ? Corners{x1, y1, x1 + sx, y1 + sy} : Corners{x1 + sx, y1 + sy, x1, y1};
}

template <class Plot, class Count = veltrane::NoWorkCount>
void ellipse(const Corners& b, Plot plot, const Box& window, Count count = {}) {
    veltrane::walk_ellipse(static_cast<int32_t>(b.x1), static_cast<int32_t>(b.y1),
                           static_cast<int32_t>(b.x2), static_cast<int32_t>(b.y2), kInk, plot,
                           window, count);
}

}  // namespace

// Boxes up to 2^21 across, walked whole, against the bounded walk through
// windows at every part of the curve: steep, flat, near 45 degrees, at the
// tips of tall boxes and straddling the middle rows and columns.
TEST(OutlineCost, BoundedEllipseEqualsTheWholeWalkAtAnySize) {
    std::mt19937_64 rng(22);
    const int64_t extents[] = {3, 40, 999, 65536, 1 << 19, (1 << 21) + 1};
    const Box windows[] = {
        {{0, 63}, {0, 63}}, {{0, 0}, {0, 0}}, {{0, 200}, {10, 12}}, {{20, 21}, {0, 150}}};
    int reached = 0;
    for (int i = 0; i < 120; ++i) {
        const int64_t sx = extents[rng() % 6] + static_cast<int64_t>(rng() % 3);
        const int64_t sy = extents[rng() % 6] + static_cast<int64_t>(rng() % 3);
        const Box& window = windows[rng() % 4];
        const Corners b = box_around(rng, sx, sy, static_cast<double>(rng() % 3600) * M_PI / 1800,
                                     (window.columns.lo + window.columns.hi) / 2,
                                     (window.rows.lo + window.rows.hi) / 2);
        std::vector<Plot> bounded, whole;
        ellipse(b, WindowRecorder{&bounded, window}, window);
        ellipse(b, WindowRecorder{&whole, window}, veltrane::kWholePlane);
        ASSERT_EQ(bounded, whole) << describe(b, window);
        reached += !bounded.empty();
    }
    EXPECT_GT(reached, 60);
}

// The widest boxes at 400 angles each, and boxes wholly above, below, left
// and right of the canvas and around it: the work of a call is the passes
// that plot plus a few hundred, whatever the box.
TEST(OutlineCost, EllipseWorkIsBoundedByTheCanvas) {
    std::mt19937_64 rng(2147483647);
    const int64_t full = (int64_t{1} << 32) - 1;
    const int64_t extents[] = {full, int64_t{1} << 31, 1000000000, 5, 100};
    const Box canvases[] = {{{0, 63}, {0, 63}}, {{0, 1919}, {0, 1079}}};
    for (const Box& canvas : canvases) {
        const int64_t w = canvas.columns.hi + 1, h = canvas.rows.hi + 1;
        const int64_t bound = 2 * (w + h) + 600;
        int64_t worst = 0;
        for (int i = 0; i < 400; ++i) {
            const int64_t sx = extents[i % 5] - static_cast<int64_t>(rng() % 7);
            const int64_t sy = extents[(i / 5) % 5] - static_cast<int64_t>(rng() % 7);
            const Corners b =
                box_around(rng, sx, sy, static_cast<double>(rng() % 3600) * M_PI / 1800);
            int64_t work = 0, plots = 0;
            ellipse(
                b, [&](int32_t, int32_t, uint32_t) { ++plots; }, canvas, WorkCount{&work});
            ASSERT_LE(work, bound) << describe(b, canvas);
            worst = std::max(worst, work);
        }
        const Corners far[] = {
            {60, 176, 32, INT32_MAX},      {0, INT32_MIN, INT32_MAX, -1},
            {INT32_MIN, 0, -1, 63},        {w, INT32_MIN, INT32_MAX, INT32_MAX},
            {0, INT32_MIN, INT32_MAX, 63}, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
            {INT32_MIN, -5, INT32_MAX, 5}, {30, INT32_MIN, 34, INT32_MAX}};
        for (const Corners& b : far) {
            int64_t work = 0;
            ellipse(
                b, [](int32_t, int32_t, uint32_t) {}, canvas, WorkCount{&work});
            EXPECT_LE(work, bound) << describe(b, canvas);
        }
        RecordProperty("worst_work_" + std::to_string(w), static_cast<int>(worst));
    }
}

// Past the sizes a whole walk can check, two bounded walks that enter at
// different places, one through the canvas and one through a window 64
// times as wide around it, must plot alike on the canvas.
TEST(OutlineCost, HugeEllipsesAgreeThroughNestedWindows) {
    std::mt19937_64 rng(4294967295u);
    const Box canvas{{0, 63}, {0, 63}}, wide{{-2016, 2079}, {-2016, 2079}};
    int reached = 0;
    for (int i = 0; i < 300; ++i) {
        const int64_t sx = (int64_t{1} << (20 + rng() % 12)) - static_cast<int64_t>(rng() % 5);
        const int64_t sy = (int64_t{1} << (20 + rng() % 12)) - static_cast<int64_t>(rng() % 5);
        const Corners b = box_around(rng, sx, sy, static_cast<double>(rng() % 3600) * M_PI / 1800);
        std::vector<Plot> near, far;
        ellipse(b, WindowRecorder{&near, canvas}, canvas);
        ellipse(b, WindowRecorder{&far, canvas}, wide);
        ASSERT_EQ(near, far) << describe(b, canvas);
        reached += !near.empty();
    }
    EXPECT_GT(reached, 200);
}

// A one-pixel window on every point of whole outlines, and one just off it:
// the walk must be moved to every place it can enter, each row end and
// column end of the curve among them, exactly.
TEST(OutlineCost, EllipseEnteredAtEveryPointOfItsCurve) {
    const Corners boxes[] = {
        {0, 0, 1999, 1599}, {0, 0, 1600, 2001}, {-3, 0, 4, 3001}, {0, 0, 3000, 6}};
    for (const Corners& b : boxes) {
        std::vector<Plot> whole;
        ellipse(b, Recorder{&whole}, veltrane::kWholePlane);
        for (size_t i = 0; i < whole.size(); i += 1) {
            for (int dx : {0, 1}) {
                const int64_t x = whole[i].x + dx, y = whole[i].y;
                const Box window{{x, x}, {y, y}};
                std::vector<Plot> bounded;
                ellipse(b, WindowRecorder{&bounded, window}, window);
                ASSERT_EQ(bounded, within(whole, window)) << describe(b, window);
            }
        }
    }
}

// The closed forms against the walk itself: at every step the error term
// and both move tests, and every row and column end the seek claims to know.
TEST(OutlineCost, EllipseClosedFormsMatchEveryStep) {
    const int64_t boxes[][2] = {{1999, 1599}, {1600, 2001}, {7, 3001},  {3000, 6},     {2, 9},
                                {1, 40},      {0, 7},       {813, 813}, {40000, 39999}};
    for (const auto& box : boxes) {
        const int64_t sx = box[0], sy = box[1];  // plain names: lambdas capture them
        SCOPED_TRACE(std::to_string(sx) + " x " + std::to_string(sy));
        const veltrane::EllipseSeek seek(sx, sy);
        const int64_t odd = sy & 1;
        using W = veltrane::WideInt;
        const W ex = 4 * (1 - W{sx}) * W{sy} * sy, ey = 4 * (odd + 1) * W{sx} * sx;
        veltrane::EllipseWalk<W> w{
            ex, ey, ex + ey + odd * W{sx} * sx, 8 * W{sy} * sy, 8 * W{sx} * sx, 0, sx, 0, 0};
        std::vector<int64_t> row_last(static_cast<size_t>(sy / 2 + 3), -1),
            column_last(static_cast<size_t>(sx / 2 + 2), -1);
        while (w.left <= w.right) {
            const int64_t u = w.left, v = w.lower;
            ASSERT_TRUE(w.err == seek.err(u, v)) << u << ", " << v;
            const bool row_move = 2 * w.err <= w.ey;
            const bool column_move =
                2 * w.err >= w.ex || 2 * (w.err + w.ey + w.gy) > w.ey + w.gy || !row_move;
            ASSERT_EQ(seek.row_test(u, v), row_move) << u << ", " << v;
            ASSERT_EQ(seek.column_test(u, v), column_move) << u << ", " << v;
            row_last[static_cast<size_t>(v)] = u;
            column_last[static_cast<size_t>(u)] = v;
            w.step();
        }
        int known_rows = 0, known_columns = 0;
        for (int64_t v = 0; v < static_cast<int64_t>(row_last.size()); ++v) {
            int64_t u;
            if (!seek.row_end_known(v, u)) continue;
            ASSERT_EQ(row_last[static_cast<size_t>(v)], u) << "row " << v;
            ++known_rows;
        }
        for (int64_t u = 0; u < static_cast<int64_t>(column_last.size()); ++u) {
            int64_t v;
            if (!seek.column_end_known(u, v)) continue;
            ASSERT_EQ(column_last[static_cast<size_t>(u)], v) << "column " << u;
            ++known_columns;
        }
        // Round boxes have known ends all along (flat and steep ones are
        // crossed a whole row or column at a time instead).
        if (sx >= 100 && sy >= 100) {
            EXPECT_GT(known_rows + known_columns, (sx + sy) / 6);
        }
    }
}

// The move tests on huge boxes, where the error terms pass 2^128, against an
// oracle of their own: the sum of two neighbouring error terms (as a move
// adds ex(u + 1) or ey(v + 1), 2 err - ex(u), 2 err - ey(v) and
// 2 err + ey(v + 1) are such sums) in long double where it is far from 0,
// its value modulo 2^128 near 0. Points next to the row and column ends
// need the exact bits, random ones mostly the estimates.
TEST(OutlineCost, HugeEllipseMoveTestsTakeTheTrueSignOfTheirTerms) {
    using W = veltrane::WideInt;
    std::mt19937_64 rng(4294967291u);
    const int64_t boxes[][2] = {{4294967295, 4294967295}, {4294967295, 4294967294},
                                {4294967294, 3},          {2, 4294967295},
                                {3000000001, 1234567},    {65536, 4294967000}};
    for (const auto& box : boxes) {
        const int64_t sx = box[0], sy = box[1];  // plain names: lambdas capture them
        SCOPED_TRACE(std::to_string(sx) + " x " + std::to_string(sy));
        const veltrane::EllipseSeek seek(sx, sy);
        const int64_t odd = sy & 1, um = seek.um(), v_cap = sy / 2 + 2;
        const long double lx = static_cast<long double>(sx), ly = static_cast<long double>(sy);
        const long double err0 = 4 * (1 - lx) * ly * ly + (4 * (odd + 1) + odd) * lx * lx;
        const auto err = [&](int64_t u, int64_t v) {
            return err0 + 4 * ly * ly * static_cast<long double>(u * (u + 2 - sx)) +
                   4 * lx * lx * static_cast<long double>(v * (v + 2 + odd));
        };
        const auto sum_sign = [&](int64_t u1, int64_t v1, int64_t u2, int64_t v2) {
            const long double e = err(u1, v1) + err(u2, v2);
            if (e > 0x1p110L) return 1;
            if (e < -0x1p110L) return -1;
            const W b = seek.err(u1, v1) + seek.err(u2, v2);
            return b.negative() ? -1 : b == W{0} ? 0 : 1;
        };
        const auto check = [&](int64_t u, int64_t v) {
            if (u < 0 || u > um + 1 || v < 0 || v > v_cap) return;
            ASSERT_EQ(seek.row_test(u, v), sum_sign(u, v, u, v - 1) <= 0) << u << ", " << v;
            ASSERT_EQ(seek.column_test(u, v),
                      sum_sign(u, v, u - 1, v) >= 0 || sum_sign(u, v, u, v + 1) > 0)
                << u << ", " << v;
        };
        for (int i = 0; i < 200; ++i) {
            const int64_t u = i < 4 ? std::vector<int64_t>{0, 1, um, um + 1}[i]
                                    : static_cast<int64_t>(rng() % static_cast<uint64_t>(um + 2));
            const int64_t b = seek.column_end(u);
            for (int64_t d = -2; d <= 2; ++d) check(u, (b >= 0 ? b : v_cap) + d);
            const int64_t v = static_cast<int64_t>(rng() % static_cast<uint64_t>(v_cap + 1));
            const int64_t a = seek.row_end(v);
            for (int64_t d = -2; d <= 2; ++d) check(a + d, v);
            check(u, v);
        }
    }
}

// Huge circles through the canvas at every angle, with their centres
// anywhere in the plane: two rotations may reach the canvas at both ends of
// the quarter walk, or near its end, where its rows are long. Each call's
// work is its plotting steps plus a few hundred; through a window 64 times
// as wide the walk plots the same on the canvas.
TEST(OutlineCost, HugeCirclesCostTheirVisibleSteps) {
    std::mt19937_64 rng(2147483621);
    const Box canvas{{0, 63}, {0, 63}}, wide{{-2016, 2079}, {-2016, 2079}};
    const int64_t bound = 2 * (64 + 64) * 4 + 600;
    int reached = 0;
    for (int i = 0; i < 600; ++i) {
        const int64_t r = i % 3 == 0 ? static_cast<int64_t>(rng() % (int64_t{1} << 31))
                                     : INT32_MAX - static_cast<int64_t>(rng() % 100000);
        const double angle = static_cast<double>(rng() % 1000000) * 2 * M_PI / 1e6;
        const int64_t jx = static_cast<int64_t>(rng() % 41) - 20;
        const int64_t jy = static_cast<int64_t>(rng() % 41) - 20;
        const int64_t cx = 32 - std::llround(static_cast<double>(r) * std::cos(angle)) + jx;
        const int64_t cy = 32 - std::llround(static_cast<double>(r) * std::sin(angle)) + jy;
        if (!veltrane::kAllInt32.contains(cx) || !veltrane::kAllInt32.contains(cy)) continue;
        const auto c32 = [](int64_t v) { return static_cast<int32_t>(v); };
        int64_t work = 0;
        std::vector<Plot> near, far;
        veltrane::walk_circle(c32(cx), c32(cy), c32(r), kInk, WindowRecorder{&near, canvas}, canvas,
                              WorkCount{&work});
        ASSERT_LE(work, bound) << cx << ", " << cy << " r " << r;
        veltrane::walk_circle(c32(cx), c32(cy), c32(r), kInk, WindowRecorder{&far, canvas}, wide);
        ASSERT_EQ(near, far) << cx << ", " << cy << " r " << r;
        reached += !near.empty();
    }
    EXPECT_GT(reached, 300);
    // The slowest calls before: windows at both ends of the quarter, and
    // near its end.
    const int32_t calls[][3] = {{62, -2147483615, 2147483621},     {INT32_MAX, 32, INT32_MAX},
                                {-(1 << 30), -(1 << 30), 1 << 30}, {32, 32, INT32_MAX},
                                {INT32_MIN, 32, INT32_MAX},        {32, INT32_MAX, INT32_MAX}};
    for (const auto& c : calls) {
        int64_t work = 0;
        veltrane::walk_circle(
            c[0], c[1], c[2], kInk, [](int32_t, int32_t, uint32_t) {}, canvas, WorkCount{&work});
        EXPECT_LE(work, bound) << c[0] << ", " << c[1] << " r " << c[2];
    }
}

// A one-pixel window on every point of whole circles, and one beside it:
// every place the walk can enter, in each of the four rotations.
TEST(OutlineCost, CircleEnteredAtEveryPointOfItsCurve) {
    for (int32_t r : {1, 2, 5, 97, 1000, 2001}) {
        std::vector<Plot> whole;
        veltrane::walk_circle(3, -4, r, kInk, Recorder{&whole});
        for (const Plot& p : whole) {
            for (int dy : {0, 1}) {
                const Box window{{p.x, p.x}, {p.y + dy, p.y + dy}};
                std::vector<Plot> bounded;
                veltrane::walk_circle(3, -4, r, kInk, WindowRecorder{&bounded, window}, window);
                ASSERT_EQ(bounded, within(whole, window)) << "r " << r << " at " << p;
            }
        }
    }
}
