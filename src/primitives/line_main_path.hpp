// The main path of a line walk in closed form, so that a walk can start at
// the first step that can reach the canvas and end at the last one, with
// exactly the position and error term it would have had after stepping there.
//
// Every line walk moves its main pixel along the major axis (the one of
// max(dx, dy)) once per step, so step k sits k moves along it. Along the
// minor axis it moves when the step's test on saved holds, and those tests
// give, by induction over k, the number of minor moves before step k:
//
//     j(k) = floor((2 k minor + c) / (2 major))
//
// with c = major for the plain line (tests 2 saved >= -dy, 2 saved <= dx) and
// c = minor for the anti-aliased and thick lines (2 saved >= -dx, 2 saved <= dy).
// Proof for the x-major plain line (the others differ only in c): step k
// starts with saved = dx - dy - k dy + j dx and makes the row move when
// 2 saved <= dx, that is when 2 dx (j + 1) <= (2k + 2) dy + dx, the
// numerator of j(k + 1); since minor <= major the floor grows by at most one
// per step, so j(k + 1) = j(k) + [row move]. j(0) = floor(c / 2 major) = 0.
// For dx = dy both axes give j(k) = k.
//
// The size build computes all of this in 64 bits: the deltas are below 2^32
// and k, t <= major + 1, so k minor and major t fit 64 unsigned bits, and
// the floors are finished on the remainders.
#pragma once

#include <cstdint>

#include "../canvas/canvas_cursor.hpp"
#include "../canvas/speed_paths.hpp"
#include "../geometry/wide_int.hpp"
#include "line_deltas.hpp"

namespace veltrane {

// Where the walk stands at the start of a step: the main pixel and err.
struct MainPixel {
    int32_t x, y;
    int64_t err;
};

class LineMainPath {
public:
    // minor_offset is c above: the major delta for the plain line, the minor
    // one for the others.
    LineMainPath(int32_t x1, int32_t y1, const LineDeltas& l, bool plain)
        : x1_(x1), y1_(y1), l_(l), x_major_(l.dx >= l.dy), major_(x_major_ ? l.dx : l.dy),
          minor_(x_major_ ? l.dy : l.dx), c_(plain ? major_ : minor_), narrow_(major_ <= kNarrow) {}

    int64_t last_step() const { return major_; }
    bool x_major() const { return x_major_; }
    int64_t minor() const { return minor_; }

    // The step that makes minor move t, 0 <= t < minor(): the one that
    // starts with t minor moves made and ends with t + 1.
    int64_t minor_move_step(int64_t t) const { return first_step_with(t + 1) - 1; }

    // Minor moves made before step k, 0 <= k <= last_step().
    int64_t minor_moves(int64_t k) const {
        if (major_ == 0) return 0;
        if constexpr (!kSpeedPaths) {
            // One 64-bit form for every length: with k minor = q major + r,
            // j(k) = q + floor((2 r + c) / (2 major)), and 2 r + c < 3 major.
            const uint64_t p = static_cast<uint64_t>(k) * static_cast<uint64_t>(minor_);
            const uint64_t major = static_cast<uint64_t>(major_);
            return static_cast<int64_t>(p / major + (2 * (p % major) + c_) / (2 * major));
        }
        if (narrow_) return (2 * k * minor_ + c_) / (2 * major_);
        return static_cast<int64_t>((2 * WideInt{k} * minor_ + c_) / (2 * WideInt{major_}));
    }

    // The walk's state at the start of step k: k major moves and j(k) minor
    // ones, each column move having taken dy from err and each row move
    // added dx. The products are wide; err itself stays within a few deltas.
    MainPixel at_step(int64_t k) const {
        const int64_t j = minor_moves(k);
        const int64_t cols = x_major_ ? k : j, rows = x_major_ ? j : k;
        if constexpr (!kSpeedPaths) {
            // err fits 64 bits, so its products may wrap modulo 2^64 on the way.
            const uint64_t err = static_cast<uint64_t>(l_.dx) - static_cast<uint64_t>(l_.dy) +
                                 static_cast<uint64_t>(rows) * static_cast<uint64_t>(l_.dx) -
                                 static_cast<uint64_t>(cols) * static_cast<uint64_t>(l_.dy);
            return {static_cast<int32_t>(x1_ + l_.xstep * cols),
                    static_cast<int32_t>(y1_ + l_.ystep * rows), static_cast<int64_t>(err)};
        }
        const int64_t err =
            narrow_ ? l_.dx - l_.dy + rows * l_.dx - cols * l_.dy
                    : static_cast<int64_t>(WideInt{l_.dx} - l_.dy + WideInt{rows} * l_.dx -
                                           WideInt{cols} * l_.dy);
        return {static_cast<int32_t>(x1_ + l_.xstep * cols),
                static_cast<int32_t>(y1_ + l_.ystep * rows), err};
    }

    // The steps whose plots can land inside bound, given that a step plots
    // only at or ahead of its main pixel: at most reach_x columns further in
    // the xstep direction and reach_y rows further in the ystep direction.
    // Positions move monotonically with k along both axes, so those steps
    // form one run; every step outside it plots only outside bound.
    Interval steps_reaching(const Box& b, int64_t reach_x, int64_t reach_y) const {
        const Moves along_x = moves_onto(x1_, l_.xstep, b.columns.lo, b.columns.hi, reach_x);
        const Moves along_y = moves_onto(y1_, l_.ystep, b.rows.lo, b.rows.hi, reach_y);
        const Moves major = x_major_ ? along_x : along_y;
        const Moves minor = x_major_ ? along_y : along_x;
        Interval r{major.lo < 0 ? 0 : major.lo, major.hi > major_ ? major_ : major.hi};
        if (r.empty() || minor.lo > minor.hi) return {0, -1};
        // j(k) is non-decreasing: minor.lo <= j(k) <= minor.hi holds on a run.
        const int64_t from = first_step_with(minor.lo);
        const int64_t to = first_step_with(minor.hi + 1) - 1;
        if (from > r.lo) r.lo = from;
        if (to < r.hi) r.hi = to;
        return r;
    }

private:
    // Below this major delta every product above fits 64 bits: 2 k minor
    // and 2 major t stay under 2^62 for k, t <= major + 1.
    static constexpr int64_t kNarrow = int64_t{1} << 30;

    // Counts of moves along one axis that put a plot inside [lo, hi].
    struct Moves {
        int64_t lo, hi;
    };

    // The plots of a pixel reached after m moves along an axis from c0 lie
    // from c0 + step m to c0 + step (m + reach); they meet [lo, hi] exactly
    // when m + reach >= (moves to the near edge) and m <= (moves to the far
    // edge).
    static Moves moves_onto(int64_t c0, int32_t step, int64_t lo, int64_t hi, int64_t reach) {
        if (lo > hi) return {1, 0};
        const int64_t near = step > 0 ? lo - c0 : c0 - hi;
        const int64_t far = step > 0 ? hi - c0 : c0 - lo;
        return {near - reach, far};
    }

    // The first step k >= 0 with j(k) >= t; last_step() + 1 when none has.
    // j(k) >= t is 2 k minor >= 2 major t - c, so k = ceil((2 major t - c) / (2 minor)).
    int64_t first_step_with(int64_t t) const {
        if (t <= 0) return 0;
        if (t > minor_) return major_ + 1;  // j(last_step()) = minor
        if constexpr (!kSpeedPaths) {
            // As in minor_moves: with major t = q minor + r the step is
            // q + ceil((2 r - c) / (2 minor)), where -major <= 2 r - c < 2 minor.
            const uint64_t p = static_cast<uint64_t>(major_) * static_cast<uint64_t>(t);
            const uint64_t minor = static_cast<uint64_t>(minor_);
            const int64_t n = 2 * static_cast<int64_t>(p % minor) - c_, den = 2 * minor_;
            return static_cast<int64_t>(p / minor) + (n > 0 ? (n + den - 1) / den : n / den);
        }
        if (narrow_) {
            const int64_t num = 2 * major_ * t - c_, den = 2 * minor_;
            return (num + den - 1) / den;
        }
        const WideInt num = 2 * WideInt{major_} * t - c_, den = 2 * WideInt{minor_};
        return static_cast<int64_t>((num + den - 1) / den);
    }

    int64_t x1_, y1_;
    LineDeltas l_;
    bool x_major_;
    int64_t major_, minor_, c_;
    bool narrow_;
};

}  // namespace veltrane
