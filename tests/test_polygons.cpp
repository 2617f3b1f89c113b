// Filled polygons and triangles: the pixels inside by the exact integer test,
// both fill rules, shared edges covered once, the canvas form against the
// plot-by-plot walk, and the cost bounded by the visible rows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "geometry/wide_int.hpp"
#include "primitives/polygon_walk.hpp"
#include "reference/reference_polys.hpp"
#include "shape_support.hpp"
#include "support/differential.hpp"

using namespace veltrane::test;
using veltrane::Box;
using veltrane::PointList;
using veltrane::WideInt;

namespace {

std::vector<Plot> polygon_plots(const std::vector<int32_t>& xy, int rule,
                                Box bounds = veltrane::kWholePlane) {
    std::vector<Plot> plots;
    veltrane::walk_polygon(PointList(xy.data(), static_cast<int32_t>(xy.size() / 2)), rule, kInk,
                           Recorder{&plots}, bounds);
    return plots;
}

// The winding number at pixel (x, y) straight from the definition: edges with
// ys <= y < ye whose crossing X satisfies X <= x, that is
// (y - ys)(xe - xs) <= (x - xs)(ye - ys), in 128 bits.
int64_t winding_at(const std::vector<int32_t>& xy, int64_t x, int64_t y) {
    const size_t n = xy.size() / 2;
    int64_t w = 0;
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        int64_t xs = xy[2 * i], ys = xy[2 * i + 1], xe = xy[2 * j], ye = xy[2 * j + 1];
        int64_t dir = 1;
        if (ys == ye) continue;
        if (ys > ye) {
            std::swap(xs, xe);
            std::swap(ys, ye);
            dir = -1;
        }
        if (y < ys || y >= ye) continue;
        if (WideInt{y - ys} * (xe - xs) <= WideInt{x - xs} * (ye - ys)) w += dir;
    }
    return w;
}

bool inside_by_definition(const std::vector<int32_t>& xy, int rule, int64_t x, int64_t y) {
    if (xy.size() < 6) return false;
    const int64_t w = winding_at(xy, x, y);
    return rule == VELTRANE_FILL_NON_ZERO ? w != 0 : w % 2 != 0;
}

std::set<Point> expected_in(const std::vector<int32_t>& xy, int rule, int32_t x0, int32_t y0,
                            int32_t w, int32_t h) {
    std::set<Point> out;
    for (int32_t y = y0; y < y0 + h; ++y)
        for (int32_t x = x0; x < x0 + w; ++x)
            if (inside_by_definition(xy, rule, x, y)) out.insert({x, y});
    return out;
}

}  // namespace

// Small shapes whose pixels can be read off, as pictures: top and left edges
// in, bottom and right edges out; a star with its centre wound twice.
TEST(Polygon, FillsTheCentresInsideByEachRule) {
    struct Case {
        const char* what;
        std::vector<int32_t> xy;
        int rule;
        std::vector<std::string> picture;  // 6 x 5 from (0, 0)
    };
    const std::vector<Case> cases = {
        {"square, left and top edges in",
         {0, 0, 4, 0, 4, 4, 0, 4},
         VELTRANE_FILL_EVEN_ODD,
         {"1111..", "1111..", "1111..", "1111..", "......"}},
        {"the same square wound the other way",
         {0, 0, 0, 4, 4, 4, 4, 0},
         VELTRANE_FILL_NON_ZERO,
         {"1111..", "1111..", "1111..", "1111..", "......"}},
        {"right triangle",
         {0, 0, 4, 0, 0, 4},
         VELTRANE_FILL_NON_ZERO,
         {"1111..", "111...", "11....", "1.....", "......"}},
        {"a sliver below a vertex holds nothing",
         {0, 0, 5, 1, 0, 1},
         VELTRANE_FILL_EVEN_ODD,
         {"......", "......", "......", "......", "......"}},
        {"a sliver holds the centres on its top edge",
         {0, 0, 5, 0, 0, 1},
         VELTRANE_FILL_EVEN_ODD,
         {"11111.", "......", "......", "......", "......"}},
        {"bow tie crossing itself",
         {0, 0, 4, 4, 4, 0, 0, 4},
         VELTRANE_FILL_EVEN_ODD,
         {"......", "1..1..", "1111..", "1..1..", "......"}},
        {"collinear points enclose nothing",
         {0, 0, 2, 2, 4, 4},
         VELTRANE_FILL_NON_ZERO,
         {"......", "......", "......", "......", "......"}},
        {"two points enclose nothing",
         {0, 0, 4, 4},
         VELTRANE_FILL_NON_ZERO,
         {"......", "......", "......", "......", "......"}},
        {"a doubled square: even-odd empties it",
         {0, 0, 4, 0, 4, 4, 0, 4, 0, 0, 4, 0, 4, 4, 0, 4},
         VELTRANE_FILL_EVEN_ODD,
         {"......", "......", "......", "......", "......"}},
        {"a doubled square: non-zero fills it once",
         {0, 0, 4, 0, 4, 4, 0, 4, 0, 0, 4, 0, 4, 4, 0, 4},
         VELTRANE_FILL_NON_ZERO,
         {"1111..", "1111..", "1111..", "1111..", "......"}},
        {"an unknown rule is even-odd",
         {0, 0, 4, 0, 4, 4, 0, 4, 0, 0, 4, 0, 4, 4, 0, 4},
         7,
         {"......", "......", "......", "......", "......"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(count_picture(polygon_plots(c.xy, c.rule), 0, 0, 6, 5), c.picture) << c.what;
    }
}

// Self-intersecting and far-reaching polygons against the definition, pixel
// by pixel over a window: random stars, random walks of points, vertices
// near the ends of the 32-bit range; every pixel plotted at most once.
TEST(Polygon, MatchesTheIntegerDefinitionAnywhere) {
    std::mt19937 rng(2112);
    std::uniform_int_distribution<int32_t> near(-8, 40), far(INT32_MIN, INT32_MAX);
    for (int i = 0; i < 300; ++i) {
        const int n = 3 + static_cast<int>(rng() % 9);
        std::vector<int32_t> xy;
        for (int k = 0; k < 2 * n; ++k)
            xy.push_back(i % 4 == 3 && rng() % 2 ? far(rng) : near(rng));
        const int rule = i % 2 ? VELTRANE_FILL_NON_ZERO : VELTRANE_FILL_EVEN_ODD;
        const Box window{{0, 31}, {0, 31}};
        const std::vector<Plot> plots = polygon_plots(xy, rule, window);
        for (const auto& [pt, count] : plot_counts(plots)) ASSERT_EQ(count, 1);
        ASSERT_EQ(point_set(plots), expected_in(xy, rule, 0, 0, 32, 32)) << "polygon " << i;
    }
}

// Pieces that tile a region cover each of its pixels exactly once, whatever
// the slopes: a square split along either diagonal, a fan round an inner
// point, and a jittered grid of cells each cut by a random diagonal. The
// union is the region's own outline filled.
TEST(Polygon, TilesSharedEdgesOnce) {
    std::mt19937 rng(77);
    auto cover = [](const std::vector<std::vector<int32_t>>& pieces) {
        std::vector<Plot> all;
        for (const auto& piece : pieces) {
            const auto plots = polygon_plots(piece, VELTRANE_FILL_NON_ZERO);
            all.insert(all.end(), plots.begin(), plots.end());
        }
        return all;
    };
    auto expect_tiles = [&](const std::vector<std::vector<int32_t>>& pieces,
                            const std::vector<int32_t>& outline, const std::string& what) {
        const std::vector<Plot> all = cover(pieces);
        for (const auto& [pt, count] : plot_counts(all))
            ASSERT_EQ(count, 1) << what << " at (" << pt.first << ", " << pt.second << ")";
        EXPECT_EQ(point_set(all), point_set(polygon_plots(outline, VELTRANE_FILL_NON_ZERO)))
            << what;
    };
    expect_tiles({{0, 0, 9, 0, 9, 7}, {0, 0, 9, 7, 0, 7}}, {0, 0, 9, 0, 9, 7, 0, 7}, "square /");
    expect_tiles({{9, 0, 9, 7, 0, 7}, {9, 0, 0, 7, 0, 0}}, {0, 0, 9, 0, 9, 7, 0, 7}, "square \\");
    for (int round = 0; round < 20; ++round) {
        // A fan: a star-shaped outline round (50, 50) and the triangles of it.
        const int n = 5 + static_cast<int>(rng() % 20);
        std::vector<int32_t> outline;
        for (int k = 0; k < n; ++k) {
            const double a = 6.283185307179586 * k / n;
            const double r = 10 + static_cast<double>(rng() % 40);
            outline.push_back(50 + static_cast<int32_t>(r * std::cos(a)));
            outline.push_back(50 + static_cast<int32_t>(r * std::sin(a)));
        }
        std::vector<std::vector<int32_t>> fan;
        for (int k = 0; k < n; ++k) {
            const int j = (k + 1) % n;
            fan.push_back(
                {50, 50, outline[2 * k], outline[2 * k + 1], outline[2 * j], outline[2 * j + 1]});
        }
        expect_tiles(fan, outline, "fan " + std::to_string(round));
    }
    for (int round = 0; round < 10; ++round) {
        // A 6 x 5 grid of cells, inner corners moved by up to 3 of 10 pixels.
        const int cols = 6, rows = 5;
        std::vector<int32_t> gx, gy;
        for (int j = 0; j <= rows; ++j) {
            for (int i = 0; i <= cols; ++i) {
                const bool inner = i > 0 && i < cols && j > 0 && j < rows;
                gx.push_back(10 * i + (inner ? static_cast<int32_t>(rng() % 7) - 3 : 0));
                gy.push_back(10 * j + (inner ? static_cast<int32_t>(rng() % 7) - 3 : 0));
            }
        }
        auto at = [&](int i, int j) { return static_cast<size_t>(j * (cols + 1) + i); };
        std::vector<std::vector<int32_t>> pieces;
        for (int j = 0; j < rows; ++j) {
            for (int i = 0; i < cols; ++i) {
                const size_t a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
                if (rng() % 2) {
                    pieces.push_back({gx[a], gy[a], gx[b], gy[b], gx[c], gy[c]});
                    pieces.push_back({gx[a], gy[a], gx[c], gy[c], gx[d], gy[d]});
                } else {
                    pieces.push_back({gx[a], gy[a], gx[b], gy[b], gx[d], gy[d]});
                    pieces.push_back({gx[b], gy[b], gx[c], gy[c], gx[d], gy[d]});
                }
            }
        }
        expect_tiles(pieces, {0, 0, 60, 0, 60, 50, 0, 50}, "grid " + std::to_string(round));
    }
}

// The exported functions, through the span writer, against the walk plotted
// pixel by pixel, over a translucent colour (a pixel written twice would
// show): random polygons partly off the canvas, both rules, and triangles.
TEST(Polygon, CanvasFormEqualsThePlottedWalk) {
    std::mt19937 rng(4040);
    std::uniform_int_distribution<int32_t> near(-30, 90);
    for (int i = 0; i < 200; ++i) {
        const int n = 3 + static_cast<int>(rng() % 12);
        std::vector<int32_t> xy;
        for (int k = 0; k < 2 * n; ++k) xy.push_back(near(rng));
        const int rule = i % 2 ? VELTRANE_FILL_NON_ZERO : VELTRANE_FILL_EVEN_ODD;
        const uint32_t colour = i % 3 ? rgba(200, 30, 90, 100 + (i % 100)) : rgba(0, 80, 160, 255);
        TestCanvas drawn(61, 47), plotted(61, 47);
        veltrane_fill_polygon(drawn.get(), xy.data(), n, rule, colour);
        veltrane::walk_polygon(PointList(xy.data(), n), rule, colour, SetPixel{plotted.get()},
                               veltrane::canvas_box(*plotted.get()));
        ASSERT_EQ(drawn.buffer, plotted.buffer) << "polygon " << i;
        TestCanvas triangle(61, 47), as_polygon(61, 47);
        veltrane_fill_triangle(triangle.get(), xy[0], xy[1], xy[2], xy[3], xy[4], xy[5], colour);
        veltrane_fill_polygon(as_polygon.get(), xy.data(), 3, VELTRANE_FILL_EVEN_ODD, colour);
        ASSERT_EQ(triangle.buffer, as_polygon.buffer) << "triangle " << i;
    }
}

// The fast road against the reference road (the walk over the plain pixel
// writer) on the harness's canvases: polygons crossing their edges from far
// off, both rules and an unknown one, translucent and opaque, and triangles.
TEST(Polygon, RoadsAgree) {
    std::mt19937 rng(606);
    std::uniform_int_distribution<int32_t> near(-12, 70), far(INT32_MIN, INT32_MAX);
    for (int i = 0; i < 120; ++i) {
        const int n = 3 + static_cast<int>(rng() % 10);
        std::vector<int32_t> xy;
        for (int k = 0; k < 2 * n; ++k)
            xy.push_back(i % 5 == 4 && rng() % 3 == 0 ? far(rng) : near(rng));
        const int32_t rule = static_cast<int32_t>(i % 3);
        const uint32_t colour = i % 2 ? rgba(200, 30, 90, 1 + (i % 254)) : rgba(0, 80, 160, 255);
        ASSERT_TRUE(veltrane::test::roads_agree(
            veltrane_fill_polygon, veltrane::reference::fill_polygon, xy.data(), n, rule, colour))
            << "polygon " << i;
        ASSERT_TRUE(veltrane::test::roads_agree(veltrane_fill_triangle,
                                                veltrane::reference::fill_triangle, xy[0], xy[1],
                                                xy[2], xy[3], xy[4], xy[5], colour))
            << "triangle " << i;
    }
}

// Arguments that describe nothing draw nothing and read nothing: no array,
// negative counts, counts above the limit.
TEST(Polygon, RefusesCountsOutsideTheLimit) {
    const int32_t square[8] = {0, 0, 4, 0, 4, 4, 0, 4};
    TestCanvas c(8, 8), blank(8, 8);
    veltrane_fill_polygon(c.get(), nullptr, 4, VELTRANE_FILL_NON_ZERO, kInk);
    veltrane_fill_polygon(c.get(), square, -4, VELTRANE_FILL_NON_ZERO, kInk);
    veltrane_fill_polygon(c.get(), square, VELTRANE_MAX_POINTS + 1, VELTRANE_FILL_NON_ZERO, kInk);
    veltrane_fill_polygon(c.get(), square, 2, VELTRANE_FILL_NON_ZERO, kInk);
    EXPECT_EQ(c.buffer, blank.buffer);
}

// Work is counted in edges looked at: a polygon of any size costs the
// visible rows times its edges (one pass per row while a row has fewer
// crossings than a pass holds), wherever its vertices lie.
TEST(Polygon, CostIsBoundedByTheVisibleRows) {
    struct Case {
        const char* what;
        std::vector<int32_t> xy;
        int64_t rows;  // visible rows the polygon spans
    };
    const std::vector<Case> cases = {
        {"triangle over the whole plane",
         {INT32_MIN, INT32_MIN, INT32_MAX, 0, INT32_MIN, INT32_MAX},
         64},
        {"far above the canvas", {0, INT32_MIN, 100, INT32_MIN, 50, -1000}, 0},
        {"far below, huge", {INT32_MIN, 1000, INT32_MAX, 1000, 0, INT32_MAX}, 0},
        {"a band across", {INT32_MIN, 10, INT32_MAX, 10, INT32_MAX, 20, INT32_MIN, 20}, 10},
    };
    for (const Case& c : cases) {
        int64_t work = 0;
        std::vector<Plot> kept;
        const Box canvas{{0, 63}, {0, 63}};
        veltrane::walk_polygon(PointList(c.xy.data(), static_cast<int32_t>(c.xy.size() / 2)),
                               VELTRANE_FILL_NON_ZERO, kInk, WindowRecorder{&kept, canvas}, canvas,
                               [&](int64_t n) { work += n; });
        EXPECT_EQ(work, c.rows * static_cast<int64_t>(c.xy.size() / 2)) << c.what;
        EXPECT_EQ(point_set(kept), expected_in(c.xy, VELTRANE_FILL_NON_ZERO, 0, 0, 64, 64))
            << c.what;
    }
    // A row crossed by more edges than a pass holds takes more passes: a
    // comb of 200 teeth crosses each of its rows 400 times.
    std::vector<int32_t> comb;
    for (int t = 0; t < 200; ++t) {
        comb.insert(comb.end(), {3 * t, 0, 3 * t + 1, 50});
    }
    comb.insert(comb.end(), {600, 50, 600, 60, 0, 60});
    int64_t work = 0;
    veltrane::walk_polygon(
        PointList(comb.data(), static_cast<int32_t>(comb.size() / 2)), VELTRANE_FILL_EVEN_ODD, kInk,
        [](int32_t, int32_t, uint32_t) {}, Box{{0, 63}, {0, 9}}, [&](int64_t n) { work += n; });
    const int64_t edges = static_cast<int64_t>(comb.size() / 2);
    EXPECT_EQ(work, 10 * edges * (400 / veltrane::kRowBatch + 1));
}
