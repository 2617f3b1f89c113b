// Rings, ring sectors and arcs: the pixels of the written definition, each
// plotted once; rings and sectors that share a radius or a direction tile
// without gap or overlap; the span form gives the walk's bytes, and its work
// is bounded by the rows it covers whatever the radii.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "canvas/pixel.hpp"
#include "canvas/span_writer.hpp"
#include "primitives/arc_walk.hpp"
#include "primitives/circle_fill.hpp"
#include "primitives/circle_walk.hpp"
#include "primitives/ring_walk.hpp"
#include "reference/reference_arcs.hpp"
#include "shape_support.hpp"
#include "support/differential.hpp"
#include "support/guarded_canvas.hpp"

using namespace veltrane::test;
using veltrane::Box;
using veltrane::DirectionRange;
using veltrane::RingShape;

namespace {

RingShape ring(int64_t cx, int64_t cy, int32_t inner, int32_t outer,
               DirectionRange d = DirectionRange(1, 0, 1, 0)) {
    return {cx, cy, veltrane::ring_radii(inner, outer), d};
}

std::vector<Plot> ring_plots(const RingShape& r, const Box& b = veltrane::kWholePlane) {
    std::vector<Plot> plots;
    veltrane::walk_ring(r, kInk, Recorder{&plots}, b);
    return plots;
}

// The span form's pixels as plots, one per pixel of each run.
struct SpanRecorder {
    std::vector<Plot>* plots;
    int64_t* runs;
    void operator()(int64_t lo, int64_t hi, int64_t y) const {
        ++*runs;
        for (int64_t x = lo; x <= hi; ++x)
            plots->push_back({static_cast<int32_t>(x), static_cast<int32_t>(y), kInk});
    }
};

struct WritePixel {
    const veltrane_bitmap& b;
    void operator()(int32_t x, int32_t y, uint32_t c) const { veltrane::write_pixel(b, x, y, c); }
};

void expect_each_once(const std::vector<Plot>& plots, const std::string& what) {
    for (const auto& [pt, n] : plot_counts(plots))
        ASSERT_EQ(n, 1) << what << " plots (" << pt.first << ", " << pt.second << ") " << n
                        << " times";
}

}  // namespace

// A small fixture shows the definition: the quarter from +x to +y of the
// ring (2, 3), 1 < dx^2 + dy^2 <= 9, takes the pixels on the +x ray and
// leaves those on the +y ray out.
TEST(Rings, QuarterSectorPicture) {
    const auto plots = ring_plots(ring(0, 0, 2, 3, DirectionRange(1, 0, 0, 1)));
    expect_each_once(plots, "quarter");
    EXPECT_EQ(count_picture(plots, -3, -3, 7, 7), (std::vector<std::string>{
                                                      ".......",
                                                      ".......",
                                                      ".......",
                                                      ".....11",
                                                      "....11.",
                                                      "....11.",
                                                      ".......",
                                                  }));
}

// Concentric rings that share no radius and leave none out cover the filled
// circle exactly once: no speckled gaps between them, no double blends.
TEST(Rings, ConcentricRingsTileTheFilledCircle) {
    struct Case {
        std::vector<std::pair<int32_t, int32_t>> radii;
        int32_t outer;
    };
    const Case cases[] = {
        {{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}, 4},
        {{{0, 3}, {4, 7}, {8, 12}}, 12},
        {{{5, 0}, {6, 20}, {33, 21}}, 33},  // radii in either order
        {{{-4, 9}, {10, 10}, {11, 40}}, 40},
    };
    for (const Case& c : cases) {
        std::vector<Plot> all;
        for (const auto& [a, b] : c.radii) all = concat(all, ring_plots(ring(3, -2, a, b)));
        expect_each_once(all, "rings up to " + std::to_string(c.outer));
        std::vector<Plot> disc;
        veltrane::walk_filled_circle(3, -2, c.outer, kInk, Recorder{&disc});
        EXPECT_EQ(point_set(all), point_set(disc)) << "rings up to " << c.outer;
    }
}

// Sectors whose directions follow one another round the turn cover the ring
// once, whatever the directions: on the rays, at the centre, with vectors
// of any size.
TEST(Rings, SectorsRoundTheTurnTileTheRing) {
    const std::vector<std::vector<std::pair<int32_t, int32_t>>> turns = {
        {{1, 0}, {0, 1}, {-1, 0}, {0, -1}},
        {{3, 1}, {-2, 5}, {-7, -3}},
        {{1, 1}, {-1, -1}},  // two half turns on one diagonal
        {{INT32_MAX, 1}, {INT32_MIN, INT32_MAX}, {-1, INT32_MIN}, {5, -INT32_MAX}},
        {{2, 0}, {100, 3}, {7, 1}},  // narrow slivers near +x
    };
    for (int32_t inner : {0, 6}) {
        for (const auto& dirs : turns) {
            std::vector<Plot> all;
            for (size_t i = 0; i < dirs.size(); ++i) {
                const auto [sx, sy] = dirs[i];
                const auto [ex, ey] = dirs[(i + 1) % dirs.size()];
                all =
                    concat(all, ring_plots(ring(-1, 4, inner, 14, DirectionRange(sx, sy, ex, ey))));
            }
            expect_each_once(all, "sectors");
            EXPECT_EQ(point_set(all), point_set(ring_plots(ring(-1, 4, inner, 14))))
                << dirs.size() << " sectors from (" << dirs[0].first << ", " << dirs[0].second
                << "), inner " << inner;
        }
    }
}

TEST(Rings, DegenerateArguments) {
    struct Case {
        const char* what;
        RingShape shape;
        size_t pixels;
    };
    const Case cases[] = {
        {"zero start direction", ring(0, 0, 0, 5, DirectionRange(0, 0, 1, 0)), 0},
        {"zero end direction", ring(0, 0, 0, 5, DirectionRange(1, 0, 0, 0)), 0},
        {"equal directions: the whole turn", ring(0, 0, 0, 5, DirectionRange(2, 3, 4, 6)), 81},
        {"negative outer radius", ring(0, 0, -3, -1), 0},
        {"radius 0: the centre", ring(0, 0, 0, 0), 1},
        {"centre lies towards +x", ring(0, 0, 0, 0, DirectionRange(0, -1, 0, 1)), 1},
        {"centre not towards +x", ring(0, 0, 0, 0, DirectionRange(0, 1, 0, -1)), 0},
        {"opposite directions: a half turn", ring(0, 0, 0, 1, DirectionRange(0, -1, 0, 1)), 3},
    };
    for (const Case& c : cases) {
        const auto plots = ring_plots(c.shape);
        EXPECT_EQ(plots.size(), c.pixels) << c.what;
        expect_each_once(plots, c.what);
    }
}

// The ring (0, r) is the filled circle, byte for byte in a translucent colour.
TEST(Rings, FullRingIsTheFilledCircle) {
    for (int32_t r : {0, 1, 7, 30}) {
        TestCanvas a(48, 40), b(48, 40);
        veltrane_fill_ring(a.get(), 20, 18, 0, r, 0x3366CC80u);
        veltrane_fill_circle(b.get(), 20, 18, r, 0x3366CC80u);
        EXPECT_EQ(a.buffer, b.buffer) << "radius " << r;
    }
}

// The span form and the walk give the same bytes on a canvas, in translucent
// ink (a pixel written twice would show), for centres on and off the canvas,
// huge radii and sectors of every size.
TEST(Rings, SpansGiveTheWalksBytes) {
    std::mt19937 rng(21);
    const auto any = [&](int64_t lo, int64_t hi) { return random_between(rng, lo, hi); };
    for (int n = 0; n < 400; ++n) {
        const bool huge = n % 5 == 0;
        const int32_t outer = huge ? any(0, INT32_MAX) : any(-2, 60);
        const int32_t inner = huge ? any(INT32_MIN, INT32_MAX) : any(-3, 62);
        const int32_t cx = huge ? any(INT32_MIN, INT32_MAX) : any(-40, 80);
        const int32_t cy = huge ? any(-100, 100) : any(-40, 80);
        const int32_t k = n % 3 == 0 ? 3 : 100000;
        const DirectionRange dirs(any(-k, k), any(-k, k), any(-k, k), any(-k, k));
        const RingShape shape = ring(cx, cy, inner, outer, dirs);
        TestCanvas walked(45, 37), spanned(45, 37);
        veltrane::walk_ring(shape, 0xC0402070u, WritePixel{walked.bmp},
                            veltrane::canvas_box(walked.bmp));
        veltrane::span_ring(shape, veltrane::SpanWriter{spanned.bmp, 0xC0402070u},
                            veltrane::canvas_box(spanned.bmp));
        ASSERT_EQ(walked.buffer, spanned.buffer)
            << "centre (" << cx << ", " << cy << ") radii " << inner << ", " << outer;
    }
}

// However large the ring, the span form makes a bounded number of runs per
// visible row: the visible part is what it costs.
TEST(Rings, SpanWorkIsBoundedByTheVisibleRows) {
    const Box window{{0, 63}, {0, 47}};
    const RingShape cases[] = {
        ring(32, 24, 0, INT32_MAX),
        ring(INT32_MIN, 24, INT32_MAX - 100, INT32_MAX),
        ring(32, 24, 1000, INT32_MAX, DirectionRange(1, 1, -1, 1)),
        ring(INT32_MAX, INT32_MIN, 0, INT32_MAX, DirectionRange(-1, 2, -1, 1)),
    };
    for (const RingShape& shape : cases) {
        std::vector<Plot> plots;
        int64_t runs = 0;
        veltrane::span_ring(shape, SpanRecorder{&plots, &runs}, window);
        EXPECT_LE(runs, 48 * 6);
        expect_each_once(plots, "huge ring");
        for (const Plot& p : plots) ASSERT_TRUE(shape.contains(p.x, p.y));
    }
}

// The arc is the circle outline's pixels in the range, each once, and arcs
// round the turn give the outline back exactly.
TEST(Arcs, ArcsRoundTheTurnMakeTheCircle) {
    const std::vector<std::pair<int32_t, int32_t>> dirs = {
        {1, 0}, {1, 3}, {-4, 1}, {-1, -1}, {2, -9}};
    for (int32_t r : {1, 2, 9, 40}) {
        std::vector<Plot> all;
        for (size_t i = 0; i < dirs.size(); ++i) {
            const auto [sx, sy] = dirs[i];
            const auto [ex, ey] = dirs[(i + 1) % dirs.size()];
            veltrane::walk_arc(5, 6, r, DirectionRange(sx, sy, ex, ey), kInk, Recorder{&all});
        }
        expect_each_once(all, "arcs of radius " + std::to_string(r));
        std::vector<Plot> circle;
        veltrane::walk_circle(5, 6, r, kInk, Recorder{&circle});
        EXPECT_EQ(point_set(all), point_set(circle)) << "radius " << r;
    }
    std::vector<Plot> centre, none;
    veltrane::walk_arc(5, 6, 0, DirectionRange(0, -1, 0, 1), kInk, Recorder{&centre});
    veltrane::walk_arc(5, 6, -3, DirectionRange(1, 0, 1, 0), kInk, Recorder{&none});
    EXPECT_EQ(centre, (std::vector<Plot>{{5, 6, kInk}}));
    EXPECT_TRUE(none.empty());
}

// A thick arc is the ring sector of `thickness` radii around the radius:
// thickness 1 is the ring (r, r), an even thickness adds the radius outside.
TEST(Arcs, ThickArcRadii) {
    struct Case {
        int32_t radius, thickness;
        int64_t inner, outer;
        bool empty;
    };
    const Case cases[] = {
        {10, 1, 10, 10, false},
        {10, 2, 10, 11, false},
        {10, 3, 9, 11, false},
        {10, 4, 9, 12, false},
        {1, 5, 0, 3, false},
        {0, 1, 0, 0, false},
        {10, 0, 0, 0, true},
        {-1, 3, 0, 0, true},
        {INT32_MAX, 9, INT32_MAX - 4, INT32_MAX, false},
    };
    for (const Case& c : cases) {
        const veltrane::RingRadii r = veltrane::thick_arc_radii(c.radius, c.thickness);
        EXPECT_EQ(r.empty, c.empty) << c.radius << " " << c.thickness;
        if (!c.empty) {
            EXPECT_EQ(r.inner, c.inner) << c.radius << " " << c.thickness;
            EXPECT_EQ(r.outer, c.outer) << c.radius << " " << c.thickness;
        }
    }
}

// Hostile arguments through the exported functions: they return and touch
// nothing but pixels.
TEST(Arcs, HostileArgumentsStayOnTheCanvas) {
    const int32_t values[] = {INT32_MIN, -1, 0, 1, 17, INT32_MAX};
    GuardedCanvas c(19, 7);
    for (int32_t a : values) {
        for (int32_t b : values) {
            veltrane_fill_ring(c.get(), a, 3, b, a, 0x11223380u);
            veltrane_fill_ring_sector(c.get(), 5, b, a, b, a, b, b, a, 0x44556680u);
            veltrane_draw_arc(c.get(), a, 3, b, a, 1, b, a, 0x77889980u);
            veltrane_draw_thick_arc(c.get(), 9, a, b, a, b, a, 1, b, 0x99AABB80u);
        }
    }
    EXPECT_EQ(c.damage(), "");
}

// The exported functions give the bytes of their walks plotted one by one
// through the pixel writer, which is what the reference road draws.
TEST(Arcs, ExportedFunctionsGiveTheWalksBytes) {
    std::mt19937 rng(33);
    const auto any = [&](int64_t lo, int64_t hi) { return random_between(rng, lo, hi); };
    for (int n = 0; n < 300; ++n) {
        const int32_t cx = any(-30, 70), cy = any(-30, 60), r1 = any(-2, 50), r2 = any(-2, 50);
        const int32_t sx = any(-9, 9), sy = any(-9, 9), ex = any(-9, 9), ey = any(-9, 9);
        const uint32_t ink = 0x50A0F000u | static_cast<uint32_t>(any(0, 255));
        TestCanvas exported(40, 30), walked(40, 30);
        const DirectionRange dirs(sx, sy, ex, ey);
        const WritePixel plot{walked.bmp};
        switch (n % 4) {
            case 0:
                veltrane_fill_ring(exported.get(), cx, cy, r1, r2, ink);
                veltrane::walk_ring(ring(cx, cy, r1, r2), ink, plot);
                break;
            case 1:
                veltrane_fill_ring_sector(exported.get(), cx, cy, r1, r2, sx, sy, ex, ey, ink);
                veltrane::walk_ring(ring(cx, cy, r1, r2, dirs), ink, plot);
                break;
            case 2:
                veltrane_draw_arc(exported.get(), cx, cy, r1, sx, sy, ex, ey, ink);
                veltrane::walk_arc(cx, cy, r1, dirs, ink, plot);
                break;
            default:
                veltrane_draw_thick_arc(exported.get(), cx, cy, r1, r2 % 9, sx, sy, ex, ey, ink);
                veltrane::walk_ring({cx, cy, veltrane::thick_arc_radii(r1, r2 % 9), dirs}, ink,
                                    plot);
                break;
        }
        ASSERT_EQ(exported.buffer, walked.buffer) << "case " << n;
    }
}

// A huge arc costs what it shows: the outline's walk is moved to where it
// enters the window (steps and searches counted, not timed).
TEST(Arcs, WorkIsBoundedByTheVisiblePart) {
    const veltrane::Box window{{0, 63}, {0, 47}};
    struct Case {
        int32_t cx, cy, radius;
        bool shows;  // whether the circle passes through the window
    };
    const Case cases[] = {{32, 24 + (1 << 30), 1 << 30, true},
                          {INT32_MIN + 10, 24, INT32_MAX, true},
                          {-1000000, -1000000, 1414236, true},
                          {32, 24, INT32_MAX, false}};
    for (const Case& c : cases) {
        int64_t work = 0;
        std::vector<Plot> plots;
        veltrane::walk_arc(c.cx, c.cy, c.radius, DirectionRange(1, 0, 1, 0), kInk, Recorder{&plots},
                           window, [&](int64_t n) { work += n; });
        EXPECT_LE(work, 20000) << "radius " << c.radius;
        EXPECT_EQ(!plots.empty(), c.shows) << "radius " << c.radius;
        expect_each_once(plots, "huge arc");
    }
}

// The two roads through the differential harness, on canvases of every row
// padding: translucent rings, sectors and arcs on, beside and far off the
// canvas, and huge ones.
TEST(Rings, RoadsAgree) {
    using veltrane::test::roads_agree;
    namespace ref = veltrane::reference;
    const uint32_t ink = rgba(200, 60, 30, 110);
    struct Case {
        int32_t cx, cy, inner, outer, sx, sy, ex, ey;
    } cases[] = {{12, 9, 0, 6, 1, 0, 0, 1},
                 {12, 9, 4, 30, -3, 1, 2, -5},
                 {-40, 9, 40, 45, 1, 1, 1, 1},
                 {3, 2, 0, 0, 0, -1, 0, 1},
                 {12, 9000, 8990, 9005, -1, -1, 1, 0},
                 {INT32_MIN, 5, INT32_MAX, INT32_MAX, 1, 0, -1, 2},
                 {30, 20, -5, INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX, 0},
                 {6, 6, 9, 3, 0, 0, 1, 1}};
    for (const Case& c : cases) {
        EXPECT_TRUE(
            roads_agree(veltrane_fill_ring, ref::fill_ring, c.cx, c.cy, c.inner, c.outer, ink));
        EXPECT_TRUE(roads_agree(veltrane_fill_ring_sector, ref::fill_ring_sector, c.cx, c.cy,
                                c.inner, c.outer, c.sx, c.sy, c.ex, c.ey, ink));
        EXPECT_TRUE(roads_agree(veltrane_draw_arc, ref::draw_arc, c.cx, c.cy, c.outer, c.sx, c.sy,
                                c.ex, c.ey, ink));
        EXPECT_TRUE(roads_agree(veltrane_draw_thick_arc, ref::draw_thick_arc, c.cx, c.cy, c.outer,
                                c.inner, c.sx, c.sy, c.ex, c.ey, ink));
    }
}
