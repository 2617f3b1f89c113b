// The thick line's definition, one step at a time. The main pixel moves from
// the start point to the end point as in the one-pixel walks; with every
// column move a column walk runs from the main pixel in the ystep direction,
// with every row move a row walk runs along the main pixel's row in the
// xstep direction, each while its pixels lie closer to the ideal line than
// reach. The step hands the main pixel and the start of each walk to a pen;
// walk_across is the walk's own loop, for pens that evaluate each pixel.
#pragma once

#include "../canvas/exact_float.hpp"

#include <cstdint>

#include "../geometry/interval.hpp"
#include "line_deltas.hpp"
#include "line_main_path.hpp"

namespace veltrane {

// Walk errors only grow and are never negative; past INT64_MAX they stay
// there. Such a pixel lies more than 2^30 pixels from the line, so only an
// enormous width still considers it.
inline int64_t add_saturated(int64_t a, int64_t b) {  // b >= 0
    return a > INT64_MAX - b ? INT64_MAX : a + b;
}
inline int64_t multiply_saturated(int64_t a, int64_t b) {  // a, b >= 0
    int64_t product;
    return __builtin_mul_overflow(a, b, &product) ? INT64_MAX : product;
}

// One walk of a step: positions from + step, from + 2 step, ... with errors
// d, d + grow, ..., considered inside bound and, unless may_pass_end, no
// further than end, the line's end point on this axis (which lies ahead of
// from or on it).
struct Across {
    int64_t from;
    int32_t step;
    int64_t end;
    bool may_pass_end;
    int64_t d, grow;
    Interval bound;  // the positions that can land
};

// The walk itself: it goes on while the error, in single precision, is below
// limit. consider(position, error) returns false to end it early.
//
// Only positions in bound can land anywhere, so the walk jumps over those
// short of lo and ends past hi (for step -1 the other way round). Neither
// changes what is considered inside bound: the error never falls along a
// walk, so the walk reaches the first position inside exactly when it would
// have passed every position it jumps over.
template <class Consider>
void walk_across(const Across& a, float limit, Consider&& consider) {
    int64_t p = a.from;  // the last position considered, or from
    int64_t d = a.d;
    const int64_t short_of_bound =
        a.step > 0 ? a.bound.lo - (a.from + 1) : (a.from - 1) - a.bound.hi;
    if (short_of_bound > 0) {
        if (!a.may_pass_end && a.step * (a.end - a.from) <= short_of_bound) return;
        p += a.step * short_of_bound;
        d = add_saturated(d, multiply_saturated(short_of_bound, a.grow));
    }
    while (static_cast<float>(d) < limit && (a.may_pass_end || p != a.end)) {
        p += a.step;
        if (!a.bound.contains(p)) return;
        if (!consider(p, d)) return;
        d = add_saturated(d, a.grow);
    }
}

// walk_across with consider called through a pointer: one copy of the loop
// for all its callers.
inline void walk_across_through(const Across& a, float limit,
                                bool (*consider)(void*, int64_t, int64_t), void* context) {
    walk_across(a, limit, [=](int64_t p, int64_t d) { return consider(context, p, d); });
}

// The line between two steps: its main pixel and err.
//
// A pen takes main(x, y, e) for each main pixel with its signed error e
// (|e| / len is its distance from the line), column(w, x, y, d) and row(w,
// xold, y, d, moved) for each walk, in the order of the line's writes, with
// the error d of the walk's first pixel, and move_x() and move_y() for each
// move of the main pixel, so that it may follow the walk through memory. A
// row walk starts beside xold, the main pixel's column before the step's
// column move; moved says whether that move was made. column_walk and
// row_walk give the whole walk, for pens that look at its extent. Plain
// values rather than a record: the step stays in registers.
struct ThickLineWalk {
    LineDeltas l;
    int32_t x2, y2;
    int64_t err;
    int32_t x, y;

    ThickLineWalk(int32_t x1, int32_t y1, int32_t x2_, int32_t y2_)
        : l(line_deltas(x1, y1, x2_, y2_)), x2(x2_), y2(y2_), err(l.dx - l.dy), x(x1), y(y1) {}

    Across column_walk(int32_t from_y, int64_t d, const Box& b) const {
        return {from_y, l.ystep, y2, l.dx > l.dy, d, l.dx, b.rows};
    }
    Across row_walk(int32_t xold, int64_t d, const Box& b) const {
        return {xold, l.xstep, x2, l.dx < l.dy, d, l.dy, b.columns};
    }

    // The walk as it stands at the start of a later step.
    void place(const MainPixel& m) {
        err = m.err;
        x = m.x;
        y = m.y;
    }

    // One step; true when the line has ended. Checked, only what lies inside
    // bound goes to the pen. Unchecked, for steps whose every write lies
    // inside bound and which are not the last, everything goes, untested,
    // and only err is kept: the pen follows the main pixel, and the walk is
    // placed again after such steps.
    template <bool Checked, class Pen>
    bool step(Pen& pen, const Box& bound) {
        const int64_t e = err - l.dx + l.dy;
        if (!Checked || (x >= bound.columns.lo && x <= bound.columns.hi && y >= bound.rows.lo &&
                         y <= bound.rows.hi)) {
            pen.main(x, y, e);
        }
        const int64_t saved = err;
        const int32_t xold = x;
        const bool column = 2 * saved >= -l.dx;
        if (column) {
            if (!Checked || (x >= bound.columns.lo && x <= bound.columns.hi)) {
                pen.column(*this, x, y, saved + l.dy);
            }
            if (Checked && x == x2) return true;
            err -= l.dy;
            if (Checked) x += l.xstep;
            pen.move_x();
        }
        if (2 * saved <= l.dy) {
            if (!Checked || (y >= bound.rows.lo && y <= bound.rows.hi)) {
                pen.row(*this, xold, y, l.dx - saved, column);
            }
            if (Checked && y == y2) return true;
            err += l.dx;
            if (Checked) y += l.ystep;
            pen.move_y();
        }
        return false;
    }
};

}  // namespace veltrane
