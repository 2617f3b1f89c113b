// The ellipse outline fitted into a box: the walk starts at the left and
// right ends of the middle row (or the two middle rows) and moves toward the
// top and bottom centre, plotting four mirror images per pass; a tip loop
// finishes tall, narrow boxes on the middle column or columns.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "../canvas/speed_paths.hpp"
#include "../geometry/wide_int.hpp"
#include "ellipse_seek.hpp"
#include "shape_plot.hpp"
#include "walk_seek.hpp"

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
    Err ex, ey, err;   // changes of err by a column and a row move; the error
    const Err gx, gy;  // growth of ex per column move, of ey per row move
    int64_t left, right, lower, upper;

    // (Doublings as sums: the same values, and no wide product where the
    // terms are 128-bit.)
    void step() {
        const Err e2 = err + err;
        if (e2 <= ey) {  // row move: out from the middle row(s)
            ++lower;
            --upper;
            ey += gy;
            err += ey;
        }
        if (e2 >= ex || err + err > ey) {  // column move: in toward the middle column(s)
            ++left;
            --right;
            ex += gx;
            err += ex;
        }
    }

    // The four plots of a pass of the main loop, in their order.
    template <class Plot>
    void plot_pass(Plot& plot, uint32_t color) const {
        if constexpr (!kSpeedPaths) {
            for (int i = 0; i < 4; ++i) {  // right, left on the lower row; left, right on the upper
                plot_wide(plot, ((i ^ (i >> 1)) & 1) != 0 ? left : right, i < 2 ? lower : upper,
                          color);
            }
            return;
        }
        plot_wide(plot, right, lower, color);
        plot_wide(plot, left, lower, color);
        plot_wide(plot, left, upper, color);
        plot_wide(plot, right, upper, color);
    }

    // A pass of the tip loop, on the middle column(s) left - 1 and right + 1:
    // its four plots, the rows moving one each way between them.
    template <class Plot>
    void tip_pass(Plot& plot, uint32_t color) {
        if constexpr (!kSpeedPaths) {
            // Left, right on the lower row, then on the upper; the rows move after,
            // as moving the lower one leaves the upper one's plots unchanged.
            for (int i = 0; i < 4; ++i) {
                plot_wide(plot, (i & 1) != 0 ? right + 1 : left - 1, i < 2 ? lower : upper, color);
            }
            ++lower;
            --upper;
            return;
        }
        plot_wide(plot, left - 1, lower, color);
        plot_wide(plot, right + 1, lower, color);
        ++lower;
        plot_wide(plot, left - 1, upper, color);
        plot_wide(plot, right + 1, upper, color);
        --upper;
    }
};

// The seek's view of the ellipse walk: moves made so far, and the state
// after u column and v row moves from the closed form.
template <class Err>
struct EllipseWalkPlace {
    EllipseWalk<Err>& w;
    const EllipseSeek& seek;
    int64_t left0, sx, lower0, upper0;

    int64_t u() const { return w.left - left0; }
    int64_t v() const { return w.lower - lower0; }
    bool running() const { return w.left <= w.right; }
    void step() { w.step(); }
    void place(int64_t u, int64_t v) {
        w.left = left0 + u;
        w.right = left0 + sx - u;
        w.lower = lower0 + v;
        w.upper = upper0 - v;
        w.ex = static_cast<Err>(seek.ex(u));
        w.ey = static_cast<Err>(seek.ey(v));
        w.err = static_cast<Err>(seek.err(u, v));
    }
};

// Err is the type of the three running error terms and the growth values.
// sx and sy are the box's extents (width and height minus one), at least 0.
//
// Only plots inside bounds can land, and the outline never leaves its box.
// Columns move in from both sides and rows out from the middle, u column
// moves and v row moves so far, both never falling: a row of the walk is
// inside bounds only for v in one range per row (lower or upper), a column
// only for u in one range per column. The bounds are smaller than the box's
// halves or reach its middle, so the ranges of the two rows (columns) meet
// or one of them is empty. So the steps that can plot have u and v in one
// range each, and form one stretch of the walk: the walk is moved to its
// start without walking there, and stops at its end. The tip's rows move
// one each way per pass, so it plots only the passes whose rows can be
// inside bounds.
template <class Err, class Plot, class Count = NoWorkCount>
void walk_ellipse_with(int64_t left0, int64_t top, int64_t sx, int64_t sy, uint32_t color,
                       Plot& plot, const Box& bounds = kWholePlane, Count count = {}) {
    const Interval cols = bounds.columns, rows = bounds.rows;
    if (cols.clipped_to({left0, left0 + sx}).empty() || rows.clipped_to({top, top + sy}).empty())
        return;
    const int64_t odd = sy & 1;
    const int64_t lower0 = top + half_extent(sy + 1), upper0 = lower0 - odd;
    const EllipseSeek seek(sx, sy);
    // upper starts equal to lower when there is one middle row. The size
    // build takes the starting terms from the seek, which holds them.
    EllipseWalk<Err> w = [&] {
        if constexpr (!kSpeedPaths && std::is_same_v<Err, WideInt>) {
            return EllipseWalk<Err>{seek.ex0(),
                                    seek.ey0(),
                                    seek.err0(),
                                    seek.four_sy2() + seek.four_sy2(),
                                    seek.four_sx2() + seek.four_sx2(),
                                    left0,
                                    left0 + sx,
                                    lower0,
                                    upper0};
        } else {
            const Err sx2 = static_cast<Err>(sx) * sx;
            const Err sy2 = static_cast<Err>(sy) * sy;
            const Err ex = 4 * (1 - static_cast<Err>(sx)) * sy2;
            const Err ey = 4 * (odd + 1) * sx2;
            return EllipseWalk<Err>{
                ex, ey, ex + ey + odd * sx2, 8 * sy2, 8 * sx2, left0, left0 + sx, lower0, upper0};
        }
    }();

    // Moves u (columns) and v (rows) from the start that put the left and
    // right column, the lower and upper row, inside bounds, among those the
    // main loop makes (it goes on while 2 u <= sx). Of each pair one range
    // is empty, or both reach the middle and so meet.
    const Interval u_in = moves_into_either(cols, w.left, w.right, {0, half_extent(sx)});
    const Interval v_in = moves_into_either(rows, w.lower, w.upper, {0, INT64_MAX});
    // With no row or column of the main loop inside, only the tip can plot:
    // the walk is moved to its end (no step has sx / 2 + 1 column moves).
    const bool main_in = !u_in.empty() && !v_in.empty();
    const int64_t u_enter = main_in ? u_in.lo : half_extent(sx) + 1, u_leave = u_in.hi;
    const int64_t v_enter = main_in ? v_in.lo : 0, v_leave = v_in.hi;

    // Passes outside bounds; if they are all of the main loop, the tip
    // starts from the state they leave.
    EllipseWalkPlace<Err> place{w, seek, left0, sx, lower0, upper0};
    seek_walk(place, seek, u_enter, v_enter, count);
    if (w.left <= w.right) {
        // The plotting passes step a local copy: the pixel writes go through
        // byte pointers, which would otherwise force the state to memory.
        EllipseWalk<Err> s = w;
        const int64_t lower_leave = lower0 + v_leave, left_leave = left0 + u_leave;
        int64_t passes = 0;
        do {
            if (s.lower > lower_leave || s.left > left_leave) {
                count(passes);
                return;
            }
            ++passes;
            s.plot_pass(plot, color);
            s.step();
        } while (s.left <= s.right);
        count(passes);
        w.left = s.left, w.right = s.right, w.lower = s.lower, w.upper = s.upper;
    }

    // left - 1 and right + 1 are now the middle column(s). The tip stops as
    // soon as the rows span sy, so it never reaches the box's top and bottom.
    // Pass t plots rows lower + t and upper - t.
    if (w.lower - w.upper >= sy) return;
    const int64_t passes = half_extent(sy - (w.lower - w.upper) + 1);
    const bool columns_in = cols.contains(w.left - 1) || cols.contains(w.right + 1);
    if (!columns_in) return;
    const Interval t_in = moves_into_either(rows, w.lower, w.upper, {0, passes - 1});
    if (t_in.empty()) return;
    const int64_t first = t_in.lo, last = t_in.hi;
    count(last - first + 1);
    w.lower += first;
    w.upper -= first;
    for (int64_t t = first; t <= last; ++t) w.tip_pass(plot, color);
}

// Corners in either order. Extents are 64-bit: a box may span the whole
// int32 range.
template <class Plot, class Count = NoWorkCount>
void walk_ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, Plot plot,
                  const Box& bounds = kWholePlane, Count count = {}) {
    const int64_t left = std::min(x1, x2), top = std::min(y1, y2);
    const int64_t sx = std::max(x1, x2) - left, sy = std::max(y1, y2) - top;
    // The 64-bit walk only buys speed: the size build walks every box wide.
    if (kSpeedPaths && sx <= kEllipseNarrowExtent && sy <= kEllipseNarrowExtent) {
        walk_ellipse_with<int64_t>(left, top, sx, sy, color, plot, bounds, count);
    } else {
        walk_ellipse_with<WideInt>(left, top, sx, sy, color, plot, bounds, count);
    }
}

}  // namespace veltrane
