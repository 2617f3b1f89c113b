#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "primitives/line_bound.hpp"
#include "primitives/plot.hpp"
#include "primitives/thick_line_walk.hpp"
#include "support/canvas.hpp"
#include "veltrane/graphics.h"

namespace {

using veltrane::test::rgba;
using veltrane::test::TestCanvas;

// Every stored byte different from its neighbours, so a blend that read the
// wrong pixel, or a run stepped the wrong way, shows.
void fill_noise(TestCanvas& c, std::mt19937& rng) {
    for (int32_t y = 0; y < c->height; ++y)
        for (int32_t x = 0; x < c->width; ++x)
            veltrane_set_pixel(c.get(), x, y, (rng() & 0xFFFFFF00u) | 0xFFu);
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
        TestCanvas drawn(41, 37), replayed(41, 37);
        std::mt19937 noise(static_cast<uint32_t>(i));
        fill_noise(drawn, noise);
        noise.seed(static_cast<uint32_t>(i));
        fill_noise(replayed, noise);
        veltrane_draw_thick_aa_line(drawn.get(), x1, y1, x2, y2, w, colour);
        veltrane::ThickAaShade<veltrane::CanvasPlot> shade{veltrane::CanvasPlot{*replayed.get()},
                                                           colour & 0xFFFFFF00u};
        veltrane::walk_thick_line_each(x1, y1, x2, y2, w, veltrane::canvas_bound(*replayed.get()),
                                       shade);
        ASSERT_EQ(drawn.buffer, replayed.buffer)
            << "(" << x1 << ", " << y1 << ") - (" << x2 << ", " << y2 << ") width " << w;
    }
}

}  // namespace
