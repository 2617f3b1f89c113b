// The ellipse outline fitted into a box: the walk starts at the left and
// right ends of the middle row (or the two middle rows) and moves toward the
// top and bottom centre, plotting four mirror images per pass; a tip loop
// finishes tall, narrow boxes on the middle column or columns.
#pragma once

#include <algorithm>
#include <cstdint>

#include "../canvas/speed_paths.hpp"
#include "shape_plot.hpp"
#include "wide_int.hpp"

namespace veltrane {

// Up to this extent along both axes every error term and product stays far
// below 2^63 (they grow like 8 * extent^3), so 64-bit terms are exact and take
// the values of the 32-bit starting products wherever those do not overflow.
// Larger boxes run the same steps on 128-bit terms.
inline constexpr int64_t kEllipseNarrowExtent = int64_t{1} << 18;

// The main loop's state and its step. Plain values, so that the step
// works in registers even while pixels are written between steps.
template <class Err>
struct EllipseWalk {
    Err ex, ey, err;  // changes of err by a column and a row move; the error
    const Err gx, gy;  // growth of ex per column move, of ey per row move
    int64_t left, right, lower, upper;

    void step() {
        const Err e2 = 2 * err;
        if (e2 <= ey) {  // row move: out from the middle row(s)
            ++lower;
            --upper;
            ey += gy;
            err += ey;
        }
        if (e2 >= ex || 2 * err > ey) {  // column move: in toward the middle column(s)
            ++left;
            --right;
            ex += gx;
            err += ex;
        }
    }
};

// Err is the type of the three running error terms and the growth values.
// sx and sy are the box's extents (width and height minus one), at least 0.
//
// Only plots inside bounds can land. Columns move in from both sides and
// rows out from the middle, u column moves and v row moves so far, both
// never falling: a row of the walk is inside bounds only for v in one range
// per row (lower or upper), a column only for u in one range per column.
// Steps before u and v have both reached the smallest starts of those
// ranges plot outside bounds and are walked without plotting; once v is
// past the ends of both row ranges, nothing later, tip included, lands. The
// tip's rows move one each way per pass, so it plots only the passes whose
// rows can be inside bounds.
template <class Err, class Plot>
void walk_ellipse_with(int64_t left0, int64_t top, int64_t sx, int64_t sy, uint32_t color,
                       Plot& plot, const VisitBounds& bounds = kUnbounded) {
    const int64_t odd = sy & 1;
    const Err sx2 = static_cast<Err>(sx) * sx;
    const Err sy2 = static_cast<Err>(sy) * sy;
    const Err ex = 4 * (1 - static_cast<Err>(sx)) * sy2;
    const Err ey = 4 * (odd + 1) * sx2;
    const int64_t lower0 = top + (sy + 1) / 2;
    // upper starts equal to lower when there is one middle row.
    EllipseWalk<Err> w{ex, ey, ex + ey + odd * sx2, 8 * sy2, 8 * sx2,
                       left0, left0 + sx, lower0, lower0 - odd};

    // Moves u (columns) and v (rows) from the start that put the left and
    // right column, the lower and upper row, inside bounds.
    const Span cols = bounds.columns, rows = bounds.rows;
    const Span u_left{cols.lo - w.left, cols.hi - w.left};
    const Span u_right{w.right - cols.hi, w.right - cols.lo};
    const Span v_lower{rows.lo - w.lower, rows.hi - w.lower};
    const Span v_upper{w.upper - rows.hi, w.upper - rows.lo};
    if (cols.empty() || rows.empty()) return;
    const int64_t u_enter = std::min(u_left.lo, u_right.lo);
    const int64_t v_enter = std::min(v_lower.lo, v_upper.lo);
    const int64_t v_leave = std::max(v_lower.hi, v_upper.hi);

    // Passes outside bounds; if they are all of the main loop, the tip
    // starts from the state they leave.
    while ((w.left - left0 < u_enter || w.lower - lower0 < v_enter) && w.left <= w.right) w.step();
    if (w.left <= w.right) {
        // The plotting passes work on locals: the pixel writes go through
        // byte pointers, which would otherwise force the state to memory.
        Err ex_ = w.ex, ey_ = w.ey, err_ = w.err;
        int64_t left = w.left, right = w.right, lower = w.lower, upper = w.upper;
        const Err gx = w.gx, gy = w.gy;
        const int64_t lower_leave = lower0 + v_leave;
        do {
            if (lower > lower_leave) return;
            plot_wide(plot, right, lower, color);
            plot_wide(plot, left, lower, color);
            plot_wide(plot, left, upper, color);
            plot_wide(plot, right, upper, color);
            const Err e2 = 2 * err_;
            if (e2 <= ey_) {
                ++lower;
                --upper;
                ey_ += gy;
                err_ += ey_;
            }
            if (e2 >= ex_ || 2 * err_ > ey_) {
                ++left;
                --right;
                ex_ += gx;
                err_ += ex_;
            }
        } while (left <= right);
        w.left = left, w.right = right, w.lower = lower, w.upper = upper;
    }

    // left - 1 and right + 1 are now the middle column(s). The tip stops as
    // soon as the rows span sy, so it never reaches the box's top and bottom.
    // Pass t plots rows lower + t and upper - t.
    if (w.lower - w.upper >= sy) return;
    const int64_t passes = (sy - (w.lower - w.upper) + 1) / 2;
    const bool columns_in = cols.contains(w.left - 1) || cols.contains(w.right + 1);
    if (!columns_in) return;
    const Span t_lower{rows.lo - w.lower, rows.hi - w.lower};
    const Span t_upper{w.upper - rows.hi, w.upper - rows.lo};
    const int64_t first = std::max<int64_t>(0, std::min(t_lower.lo, t_upper.lo));
    const int64_t last = std::min(passes - 1, std::max(t_lower.hi, t_upper.hi));
    if (first > last) return;
    w.lower += first;
    w.upper -= first;
    for (int64_t t = first; t <= last; ++t) {
        plot_wide(plot, w.left - 1, w.lower, color);
        plot_wide(plot, w.right + 1, w.lower, color);
        ++w.lower;
        plot_wide(plot, w.left - 1, w.upper, color);
        plot_wide(plot, w.right + 1, w.upper, color);
        --w.upper;
    }
}

// Corners in either order. Extents are 64-bit: a box may span the whole
// int32 range.
template <class Plot>
void walk_ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, Plot plot,
                  const VisitBounds& bounds = kUnbounded) {
    const int64_t left = std::min(x1, x2), top = std::min(y1, y2);
    const int64_t sx = std::max(x1, x2) - left, sy = std::max(y1, y2) - top;
    // The 64-bit walk only buys speed: the size build walks every box wide.
    if (kSpeedPaths && sx <= kEllipseNarrowExtent && sy <= kEllipseNarrowExtent) {
        walk_ellipse_with<int64_t>(left, top, sx, sy, color, plot, bounds);
    } else {
        walk_ellipse_with<WideInt>(left, top, sx, sy, color, plot, bounds);
    }
}

}  // namespace veltrane
