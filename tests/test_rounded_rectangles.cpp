// Rounded rectangles: the fill by its written definition, the outline as the
// fill less the fill of the box moved in, so that the outline and the inner
// fill cover the shape once; the span forms give the walks' bytes at a cost
// bounded by the visible rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "canvas/pixel.hpp"
#include "canvas/span_writer.hpp"
#include "primitives/circle_fill.hpp"
#include "primitives/rounded_rectangle_walk.hpp"
#include "reference/reference_arcs.hpp"
#include "shape_support.hpp"
#include "support/differential.hpp"
#include "support/guarded_canvas.hpp"

using namespace veltrane::test;
using veltrane::Box;
using veltrane::RoundedBox;

namespace {

std::vector<Plot> fill_plots(const RoundedBox& b, const Box& w = veltrane::kWholePlane) {
    std::vector<Plot> plots;
    veltrane::walk_filled_rounded_rectangle(b, kInk, Recorder{&plots}, w);
    return plots;
}

std::vector<Plot> outline_plots(const RoundedBox& b, int32_t t) {
    std::vector<Plot> plots;
    veltrane::walk_rounded_rectangle(b, t, kInk, Recorder{&plots});
    return plots;
}

struct SpanCount {
    int64_t* runs;
    std::vector<Plot>* plots;
    void operator()(int64_t lo, int64_t hi, int64_t y) const {
        ++*runs;
        for (int64_t x = lo; x <= hi && plots; ++x)
            plots->push_back({static_cast<int32_t>(x), static_cast<int32_t>(y), kInk});
    }
};

struct WritePixel {
    const veltrane_bitmap& b;
    void operator()(int32_t x, int32_t y, uint32_t c) const { veltrane::write_pixel(b, x, y, c); }
};

}  // namespace

// The definition on a small box: 9 x 6 with radius 2 cuts two pixels off
// each corner's row and one off the next; the one-pixel outline is the box
// (1, 1)-(7, 4) of radius 1 taken out of it, a line of eight-neighbours.
TEST(RoundedRectangles, FillAndOutlinePictures) {
    const RoundedBox box = veltrane::rounded_box(0, 0, 8, 5, 2);
    EXPECT_EQ(count_picture(fill_plots(box), 0, 0, 9, 6), (std::vector<std::string>{
                                                              "..11111..",
                                                              ".1111111.",
                                                              "111111111",
                                                              "111111111",
                                                              ".1111111.",
                                                              "..11111..",
                                                          }));
    EXPECT_EQ(count_picture(outline_plots(box, 1), 0, 0, 9, 6), (std::vector<std::string>{
                                                                    "..11111..",
                                                                    ".1.....1.",
                                                                    "1.......1",
                                                                    "1.......1",
                                                                    ".1.....1.",
                                                                    "..11111..",
                                                                }));
}

// The outline and the fill of the box it leaves inside cover the fill of
// the whole box, every pixel once: no gap between them, no double blend.
TEST(RoundedRectangles, OutlineAndInnerFillMeetExactly) {
    struct Case {
        int32_t x1, y1, x2, y2, radius, thickness;
    };
    const Case cases[] = {
        {0, 0, 30, 20, 6, 1}, {0, 0, 30, 20, 6, 3}, {0, 0, 30, 20, 6, 6},
        {0, 0, 30, 20, 6, 9}, {0, 0, 30, 20, 0, 2}, {0, 0, 30, 20, 100, 2},  // clamped to 10
        {30, 20, 0, 0, 4, 2}, {-5, 3, 6, 3, 3, 1},  {0, 0, 10, 10, 5, 5},    // a circle
        {0, 0, 11, 5, 2, 30}, {2, 2, 2, 2, 0, 1},   {0, 0, 40, 13, -7, 4},
    };
    for (const Case& c : cases) {
        const std::string what = "box " + std::to_string(c.x1) + "," + std::to_string(c.y1) + " " +
                                 std::to_string(c.x2) + "," + std::to_string(c.y2) + " radius " +
                                 std::to_string(c.radius) + " thickness " +
                                 std::to_string(c.thickness);
        const RoundedBox outer = veltrane::rounded_box(c.x1, c.y1, c.x2, c.y2, c.radius);
        const RoundedBox inner = veltrane::inner_box(outer, c.thickness);
        std::vector<Plot> both = outline_plots(outer, c.thickness);
        if (!inner.empty) {
            // What a caller passes to fill the inside: the box moved in and
            // the radius less the thickness.
            const RoundedBox called = veltrane::rounded_box(
                static_cast<int32_t>(inner.x1), static_cast<int32_t>(inner.y1),
                static_cast<int32_t>(inner.x2), static_cast<int32_t>(inner.y2),
                c.radius - c.thickness);
            both = concat(both, fill_plots(called));
        }
        for (const auto& [pt, n] : plot_counts(both)) ASSERT_EQ(n, 1) << what;
        EXPECT_EQ(point_set(both), point_set(fill_plots(outer))) << what;
    }
}

// A square box of side 2r + 1 with the largest radius is the filled circle,
// byte for byte; radius 0 is the filled rectangle.
TEST(RoundedRectangles, CircleAndRectangleAtTheEnds) {
    for (int32_t r : {0, 1, 6, 17}) {
        TestCanvas a(40, 40), b(40, 40);
        veltrane_fill_rounded_rectangle(a.get(), 2, 3, 2 + 2 * r, 3 + 2 * r, INT32_MAX,
                                        0x20A0C080u);
        veltrane_fill_circle(b.get(), 2 + r, 3 + r, r, 0x20A0C080u);
        EXPECT_EQ(a.buffer, b.buffer) << "radius " << r;
    }
    TestCanvas a(40, 40), b(40, 40);
    veltrane_fill_rounded_rectangle(a.get(), 35, 30, -4, 2, 0, 0x20A0C080u);
    veltrane_fill_rectangle(b.get(), 35, 30, -4, 2, 0x20A0C080u);
    EXPECT_EQ(a.buffer, b.buffer);
}

// The span forms and the walks give the same bytes in translucent ink, for
// boxes on and off the canvas and of any size.
TEST(RoundedRectangles, SpansGiveTheWalksBytes) {
    std::mt19937 rng(4);
    const auto any = [&](int64_t lo, int64_t hi) { return random_between(rng, lo, hi); };
    for (int n = 0; n < 400; ++n) {
        const bool huge = n % 4 == 0;
        const int64_t lo = huge ? INT32_MIN : -30, hi = huge ? INT32_MAX : 70;
        const RoundedBox box =
            veltrane::rounded_box(any(lo, hi), any(lo, hi), any(lo, hi), any(lo, hi),
                                  huge ? any(INT32_MIN, INT32_MAX) : any(-2, 40));
        const int32_t t = huge ? any(-1, INT32_MAX) : any(-1, 12);
        TestCanvas walked(41, 33), spanned(41, 33);
        const Box w = veltrane::canvas_box(walked.bmp);
        if (n % 2) {
            veltrane::walk_rounded_rectangle(box, t, 0x8030C070u, WritePixel{walked.bmp}, w);
            veltrane::span_rounded_rectangle(box, t, veltrane::SpanWriter{spanned.bmp, 0x8030C070u},
                                             w);
        } else {
            veltrane::walk_filled_rounded_rectangle(box, 0x8030C070u, WritePixel{walked.bmp}, w);
            veltrane::span_filled_rounded_rectangle(
                box, veltrane::SpanWriter{spanned.bmp, 0x8030C070u}, w);
        }
        ASSERT_EQ(walked.buffer, spanned.buffer)
            << "box " << box.x1 << "," << box.y1 << " " << box.x2 << "," << box.y2 << " radius "
            << box.rho << " thickness " << t;
    }
}

// A box across the whole int32 range costs its visible rows: at most two
// runs per row.
TEST(RoundedRectangles, WorkIsBoundedByTheVisibleRows) {
    const Box window{{0, 63}, {0, 47}};
    const RoundedBox boxes[] = {
        veltrane::rounded_box(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MAX),
        veltrane::rounded_box(INT32_MIN, -10, INT32_MAX, 60, 30),
        veltrane::rounded_box(-1000000000, -1000000000, 40, 30, 999999999),
    };
    for (const RoundedBox& box : boxes) {
        int64_t runs = 0;
        veltrane::span_rounded_rectangle(box, 1 << 30, SpanCount{&runs, nullptr}, window);
        veltrane::span_filled_rounded_rectangle(box, SpanCount{&runs, nullptr}, window);
        EXPECT_LE(runs, 48 * 3);
    }
}

TEST(RoundedRectangles, HostileArgumentsStayOnTheCanvas) {
    const int32_t values[] = {INT32_MIN, -1, 0, 1, 13, INT32_MAX};
    GuardedCanvas c(17, 9);
    for (int32_t a : values)
        for (int32_t b : values) {
            veltrane_draw_rounded_rectangle(c.get(), a, b, b, a, a, b, 0x11223380u);
            veltrane_draw_rounded_rectangle(c.get(), 3, a, 9, b, b, a, 0x11223380u);
            veltrane_fill_rounded_rectangle(c.get(), a, 2, b, 7, a, 0x44556680u);
            veltrane_fill_rounded_rectangle(c.get(), b, a, a, b, b, 0x44556680u);
        }
    EXPECT_EQ(c.damage(), "");
}

// The exported functions give the bytes of their walks plotted one by one
// through the pixel writer, which is what the reference road draws.
TEST(RoundedRectangles, ExportedFunctionsGiveTheWalksBytes) {
    std::mt19937 rng(12);
    const auto any = [&](int64_t lo, int64_t hi) { return random_between(rng, lo, hi); };
    for (int n = 0; n < 200; ++n) {
        const int32_t x1 = any(-20, 60), y1 = any(-20, 50), x2 = any(-20, 60), y2 = any(-20, 50);
        const int32_t radius = any(-3, 30), t = any(-1, 10);
        const uint32_t ink = 0xE0602000u | static_cast<uint32_t>(any(0, 255));
        TestCanvas exported(40, 30), walked(40, 30);
        const RoundedBox box = veltrane::rounded_box(x1, y1, x2, y2, radius);
        if (n % 2) {
            veltrane_draw_rounded_rectangle(exported.get(), x1, y1, x2, y2, radius, t, ink);
            veltrane::walk_rounded_rectangle(box, t, ink, WritePixel{walked.bmp});
        } else {
            veltrane_fill_rounded_rectangle(exported.get(), x1, y1, x2, y2, radius, ink);
            veltrane::walk_filled_rounded_rectangle(box, ink, WritePixel{walked.bmp});
        }
        ASSERT_EQ(exported.buffer, walked.buffer) << "case " << n;
    }
}

// The two roads through the differential harness, on canvases of every row
// padding.
TEST(RoundedRectangles, RoadsAgree) {
    using veltrane::test::roads_agree;
    namespace ref = veltrane::reference;
    const uint32_t ink = rgba(20, 90, 200, 120);
    struct Case {
        int32_t x1, y1, x2, y2, radius, thickness;
    } cases[] = {{1, 1, 22, 16, 5, 2},
                 {-3, -2, 30, 8, 40, 1},
                 {20, 15, 2, 3, 3, 9},
                 {0, 0, 0, 0, 0, 1},
                 {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MAX, 1 << 30},
                 {5, -100, 9, 100, 2, 1},
                 {2, 2, 40, 40, -4, 0}};
    for (const Case& c : cases) {
        EXPECT_TRUE(roads_agree(veltrane_draw_rounded_rectangle, ref::draw_rounded_rectangle, c.x1,
                                c.y1, c.x2, c.y2, c.radius, c.thickness, ink));
        EXPECT_TRUE(roads_agree(veltrane_fill_rounded_rectangle, ref::fill_rounded_rectangle, c.x1,
                                c.y1, c.x2, c.y2, c.radius, ink));
    }
}
