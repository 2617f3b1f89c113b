// The circle outline: a walk over one quarter of the circle with an integer
// error term, plotting the four quarter-turn rotations of each offset.
#pragma once

#include <cstdint>

#include "shape_plot.hpp"

namespace veltrane {

// Offsets and the error term are 64-bit so that every int32 radius walks
// without overflow; for radii up to 2^28 they take the same values as 32-bit
// arithmetic would. A negative radius makes one step (px starts positive).
template <class Plot>
void walk_circle(int32_t cx, int32_t cy, int32_t radius, uint32_t color, Plot plot) {
    const int64_t r = radius;
    int64_t px = -r, py = 0;
    // Invariant: err = (px + 1)^2 + (py + 1)^2 - r^2, the error of the
    // diagonal neighbour of the current offset.
    int64_t err = 2 - 2 * r;
    do {
        plot_wide(plot, cx - px, cy + py, color);
        plot_wide(plot, cx - py, cy - px, color);
        plot_wide(plot, cx + px, cy - py, color);
        plot_wide(plot, cx + py, cy + px, color);
        const int64_t saved = err;
        if (saved <= py) {  // row move
            ++py;
            err += 2 * py + 1;
        }
        if (saved > px || err > py) {  // column move
            ++px;
            err += 2 * px + 1;
        }
    } while (px < 0);
}

}  // namespace veltrane
