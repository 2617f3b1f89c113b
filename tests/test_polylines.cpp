// Polylines, one-pixel, anti-aliased and thick: each made of its segments'
// pixels by a written rule, every pixel plotted once however the segments
// meet, the canvas forms against the plot-by-plot walks, and the cost
// bounded by the visible rows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "primitives/line_walk.hpp"
#include "primitives/polyline_aa.hpp"
#include "primitives/polyline_thick_aa.hpp"
#include "primitives/polyline_walk.hpp"
#include "reference/reference_polys.hpp"
#include "shape_support.hpp"
#include "support/differential.hpp"

using namespace veltrane::test;
using veltrane::Box;
using veltrane::PointList;

namespace {

int32_t count_of(const std::vector<int32_t>& xy) { return static_cast<int32_t>(xy.size() / 2); }

std::vector<Plot> polyline_plots(const std::vector<int32_t>& xy, Box b = veltrane::kWholePlane) {
    std::vector<Plot> plots;
    veltrane::walk_polyline(PointList(xy.data(), count_of(xy)), kInk, Recorder{&plots}, b);
    return plots;
}

std::vector<Plot> thick_plots(const std::vector<int32_t>& xy, float w,
                              Box b = veltrane::kWholePlane) {
    std::vector<Plot> plots;
    veltrane::walk_thick_polyline(PointList(xy.data(), count_of(xy)), w, kInk, Recorder{&plots}, b);
    return plots;
}

std::vector<Plot> aa_plots(const std::vector<int32_t>& xy, Box b = veltrane::kWholePlane) {
    std::vector<Plot> plots;
    veltrane::walk_aa_polyline(PointList(xy.data(), count_of(xy)), kInk, Recorder{&plots}, b);
    return plots;
}

// The segments as the walker takes them: one point is a segment to itself.
template <class Each>
void each_segment(const std::vector<int32_t>& xy, Each&& each) {
    const size_t n = xy.size() / 2;
    if (n == 1) each(xy[0], xy[1], xy[0], xy[1]);
    for (size_t i = 0; i + 1 < n; ++i) each(xy[2 * i], xy[2 * i + 1], xy[2 * i + 2], xy[2 * i + 3]);
}

void expect_each_once(const std::vector<Plot>& plots, const std::string& what) {
    for (const auto& [pt, count] : plot_counts(plots))
        ASSERT_EQ(count, 1) << what << " plots (" << pt.first << ", " << pt.second << ") twice";
}

std::vector<int32_t> random_points(std::mt19937& rng, int n, int32_t lo, int32_t hi) {
    std::uniform_int_distribution<int32_t> d(lo, hi);
    std::vector<int32_t> xy;
    for (int k = 0; k < 2 * n; ++k) xy.push_back(d(rng));
    return xy;
}

// Whether the centre of (x, y) lies within w / 2 of a segment, worked out in
// doubles: exact for the small coordinates of these tests.
bool near_polyline(const std::vector<int32_t>& xy, double w, int64_t x, int64_t y) {
    bool in = false;
    const double px = static_cast<double>(x), py = static_cast<double>(y);
    each_segment(xy, [&](double ax, double ay, double bx, double by) {
        const double vx = bx - ax, vy = by - ay, ux = px - ax, uy = py - ay;
        const double vv = vx * vx + vy * vy, t = ux * vx + uy * vy;
        double d2;
        if (t <= 0 || vv == 0)
            d2 = ux * ux + uy * uy;
        else if (t >= vv)
            d2 = (px - bx) * (px - bx) + (py - by) * (py - by);
        else
            d2 = (ux * vy - uy * vx) * (ux * vy - uy * vx) / vv;
        if (4 * d2 <= w * w) in = true;
    });
    return in;
}

}  // namespace

// (The lines below are walked bounded by the window, which gives the plots
// of the whole walk inside it.)
//
// The one-pixel polyline is the union of veltrane_draw_line's pixels for its
// segments, each plotted once: random paths that double back and cross
// themselves, repeated points, single points, and ends far off the canvas.
TEST(Polyline, IsTheUnionOfItsLinesEachPixelOnce) {
    std::mt19937 rng(31);
    for (int i = 0; i < 300; ++i) {
        const int n = 1 + static_cast<int>(rng() % 8);
        std::vector<int32_t> xy =
            i % 5 == 4 ? random_points(rng, n, -3000000, 3000000) : random_points(rng, n, -10, 40);
        if (i % 7 == 0 && n > 1) xy[2] = xy[0], xy[3] = xy[1];  // a repeated point
        const Box window{{0, 31}, {0, 31}};
        std::set<Point> lines;
        each_segment(xy, [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
            std::vector<Plot> one;
            veltrane::walk_line(x1, y1, x2, y2, kInk, Recorder{&one},
                                veltrane::Box{{0, 31}, {0, 31}});
            for (const Plot& p : within(one, window)) lines.insert({p.x, p.y});
        });
        const std::vector<Plot> plots = polyline_plots(xy, window);
        expect_each_once(plots, "polyline " + std::to_string(i));
        ASSERT_EQ(point_set(plots), lines) << "polyline " << i;
    }
}

// One segment is the line itself, byte for byte, translucent colours and far
// ends included: the one-pixel polyline is veltrane_draw_line and the
// anti-aliased one veltrane_draw_aa_line.
TEST(Polyline, OneSegmentIsTheLine) {
    std::mt19937 rng(5);
    for (int i = 0; i < 200; ++i) {
        const std::vector<int32_t> xy =
            i % 4 == 3 ? random_points(rng, 2, -5000000, 5000000) : random_points(rng, 2, -20, 60);
        const uint32_t colour = rgba(30, 160, 90, 40 + static_cast<uint32_t>(i % 200));
        TestCanvas line(41, 33), polyline(41, 33), aa_line(41, 33), aa_polyline(41, 33);
        veltrane_draw_line(line.get(), xy[0], xy[1], xy[2], xy[3], colour);
        veltrane_draw_polyline(polyline.get(), xy.data(), 2, colour);
        veltrane_draw_aa_line(aa_line.get(), xy[0], xy[1], xy[2], xy[3], colour);
        veltrane_draw_aa_polyline(aa_polyline.get(), xy.data(), 2, colour);
        ASSERT_EQ(line.buffer, polyline.buffer) << "segment " << i;
        ASSERT_EQ(aa_line.buffer, aa_polyline.buffer) << "segment " << i;
    }
}

// A translucent polyline blends its joints once: the corner of a V and the
// crossing of an X come out as every other pixel does, unlike two lines.
TEST(Polyline, TranslucentJointsBlendOnce) {
    const uint32_t colour = rgba(255, 0, 0, 128);
    const std::vector<int32_t> shapes[] = {{0, 0, 5, 5, 10, 0}, {0, 0, 10, 10, 10, 0, 0, 10}};
    for (const auto& xy : shapes) {
        TestCanvas c(12, 12), lone(1, 1);
        veltrane_draw_polyline(c.get(), xy.data(), count_of(xy), colour);
        veltrane_set_pixel(lone.get(), 0, 0, colour);
        EXPECT_EQ(c.at(5, 5), lone.at(0, 0));
        EXPECT_EQ(c.at(0, 0), lone.at(0, 0));
    }
}

// The thick polyline holds the pixels whose centres lie within half the
// width of a segment: a horizontal run at widths around the row steps, a
// dot, a right-angle join and a hairpin, pictured.
TEST(ThickPolyline, HoldsTheCentresWithinHalfTheWidth) {
    struct Case {
        const char* what;
        std::vector<int32_t> xy;
        float width;
        std::vector<std::string> picture;  // 7 x 7 from (0, 0)
    };
    const std::vector<Case> cases = {
        {"horizontal, width 1",
         {1, 3, 5, 3},
         1.0f,
         {".......", ".......", ".......", ".11111.", ".......", ".......", "......."}},
        {"horizontal, width 1.99 stays one row",
         {1, 3, 5, 3},
         1.99f,
         {".......", ".......", ".......", ".11111.", ".......", ".......", "......."}},
        {"horizontal, width 2 takes the rows at distance 1, ends round",
         {1, 3, 5, 3},
         2.0f,
         {".......", ".......", ".11111.", "1111111", ".11111.", ".......", "......."}},
        {"a dot of width 5",
         {3, 3},
         5.0f,
         {".......", "..111..", ".11111.", ".11111.", ".11111.", "..111..", "......."}},
        {"a right angle joins round, no gap",
         {1, 1, 5, 1, 5, 5},
         3.0f,
         {"1111111", "1111111", "1111111", "....111", "....111", "....111", "....111"}},
        {"a hairpin covers its overlap once",
         {1, 2, 5, 2, 1, 2},
         3.0f,
         {".......", "1111111", "1111111", "1111111", ".......", ".......", "......."}},
        {"width 0 draws nothing",
         {1, 3, 5, 3},
         0.0f,
         {".......", ".......", ".......", ".......", ".......", ".......", "......."}},
        {"NaN draws nothing",
         {1, 3, 5, 3},
         std::nanf(""),
         {".......", ".......", ".......", ".......", ".......", ".......", "......."}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(count_picture(thick_plots(c.xy, c.width), 0, 0, 7, 7), c.picture) << c.what;
    }
}

// Random paths at many widths against the distance rule worked out
// independently, each pixel once; widths count in 1/256 pixel.
TEST(ThickPolyline, MatchesTheDistanceRuleEachPixelOnce) {
    std::mt19937 rng(1234);
    const float widths[] = {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 4.0f, 6.75f, 11.0f, 24.0f};
    for (int i = 0; i < 200; ++i) {
        const int n = 1 + static_cast<int>(rng() % 7);
        const std::vector<int32_t> xy = random_points(rng, n, -15, 50);
        const float w = widths[i % 10];
        const Box window{{0, 39}, {0, 35}};
        const std::vector<Plot> plots = thick_plots(xy, w, window);
        expect_each_once(plots, "thick polyline " + std::to_string(i));
        std::set<Point> expected;
        for (int32_t y = 0; y <= 35; ++y)
            for (int32_t x = 0; x <= 39; ++x)
                if (near_polyline(xy, static_cast<double>(w), x, y)) expected.insert({x, y});
        ASSERT_EQ(point_set(plots), expected)
            << "thick polyline " << i << " width " << static_cast<double>(w);
    }
}

// The anti-aliased polyline plots each pixel of its segments' anti-aliased
// lines once, with the largest alpha they give it; pixels at alpha 0 are
// left out, since they change nothing.
TEST(AaPolyline, TakesTheLargestAlphaOfItsLinesOnce) {
    std::mt19937 rng(99);
    for (int i = 0; i < 300; ++i) {
        const int n = 1 + static_cast<int>(rng() % 8);
        const std::vector<int32_t> xy =
            i % 6 == 5 ? random_points(rng, n, -400000, 400000) : random_points(rng, n, -10, 300);
        const Box window{{0, 299}, {0, 31}};
        std::map<Point, uint32_t> expected;
        each_segment(xy, [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
            std::vector<Plot> one;
            veltrane::walk_aa_line(x1, y1, x2, y2, kInk, Recorder{&one},
                                   veltrane::Box{{0, 299}, {0, 31}});
            for (const Plot& p : within(one, window)) {
                uint32_t& a = expected[{p.x, p.y}];
                a = std::max(a, p.color & 0xFFu);
            }
        });
        for (auto it = expected.begin(); it != expected.end();)
            it = it->second ? std::next(it) : expected.erase(it);
        const std::vector<Plot> plots = aa_plots(xy, window);
        expect_each_once(plots, "aa polyline " + std::to_string(i));
        std::map<Point, uint32_t> got;
        for (const Plot& p : plots) {
            ASSERT_EQ(p.color & 0xFFFFFF00u, kInk & 0xFFFFFF00u);
            got[{p.x, p.y}] = p.color & 0xFFu;
        }
        ASSERT_EQ(got, expected) << "aa polyline " << i;
    }
}

// The anti-aliased thick polyline: alpha floor(255 (w / 2 + 1/2 - d)),
// clamped, from each pixel's distance d to its nearest segment, worked out
// here in doubles in the same order (end: the root of the integer square;
// line: |cross| / sqrt(|v|^2)); each pixel once, none at alpha 0.
TEST(ThickAaPolyline, RampsTheBandsEdgeOverOnePixel) {
    std::mt19937 rng(4321);
    const float widths[] = {0.25f, 1.0f, 1.5f, 2.0f, 3.0f, 4.5f, 7.0f, 16.0f};
    for (int i = 0; i < 200; ++i) {
        const int n = 1 + static_cast<int>(rng() % 7);
        const std::vector<int32_t> xy = random_points(rng, n, -15, 50);
        const float w = widths[i % 8];
        const Box window{{0, 39}, {0, 35}};
        std::vector<Plot> plots;
        veltrane::walk_thick_aa_polyline(PointList(xy.data(), n), w, kInk, Recorder{&plots},
                                         window);
        expect_each_once(plots, "thick aa polyline " + std::to_string(i));
        std::map<Point, uint32_t> expected, got;
        for (int32_t y = 0; y <= 35; ++y) {
            for (int32_t x = 0; x <= 39; ++x) {
                double best = 1e300;
                each_segment(xy, [&](int64_t ax, int64_t ay, int64_t bx, int64_t by) {
                    const int64_t vx = bx - ax, vy = by - ay, ux = x - ax, uy = y - ay;
                    const int64_t t = ux * vx + uy * vy, vv = vx * vx + vy * vy;
                    double d;
                    if (t <= 0)
                        d = std::sqrt(static_cast<double>(ux * ux + uy * uy));
                    else if (t >= vv)
                        d = std::sqrt(
                            static_cast<double>((x - bx) * (x - bx) + (y - by) * (y - by)));
                    else
                        d = static_cast<double>(std::llabs(ux * vy - uy * vx)) /
                            std::sqrt(static_cast<double>(vv));
                    best = std::min(best, d);
                });
                const double c = std::min(
                    1.0, std::max(0.0, (std::floor(static_cast<double>(w) * 256.0 + 0.5) + 256.0) /
                                               512.0 -
                                           best));
                const uint32_t a = static_cast<uint32_t>(255.0 * c);
                if (a != 0) expected[{x, y}] = a;
            }
        }
        for (const Plot& p : plots) got[{p.x, p.y}] = p.color & 0xFFu;
        ASSERT_EQ(got, expected) << "thick aa polyline " << i << " width " << w;
    }
}

// The exported functions against their walks plotted pixel by pixel over a
// translucent colour, where a pixel written twice would show.
TEST(Polylines, CanvasFormsEqualThePlottedWalks) {
    std::mt19937 rng(8);
    for (int i = 0; i < 150; ++i) {
        const int n = 1 + static_cast<int>(rng() % 10);
        const std::vector<int32_t> xy = random_points(rng, n, -30, 90);
        const uint32_t colour = i % 3 ? rgba(20, 130, 220, 60 + (i % 150)) : rgba(90, 10, 10, 255);
        const float w = 0.5f + static_cast<float>(i % 17) * 0.75f;
        TestCanvas drawn(67, 45), plotted(67, 45);
        const PointList p(xy.data(), n);
        const Box b = veltrane::canvas_box(*plotted.get());
        veltrane_draw_polyline(drawn.get(), xy.data(), n, colour);
        veltrane::walk_polyline(p, colour, SetPixel{plotted.get()}, b);
        veltrane_draw_thick_polyline(drawn.get(), xy.data(), n, w, colour);
        veltrane::walk_thick_polyline(p, w, colour, SetPixel{plotted.get()}, b);
        veltrane_draw_aa_polyline(drawn.get(), xy.data(), n, colour);
        veltrane::walk_aa_polyline(p, colour, SetPixel{plotted.get()}, b);
        veltrane_draw_thick_aa_polyline(drawn.get(), xy.data(), n, w, colour);
        veltrane::walk_thick_aa_polyline(p, w, colour, SetPixel{plotted.get()}, b);
        ASSERT_EQ(drawn.buffer, plotted.buffer) << "polyline " << i;
    }
}

// The fast road against the reference road (the walks over the plain pixel
// writer) on the harness's canvases, for all four polylines.
TEST(Polylines, RoadsAgree) {
    using veltrane::test::roads_agree;
    namespace reference = veltrane::reference;
    std::mt19937 rng(707);
    for (int i = 0; i < 120; ++i) {
        const int n = 1 + static_cast<int>(rng() % 9);
        const std::vector<int32_t> xy =
            i % 5 == 4 ? random_points(rng, n, -3000000, 3000000) : random_points(rng, n, -12, 70);
        const uint32_t colour = i % 2 ? rgba(20, 130, 220, 1 + (i % 254)) : rgba(90, 10, 10, 255);
        const float w = 0.25f + static_cast<float>(i % 23) * 0.5f;
        ASSERT_TRUE(
            roads_agree(veltrane_draw_polyline, reference::draw_polyline, xy.data(), n, colour))
            << i;
        ASSERT_TRUE(roads_agree(veltrane_draw_aa_polyline, reference::draw_aa_polyline, xy.data(),
                                n, colour))
            << i;
        ASSERT_TRUE(roads_agree(veltrane_draw_thick_polyline, reference::draw_thick_polyline,
                                xy.data(), n, w, colour))
            << i;
        ASSERT_TRUE(roads_agree(veltrane_draw_thick_aa_polyline, reference::draw_thick_aa_polyline,
                                xy.data(), n, w, colour))
            << i;
    }
}

// Work is counted in segments looked at per row (per piece of a row for the
// anti-aliased one): bounded by the visible rows whatever the coordinates,
// huge widths and far ends included; counts outside the limit draw nothing.
TEST(Polylines, CostIsBoundedByTheVisibleRows) {
    const Box canvas{{0, 63}, {0, 47}};
    const std::vector<int32_t> across = {INT32_MIN, INT32_MIN, INT32_MAX,
                                         INT32_MAX, INT32_MIN, INT32_MAX};
    const std::vector<int32_t> above = {INT32_MIN, -100000, INT32_MAX, -100000};
    struct Case {
        const char* what;
        const std::vector<int32_t>* xy;
        int kind;  // 0 one-pixel, 1 thick, 2 anti-aliased, 3 thick anti-aliased
        float width;
        int64_t work;
    };
    const std::vector<Case> cases = {
        {"one-pixel across the plane", &across, 0, 0.0f, 48 * 2},
        {"thick across the plane", &across, 1, 9.0f, 48 * 2},
        {"anti-aliased across the plane", &across, 2, 0.0f, 48 * 2},
        {"thick anti-aliased across the plane", &across, 3, 9.0f, 48 * 2},
        {"thick anti-aliased far above", &above, 3, 1000.0f, 0},
        {"the widest width across the plane", &across, 1, INFINITY, 48 * 2},
        {"one-pixel far above", &above, 0, 0.0f, 0},
        {"thick far above, its reach short of the canvas", &above, 1, 1000.0f, 0},
        {"thick far above, reaching across it", &above, 1, 300000.0f, 48},
    };
    for (const Case& c : cases) {
        int64_t work = 0;
        std::vector<Plot> kept;
        const PointList p(c.xy->data(), count_of(*c.xy));
        const auto count = [&](int64_t n) { work += n; };
        if (c.kind == 0)
            veltrane::walk_polyline(p, kInk, WindowRecorder{&kept, canvas}, canvas, count);
        if (c.kind == 1)
            veltrane::walk_thick_polyline(p, c.width, kInk, WindowRecorder{&kept, canvas}, canvas,
                                          count);
        if (c.kind == 2)
            veltrane::walk_aa_polyline(p, kInk, WindowRecorder{&kept, canvas}, canvas, count);
        if (c.kind == 3)
            veltrane::walk_thick_aa_polyline(p, c.width, kInk, WindowRecorder{&kept, canvas},
                                             canvas, count);
        EXPECT_EQ(work, c.work) << c.what;
    }
    const int32_t two[4] = {0, 0, 9, 9};
    TestCanvas c(8, 8), blank(8, 8);
    veltrane_draw_polyline(c.get(), nullptr, 2, kInk);
    veltrane_draw_polyline(c.get(), two, -1, kInk);
    veltrane_draw_thick_polyline(c.get(), two, VELTRANE_MAX_POINTS + 1, 3.0f, kInk);
    veltrane_draw_aa_polyline(c.get(), two, INT32_MIN, kInk);
    veltrane_draw_thick_aa_polyline(c.get(), two, 2, std::nanf(""), kInk);
    EXPECT_EQ(c.buffer, blank.buffer);
}
