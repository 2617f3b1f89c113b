// The exported one-pixel line writes into the canvas with its own loop:
// runs of pixels stored in pieces on shallow lines, pixel by pixel on the
// others, one blend per plot for translucent colours. Whatever the road,
// the bytes must be those of the walk's plots through the plain pixel
// writer on a painted background, so that every blend and every stray byte
// shows, in a canvas buffer sized exactly so that the sanitizers see any
// store past a run's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "canvas/canvas_cursor.hpp"
#include "primitives/line_walk.hpp"
#include "reference/plain_pixel.hpp"
#include "support/canvas.hpp"
#include "support/differential.hpp"
#include "veltrane/graphics.h"

namespace {

using veltrane::test::rgba;
using veltrane::test::TestCanvas;

struct Ends {
    int32_t x1, y1, x2, y2;
};

std::ostream& operator<<(std::ostream& os, const Ends& e) {
    return os << "(" << e.x1 << ", " << e.y1 << ") - (" << e.x2 << ", " << e.y2 << ")";
}

// Draws e in colour c on a w x h canvas on both roads and compares the
// whole files, header and row padding included. The reference is walk_line
// over the plain pixel writer, bounded by the canvas (its closed-form start
// is held to the whole walk in test_line_clipping.cpp): the plain walker
// would take 2^32 steps for the lines that reach across the plane.
void expect_roads_agree(int32_t w, int32_t h, const Ends& e, uint32_t c) {
    using veltrane::test::Road;
    EXPECT_TRUE(veltrane::test::roads_agree_with(
        [&](veltrane_bitmap* b, Road road) {
            if (road == Road::fast) {
                veltrane_draw_line(b, e.x1, e.y1, e.x2, e.y2, c);
            } else {
                veltrane::walk_line(e.x1, e.y1, e.x2, e.y2, c, veltrane::reference::PlainPixel{*b},
                                    veltrane::canvas_box(*b));
            }
        },
        {{w, h}}))
        << e << " colour " << std::hex << c;
}

// A line from about the canvas's middle with deltas up to `reach` whose
// slope is at least `ratio` along x (shallow), or any slope when ratio is 0.
Ends random_line(std::mt19937& rng, int32_t w, int32_t h, int32_t reach, int ratio) {
    std::uniform_int_distribution<int32_t> d(-reach, reach);
    Ends e{w / 2 + d(rng) / 2, h / 2 + d(rng) / 2, 0, 0};
    int32_t dx = d(rng), dy = d(rng);
    if (ratio > 0) dy /= ratio * (1 + static_cast<int32_t>(rng() % 8));
    if (rng() % 2) std::swap(dx, dy);  // the steep lines likewise
    e.x2 = e.x1 + dx;
    e.y2 = e.y1 + dy;
    return e;
}

// Colours: opaque (grey and not), translucent, and alpha 0, which writes
// nothing.
const uint32_t kColours[] = {rgba(0x12, 0x9A, 0xE4, 255), rgba(0x77, 0x77, 0x77, 255),
                             rgba(0xC0, 0x30, 0x50, 0x81), rgba(0x01, 0xFE, 0x80, 1),
                             rgba(0xFF, 0xFF, 0xFF, 0)};

// Lines that start or end on the edges, run along them in both directions,
// cross the whole canvas, or reach it from the far corners of the plane.
TEST(ThinLineCanvas, EdgeAndFarLinesGiveTheWalksBytes) {
    const int32_t m = INT32_MIN, M = INT32_MAX;
    // Widths with and without row padding (4 pixels per 12 bytes: none).
    const int32_t sizes[][2] = {{1, 1},  {1, 9},  {9, 1},    {2, 2},    {7, 5},
                                {64, 3}, {3, 64}, {200, 37}, {37, 200}, {256, 16}};
    for (const auto& s : sizes) {
        const int32_t w = s[0], h = s[1];
        const std::vector<Ends> lines = {
            {0, 0, w - 1, h - 1},
            {w - 1, h - 1, 0, 0},
            {0, h - 1, w - 1, 0},
            {w - 1, 0, 0, h - 1},
            {0, 0, w - 1, 0},
            {w - 1, 0, 0, 0},
            {0, h - 1, w - 1, h - 1},
            {w - 1, h - 1, 0, h - 1},
            {0, 0, 0, h - 1},
            {0, h - 1, 0, 0},
            {w - 1, 0, w - 1, h - 1},
            {-1, -1, w, h},
            {w, -1, -1, h},
            {-5, h / 2, w + 5, h / 2 + 1},
            {w + 5, h / 2, -5, h / 2 - 1},
            {m, m, M, M},
            {M, M, m, m},
            {m, M, M, m},
            {m, h / 2, M, h / 2},
            {M, h / 2, m, h / 2},
            {w / 2, M, w / 2, m},
            {m, 0, M, 1},
            {m, h - 1, M, h - 2},
            {0, 0, 0, 0},
            {w - 1, h - 1, w - 1, h - 1},
            {-3, -3, -3, -3},
            {w, 0, w + 100, h},
        };
        for (const Ends& e : lines)
            for (const uint32_t c : kColours) expect_roads_agree(w, h, e, c);
    }
}

// Random lines of every slope, and shallow ones (at least 4 columns per
// row, the run form) in every direction and of every length about the
// threshold, many of them running off the canvas.
TEST(ThinLineCanvas, RandomLinesGiveTheWalksBytes) {
    std::mt19937 rng(7741u);
    struct Family {
        int32_t w, h, reach;
        int ratio;  // 0: any slope
        int count;
    };
    const Family families[] = {{24, 18, 40, 0, 400},     {300, 40, 400, 4, 400},
                               {300, 40, 120, 4, 400},   {40, 300, 400, 4, 200},
                               {640, 160, 1500, 0, 150}, {640, 160, 1500, 4, 150},
                               {97, 61, 60, 1, 400}};
    for (const Family& f : families) {
        for (int i = 0; i < f.count; ++i) {
            const Ends e = random_line(rng, f.w, f.h, f.reach, f.ratio);
            const uint32_t c = i % 4 == 3 ? (static_cast<uint32_t>(rng()) | 0x1u)
                                          : (static_cast<uint32_t>(rng()) | 0xFFu);
            expect_roads_agree(f.w, f.h, e, c);
        }
    }
}

// Lines along x of every run length from 1 to 40 pixels between rows, and
// of every length about the run form's threshold, in the four directions:
// each piece of a run must stop at its last byte.
TEST(ThinLineCanvas, EveryRunLengthStopsAtItsLastPixel) {
    const int32_t w = 260, h = 12;
    for (int32_t per_row = 1; per_row <= 40; ++per_row) {
        for (int32_t rows = 1; rows <= 6; ++rows) {
            const int32_t dx = std::min(w - 1, per_row * rows);
            for (const Ends& e :
                 {Ends{0, 0, dx, rows}, Ends{dx, rows, 0, 0}, Ends{w - 1, 1, w - 1 - dx, rows + 1},
                  Ends{w - 1 - dx, h - 1, w - 1, h - 1 - rows}}) {
                expect_roads_agree(w, h, e, rgba(0xA1, 0xB2, 0xC3, 255));
            }
        }
    }
}

}  // namespace
