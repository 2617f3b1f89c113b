// The anti-aliased thick line written straight into the canvas. The walks
// are bounded by the canvas, so every pixel they hand over lies on it and
// none is clipped. Along a walk the error only grows, so its alpha-255
// pixels are a prefix of it: they are addressed once and stored as a run,
// stepped a row apart for a column walk, a pixel apart for a row walk. The
// fading pixels after them are laid over the stored bytes with the colour's
// channel components looked up once per line. Same pixels, same order, same
// bytes as walk_thick_line with ThickAaShade and the pixel writer.
#pragma once

#include "../canvas/exact_float.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "../canvas/color.hpp"
#include "../canvas/pixel.hpp"
#include "thick_line_coverage.hpp"
#include "thick_line_interior.hpp"
#include "thick_line_step.hpp"
#include "thick_line_thresholds.hpp"

namespace veltrane {

// The line's writes: what every pixel gets, from its address and error.
struct ThickAaWriter {
    float len, reach;
    int64_t walk_on, opaque;
    float cf[3];  // blue, green, red as components
    uint8_t bgr[3];

    void store(uint8_t* p) const {
        uint16_t blue_green;
        std::memcpy(&blue_green, bgr, 2);
        std::memcpy(p, &blue_green, 2);
        p[2] = bgr[2];
    }
    // The pixel writer's blend over the opaque stored pixel, step for
    // step; alpha 0 leaves it as it is.
    void lay(uint8_t* p, uint32_t alpha) const {
        if (alpha == 0u) return;
        const float af = component(alpha);
        const float one_minus_af = 1.0f - af;
        // All three stored bytes read before any is written, so the
        // channels' steps overlap rather than wait on one another.
        const uint8_t b0 = p[0], b1 = p[1], b2 = p[2];
        const float f0 = cf[0], f1 = cf[1], f2 = cf[2];
        const uint32_t m0 = channel_byte(((f0 * af) + (component(b0) * one_minus_af)) * 255.0f);
        const uint32_t m1 = channel_byte(((f1 * af) + (component(b1) * one_minus_af)) * 255.0f);
        const uint32_t m2 = channel_byte(((f2 * af) + (component(b2) * one_minus_af)) * 255.0f);
        p[0] = static_cast<uint8_t>(m0);
        p[1] = static_cast<uint8_t>(m1);
        p[2] = static_cast<uint8_t>(m2);
    }
    void pixel(uint8_t* p, int64_t n) const {  // n >= 0
        if (n <= opaque) {
            store(p);
        } else {
            lay(p, coverage_alpha(thick_line_coverage(n, len, reach)));
        }
    }
    // The pixels of a walk from p on, stride bytes apart, with errors d,
    // d + grow, ...: while the error passes walk_on, and, Edge, at most
    // count of them; the opaque prefix stored, then the edge laid. Edge
    // errors stop at INT64_MAX; those of inner walks stay far below it.
    template <bool Edge>
    void run(uint8_t* p, int64_t count, int64_t d, int64_t grow, std::ptrdiff_t stride) const {
        const auto more = [&count]() { return !Edge || count-- > 0; };
        const auto next = [grow](int64_t e) { return Edge ? add_saturated(e, grow) : e + grow; };
        const int64_t solid = opaque < walk_on ? opaque : walk_on;
        uint16_t blue_green;
        std::memcpy(&blue_green, bgr, 2);
        const uint8_t red = bgr[2];
        for (; d <= solid && more(); p += stride, d = next(d)) {
            std::memcpy(p, &blue_green, 2);
            p[2] = red;
        }
        for (; d <= walk_on && more(); p += stride, d = next(d)) {
            lay(p, coverage_alpha(thick_line_coverage(d, len, reach)));
        }
    }
};

// The steps near the canvas edges: each write addressed from its position.
struct ThickAaEdgePen {
    const ThickAaWriter& out;
    uint8_t* base;  // the stored row of image row 0
    std::ptrdiff_t row_bytes;
    WalkBound bound;

    uint8_t* at(int64_t x, int64_t y) const { return base - row_bytes * y + 3 * x; }
    void main(int32_t x, int32_t y, int64_t e) { out.pixel(at(x, y), e < 0 ? -e : e); }
    void column(const ThickLineWalk& w, int32_t x, int32_t y, int64_t d) {
        const Across a = w.column_walk(y, d, bound);
        const WalkRun r = walk_run(a, out.walk_on);
        if (r.count == 0) return;
        // Image row y + 1 is stored one row before row y.
        out.run<true>(at(x, r.first), r.count, r.d_first, a.grow, a.step > 0 ? -row_bytes : row_bytes);
    }
    void row(const ThickLineWalk& w, int32_t xold, int32_t y, int64_t d, bool) {
        const Across a = w.row_walk(xold, d, bound);
        const WalkRun r = walk_run(a, out.walk_on);
        if (r.count == 0) return;
        out.run<true>(at(r.first, y), r.count, r.d_first, a.grow, a.step > 0 ? 3 : -3);
    }
    void move_x() {}
    void move_y() {}
};

// The steps deep inside: the main pixel addressed once and moved a pixel or
// a row per move, each walk stepping out from it until its error passes
// walk_on.
struct ThickAaInnerPen {
    ThickAaWriter out;
    uint8_t* p;  // the main pixel
    std::ptrdiff_t x_stride, y_stride;

    void main(int32_t, int32_t, int64_t e) { out.pixel(p, e < 0 ? -e : e); }
    void column(const ThickLineWalk& w, int32_t, int32_t, int64_t d) {
        out.run<false>(p + y_stride, 0, d, w.l.dx, y_stride);
    }
    void row(const ThickLineWalk& w, int32_t, int32_t, int64_t d, bool moved) {
        uint8_t* const beside = (moved ? p - x_stride : p) + x_stride;  // the row walk starts beside xold
        out.run<false>(beside, 0, d, w.l.dy, x_stride);
    }
    void move_x() { p += x_stride; }
    void move_y() { p += y_stride; }
};

// rgb: the caller's colour with alpha 0.
inline void walk_thick_aa_canvas(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float width,
                                 const veltrane_bitmap& canvas, uint32_t rgb) {
    const LineDeltas l = line_deltas(x1, y1, x2, y2);
    const float len = thick_line_length(l);
    const float reach = thick_line_reach(width);
    const float limit = len * reach;
    const ThickAaWriter out{len, reach, walk_threshold(limit), opaque_threshold(len, reach),
                            {component(blue_of(rgb)), component(green_of(rgb)), component(red_of(rgb))},
                            {static_cast<uint8_t>(blue_of(rgb)), static_cast<uint8_t>(green_of(rgb)),
                             static_cast<uint8_t>(red_of(rgb))}};
    const std::ptrdiff_t row_size = canvas.row_size;
    const WalkBound bound = canvas_bound(canvas);
    ThickAaEdgePen edge{out, canvas.pixels + row_size * (canvas.height - 1), row_size, bound};
    walk_thick_steps(x1, y1, x2, y2, limit, out.walk_on, bound, edge,
                     [&](int32_t x, int32_t y) {
                         return ThickAaInnerPen{out, edge.at(x, y), 3 * l.xstep,
                                                l.ystep > 0 ? -row_size : row_size};
                     });
}

}  // namespace veltrane
