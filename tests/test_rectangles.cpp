/*
 * Checks rectangles at two levels: the walks, whose plots are recorded in a list, and the exported
 * drawing functions, whose result is read from a small canvas. The recorded lists are compared
 * whole, so order and repeats count as well as positions; count pictures then show how often each
 * pixel was hit. On a canvas a repeat shows only through a translucent colour, so the expected
 * pixel is white blended as many times as the shape plots it. The later tests tie the levels
 * together: bounded walks against filtered unbounded ones, the fast road against the reference
 * road, and extreme coordinates against counts worked out by hand.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "primitives/rectangle_walk.hpp"
#include "reference/reference_shapes.hpp"
#include "shape_support.hpp"
#include "support/differential.hpp"

using namespace veltrane::test;
using veltrane::Box;

namespace {

// Two opposite corners, both part of the rectangle. They are handed to the walks unsorted, so a
// test can give them in any order.
struct Corners {
    int32_t x1, y1, x2, y2;
};

std::vector<Plot> outline(Corners b, Box bounds = veltrane::kWholePlane) {
    std::vector<Plot> plots;
    veltrane::walk_rectangle(b.x1, b.y1, b.x2, b.y2, kInk, Recorder{&plots}, bounds);
    return plots;
}

std::vector<Plot> thick(Corners b, int32_t t, Box bounds = veltrane::kWholePlane) {
    std::vector<Plot> plots;
    veltrane::walk_thick_rectangle(b.x1, b.y1, b.x2, b.y2, t, kInk, Recorder{&plots}, bounds);
    return plots;
}

std::vector<Plot> filled(Corners b, Box bounds = veltrane::kWholePlane) {
    std::vector<Plot> plots;
    veltrane::walk_filled_rectangle(b.x1, b.y1, b.x2, b.y2, kInk, Recorder{&plots}, bounds);
    return plots;
}

// The colour of a white pixel after `times` plots of `color`.
uint32_t blended(uint32_t color, int times) {
    // Zero times gives plain white, which is also what the tests expect of a canvas pixel that no
    // shape touched.
    uint32_t c = 0xFFFFFFFFu;
    for (int i = 0; i < times; ++i) c = veltrane_color_blend(color, c);
    return c;
}

}  // namespace

TEST(Rectangle, OutlinePlotsTopAndBottomThenLeftAndRight) {
    // Columns 0 to 4 give a top and a bottom pixel each, then rows 0 to 3 a left and a right one:
    // 10 + 8 = 18 plots, with the four corners in both runs.
    const std::vector<Point> want = {{0, 0}, {0, 3}, {1, 0}, {1, 3}, {2, 0}, {2, 3},
                                     {3, 0}, {3, 3}, {4, 0}, {4, 3}, {0, 0}, {4, 0},
                                     {0, 1}, {4, 1}, {0, 2}, {4, 2}, {0, 3}, {4, 3}};
    EXPECT_EQ(points_of(outline({0, 0, 4, 3})), want);
}

// Every edge line plots its pixels, also when two edges are the same line.
TEST(Rectangle, OutlinePlotsEachPixelOncePerEdgeLineThroughIt) {
    struct Case {
        Corners box;
        // In a box one row high, top and bottom both plot that row, giving 2 everywhere, and left
        // and right add one at each end: 32223. A single pixel lies on all four edges, hence 4.
        std::vector<std::string> counts;  // over the box itself
    } cases[] = {
        {{0, 0, 4, 3}, {"21112", "1...1", "1...1", "21112"}},
        {{2, 2, 2, 2}, {"4"}},
        {{0, 0, 4, 0}, {"32223"}},
        {{0, 0, 0, 3}, {"3", "2", "2", "3"}},
    };
    for (const Case& c : cases) {
        const Corners& b = c.box;
        // The corners are inclusive, so the picture is one wider and one higher than their
        // differences.
        EXPECT_EQ(count_picture(outline(b), b.x1, b.y1, b.x2 - b.x1 + 1, b.y2 - b.y1 + 1), c.counts)
            << b.x1 << "," << b.y1 << "," << b.x2 << "," << b.y2;
    }
}

TEST(Rectangle, CornersInAnyOrderGiveTheSamePlots) {
    const std::function<std::vector<Plot>(Corners)> walks[] = {
        [](Corners b) { return outline(b); },
        [](Corners b) { return filled(b); },
        [](Corners b) { return thick(b, 2); },
    };
    for (const auto& walk : walks) {
        const std::vector<Plot> want = walk({0, 0, 4, 3});
        // With the corners used for the expected list, these are all four ways to name the same
        // box by a diagonal. Equal lists mean that the order of plotting does not depend on the
        // choice either.
        for (Corners b : {Corners{4, 3, 0, 0}, Corners{0, 3, 4, 0}, Corners{4, 0, 0, 3}}) {
            EXPECT_EQ(walk(b), want) << b.x1 << "," << b.y1 << "," << b.x2 << "," << b.y2;
        }
    }
}

TEST(Rectangle, FillGoesColumnByColumnFromTheTop) {
    const std::vector<Point> want = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}};
    EXPECT_EQ(points_of(filled({0, 0, 2, 1})), want);
    EXPECT_EQ(points_of(filled({2, 1, 0, 0})), want);
    EXPECT_EQ(points_of(filled({1, 1, 1, 1})), (std::vector<Point>{{1, 1}}));
}

TEST(ThickRectangle, NoThicknessDrawsNothingAndThicknessOneIsTheOutline) {
    EXPECT_TRUE(thick({0, 0, 7, 5}, 0).empty());
    EXPECT_TRUE(thick({0, 0, 7, 5}, -1).empty());
    EXPECT_TRUE(thick({0, 0, 7, 5}, INT32_MIN).empty());
    for (Corners b :
         {Corners{0, 0, 7, 5}, Corners{0, 0, 4, 0}, Corners{3, 3, 3, 3}, Corners{5, 9, 1, 2}}) {
        // The lists must match in order too, also for a flat box, a single pixel and reversed
        // corners.
        EXPECT_EQ(thick(b, 1), outline(b));
    }
}

TEST(ThickRectangle, PlotsBothBandsOfEachStepInwards) {
    // In column 0, step 0 gives rows 0 and 5 and step 1 gives rows 1 and 4; only then does column
    // 1 follow. Steps are thus the inner loop and columns the outer one.
    const std::vector<Point> first = {{0, 0}, {0, 5}, {0, 1}, {0, 4},
                                      {1, 0}, {1, 5}, {1, 1}, {1, 4}};
    const std::vector<Point> all = points_of(thick({0, 0, 7, 5}, 2));
    // Stops the test before begin() + 8 could run past the end of a shorter list.
    ASSERT_GE(all.size(), first.size());
    EXPECT_EQ(std::vector<Point>(all.begin(), all.begin() + 8), first);
}

// Each pixel is plotted once per band that holds it; bands overlap one
// another and, when thicker than the rectangle, reach out of it as a cross.
TEST(ThickRectangle, PlotsEachPixelOncePerBandThatHoldsIt) {
    struct Case {
        Corners box;
        int32_t t;
        // The total over the whole plane, so it also counts plots outside the picture. Two bands
        // run across and two down: for 8 x 6 at thickness 2 that is 2 * 2 * 8 + 2 * 2 * 6 = 56.
        size_t plots;
        // The pictured window. For the 4 x 3 box at thickness 5 the bottom band starts at row 2 -
        // 4 = -2 and the right one at column 3 - 4 = -1, so the window must begin outside the box.
        int32_t x0, y0, w, h;
        std::vector<std::string> counts;
    } cases[] = {
        {{0, 0, 7, 5},
         2,
         56,
         0,
         0,
         8,
         6,
         {"22111122", "22111122", "11....11", "11....11", "22111122", "22111122"}},
        {{0, 0, 7, 5},
         3,
         84,
         0,
         0,
         8,
         6,
         {"22211222", "22211222", "22211222", "22211222", "22211222", "22211222"}},
        {{0, 0, 7, 5},
         4,
         112,
         0,
         0,
         8,
         6,
         {"22222222", "22222222", "33333333", "33333333", "22222222", "22222222"}},
        {{0, 0, 3, 2},
         5,
         70,
         -1,
         -2,
         6,
         7,
         {".1111.", ".1111.", "144441", "144441", "144441", ".1111.", ".1111."}},
    };
    for (const Case& c : cases) {
        const std::vector<Plot> plots = thick(c.box, c.t);
        EXPECT_EQ(plots.size(), c.plots) << "thickness " << c.t;
        EXPECT_EQ(count_picture(plots, c.x0, c.y0, c.w, c.h), c.counts) << "thickness " << c.t;
    }
}

TEST(Rectangle, TranslucentCornersAreBlendedOncePerPlot) {
    TestCanvas c(6, 5);
    const uint32_t ink = rgba(200, 40, 0, 128);
    veltrane_draw_rectangle(c.get(), 0, 0, 4, 3, ink);
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 6; ++x) {
            // A corner lies on one horizontal and one vertical edge and is blended twice. The
            // canvas is one column and one row larger than the box, so pixels with 0 edges are
            // checked too.
            const int edges = (y == 0 || y == 3) * (x <= 4) + (x == 0 || x == 4) * (y <= 3);
            EXPECT_EQ(c.at(x, y), blended(ink, edges)) << x << "," << y;
        }
    }
}

// Skipping what lies outside the bounds keeps every plot inside them, in
// order; the exported functions bound the walks by the canvas.
TEST(Rectangle, BoundedWalksPlotExactlyTheVisiblePartOfTheUnboundedOnes) {
    const Box bounds{{0, 9}, {0, 6}};
    // Boxes inside the bounds, across their sides, around them and wholly outside. An outside box
    // cannot simply be skipped when thick: {10, 0, 14, 6} at thickness 7 has a right band over
    // columns 8 to 14, which brings columns 8 and 9 into view.
    const Corners boxes[] = {
        {2, 1, 7, 5},    {-3, 2, 4, 4},  {5, -4, 12, 3}, {-2, -2, 11, 8}, {3, 5, 6, 20},
        {-8, -8, -1, 3}, {10, 0, 14, 6}, {0, 7, 9, 9},   {4, 4, 4, 4},    {-5, 3, 15, 3},
    };
    for (Corners b : boxes) {
        SCOPED_TRACE(testing::Message() << b.x1 << "," << b.y1 << "," << b.x2 << "," << b.y2);
        EXPECT_EQ(outline(b, bounds), within(outline(b), bounds));
        EXPECT_EQ(filled(b, bounds), within(filled(b), bounds));
        for (int32_t t : {1, 2, 3, 7, 20}) {
            EXPECT_EQ(thick(b, t, bounds), within(thick(b, t), bounds)) << "thickness " << t;
        }
    }
}

// Overlapping, translucent and partly off the canvas: every pixel blended
// as often as the reference road plots it.
TEST(Rectangle, CanvasResultEqualsEveryPlotReplayed) {
    const uint32_t ink = rgba(0, 90, 200, 100);
    EXPECT_TRUE(roads_agree_with([&](veltrane_bitmap* c, Road road) {
        // Both branches must draw the same shapes with the same arguments, or the comparison means
        // nothing.
        if (road == Road::fast) {
            veltrane_draw_rectangle(c, -2, 1, 5, 9, ink);
            veltrane_draw_thick_rectangle(c, 1, -3, 12, 4, 3, ink);
            veltrane_fill_rectangle(c, 6, 2, 20, 5, ink);
        } else {
            veltrane::reference::draw_rectangle(c, -2, 1, 5, 9, ink);
            veltrane::reference::draw_thick_rectangle(c, 1, -3, 12, 4, 3, ink);
            veltrane::reference::fill_rectangle(c, 6, 2, 20, 5, ink);
        }
    }));
}

// Rectangles and bands as large as the coordinates allow cost only their
// visible part and never step outside the int32 range.
TEST(Rectangle, HugeRectanglesAndBandsDrawOnlyTheirVisiblePart) {
    const uint32_t ink = rgba(30, 60, 90, 128);
    struct Case {
        const char* what;
        std::function<void(veltrane_bitmap*)> draw;
        // How many plots the shape puts on a given canvas pixel, from which the expected colour is
        // blended.
        std::function<int(int32_t, int32_t)> plots_at;
    } cases[] = {
        {"outline around the canvas",
         [&](veltrane_bitmap* b) {
             // All four edges lie at the ends of the int32 range, far from the canvas.
             veltrane_draw_rectangle(b, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, ink);
         },
         [](int32_t, int32_t) { return 0; }},
        {"outline from the origin",
         [&](veltrane_bitmap* b) { veltrane_draw_rectangle(b, 0, 0, INT32_MAX, INT32_MAX, ink); },
         [](int32_t x, int32_t y) { return (y == 0) + (x == 0); }},
        {"thickness 2^30 from the origin",
         [&](veltrane_bitmap* b) {
             // The top and left bands each cover the whole canvas, while the bottom and right ones
             // start at 2^31 - 1 - 2^30 + 1 = 2^30, far beyond it.
             veltrane_draw_thick_rectangle(b, 0, 0, INT32_MAX, INT32_MAX, 1 << 30, ink);
         },
         [](int32_t, int32_t) { return 2; }},
        {"thickest bands over the whole range",
         [&](veltrane_bitmap* b) {
             veltrane_draw_thick_rectangle(b, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MAX,
                                           ink);
         },
         // Bands of 2^31 - 1 from each edge: the bottom one starts at row 1,
         // the right one at column 1; top and left end at -2.
         [](int32_t x, int32_t y) { return (y >= 1) + (x >= 1); }},
        {"thick band reaching past the far edge",
         [&](veltrane_bitmap* b) {
             // The left band would end at column 2147483646 + 2147483647 - 1 = 4294967292, which
             // int32 cannot hold. The top and bottom bands keep to the box's two far columns and
             // stay out of sight.
             veltrane_draw_thick_rectangle(b, INT32_MAX - 1, 2, INT32_MAX, 3, INT32_MAX, ink);
         },
         // Only the right band reaches back onto the canvas, from column 1.
         [](int32_t x, int32_t y) { return (x >= 1) * (y == 2 || y == 3); }},
        {"fill of the whole range",
         [&](veltrane_bitmap* b) {
             // The corners are given in reverse, and each side is 2^32 pixels long, a count that
             // does not fit in 32 bits.
             veltrane_fill_rectangle(b, INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN, ink);
         },
         [](int32_t, int32_t) { return 1; }},
    };
    for (const Case& c : cases) {
        // A fresh canvas for each case, since blends left by an earlier one would add to the
        // counts.
        TestCanvas canvas(6, 5);
        c.draw(canvas.get());
        for (int32_t y = 0; y < 5; ++y)
            for (int32_t x = 0; x < 6; ++x)
                EXPECT_EQ(canvas.at(x, y), blended(ink, c.plots_at(x, y)))
                    << c.what << " " << x << "," << y;
    }
}
