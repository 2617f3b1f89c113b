// The one-pixel lines as plain walks: every step from the start point to the
// end point, wherever it lies, each plot handed to the plot function.
// Error terms are 64-bit, so end points anywhere in the 32-bit plane walk
// without overflow; within the sizes where 32 bits suffice they take the
// same values.
#pragma once

#include <cstdint>

#include "../primitives/line_deltas.hpp"
#include "../primitives/line_walk.hpp"

namespace veltrane::reference {

// One plot per step; both move tests look at saved, the error before
// either move.
template <class Plot>
void plain_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, Plot&& plot) {
    const LineDeltas l = line_deltas(x1, y1, x2, y2);
    int64_t err = l.dx - l.dy;
    int32_t x = x1, y = y1;
    for (;;) {
        plot(x, y, color);
        if (x == x2 && y == y2) return;
        const int64_t saved = err;
        if (2 * saved >= -l.dy) {
            err -= l.dy;
            x += l.xstep;
        }
        if (2 * saved <= l.dx) {
            err += l.dx;
            y += l.ystep;
        }
    }
}

// The main pixel of each step, then the side pixel of the column move, then
// that of the row move, each with alpha 255 minus 255 times its distance
// from the ideal line; a side pixel is plotted only closer than one pixel,
// and one beyond the 32-bit plane lies off every canvas.
template <class Plot>
void plain_aa_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, Plot&& plot) {
    const LineDeltas l = line_deltas(x1, y1, x2, y2);
    const int64_t len = aa_line_length(l);
    const uint32_t rgb = color & 0xFFFFFF00u;
    int64_t err = l.dx - l.dy;
    int32_t x = x1, y = y1;
    for (;;) {
        const int64_t e = err - l.dx + l.dy;  // |e| / len: the main pixel's distance
        plot(x, y, rgb | aa_line_alpha(e < 0 ? -e : e, len));
        const int64_t saved = err;
        const int32_t xold = x;
        if (2 * saved >= -l.dx) {
            if (x == x2) return;
            if (saved + l.dy < len && in_plane(int64_t{y} + l.ystep)) {
                plot(x, y + l.ystep, rgb | aa_line_alpha(saved + l.dy, len));
            }
            err -= l.dy;
            x += l.xstep;
        }
        if (2 * saved <= l.dy) {
            if (y == y2) return;
            if (l.dx - saved < len && in_plane(int64_t{xold} + l.xstep)) {
                plot(xold + l.xstep, y, rgb | aa_line_alpha(l.dx - saved, len));
            }
            err += l.dx;
            y += l.ystep;
        }
    }
}

}  // namespace veltrane::reference
