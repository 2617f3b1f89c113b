// The anti-aliased one-pixel line drawn straight into the canvas. It makes
// the moves, tests and alphas of walk_aa_line, step for step, but tracks the
// main pixel's byte offset instead of recomputing an address per pixel, and
// checks positions only in the steps near the canvas edges: in the middle
// run every plot of a step is on the canvas. Each alpha still gets its own
// blend, through the colour prepared once per line.
#pragma once

#include "../canvas/exact_float.hpp"

#include <cstddef>
#include <cstdint>

#include "../canvas/canvas_cursor.hpp"
#include "../canvas/prepared_colour.hpp"
#include "line_main_path.hpp"
#include "line_walk.hpp"
#include "veltrane/graphics.h"

namespace veltrane {

class AaCanvasLine {
public:
    AaCanvasLine(const veltrane_bitmap& b, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                 uint32_t color)
        : canvas_(b), colour_(color), l_(line_deltas(x1, y1, x2, y2)), path_(x1, y1, l_, false),
          len_(aa_line_length(l_)), alpha_(len_), x2_(x2), y2_(y2),
          col_move_(canvas_.step(l_.xstep, 0)), row_move_(canvas_.step(0, l_.ystep)) {}

    void draw() {
        const Box bounds = canvas_.bounds();
        const Interval steps = path_.steps_reaching(bounds, 1, 1);
        if (steps.empty()) return;
        // The steps whose main pixel keeps a column and a row of canvas on
        // the sides the walk plots to: there every plot lands on the canvas.
        const Box inner{{l_.xstep > 0 ? 0 : 1, bounds.columns.hi - (l_.xstep > 0 ? 1 : 0)},
                        {l_.ystep > 0 ? 0 : 1, bounds.rows.hi - (l_.ystep > 0 ? 1 : 0)}};
        Interval safe = path_.steps_reaching(inner, 0, 0);
        if (safe.lo < steps.lo) safe.lo = steps.lo;
        if (safe.hi > steps.hi) safe.hi = steps.hi;
        if (safe.empty()) safe = {steps.hi + 1, steps.hi};

        const MainPixel start = path_.at_step(steps.lo);
        err_ = start.err;
        x_ = start.x;
        y_ = start.y;
        off_ = canvas_.offset(x_, y_);
        // Offsets far off the canvas are plain integers, never pointers.
        int64_t k = steps.lo;
        for (; k < safe.lo; ++k)
            if (step<true>()) return;
        for (; k <= safe.hi; ++k)
            if (step<false>()) return;
        for (; k <= steps.hi; ++k)
            if (step<true>()) return;
    }

private:
    // One step of the walk: its plots, in walk_aa_line's order, then its
    // moves. True when the walk has reached its end point.
    template <bool Checked>
    bool step() {
        const int64_t e = err_ - l_.dx + l_.dy;
        plot<Checked>(off_, x_, y_, alpha_(e < 0 ? -e : e));
        const int64_t saved = err_;
        const std::ptrdiff_t off_old = off_;
        const int64_t xold = x_;
        if (2 * saved >= -l_.dx) {
            if (x_ == x2_) return true;
            const int64_t n = saved + l_.dy;
            if (n < len_) plot<Checked>(off_ + row_move_, x_, y_ + l_.ystep, alpha_(n));
            err_ -= l_.dy;
            x_ += l_.xstep;
            off_ += col_move_;
        }
        if (2 * saved <= l_.dy) {
            if (y_ == y2_) return true;
            const int64_t n = l_.dx - saved;
            if (n < len_) plot<Checked>(off_old + col_move_, xold + l_.xstep, y_, alpha_(n));
            err_ += l_.dx;
            y_ += l_.ystep;
            off_ += row_move_;
        }
        return false;
    }

    // x and y are 64-bit, so a side pixel beyond the 32-bit plane is simply
    // off the canvas.
    template <bool Checked>
    void plot(std::ptrdiff_t off, int64_t x, int64_t y, uint32_t alpha) const {
        if (Checked && !canvas_.on(x, y)) return;
        colour_.write(canvas_.at_offset(off), alpha);
    }

    const CanvasCursor canvas_;
    const PreparedColour colour_;
    const LineDeltas l_;
    const LineMainPath path_;
    const int64_t len_;
    const AaLineAlpha alpha_;
    const int64_t x2_, y2_;
    const std::ptrdiff_t col_move_, row_move_;
    int64_t err_ = 0, x_ = 0, y_ = 0;
    std::ptrdiff_t off_ = 0;
};

}  // namespace veltrane
