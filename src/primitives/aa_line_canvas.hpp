// The anti-aliased one-pixel line drawn straight into the canvas. It makes
// the moves, tests and alphas of walk_aa_line, step for step, but tracks the
// main pixel's byte offset instead of recomputing an address per pixel, and
// checks positions only in the steps near the canvas edges: in the middle
// run every plot of a step is on the canvas. Each alpha still gets its own
// blend, with the colour's components looked up once per line.
#pragma once

#include "../canvas/exact_float.hpp"

#include <cstddef>
#include <cstdint>

#include "../canvas/color.hpp"
#include "line_bound.hpp"
#include "line_main_path.hpp"
#include "line_walk.hpp"
#include "veltrane/graphics.h"

namespace veltrane {

class AaCanvasLine {
public:
    AaCanvasLine(const veltrane_bitmap& b, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                 uint32_t color)
        : b_(b), l_(line_deltas(x1, y1, x2, y2)), path_(x1, y1, l_, false),
          len_(aa_line_length(l_)), alpha_(len_), x2_(x2), y2_(y2),
          col_move_(3 * static_cast<std::ptrdiff_t>(l_.xstep)),
          row_move_(-static_cast<std::ptrdiff_t>(b.row_size) * l_.ystep) {
        rgb_[0] = static_cast<uint8_t>(blue_of(color));
        rgb_[1] = static_cast<uint8_t>(green_of(color));
        rgb_[2] = static_cast<uint8_t>(red_of(color));
        for (int c = 0; c < 3; ++c) cf_[c] = component(rgb_[c]);
    }

    void draw() {
        const StepRange steps = path_.steps_reaching(canvas_bound(b_), 1, 1);
        if (steps.empty()) return;
        // The steps whose main pixel keeps a column and a row of canvas on
        // the sides the walk plots to: there every plot lands on the canvas.
        const WalkBound inner{l_.xstep > 0 ? 0 : 1, l_.ystep > 0 ? 0 : 1,
                              int64_t{b_.width} - (l_.xstep > 0 ? 2 : 1),
                              int64_t{b_.height} - (l_.ystep > 0 ? 2 : 1)};
        StepRange safe = path_.steps_reaching(inner, 0, 0);
        if (safe.first < steps.first) safe.first = steps.first;
        if (safe.last > steps.last) safe.last = steps.last;
        if (safe.empty()) safe = {steps.last + 1, steps.last};

        const MainPixel start = path_.at_step(steps.first);
        err_ = start.err;
        x_ = start.x;
        y_ = start.y;
        off_ = static_cast<std::ptrdiff_t>(b_.row_size) * (b_.height - 1 - y_) +
               3 * static_cast<std::ptrdiff_t>(x_);
        // Offsets far off the canvas are plain integers, never pointers.
        int64_t k = steps.first;
        for (; k < safe.first; ++k)
            if (step<true>()) return;
        for (; k <= safe.last; ++k)
            if (step<false>()) return;
        for (; k <= steps.last; ++k)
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
        if (Checked && !(x >= 0 && x < b_.width && y >= 0 && y < b_.height)) return;
        uint8_t* p = b_.pixels + off;
        if (alpha == 255u) {
            p[0] = rgb_[0];
            p[1] = rgb_[1];
            p[2] = rgb_[2];
        } else if (alpha != 0u) {
            // mix_over_opaque's steps, in its order.
            const float af = component(alpha);
            const float one_minus_af = 1.0f - af;
            for (int c = 0; c < 3; ++c) {
                p[c] = static_cast<uint8_t>(
                    channel_byte(((cf_[c] * af) + (component(p[c]) * one_minus_af)) * 255.0f));
            }
        }
    }

    const veltrane_bitmap& b_;
    const LineDeltas l_;
    const LineMainPath path_;
    const int64_t len_;
    const AaLineAlpha alpha_;
    const int64_t x2_, y2_;
    const std::ptrdiff_t col_move_, row_move_;
    uint8_t rgb_[3];  // blue, green, red, as stored
    float cf_[3];
    int64_t err_ = 0, x_ = 0, y_ = 0;
    std::ptrdiff_t off_ = 0;
};

}  // namespace veltrane
