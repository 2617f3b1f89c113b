// Which steps of a thick line can reach the canvas, which of those lie deep
// inside it, and which pixels of a walk pass a threshold. The steps that
// cannot plot on the canvas are never walked, so whatever the width a line
// costs at most the steps across the canvas plus its height (width). Deep
// inside, each walk ends by its own error, short of every canvas edge and of
// the line's end row and column, and no step is the last, whose stop tests
// end the line: there the steps need neither bounds nor end tests, and a pen
// may run on pointers.
#pragma once

#include "../canvas/exact_float.hpp"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "../canvas/canvas_cursor.hpp"
#include "../geometry/interval.hpp"
#include "line_deltas.hpp"
#include "line_main_path.hpp"
#include "thick_line_step.hpp"

namespace veltrane {

// How many pixels a walk growing by grow per pixel can consider at most: its
// error starts at 0 or more and must stay below limit once converted to
// single precision, which rounds by less than 2^-24 of the value. The bound
// is generous, and capped far beyond any distance in the 32-bit plane.
inline int64_t walk_length_bound(float limit, int64_t grow) {
    constexpr double kBeyondPlane = 17179869184.0;  // 2^34
    if (!(limit > 0.0f)) return 0;                  // NaN, or nothing below it
    // A walk that does not grow comes only from a single point, whose walks
    // stop at once at the end point; with dx = 0 there are no column moves,
    // with dy = 0 no row moves.
    if (grow == 0) return 0;
    const double n = static_cast<double>(limit) * (1.0 + 0x1p-20) / static_cast<double>(grow) + 2.0;
    return n < kBeyondPlane ? static_cast<int64_t>(n) : static_cast<int64_t>(kBeyondPlane);
}

// The steps of one line whose walks can reach bound. A step considers its
// main pixel, a column walk running ahead in the ystep direction and a row
// walk running ahead in the xstep direction, so only the run of steps whose
// main pixel lies within a walk's length of bound, behind it, is walked.
inline Interval thick_steps_reaching(const LineMainPath& path, const LineDeltas& l, float limit,
                                     const Box& bound) {
    // Row walks grow by dy per pixel, column walks by dx.
    return path.steps_reaching(bound, walk_length_bound(limit, l.dy),
                               walk_length_bound(limit, l.dx));
}

// The runs of steps that can plot inside bound, handed to visit(range) in
// the order of the line. Every step but the last moves the main pixel along
// the major axis and walks across that axis along the main pixel's line:
// for an x-major line a column walk down the main pixel's column. So a step
// whose main pixel lies outside bound on the major axis plots only through
// its walk along the minor axis, which only the steps of the minor moves
// make (the last step's minor walk cannot pass the end point). The steps
// across bound on the major axis form one run; before it, only the minor
// moves along rows (columns) of bound count, one step each. After it
// nothing does: those steps lie beyond bound's far side, or beyond the steps
// that can reach it, and every walk runs away from bound.
template <class Visit>
void for_each_thick_run(const LineMainPath& path, int32_t x1, int32_t y1, const LineDeltas& l,
                        float limit, const Box& bound, Visit&& visit) {
    const Interval reaching = thick_steps_reaching(path, l, limit, bound);
    if (reaching.empty()) return;
    constexpr int64_t kFar = int64_t{1} << 40;  // beyond every position
    const bool x_major = path.x_major();
    Interval across = path.steps_reaching(
        x_major ? Box{bound.columns, {-kFar, kFar}} : Box{{-kFar, kFar}, bound.rows}, 0, 0);
    if (across.lo < reaching.lo) across.lo = reaching.lo;
    if (across.hi > reaching.hi) across.hi = reaching.hi;
    // Minor moves t, from minor position t to t + 1, whose walk runs inside
    // bound, made by steps that can reach it and come before the run.
    const int64_t c1 = x_major ? y1 : x1;
    const int32_t step = x_major ? l.ystep : l.xstep;
    const int64_t lo = x_major ? bound.rows.lo : bound.columns.lo,
                  hi = x_major ? bound.rows.hi : bound.columns.hi;
    int64_t t_lo = step > 0 ? lo - c1 : c1 - hi, t_hi = step > 0 ? hi - c1 : c1 - lo;
    const int64_t before_run = across.empty() ? reaching.hi : across.lo - 1;
    const int64_t moves_lo = path.minor_moves(reaching.lo);
    const int64_t moves_hi =
        before_run < path.last_step() ? path.minor_moves(before_run + 1) - 1 : path.minor() - 1;
    if (t_lo < moves_lo) t_lo = moves_lo;
    if (t_hi > moves_hi) t_hi = moves_hi;
    for (int64_t t = t_lo; t <= t_hi; ++t) {
        const int64_t k = path.minor_move_step(t);
        visit(Interval{k, k});
    }
    if (!across.empty()) visit(across);
}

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
// (dx >= dy), the last step, which lies on both, is never among them. Empty
// for walks longer than any canvas side (a canvas holds fewer than 2^31
// bytes): the errors of inner walks, below 2^30 times a delta of under 2^33
// plus one delta more, stay far from overflow.
inline Interval thick_inner_steps(const LineMainPath& path, const LineDeltas& l, int32_t x2,
                                  int32_t y2, int64_t walk_on, const Box& bound) {
    constexpr int64_t kLongest = int64_t{1} << 30;
    const int64_t row_len = longest_walk(walk_on, l.dy);  // row walks move along x
    const int64_t col_len = longest_walk(walk_on, l.dx);  // column walks along y
    if (row_len > kLongest || col_len > kLongest) return {0, -1};
    // Walks run ahead of their main pixel, xstep-wards and ystep-wards.
    Box inner = bound;
    if (l.xstep > 0)
        inner.columns.hi -= row_len;
    else
        inner.columns.lo += row_len;
    if (l.ystep > 0)
        inner.rows.hi -= col_len;
    else
        inner.rows.lo += col_len;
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

// q with q * grow <= room < (q + 1) * grow, for room >= 0, 0 < grow < 2^61.
// Most walks are a few pixels long: three comparisons, without branches to
// mispredict, beat a division there.
inline int64_t whole_times(int64_t room, int64_t grow) {
    if (room < 4 * grow) return (room >= grow) + (room >= 2 * grow) + (room >= 3 * grow);
    if ((static_cast<uint64_t>(room) | static_cast<uint64_t>(grow)) >> 32 == 0) {
        return static_cast<uint32_t>(room) / static_cast<uint32_t>(grow);
    }
    return room / grow;
}

// How many pixels from the first, whose error is d, have an error of at
// most pass when each adds grow: the pixels of a walk that pass, since its
// errors only grow. limit caps the count; with pass = INT64_MAX every error
// passes, saturated ones included.
inline int64_t passing_count(int64_t d, int64_t grow, int64_t pass, int64_t limit) {
    if (d > pass) return 0;
    if (pass == INT64_MAX || grow == 0) return limit;
    const int64_t more = whole_times(pass - d, grow);
    return more < limit - 1 ? more + 1 : limit;
}

// The pixels of a walk that pass, in closed form: positions from + step k
// for k = first .. first + count - 1, the first with error d_first. The walk
// ends where walk_across would: after end unless it may pass it, and where
// it leaves bound; positions short of it are not considered, and neither
// are their errors.
struct WalkRun {
    int64_t first;  // position of the first pixel
    int64_t count;  // 0 when nothing passes
    int64_t d_first;
};

inline WalkRun walk_run(const Across& a, int64_t pass) {
    int64_t last = a.step > 0 ? a.bound.hi - a.from : a.from - a.bound.lo;
    if (!a.may_pass_end && a.step * (a.end - a.from) < last) last = a.step * (a.end - a.from);
    const int64_t short_of_bound = a.step > 0 ? a.bound.lo - a.from : a.from - a.bound.hi;
    const int64_t first = short_of_bound > 1 ? short_of_bound : 1;
    if (last < first) return {0, 0, 0};
    // Saturated, as in walk_across: it passes only when everything does. Most
    // walks start at their first position, without the division of the
    // saturating product.
    const int64_t d_first =
        first == 1 ? a.d : add_saturated(a.d, multiply_saturated(first - 1, a.grow));
    const int64_t count = passing_count(d_first, a.grow, pass, last - first + 1);
    return {a.from + a.step * first, count, d_first};
}

// Steps from to last of the line, or up to its end; true at its end. They
// step a local copy of the walk and of bound: the pen's byte stores could
// otherwise make the compiler keep them in memory and reload them.
template <bool Checked, class Pen>
bool thick_steps(ThickLineWalk& walk, int64_t from, int64_t last, const Box& bound, Pen& pen) {
    ThickLineWalk w = walk;
    const Box b = bound;
    bool ended = false;
    for (int64_t k = from; k <= last && !ended; ++k) ended = w.step<Checked>(pen, b);
    walk = w;
    return ended;
}

struct NoInnerPen {};

// The main pixel's address through the steps deep inside, for pens that run
// on pointers: moved a pixel or a row per move. A column walk starts a row
// past it, a row walk a pixel past xold, which is one pixel behind it when
// the step has made its column move.
struct InnerMainPixel {
    uint8_t* p;
    std::ptrdiff_t x_stride, y_stride;

    // At (x, y) on the canvas, moving the line's way.
    static InnerMainPixel at(const CanvasCursor& canvas, int32_t x, int32_t y,
                             const LineDeltas& l) {
        return {canvas.at(x, y), canvas.step(l.xstep, 0), canvas.step(0, l.ystep)};
    }

    uint8_t* column_start() const { return p + y_stride; }
    uint8_t* row_start(bool moved) const { return moved ? p : p + x_stride; }
    void move_x() { p += x_stride; }
    void move_y() { p += y_stride; }
};

// About how many steps a line takes across bound: those of its major axis,
// at most bound's longer side.
inline int64_t steps_across(const LineDeltas& l, const Box& bound) {
    const int64_t major = l.dx > l.dy ? l.dx : l.dy;
    const int64_t side =
        bound.columns.size() > bound.rows.size() ? bound.columns.size() : bound.rows.size();
    return major < side ? major : side;
}

// Over a large canvas the walks would wait for the rows a line reaches
// first: a step asks the cache for the band about kSteps steps on (kSteps
// major moves and their share of minor ones), across its width. A prefetch
// never faults, and its address is a number, so it may lie past the canvas.
struct BandAhead {
    static constexpr int64_t kSteps = 16;
    static constexpr int kMost = 3;
    uintptr_t offset[kMost];
    int count = 0;

    BandAhead(const LineDeltas& l, int64_t walk_on, std::ptrdiff_t x_stride,
              std::ptrdiff_t y_stride, int64_t steps) {
        if (steps < 2 * kSteps) return;
        const bool x_major = l.dx >= l.dy;
        const int64_t major = x_major ? l.dx : l.dy, minor = x_major ? l.dy : l.dx;
        const int64_t minor_moves = (kSteps * minor + major / 2) / major;
        // In 64 bits: a 32-bit ptrdiff_t may not hold the products, and
        // the offsets, as numbers, only need to wrap as the address does.
        const int64_t on = kSteps * int64_t{x_major ? x_stride : y_stride} +
                           minor_moves * int64_t{x_major ? y_stride : x_stride};
        // Across: the walks along the minor axis, from the main pixel on.
        const int64_t across = longest_walk(walk_on, x_major ? l.dx : l.dy);
        const int64_t side = x_major ? y_stride : x_stride;
        offset[count++] = static_cast<uintptr_t>(on);
        if (across >= 2 && across <= 64) {
            offset[count++] = static_cast<uintptr_t>(on + across / 2 * side);
            offset[count++] = static_cast<uintptr_t>(on + across * side);
        }
    }
    void ask(const uint8_t* p) const {
#if defined(__GNUC__)
        const auto at = reinterpret_cast<uintptr_t>(p);
        for (int i = 0; i < count; ++i)
            __builtin_prefetch(reinterpret_cast<const void*>(at + offset[i]), 1);
#else
        (void)p;
#endif
    }
};

// An inner pen may take a run of count steps whole, as pen.repeat(walk,
// count), which says whether it did; the walk then keeps its err.
template <class Pen, class = void>
struct TakesRepeats : std::false_type {};
template <class Pen>
struct TakesRepeats<Pen, std::void_t<decltype(std::declval<Pen&>().repeat(
                             std::declval<const ThickLineWalk&>(), int64_t{}))>> : std::true_type {
};

// Every step of one line that can plot inside bound, in the line's order,
// through edge; given an inner pen maker, the steps deep inside among them
// (see thick_inner_steps) through the pen inner_at(x, y) makes at the main
// pixel of the first of them.
template <class Edge, class InnerAt = NoInnerPen>
void walk_thick_steps(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float limit, int64_t walk_on,
                      const Box& bound, Edge& edge, InnerAt&& inner_at = {}) {
    ThickLineWalk w(x1, y1, x2, y2);
    const LineMainPath path(x1, y1, w.l, false);
    constexpr bool kInner = !std::is_same_v<std::decay_t<InnerAt>, NoInnerPen>;
    Interval inner{0, -1};
    if constexpr (kInner) inner = thick_inner_steps(path, w.l, x2, y2, walk_on, bound);
    for_each_thick_run(path, x1, y1, w.l, limit, bound, [&](const Interval& steps) {
        w.place(path.at_step(steps.lo));
        if constexpr (kInner) {
            const Interval deep = inner.clipped_to(steps);
            if (!deep.empty()) {
                if (thick_steps<true>(w, steps.lo, deep.lo - 1, bound, edge)) return;
                auto pen = inner_at(w.x, w.y);
                bool repeated = false;
                if constexpr (TakesRepeats<decltype(pen)>::value)
                    repeated = pen.repeat(w, deep.size());
                if (!repeated) thick_steps<false>(w, deep.lo, deep.hi, bound, pen);
                if (deep.hi == steps.hi) return;
                w.place(path.at_step(deep.hi + 1));
                thick_steps<true>(w, deep.hi + 1, steps.hi, bound, edge);
                return;
            }
        }
        thick_steps<true>(w, steps.lo, steps.hi, bound, edge);
    });
}

}  // namespace veltrane
