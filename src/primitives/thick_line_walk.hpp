// The thick line walk, shared by the anti-aliased and the hard-edged thick
// line so that both consider the same pixels in the same order. The main
// pixel moves from the start point to the end point as in the one-pixel
// walks; with every column move a column walk runs from the main pixel in
// the ystep direction, with every row move a row walk runs along the main
// pixel's row in the xstep direction, each while its pixels lie closer to the
// ideal line than reach.
#pragma once

#include <cstdint>

#include "line_bound.hpp"
#include "line_deltas.hpp"
#include "line_main_path.hpp"
#include "thick_line_coverage.hpp"

namespace veltrane {

// Walk errors only grow and are never negative; past INT64_MAX they stay
// there. Such a pixel lies more than 2^30 pixels from the line, so only an
// enormous width still considers it.
inline int64_t add_saturated(int64_t a, int64_t b) {  // b >= 0
    return a > INT64_MAX - b ? INT64_MAX : a + b;
}
inline int64_t multiply_saturated(int64_t a, int64_t b) {  // a, b >= 0
    return b != 0 && a > INT64_MAX / b ? INT64_MAX : a * b;
}

// One walk along an axis: positions from + step, from + 2 step, ... with
// errors d, d + grow, ...; it goes on while the error, in single precision,
// is below limit and, unless may_pass_end, until it has considered end, the
// line's end point on this axis (which lies ahead of from or on it).
// consider(position, error) returns false to end the walk early.
//
// Only positions in [lo, hi] can land anywhere, so the walk jumps over those
// short of lo and ends past hi (for step -1 the other way round). Neither
// changes what is considered inside [lo, hi]: the error never falls along a
// walk, so the walk reaches the first position inside exactly when it would
// have passed every position it jumps over.
template <class Consider>
void walk_across(int64_t from, int32_t step, int64_t end, bool may_pass_end, int64_t d,
                 int64_t grow, float limit, int64_t lo, int64_t hi, Consider&& consider) {
    int64_t p = from;  // the last position considered, or from
    const int64_t short_of_bound = step > 0 ? lo - (from + 1) : (from - 1) - hi;
    if (short_of_bound > 0) {
        if (!may_pass_end && step * (end - from) <= short_of_bound) return;
        p += step * short_of_bound;
        d = add_saturated(d, multiply_saturated(short_of_bound, grow));
    }
    while (static_cast<float>(d) < limit && (may_pass_end || p != end)) {
        p += step;
        if (p < lo || p > hi) return;
        if (!consider(p, d)) return;
        d = add_saturated(d, grow);
    }
}

// How many pixels a walk growing by grow per pixel can consider at most: its
// error starts at 0 or more and must stay below limit once converted to
// single precision, which rounds by less than 2^-24 of the value. The bound
// is generous, and capped far beyond any distance in the 32-bit plane.
inline int64_t walk_length_bound(float limit, int64_t grow) {
    constexpr double kBeyondPlane = 17179869184.0;  // 2^34
    if (!(limit > 0.0f)) return 0;  // NaN, or nothing below it
    // A walk that does not grow comes only from a single point, whose walks
    // stop at once at the end point; with dx = 0 there are no column moves,
    // with dy = 0 no row moves.
    if (grow == 0) return 0;
    const double n = static_cast<double>(limit) * (1.0 + 0x1p-20) / static_cast<double>(grow) + 2.0;
    return n < kBeyondPlane ? static_cast<int64_t>(n) : static_cast<int64_t>(kBeyondPlane);
}

// shade(x, y, coverage) receives every considered pixel in order and returns
// whether the walk it belongs to may go on. bound is where plotting can land.
// A step considers its main pixel, a column walk running ahead in the ystep
// direction and a row walk running ahead in the xstep direction, so only the
// run of steps whose main pixel lies within a walk's length of bound, behind
// it, is walked, starting with the whole walk's state there.
template <class Shade>
void walk_thick_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float width,
                     const WalkBound& bound, Shade&& shade) {
    const LineDeltas l = line_deltas(x1, y1, x2, y2);
    const float len = thick_line_length(l);
    const float reach = thick_line_reach(width);
    const float limit = len * reach;  // a walk ends where its error reaches this
    const LineMainPath path(x1, y1, l, false);
    // Row walks grow by dy per pixel, column walks by dx.
    const StepRange steps = path.steps_reaching(bound, walk_length_bound(limit, l.dy),
                                                walk_length_bound(limit, l.dx));
    if (steps.empty()) return;
    const MainPixel start = path.at_step(steps.first);
    int64_t err = start.err;
    int32_t x = start.x, y = start.y;
    for (int64_t k = steps.first;; ++k) {
        // err - dx + dy: the main pixel's signed distance from the line, times len.
        if (x >= bound.x_lo && x <= bound.x_hi && y >= bound.y_lo && y <= bound.y_hi) {
            shade(x, y, thick_line_coverage(err - l.dx + l.dy, len, reach));
        }
        const int64_t saved = err;
        const int32_t xold = x;
        if (2 * saved >= -l.dx) {
            if (x >= bound.x_lo && x <= bound.x_hi) {
                walk_across(y, l.ystep, y2, l.dx > l.dy, saved + l.dy, l.dx, limit, bound.y_lo,
                            bound.y_hi, [&](int64_t wy, int64_t d) {
                                return shade(x, static_cast<int32_t>(wy),
                                             thick_line_coverage(d, len, reach));
                            });
            }
            if (x == x2) return;
            err -= l.dy;
            x += l.xstep;
        }
        if (2 * saved <= l.dy) {
            if (y >= bound.y_lo && y <= bound.y_hi) {
                walk_across(xold, l.xstep, x2, l.dx < l.dy, l.dx - saved, l.dy, limit, bound.x_lo,
                            bound.x_hi, [&](int64_t wx, int64_t d) {
                                return shade(static_cast<int32_t>(wx), y,
                                             thick_line_coverage(d, len, reach));
                            });
            }
            if (y == y2) return;
            err += l.dx;
            y += l.ystep;
        }
        if (k == steps.last) return;
    }
}

}  // namespace veltrane
