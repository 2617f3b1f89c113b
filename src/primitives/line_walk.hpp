// The two one-pixel line walks. Both move the main pixel from the start point
// to the end point with an integer error term err; a column move changes x by
// xstep, a row move changes y by ystep, and both tests of a step look at
// saved, the error before either move.
#pragma once

#include <climits>
#include <cstdint>
#include <type_traits>

#include "../geometry/interval.hpp"
#include "line_deltas.hpp"
#include "line_main_path.hpp"

namespace veltrane {

// The plain line between two steps: its pixel and err. Both move tests of a
// step look at saved, the error before either move.
struct LineWalk {
    LineDeltas l;
    int64_t err;
    int32_t x, y;

    LineWalk(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
        : l(line_deltas(x1, y1, x2, y2)), err(l.dx - l.dy), x(x1), y(y1) {}

    // The walk as it stands at the start of a later step.
    void place(const MainPixel& m) {
        err = m.err;
        x = m.x;
        y = m.y;
    }

    void step() {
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
};

// The plain line: one pixel per step, max(dx, dy) + 1 in all, each once.
// Only the steps whose pixel lies inside bound are walked; they start with
// the state the whole walk has there, so inside bound the plots are the
// same, in the same order.
template <class Plot>
void walk_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, Plot&& plot,
               const Box& bound = kWholePlane) {
    LineWalk w(x1, y1, x2, y2);
    const LineMainPath path(x1, y1, w.l, true);
    const Interval steps = path.steps_reaching(bound, 0, 0);
    if (steps.empty()) return;
    // err - dx + dy = dx * (rows moved) - dy * (columns moved): the signed
    // distance of (x, y) from the ideal line, times the line's length.
    w.place(path.at_step(steps.lo));
    for (int64_t k = steps.lo;; ++k) {
        plot(w.x, w.y, color);
        if (k == steps.hi) return;
        w.step();
    }
}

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

// aa_line_alpha with the division by len done as a multiplication by a
// per-line reciprocal and a shift by a constant, since len is fixed for the
// whole line; all in 64 bits, so that 32-bit machines pay no more than a
// 64-bit product per pixel. A distance of len or more gives 0 at once, so
// only 0 <= n < len is divided. For 1 <= len <= 2^27, let k = 55 and
// m = floor(255 2^k / len) + 1. Then m len = 255 2^k + r with 1 <= r <= len,
// and
//     n m / 2^k = 255 n / len + n r / (len 2^k),
// where 0 <= n r / (len 2^k) <= n / 2^k < len / 2^k <= 1 / len since
// len^2 <= 2^54. Writing 255 n = q len + p with p <= len - 1, 255 n / len is
// at most q + (len - 1) / len, so the sum stays below q + 1 and its floor is
// q = floor(255 n / len). And n m < len m = 255 2^k + r < 2^63. Longer
// lines, which reach far past any canvas side but the longest, divide, and
// so does every line in the size build.
class AaLineAlpha {
public:
    explicit AaLineAlpha(int64_t len)
        : len_(len),
          multiplier_(kSpeedPaths && len <= kMultiplyLen ? kScaled / static_cast<uint64_t>(len) + 1
                                                         : 0) {}
    uint32_t operator()(int64_t n) const {  // 0 <= n < 2^33
        if (n >= len_) return 0;
        return kSpeedPaths && multiplies() ? below_len<true>(n) : below_len<false>(n);
    }

    // Whether the line's alphas come by the multiplication.
    bool multiplies() const { return multiplier_ != 0; }
    // The alpha of 0 <= n < len, by the multiplication (Multiply, which
    // multiplies() must allow) or the division: for a loop that has tested
    // both once. It is 1 or more.
    template <bool Multiply>
    uint32_t below_len(int64_t n) const {
        const uint64_t u = static_cast<uint64_t>(n);
        const uint64_t q =
            Multiply ? (u * multiplier_) >> kShift : u * 255u / static_cast<uint64_t>(len_);
        return 255u - static_cast<uint32_t>(q);
    }

private:
    static constexpr int kShift = 55;
    static constexpr uint64_t kScaled = uint64_t{255} << kShift;  // 255 2^k, below 2^63
    static constexpr int64_t kMultiplyLen = int64_t{1} << 27;
    int64_t len_;
    uint64_t multiplier_;  // 0: the line divides
};

// The anti-aliased line: the main pixel of each step, then the side pixel of
// the column move, then that of the row move, each with 255 minus 255 times
// its distance from the ideal line. Side pixels one pixel away or more are
// not plotted, and the last main pixel gets none. A side pixel beyond the
// box spanned by the end points lies at least (dx + dy) / len from the line,
// one pixel or more while len is the true length; past 2^24 the rounded
// length can exceed it, and a side pixel then appears even beside a line
// along an axis, with alpha 1.
//
// The walk between two steps: its main pixel and err. step() makes one step
// through a pen, which gets each plot's position and alpha with where it
// lies from the pen's pixel (ahead_x columns in the xstep direction, ahead_y
// rows in the ystep direction, each 0 or 1), and each move of the main
// pixel, so that a pen may follow the walk through memory.
struct AaLineWalk {
    LineDeltas l;
    int64_t x2, y2, len;
    AaLineAlpha alpha;
    int64_t err, x, y;  // x, y 64-bit: a side pixel may lie past the 32-bit plane

    AaLineWalk(int32_t x1, int32_t y1, int32_t x2_, int32_t y2_)
        : l(line_deltas(x1, y1, x2_, y2_)), x2(x2_), y2(y2_), len(aa_line_length(l)), alpha(len),
          err(l.dx - l.dy), x(x1), y(y1) {}

    // The walk as it stands at the start of a later step.
    void place(const MainPixel& m) {
        err = m.err;
        x = m.x;
        y = m.y;
    }

    // After steps up to the one before the last that kept only err (as a
    // pen that follows the main pixel itself may): the walk stands at its
    // end point.
    void place_at_end() {
        x = x2;
        y = y2;
    }

    // One step; true when the walk has reached its end point.
    template <class Pen>
    bool step(Pen& pen) {
        // e is the main pixel's signed error: |e| / len is its distance.
        const int64_t e = err - l.dx + l.dy;
        pen.plot(0, 0, x, y, alpha(e < 0 ? -e : e));
        const int64_t saved = err;
        const int64_t xold = x;
        const bool column = 2 * saved >= -l.dx;
        if (column) {
            if (x == x2) return true;
            const int64_t n = saved + l.dy;  // never negative here
            if (n < len) pen.plot(0, 1, x, y + l.ystep, alpha(n));
            err -= l.dy;
            x += l.xstep;
            pen.move_x();
        }
        if (2 * saved <= l.dy) {
            if (y == y2) return true;
            const int64_t n = l.dx - saved;  // never negative here
            if (n < len) pen.plot(column ? 0 : 1, 0, xold + l.xstep, y, alpha(n));
            err += l.dx;
            y += l.ystep;
            pen.move_y();
        }
        return false;
    }

    // Steps from to last of its line (or to its end point, if that comes
    // first); true when it got to the end point.
    template <class Pen>
    bool steps(int64_t from, int64_t last, Pen& pen) {
        for (int64_t k = from; k <= last; ++k)
            if (step(pen)) return true;
        return false;
    }
};

// The pen of any plot function: the caller's colour with each alpha. Beyond
// the 32-bit plane a side pixel lies off every canvas, and is not plotted.
template <class Plot>
struct AaPlotPen {
    Plot& out;
    uint32_t rgb;  // the caller's colour with alpha 0
    void plot(int, int, int64_t x, int64_t y, uint32_t alpha) {
        if (fits_int32(x) && fits_int32(y))
            out(static_cast<int32_t>(x), static_cast<int32_t>(y), rgb | alpha);
    }
    void move_x() {}
    void move_y() {}
};

// A step plots at most one column and one row ahead of its main pixel, so
// the walk covers only the steps whose main pixel lies within that of bound.
template <class Plot>
void walk_aa_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, Plot&& plot,
                  const Box& bound = kWholePlane) {
    AaLineWalk w(x1, y1, x2, y2);
    const LineMainPath path(x1, y1, w.l, false);
    const Interval steps = path.steps_reaching(bound, 1, 1);
    if (steps.empty()) return;
    w.place(path.at_step(steps.lo));
    AaPlotPen<std::remove_reference_t<Plot>> pen{plot, color & 0xFFFFFF00u};
    w.steps(steps.lo, steps.hi, pen);
}

}  // namespace veltrane
