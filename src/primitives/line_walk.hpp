// The two one-pixel line walks. Both move the main pixel from the start point
// to the end point with an integer error term err; a column move changes x by
// xstep, a row move changes y by ystep, and both tests of a step look at
// saved, the error before either move.
#pragma once

#include <climits>
#include <cstdint>

#include "../canvas/canvas_cursor.hpp"
#include "line_deltas.hpp"
#include "line_main_path.hpp"

namespace veltrane {

// The plain line: one pixel per step, max(dx, dy) + 1 in all, each once.
// Only the steps whose pixel lies inside bound are walked; they start with
// the state the whole walk has there, so inside bound the plots are the
// same, in the same order.
template <class Plot>
void walk_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color,
               const Box& bound, Plot&& plot) {
    const LineDeltas l = line_deltas(x1, y1, x2, y2);
    const LineMainPath path(x1, y1, l, true);
    const Interval steps = path.steps_reaching(bound, 0, 0);
    if (steps.empty()) return;
    // err - dx + dy = dx * (rows moved) - dy * (columns moved): the signed
    // distance of (x, y) from the ideal line, times the line's length.
    const MainPixel start = path.at_step(steps.lo);
    int64_t err = start.err;
    int32_t x = start.x, y = start.y;
    for (int64_t k = steps.lo;; ++k) {
        plot(x, y, color);
        if (k == steps.hi) return;
        const int64_t saved = err;
        if (2 * saved >= -l.dy) {
            err -= l.dy;
            x += l.xstep;
        }
        if (2 * saved <= l.dx) {
            err += l.dx;
            y += l.ystep;
        }
    }
}

inline bool in_plane(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

// The integer length of the anti-aliased line; 1 for a single point so that
// the alpha divisions never see 0.
inline int64_t aa_line_length(const LineDeltas& l) {
    if (l.dx + l.dy == 0) return 1;
    return static_cast<int64_t>(line_length_root(l));
}

// 255 minus 255 times the distance n / len, truncated. A main pixel of a line
// longer than 2^24 can lie a little more than len from the line, because len
// comes out short there; it then gets 0 rather than a negative alpha that
// would run into the colour bytes.
inline uint32_t aa_line_alpha(int64_t n, int64_t len) {
    const int64_t alpha = 255 - (n * 255) / len;
    return alpha < 0 ? 0u : static_cast<uint32_t>(alpha);
}

// aa_line_alpha with the division by len done as a multiplication, since len
// is fixed for the whole line, and in 64 bits, so that 32-bit machines pay
// no more than a 64-bit product per pixel. A distance of len or more gives 0
// at once, so only x = 255 n < 255 len is divided. For 1 <= len < 2^s, let
// k = 2 s + 8 and m = floor(2^k / len) + 1. Then m len = 2^k + r with
// 1 <= r <= len, and
//     x m / 2^k = x / len + x r / (len 2^k),
// where 0 < x r / (len 2^k) <= x / 2^k < 255 len / 2^k < 1 / len since
// 255 len^2 < 2^k. Writing x = q len + p with p <= len - 1, x / len is at
// most q + (len - 1) / len, so the sum stays below q + 1 and its floor is
// q = floor(x / len). For s <= 24, x m < 255 2^k + 2^32 <= 255 2^56 + 2^32
// fits 64 bits. Longer lines, which reach far past any canvas, divide.
class AaLineAlpha {
public:
    explicit AaLineAlpha(int64_t len) : len_(len) {
        int s = 0;
        while (s < 63 && (int64_t{1} << s) <= len) ++s;
        if (s <= kMultiplyBits) {
            shift_ = 2 * s + 8;
            multiplier_ = (uint64_t{1} << shift_) / static_cast<uint64_t>(len) + 1;
        }
    }
    uint32_t operator()(int64_t n) const {  // 0 <= n < 2^33
        if (n >= len_) return 0;
        const uint64_t x = static_cast<uint64_t>(n) * 255u;
        const uint64_t q = multiplier_ != 0 ? (x * multiplier_) >> shift_
                                            : x / static_cast<uint64_t>(len_);
        return 255u - static_cast<uint32_t>(q);
    }

private:
    static constexpr int kMultiplyBits = 24;
    int64_t len_;
    int shift_ = 0;
    uint64_t multiplier_ = 0;  // 0: the line divides
};

template <class Plot>
void walk_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, Plot&& plot) {
    walk_line(x1, y1, x2, y2, color, kWholePlane, plot);
}

// The anti-aliased line: the main pixel of each step, then the side pixel of
// the column move, then that of the row move, each with 255 minus 255 times
// its distance from the ideal line. Side pixels one pixel away or more are
// not plotted, and the last main pixel gets none. A side pixel beyond the
// box spanned by the end points lies at least (dx + dy) / len from the line,
// one pixel or more while len is the true length; past 2^24 the rounded
// length can exceed it, and a side pixel then appears even beside a line
// along an axis, with alpha 1. Beyond the 32-bit plane such a pixel lies
// off every canvas, and is not plotted.
//
// A step plots at most one column and one row ahead of its main pixel, so
// the walk covers only the steps whose main pixel lies within that of bound.
template <class Plot>
void walk_aa_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color,
                  const Box& bound, Plot&& plot) {
    const LineDeltas l = line_deltas(x1, y1, x2, y2);
    const LineMainPath path(x1, y1, l, false);
    const Interval steps = path.steps_reaching(bound, 1, 1);
    if (steps.empty()) return;
    const int64_t len = aa_line_length(l);
    const AaLineAlpha alpha(len);
    const uint32_t rgb = color & 0xFFFFFF00u;
    const MainPixel start = path.at_step(steps.lo);
    int64_t err = start.err;
    int32_t x = start.x, y = start.y;
    for (int64_t k = steps.lo;; ++k) {
        // e is the main pixel's signed error: |e| / len is its distance.
        const int64_t e = err - l.dx + l.dy;
        plot(x, y, rgb | alpha(e < 0 ? -e : e));
        const int64_t saved = err;
        const int32_t xold = x;
        if (2 * saved >= -l.dx) {
            if (x == x2) return;
            const int64_t n = saved + l.dy;  // never negative here
            if (n < len && in_plane(int64_t{y} + l.ystep)) {
                plot(x, y + l.ystep, rgb | alpha(n));
            }
            err -= l.dy;
            x += l.xstep;
        }
        if (2 * saved <= l.dy) {
            if (y == y2) return;
            const int64_t n = l.dx - saved;  // never negative here
            if (n < len && in_plane(int64_t{xold} + l.xstep)) {
                plot(xold + l.xstep, y, rgb | alpha(n));
            }
            err += l.dx;
            y += l.ystep;
        }
        if (k == steps.hi) return;
    }
}

template <class Plot>
void walk_aa_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, Plot&& plot) {
    walk_aa_line(x1, y1, x2, y2, color, kWholePlane, plot);
}

}  // namespace veltrane
