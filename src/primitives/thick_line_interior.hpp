// The steps of a thick line that lie deep inside the canvas. Each of their
// walks ends by its own error, short of every canvas edge and of the line's
// end row and column, and none of them is the last step, whose stop tests
// end the line. So the walks there need neither bounds nor end tests: they
// run on pointers, the main pixel addressed once for all those steps and
// moved a pixel or a row per move, each walk stepping out from it until its
// error passes walk_on. Same pixels, same order as the step-by-step walk.
#pragma once

#include "../canvas/exact_float.hpp"

#include <cstddef>
#include <cstdint>

#include "../canvas/canvas_cursor.hpp"
#include "line_deltas.hpp"
#include "line_main_path.hpp"
#include "thick_line_walk.hpp"

namespace veltrane {

// The most pixels a walk growing by grow can pass: its errors start at 0 or
// more and pass while at most walk_on. A walk that does not grow never comes
// from an inner step: with dx = 0 there are no column moves, with dy = 0 no
// row moves, and a single point has no step but its last.
inline int64_t longest_walk(int64_t walk_on, int64_t grow) {
    if (walk_on < 0 || grow == 0) return 0;
    const int64_t more = walk_on / grow;  // beyond the first pixel
    return more < INT64_MAX ? more + 1 : INT64_MAX;
}

// The run of steps whose walks all end by their error inside bound. Their
// main pixels lie inside bound, so every one of them can reach it; and since
// they keep more than a walk's length from the end row (dx <= dy) or column
// (dx >= dy), the last step, which lies on both, is never among them. Empty for walks longer than any canvas side (a canvas holds fewer
// than 2^31 bytes): the errors of inner walks, below 2^30 times a delta of
// under 2^33 plus one delta more, stay far from overflow.
inline Interval thick_inner_steps(const LineMainPath& path, const LineDeltas& l, int32_t x2,
                                   int32_t y2, int64_t walk_on, const Box& bound) {
    constexpr int64_t kLongest = int64_t{1} << 30;
    const int64_t row_len = longest_walk(walk_on, l.dy);  // row walks move along x
    const int64_t col_len = longest_walk(walk_on, l.dx);  // column walks along y
    if (row_len > kLongest || col_len > kLongest) return {0, -1};
    // Walks run ahead of their main pixel, xstep-wards and ystep-wards.
    Box inner = bound;
    if (l.xstep > 0) inner.columns.hi -= row_len; else inner.columns.lo += row_len;
    if (l.ystep > 0) inner.rows.hi -= col_len; else inner.rows.lo += col_len;
    // A column walk of a line with dx <= dy stops at row y2, a row walk of
    // one with dx >= dy at column x2: inner walks end before getting there.
    if (l.dx <= l.dy) {
        if (l.ystep > 0) {
            if (inner.rows.hi > y2 - col_len - 1) inner.rows.hi = y2 - col_len - 1;
        } else if (inner.rows.lo < y2 + col_len + 1) {
            inner.rows.lo = y2 + col_len + 1;
        }
    }
    if (l.dx >= l.dy) {
        if (l.xstep > 0) {
            if (inner.columns.hi > x2 - row_len - 1) inner.columns.hi = x2 - row_len - 1;
        } else if (inner.columns.lo < x2 + row_len + 1) {
            inner.columns.lo = x2 + row_len + 1;
        }
    }
    return path.steps_reaching(inner, 0, 0);
}

// Steps from start on, count of them, all inner. p addresses the main pixel;
// a column move steps it by x_stride, a row move by y_stride.
// pixels.main_at(p, n) gets each main pixel with its distance n = |e| times len;
// pixels.walk_from(p, d, grow, stride) each walk, from the pixel one stride past
// p, with errors d, d + grow, ...
template <class Pixels>
void walk_thick_inner(const MainPixel& start, int64_t count, const LineDeltas& l, uint8_t* p,
                      std::ptrdiff_t x_stride, std::ptrdiff_t y_stride, Pixels& pixels) {
    int64_t err = start.err;
    for (int64_t k = 0; k < count; ++k) {
        const int64_t e = err - l.dx + l.dy;
        pixels.main_at(p, e < 0 ? -e : e);
        const int64_t saved = err;
        uint8_t* const row_from = p;  // the row walk starts beside xold
        if (2 * saved >= -l.dx) {
            pixels.walk_from(p, saved + l.dy, l.dx, y_stride);
            err -= l.dy;
            p += x_stride;
        }
        if (2 * saved <= l.dy) {
            pixels.walk_from(row_from, l.dx - saved, l.dy, x_stride);
            err += l.dx;
            p += y_stride;
        }
    }
}

// A whole line on a canvas: the runs of steps that can plot on it (see
// for_each_thick_run), the inner steps among them through pixels, the others
// one by one through walks (see walk_thick_steps). at(x, y) gives a pixel's
// address.
template <class Walks, class Pixels, class At>
void walk_thick_canvas(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const LineDeltas& l,
                       float limit, int64_t walk_on, const Box& bound, std::ptrdiff_t x_stride,
                       std::ptrdiff_t y_stride, At&& at, Walks& walks, Pixels& pixels) {
    const LineMainPath path(x1, y1, l, false);
    const Interval inner = thick_inner_steps(path, l, x2, y2, walk_on, bound);
    for_each_thick_run(path, x1, y1, l, limit, bound, [&](const Interval& steps) {
        const int64_t from = inner.lo > steps.lo ? inner.lo : steps.lo;
        const int64_t to = inner.hi < steps.hi ? inner.hi : steps.hi;
        if (from > to) {
            walk_thick_steps(path, x2, y2, l, steps, bound, walks);
            return;
        }
        walk_thick_steps(path, x2, y2, l, {steps.lo, from - 1}, bound, walks);
        const MainPixel start = path.at_step(from);
        walk_thick_inner(start, to - from + 1, l, at(start.x, start.y), x_stride, y_stride, pixels);
        walk_thick_steps(path, x2, y2, l, {to + 1, steps.hi}, bound, walks);
    });
}

}  // namespace veltrane
