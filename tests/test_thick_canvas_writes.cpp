#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <random>
#include <utility>

#include "canvas/canvas_cursor.hpp"
#include "canvas/plot.hpp"
#include "primitives/line_main_path.hpp"
#include "primitives/thick_line_aa_tables.hpp"
#include "primitives/thick_line_coverage.hpp"
#include "primitives/thick_line_interior.hpp"
#include "primitives/thick_line_thresholds.hpp"
#include "primitives/thick_line_walk.hpp"
#include "reference/reference_shapes.hpp"
#include "support/canvas.hpp"
#include "support/differential.hpp"
#include "veltrane/graphics.h"

namespace {

using veltrane::test::rgba;
using veltrane::test::roads_agree_on;
using veltrane::test::TestCanvas;

// Every stored byte different from its neighbours, so a blend that read the
// wrong pixel, or a run stepped the wrong way, shows.
void fill_noise(TestCanvas& c, std::mt19937& rng) {
    for (int32_t y = 0; y < c->height; ++y)
        for (int32_t x = 0; x < c->width; ++x)
            veltrane_set_pixel(c.get(), x, y, (rng() & 0xFFFFFF00u) | 0xFFu);
}

// The exported anti-aliased line drawn over a noisy w x h canvas equals the
// per-pixel evaluation written through the pixel writer over the same noise.
void expect_per_pixel_writes(int32_t w, int32_t h, uint32_t seed, int32_t x1, int32_t y1,
                             int32_t x2, int32_t y2, float width, uint32_t colour) {
    TestCanvas drawn(w, h), replayed(w, h);
    std::mt19937 noise(seed);
    fill_noise(drawn, noise);
    noise.seed(seed);
    fill_noise(replayed, noise);
    veltrane_draw_thick_aa_line(drawn.get(), x1, y1, x2, y2, width, colour);
    veltrane::ThickAaShade<veltrane::CanvasPlot> shade{veltrane::CanvasPlot{*replayed.get()},
                                                       colour & 0xFFFFFF00u};
    veltrane::walk_thick_line(x1, y1, x2, y2, width, shade, veltrane::canvas_box(*replayed.get()));
    ASSERT_EQ(drawn.buffer, replayed.buffer)
        << "(" << x1 << ", " << y1 << ") - (" << x2 << ", " << y2 << ") width " << width;
}

// The exported line against the per-pixel evaluation written through the
// pixel writer, over a noisy background: lines crossing the canvas in every
// direction, steep and shallow, from far off it, at widths whose opaque core
// is empty, a pixel or many, and colours whose channels hit 0 and 255.
TEST(ThickAaCanvas, EqualsThePerPixelWritesOverANoisyCanvas) {
    std::mt19937 rng(20261222);
    const float widths[] = {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 3.0f, 4.8f, 5.0f, 7.25f, 12.0f, 33.0f};
    const uint32_t colours[] = {rgba(0, 0, 0, 0), rgba(255, 255, 255, 0), rgba(20, 200, 90, 0),
                                rgba(255, 0, 128, 0)};
    std::uniform_int_distribution<int32_t> near(-20, 60), far(-3000000, 3000000);
    for (int i = 0; i < 600; ++i) {
        const bool far_ends = i % 3 == 0;
        const int32_t x1 = far_ends ? far(rng) : near(rng), y1 = far_ends ? far(rng) : near(rng);
        const int32_t x2 = far_ends ? -x1 + near(rng) : near(rng);
        const int32_t y2 = far_ends ? -y1 + near(rng) : near(rng);
        const float w = widths[i % 11];
        const uint32_t colour = colours[i % 4] | (rng() & 0xFFu);  // the alpha is ignored
        ASSERT_NO_FATAL_FAILURE(
            expect_per_pixel_writes(41, 37, static_cast<uint32_t>(i), x1, y1, x2, y2, w, colour));
    }
}

// A line's errors are multiples of gcd(dx, dy); their places, n / gcd, come
// from a shift and a product, for factors odd, even and near 2^31.
TEST(ThickAaCanvas, ErrorPlacesAreExactQuotients) {
    const int64_t deltas[][2] = {{0, 0},
                                 {7, 0},
                                 {0, 12},
                                 {6, 4},
                                 {999999, 2999997},
                                 {1 << 20, 3 << 20},
                                 {2147483646, 1073741823},
                                 {1610612736, 536870912}};
    for (const auto& d : deltas) {
        const veltrane::LineDeltas l =
            veltrane::line_deltas(0, 0, static_cast<int32_t>(d[0]), static_cast<int32_t>(d[1]));
        const veltrane::ErrorPlaces places(l);
        int64_t g = std::gcd(d[0], d[1]);
        if (g == 0) g = 1;
        ASSERT_EQ(places.scale, g);
        for (int64_t k : {int64_t{0}, int64_t{1}, int64_t{2}, int64_t{3}, int64_t{4095},
                          int64_t{1} << 30, (int64_t{1} << 62) / g}) {
            EXPECT_EQ(places.of(k * g), k) << "g " << g << " k " << k;
            EXPECT_EQ(places.at_or_below(k * g + g - 1), k) << "g " << g << " k " << k;
        }
        EXPECT_EQ(places.at_or_below(-1), -1) << "g " << g;
    }
}

// Lines long enough for the per-line tables of alphas and colour terms, over
// a noisy canvas, against the per-pixel writes: widths from 0.5 to 9, lines
// from beyond each edge to beyond the others and into the canvas, lines
// along the axes and diagonals and far lines whose deltas share a large
// factor (whose fading errors are a few multiples of it, a few places of
// the table), and other lines longer than the table (alphas worked out on
// the spot), in colours whose channels hit 0 and 255.
TEST(ThickAaCanvas, TabledLinesEqualThePerPixelWrites) {
    constexpr int32_t kW = 230, kH = 170;
    std::mt19937 rng(20261225);
    const float widths[] = {0.5f, 1.0f, 1.5f, 2.0f, 3.0f, 4.0f, 5.0f, 6.5f, 9.0f};
    const uint32_t colours[] = {rgba(0, 0, 0, 0), rgba(255, 255, 255, 0), rgba(20, 200, 90, 0),
                                rgba(255, 0, 128, 0)};
    // A point beyond edge e (0 left, 1 top, 2 right, 3 bottom), or inside.
    std::uniform_int_distribution<int32_t> along(-30, 260), out(5, 60), far(3000, 3000000);
    const auto point = [&](int e, bool distant) {
        const int32_t o = distant ? far(rng) : out(rng), a = along(rng);
        switch (e) {
            case 0: return std::pair<int32_t, int32_t>{-o, a % kH};
            case 1: return std::pair<int32_t, int32_t>{a, -o};
            case 2: return std::pair<int32_t, int32_t>{kW - 1 + o, a % kH};
            case 3: return std::pair<int32_t, int32_t>{a, kH - 1 + o};
            default: return std::pair<int32_t, int32_t>{a % kW, (a * 7) % kH};
        }
    };
    // Far lines through the canvas along the axes, the diagonals and slopes
    // of 1/2 and 2/3: their walks meet few errors, each far past the table.
    struct Line {
        int32_t x1, y1, x2, y2;
    };
    const Line far_lines[] = {{-1000000, -1000000, 1000000, 1000000},
                              {1000000, -999900, -1000000, 1000100},
                              {-2000000, 80, 2000000, 80},
                              {100, 3000000, 100, -3000000},
                              {-2000000, -1000000, 2000000, 1000000},
                              {-1500000, 1000000, 1500000, -1000000},
                              {-1000000, -999950, 1000000, 1000050},
                              {-1499998, -499999, 1499999, 500000},  // an odd factor, 999999
                              {-1200000, 1000, 1200000, 1003}};
    for (const Line& l : far_lines) {
        for (float w : widths) {
            const uint32_t colour = rgba(250, 3, 128, 0);
            ASSERT_NO_FATAL_FAILURE(
                expect_per_pixel_writes(kW, kH, 7, l.x1, l.y1, l.x2, l.y2, w, colour));
        }
    }
    for (int i = 0; i < 540; ++i) {
        const float w = widths[i % 9];
        const bool distant = i % 6 == 5;
        auto [x1, y1] = point(i % 5, distant);
        auto [x2, y2] = point((i / 5) % 5, distant && i % 4 == 1);
        switch (i % 8) {
            case 0: y2 = y1; break;                      // horizontal
            case 1: x2 = x1; break;                      // vertical
            case 2: y2 = y1 + (x2 - x1); break;          // diagonal
            case 3: y2 = y1 - (x2 - x1) / 2 * 2; break;  // the other diagonal, near
            default: break;
        }
        const uint32_t colour = colours[i % 4] | (rng() & 0xFFu);  // the alpha is ignored
        ASSERT_NO_FATAL_FAILURE(
            expect_per_pixel_writes(kW, kH, static_cast<uint32_t>(i), x1, y1, x2, y2, w, colour));
    }
}

// Lines long enough to have inner steps, whose walks end by their error
// short of the canvas edges and of the line's end, drawn on a noisy canvas
// by both lines and compared with the reference road's per-pixel writes.
// They end inside the canvas, on its edges and beyond them, run in all eight
// directions, axis-aligned and diagonal among them, at widths whose walks end
// one pixel or many short of an edge, in opaque and translucent colours.
TEST(ThickCanvas, InnerStepsEqualThePerPixelWrites) {
    constexpr int32_t kW = 160, kH = 120;
    std::mt19937 rng(1222);
    std::uniform_int_distribution<int32_t> xs(-40, kW + 40), ys(-40, kH + 40), run(-150, 150);
    const float widths[] = {1.0f, 2.0f, 3.0f, 5.0f, 6.5f, 9.0f, 14.0f, 25.0f};
    int64_t inner_steps = 0;
    for (int i = 0; i < 480; ++i) {
        const int32_t x1 = xs(rng), y1 = ys(rng);
        int32_t x2 = xs(rng), y2 = ys(rng);
        switch (i % 6) {
            case 0: y2 = y1; break;  // horizontal
            case 1: x2 = x1; break;  // vertical
            case 2: {                // diagonal
                const int32_t t = run(rng);
                x2 = x1 + t;
                y2 = y1 + (i % 12 < 6 ? t : -t);
                break;
            }
            default: break;
        }
        const float w = widths[i % 8];
        const veltrane::LineDeltas l = veltrane::line_deltas(x1, y1, x2, y2);
        const float len = veltrane::thick_line_length(l), reach = veltrane::thick_line_reach(w);
        const veltrane::LineMainPath path(x1, y1, l, false);
        const veltrane::Box bound{{0, kW - 1}, {0, kH - 1}};
        const veltrane::Interval inner = veltrane::thick_inner_steps(
            path, l, x2, y2, veltrane::walk_threshold(len * reach), bound);
        inner_steps += inner.size();

        const uint32_t rgb = (rng() & 0xFFFFFF00u);
        ASSERT_TRUE(roads_agree_on({{kW, kH}}, veltrane_draw_thick_aa_line,
                                   veltrane::reference::draw_thick_aa_line, x1, y1, x2, y2, w,
                                   rgb | 0x5Au))
            << "anti-aliased (" << x1 << ", " << y1 << ") - (" << x2 << ", " << y2 << ") width "
            << w;
        for (uint32_t alpha : {255u, 140u}) {
            ASSERT_TRUE(roads_agree_on({{kW, kH}}, veltrane_draw_thick_line,
                                       veltrane::reference::draw_thick_line, x1, y1, x2, y2, w,
                                       rgb | alpha))
                << "hard-edged (" << x1 << ", " << y1 << ") - (" << x2 << ", " << y2 << ") width "
                << w << " alpha " << alpha;
        }
    }
    // The table really runs the inner walks, not only the step-by-step ones.
    EXPECT_GT(inner_steps, 10000);
}

}  // namespace
