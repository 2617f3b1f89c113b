// Circles and ellipses as plain walks over the whole shape. Positions are
// worked out in 64 bits and those beyond the 32-bit plane, off every canvas,
// are not plotted.
#pragma once

#include <algorithm>
#include <cstdint>

#include "../geometry/wide_int.hpp"
#include "../primitives/circle_walk.hpp"
#include "../primitives/ellipse_fill.hpp"
#include "../primitives/ellipse_walk.hpp"
#include "../primitives/shape_plot.hpp"

namespace veltrane::reference {

// Four quarter-turn rotations of each offset of the quarter walk, until px
// reaches 0. A radius of 0 or less makes one step: the centre four times,
// or the ends of the diameters of radius -r.
template <class Plot>
void plain_circle(int32_t cx, int32_t cy, int32_t radius, uint32_t color, Plot&& plot) {
    const int64_t r = radius;
    CircleWalk w{nullptr, r, -r, 0, 2 - 2 * r};
    do {
        w.plot_step(plot, cx, cy, color);
        w.step();
    } while (w.running());
}

// Every offset of the bounding square with dx^2 + dy^2 <= r^2, rows from the
// top, each from the left; exact in 64 bits for every int32 radius.
template <class Plot>
void plain_filled_circle(int32_t cx, int32_t cy, int32_t radius, uint32_t color, Plot&& plot) {
    const int64_t r = radius;
    for (int64_t dy = -r; dy <= r; ++dy) {
        for (int64_t dx = -r; dx <= r; ++dx) {
            if (dx * dx + dy * dy <= r * r) plot_wide(plot, cx + dx, cy + dy, color);
        }
    }
}

// The main loop from the middle row (or rows) with four plots per pass,
// then the tip loop on the middle column (or columns). The error terms are
// 128-bit, so every box walks exactly.
template <class Plot>
void plain_ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, Plot&& plot) {
    const int64_t left = std::min(x1, x2), top = std::min(y1, y2);
    const int64_t sx = std::max(x1, x2) - left, sy = std::max(y1, y2) - top;
    const int64_t odd = sy & 1;
    const WideInt sx2 = static_cast<WideInt>(sx) * sx, sy2 = static_cast<WideInt>(sy) * sy;
    const WideInt ex = 4 * (1 - static_cast<WideInt>(sx)) * sy2;
    const WideInt ey = 4 * (odd + 1) * sx2;
    const int64_t lower = top + (sy + 1) / 2;
    EllipseWalk<WideInt> w{ex,        ey,    ex + ey + odd * sx2, 8 * sy2, 8 * sx2, left,
                           left + sx, lower, lower - odd};
    do {
        w.plot_pass(plot, color);
        w.step();
    } while (w.left <= w.right);
    while (w.lower - w.upper < sy) w.tip_pass(plot, color);
}

// Every offset of the box around the centre (x1, y1) with
// dx^2 ry^2 + dy^2 rx^2 <= rx^2 ry^2, written as dx^2 ry^2 <= rx^2 (ry^2 - dy^2)
// so that both sides fit 128 bits for every pair of int32 corners.
template <class Plot>
void plain_filled_ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color,
                          Plot&& plot) {
    const FilledEllipse e(x1, y1, x2, y2);
    for (int64_t dy = -e.ry; dy <= e.ry; ++dy) {
        const WideUint room = e.room(static_cast<uint64_t>(dy < 0 ? -dy : dy));
        for (int64_t dx = -e.rx; dx <= e.rx; ++dx) {
            const uint64_t adx = static_cast<uint64_t>(dx < 0 ? -dx : dx);
            if (static_cast<WideUint>(adx * adx) * e.ry2 <= room) {
                plot_wide(plot, e.cx + dx, e.cy + dy, color);
            }
        }
    }
}

}  // namespace veltrane::reference
