// The thick line as a plain walk: the main path of the one-pixel walks, and
// with every column move a walk down the main pixel's column (ystep), with
// every row move a walk along its row (xstep), each while its error, in
// single precision, stays below len * reach. shade(x, y, coverage) gets
// every considered pixel in order; the two exported lines differ only in
// what they make of it.
#pragma once

#include "../canvas/exact_float.hpp"

#include <cstdint>

#include "../primitives/line_deltas.hpp"
#include "../primitives/line_walk.hpp"
#include "../primitives/thick_line_coverage.hpp"
#include "../primitives/thick_line_walk.hpp"

namespace veltrane::reference {

template <class Shade>
void plain_thick_walk(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float width, Shade&& shade) {
    const LineDeltas l = line_deltas(x1, y1, x2, y2);
    const float len = thick_line_length(l);
    const float reach = thick_line_reach(width);
    const float limit = len * reach;
    const auto coverage = [&](int64_t n) { return thick_line_coverage(n, len, reach); };
    int64_t err = l.dx - l.dy;
    int32_t x = x1, y = y1;
    for (;;) {
        shade(x, y, coverage(err - l.dx + l.dy));
        const int64_t saved = err;
        const int32_t xold = x;
        if (2 * saved >= -l.dx) {
            // A walk never passes the end row unless the line is x-major; its
            // error only grows (saturating far beyond any width that ends),
            // and the 32-bit plane ends it too.
            int64_t d = saved + l.dy, wy = y;
            while (static_cast<float>(d) < limit && (wy != y2 || l.dx > l.dy)) {
                wy += l.ystep;
                if (!in_plane(wy)) break;
                shade(x, static_cast<int32_t>(wy), coverage(d));
                d = add_saturated(d, l.dx);
            }
            if (x == x2) return;
            err -= l.dy;
            x += l.xstep;
        }
        if (2 * saved <= l.dy) {
            int64_t d = l.dx - saved, wx = xold;
            while (static_cast<float>(d) < limit && (wx != x2 || l.dx < l.dy)) {
                wx += l.xstep;
                if (!in_plane(wx)) break;
                shade(static_cast<int32_t>(wx), y, coverage(d));
                d = add_saturated(d, l.dy);
            }
            if (y == y2) return;
            err += l.dx;
            y += l.ystep;
        }
    }
}

// Every considered pixel in the caller's red, green and blue, its alpha
// from its coverage.
template <class Plot>
void plain_thick_aa_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float width,
                         uint32_t color, Plot&& plot) {
    const uint32_t rgb = color & 0xFFFFFF00u;
    plain_thick_walk(x1, y1, x2, y2, width, [&](int32_t x, int32_t y, float coverage) {
        plot(x, y, rgb | coverage_alpha(coverage));
    });
}

// The considered pixels whose coverage reaches 0.9, in the caller's colour.
template <class Plot>
void plain_thick_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float width,
                      uint32_t color, Plot&& plot) {
    plain_thick_walk(x1, y1, x2, y2, width, [&](int32_t x, int32_t y, float coverage) {
        if (coverage_is_solid(coverage)) plot(x, y, color);
    });
}

}  // namespace veltrane::reference
