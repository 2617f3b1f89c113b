// The circle outline: a walk over one quarter of the circle with an integer
// error term, plotting the four quarter-turn rotations of each offset.
#pragma once

#include <algorithm>
#include <cstdint>

#include "shape_plot.hpp"

namespace veltrane {

// Offsets and the error term are 64-bit so that every int32 radius walks
// without overflow; for radii up to 2^28 they take the same values as 32-bit
// arithmetic would. A negative radius makes one step (px starts positive).
//
// Only plots inside bounds can land, and the walk need not plot anything
// else. With a = -px and b = py, the four points are (cx + a, cy + b),
// (cx - b, cy + a), (cx - a, cy - b) and (cx + b, cy - a); a never grows and
// b never falls along the walk. A point is inside bounds only while a lies
// at or below some limit and b at or above another, so every step before a
// falls to the largest of the four limits of a and b reaches the smallest
// of those of b plots outside bounds, and once a is below all the lowest
// limits or b above all the highest, no later step plots inside. Such steps
// are walked without plotting, or not at all.
template <class Plot>
void walk_circle(int32_t cx, int32_t cy, int32_t radius, uint32_t color, Plot plot,
                 const VisitBounds& bounds) {
    const int64_t r = radius;
    int64_t px = -r, py = 0;
    // Invariant: err = (px + 1)^2 + (py + 1)^2 - r^2, the error of the
    // diagonal neighbour of the current offset.
    int64_t err = 2 - 2 * r;
    auto step = [&] {
        const int64_t saved = err;
        if (saved <= py) {  // row move
            ++py;
            err += 2 * py + 1;
        }
        if (saved > px || err > py) {  // column move
            ++px;
            err += 2 * px + 1;
        }
    };
    // Offsets of the bounds from the centre, and the ranges of a and b that
    // put each of the four points inside.
    const Span cols = bounds.columns, rows = bounds.rows;
    const Span right{cols.lo - cx, cols.hi - cx}, left{cx - cols.hi, cx - cols.lo};
    const Span below{rows.lo - cy, rows.hi - cy}, above{cy - rows.hi, cy - rows.lo};
    const Span a_of[4] = {right, below, left, above};  // for the points in plot order
    const Span b_of[4] = {below, left, above, right};
    int64_t a_enter = INT64_MIN, b_enter = INT64_MAX, a_leave = INT64_MAX, b_leave = INT64_MIN;
    for (int i = 0; i < 4; ++i) {
        if (a_of[i].empty() || b_of[i].empty()) continue;
        a_enter = std::max(a_enter, a_of[i].hi);
        b_enter = std::min(b_enter, b_of[i].lo);
        a_leave = std::min(a_leave, a_of[i].lo);
        b_leave = std::max(b_leave, b_of[i].hi);
    }
    if (a_enter == INT64_MIN) return;  // empty bounds
    if (r > 0) {
        while (-px > a_enter || py < b_enter) {
            step();
            if (px >= 0) return;  // the walk would have ended here
        }
    }
    do {
        if (-px < a_leave || py > b_leave) return;
        plot_wide(plot, cx - px, cy + py, color);
        plot_wide(plot, cx - py, cy - px, color);
        plot_wide(plot, cx + px, cy - py, color);
        plot_wide(plot, cx + py, cy + px, color);
        step();
    } while (px < 0);
}

template <class Plot>
void walk_circle(int32_t cx, int32_t cy, int32_t radius, uint32_t color, Plot plot) {
    walk_circle(cx, cy, radius, color, plot, kUnbounded);
}

}  // namespace veltrane
