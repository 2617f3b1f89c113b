// Every drawing function with extreme arguments on a small canvas: each call
// returns, writes nothing outside the pixels (guards, header and row padding
// stay as they were) and, where it draws, only draws on the canvas.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "canvas/plot.hpp"
#include "primitives/circle_walk.hpp"
#include "primitives/ellipse_walk.hpp"
#include "support/guarded_canvas.hpp"
#include "text/enhanced_text.hpp"
#include "veltrane/graphics.h"

using veltrane::test::GuardedCanvas;

namespace {

constexpr int32_t kMin = INT32_MIN, kMax = INT32_MAX, kBig = 1 << 30;
constexpr uint32_t kTranslucent = 0x80402080u;

const int32_t kCoords[] = {kMin, kMin + 1, -kBig, -1, 0, 31, 63, 64, kBig, kMax - 1, kMax};
const float kWidths[] = {std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN(),
                         1e30f,
                         -1e30f,
                         2.5f};

// A few end-point pairs per call keep the run short while covering every
// combination of extremes across the two axes.
std::vector<std::array<int32_t, 4>> quads() {
    std::vector<std::array<int32_t, 4>> q;
    for (int32_t a : kCoords)
        for (int32_t b : {kMin, 0, 40, kMax}) {
            q.push_back({a, b, 20, 20});
            q.push_back({a, b, a / 2 + b / 3, b / 2 - a / 3});
            q.push_back({b, a, a, b});
        }
    return q;
}

struct WorkCount {
    int64_t* total;
    void operator()(int64_t n) const { *total += n; }
};

// End points within 2^16 of the canvas.
bool near_canvas(const std::array<int32_t, 4>& q) {
    for (int32_t v : q)
        if (v < -(1 << 16) || v > (1 << 16)) return false;
    return true;
}

}  // namespace

class HostileArguments : public ::testing::Test {
protected:
    GuardedCanvas canvas{64, 64};
    veltrane_bitmap* b = canvas.get();
    void TearDown() override { EXPECT_EQ(canvas.damage(), ""); }
};

TEST_F(HostileArguments, ThickLinesOfEveryWidth) {
    for (const auto& q : quads())
        for (float w : kWidths) {
            // A width that reaches the canvas from every step of a line
            // 2^31 steps long costs a few seconds per line: such lines get
            // a test of their own below.
            const bool wide = std::isinf(w) || std::fabs(w) > 1e6f;
            if (wide && w > 0 && !near_canvas(q)) continue;
            veltrane_draw_thick_line(b, q[0], q[1], q[2], q[3], w, kTranslucent);
            veltrane_draw_thick_aa_line(b, q[0], q[1], q[2], q[3], w, kTranslucent);
        }
}

// Infinitely wide lines from the far corner of the plane: every step's walk
// can reach the canvas, so the whole length is walked; the call returns.
TEST_F(HostileArguments, InfinitelyWideLinesFromTheFarCorner) {
    const float inf = std::numeric_limits<float>::infinity();
    veltrane_draw_thick_line(b, kMin, kMin, 20, 20, inf, kTranslucent);
    veltrane_draw_thick_aa_line(b, kMin, 40, 20, 20, 1e30f, kTranslucent);
}

TEST_F(HostileArguments, FillsAndRectangles) {
    for (const auto& q : quads()) {
        veltrane_fill_ellipse(b, q[0], q[1], q[2], q[3], kTranslucent);
        veltrane_fill_rectangle(b, q[0], q[1], q[2], q[3], kTranslucent);
        veltrane_draw_rectangle(b, q[0], q[1], q[2], q[3], kTranslucent);
        for (int32_t t : {kMin, -1, 0, 3, kBig, kMax})
            veltrane_draw_thick_rectangle(b, q[0], q[1], q[2], q[3], t, kTranslucent);
    }
    for (int32_t c : kCoords)
        for (int32_t r : {kMin, -kBig, 0, 1000000, kBig, kMax})
            veltrane_fill_circle(b, c, 32, r, kTranslucent);
}

// Paths through the extremes of the plane, at every width: two and three
// of the extreme points, which cross, retrace and wind round the canvas.
TEST_F(HostileArguments, PolylinesAndPolygons) {
    for (const auto& q : quads()) {
        const int32_t path[8] = {q[0], q[1], q[2], q[3], q[1], q[0], q[3], q[2]};
        for (int32_t n = 1; n <= 4; ++n) {
            veltrane_draw_polyline(b, path, n, kTranslucent);
            veltrane_draw_aa_polyline(b, path, n, kTranslucent);
            for (float w : kWidths) {
                veltrane_draw_thick_polyline(b, path, n, w, kTranslucent);
                veltrane_draw_thick_aa_polyline(b, path, n, w, kTranslucent);
            }
            veltrane_fill_polygon(b, path, n, VELTRANE_FILL_EVEN_ODD, kTranslucent);
            veltrane_fill_polygon(b, path, n, VELTRANE_FILL_NON_ZERO, kTranslucent);
        }
        veltrane_fill_triangle(b, q[0], q[1], q[2], q[3], q[1], q[0], kTranslucent);
    }
}

TEST_F(HostileArguments, CopyAndPixels) {
    for (int32_t c : kCoords) {
        veltrane_set_pixel(b, c, c, 0xFF);
        if (c < 0 || c >= 64) {
            EXPECT_EQ(veltrane_get_pixel(b, c, 0), 0xFFFFFFFFu);
        }
        for (int32_t s : {kMin, 0, 64, kMax}) veltrane_bitmap_copy(b, b, c, s, s, c, kMax, c);
    }
}

TEST_F(HostileArguments, TextAtTheEdgesOfTheRange) {
    const uint32_t text32[] = {'W', 0x180, 0x2190, 0xFFFFFFFFu, 'g', 0};
    const char* const utf8 = "W\xC6\x80\xE2\x86\x90\xFFg\xF0\x9F";
    for (const auto& q : quads()) {
        veltrane_draw_string(b, &ubuntu_mono_30pt_aa, "Wg\x80\xff", q[0], q[1], kTranslucent);
        veltrane_draw_string_aligned(b, &ubuntu_mono_12pt, "Wide", q[0], q[1], q[2], q[3], 1, 1,
                                     kTranslucent);
        veltrane_draw_string_aligned(b, &ubuntu_mono_12pt, "Wide", q[0], q[1], q[2], q[3], 2, 2,
                                     kTranslucent);
        enhanced_draw_string(b, &veltrane_default, text32, q[0], q[1], kTranslucent);
        enhanced_draw_string_aligned(b, &ubuntu_mono_e_30pt, text32, q[0], q[1], q[2], q[3], 1, 1,
                                     kTranslucent);
        enhanced_draw_string_aligned(b, &veltrane_default, text32, q[0], q[1], q[2], q[3], 2, 2,
                                     kTranslucent);
        enhanced_draw_string_baseline(b, &ubuntu_mono_e_30pt, text32, q[0], q[1], kTranslucent);
        enhanced_draw_utf8(b, &veltrane_default, utf8, q[0], q[1], kTranslucent);
        enhanced_draw_utf8_baseline(b, &ubuntu_mono_e_30pt, utf8, q[0], q[1], kTranslucent);
        enhanced_draw_utf8_aligned(b, &veltrane_default, utf8, q[0], q[1], q[2], q[3], 1, 2,
                                   kTranslucent);
    }
}

// The thin lines with ends within 2^24 of the canvas, under the sanitizers
// too.
TEST_F(HostileArguments, ThinLines) {
    const int32_t far = 1 << 24;
    const int32_t ends[] = {-far, -1, 0, 63, 64, far};
    for (int32_t a : ends)
        for (int32_t c : ends) {
            veltrane_draw_line(b, a, c, c, a, kTranslucent);
            veltrane_draw_aa_line(b, a, c, c, a, kTranslucent);
        }
}

// Outlines with corners, centres and radii from the whole 32-bit range, and
// Unicode strings in the built-in fonts: each call's counted work (steps
// walked and searches made, table entries read) stays within its bound,
// the plotting steps on the canvas plus a few hundred.
TEST_F(HostileArguments, CountedWorkStaysWithinItsBound) {
    const int64_t outline_bound = 2 * 4 * (64 + 64) + 600;
    const veltrane::CanvasPlot on_canvas{*b};
    for (const auto& q : quads()) {
        int64_t work = 0;
        veltrane::walk_ellipse(q[0], q[1], q[2], q[3], kTranslucent, on_canvas,
                               veltrane::canvas_box(*b), WorkCount{&work});
        ASSERT_LE(work, outline_bound) << q[0] << ", " << q[1] << ", " << q[2] << ", " << q[3];
        veltrane_draw_ellipse(b, q[0], q[1], q[2], q[3], kTranslucent);
    }
    for (int32_t cx : kCoords)
        for (int32_t cy : kCoords)
            for (int32_t r : {kMin, -kBig, -1, 0, 1, 40, kBig, kMax - 1, kMax}) {
                int64_t work = 0;
                veltrane::walk_circle(cx, cy, r, kTranslucent, on_canvas, veltrane::canvas_box(*b),
                                      WorkCount{&work});
                ASSERT_LE(work, outline_bound) << cx << ", " << cy << " r " << r;
                veltrane_draw_circle(b, cx, cy, r, kTranslucent);
            }
    // 100,000 units, each of the built-in fonts' searches at most 16 reads.
    std::vector<uint32_t> text(100000);
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<uint32_t>(i * 2654435761u) % 0x2400 + 1;
    text.push_back(0);
    for (const enhanced_font* f : {&veltrane_default, &ubuntu_mono_e_16pt})
        for (int32_t x : {kMin, -1000000, 0, kMax}) {
            int64_t reads = 0;
            veltrane::walk_enhanced_string_aligned(*f, text.data(), x, x, 63, 63, 1, 1,
                                                   kTranslucent, on_canvas, WorkCount{&reads});
            ASSERT_LE(reads, 2 * 16 * static_cast<int64_t>(text.size()) + 16) << x;
        }
}

// Huge circles whose quarter walk would reach the canvas's rows only far
// along it, or whose points can never land: the call returns at once.
TEST_F(HostileArguments, HugeCirclesFarFromTheCanvas) {
    veltrane_draw_circle(b, kMin, kMax, kMax, kTranslucent);
    veltrane_draw_circle(b, kMin, kMin, 1000000000, kTranslucent);
    veltrane_draw_circle(b, kMin, 32, kMax, kTranslucent);
    veltrane_draw_circle(b, 32, kMin, kMax, kTranslucent);
}
