// Moving a walk to a given place without walking there, for the circle and
// ellipse outlines. Both walks move columns (u counts the moves) and rows
// (v), never back, and a step at (u, v) makes
//   a row move iff R(u, v), a column move iff C(u, v),
// with C only becoming true as v grows, every step failing C passing R,
// and, for u up to um, R only becoming true and C only false as u grows.
// So column u ends at the first of its steps at or past B(u), the smallest
// v passing C, and, for u <= um, row v at the first of its steps at or past
// A(v), the smallest u <= um passing R; A and B never fall. Two facts then
// place the walk exactly (it visits every column up to um):
// - if A(v) <= um and B(A(v)) >= v, column A(v) ends at row v or later, so
//   the walk reaches row v at a column <= A(v): row v ends at (A(v), v);
// - if u <= um and A(B(u)) >= u (or no u' <= um passes R in row B(u)), row
//   B(u) ends at column u or later, so the walk reaches column u at a row
//   <= B(u): column u ends at (u, B(u)).
// Such ends lie all along a walk but for stretches of near-diagonal steps;
// from the last one before a place, the walk gets there by whole rows and
// columns at a time, or step by step.
//
// The closed forms (Seek) answer um(), last_u() and last_v() (no step has
// more moves), row_end(v) = A(v) (um + 1 if none), column_end(u) = B(u) (-1
// if none), and row_end_known / column_end_known (the two facts). The walk
// (Walk) answers u(), v() and running(), steps, and is placed at (u, v).
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "../canvas/speed_paths.hpp"
#include "../geometry/interval.hpp"

namespace veltrane {

// The outline walks clip in closed form by counting moves: a position that
// starts at `start` and moves by one each move, up (or down), lies in `span`
// after the moves k of the result, those of `walked` only. Positions and
// spans are within int32, so the differences fit.
VELTRANE_SIZE_OUT_OF_LINE inline Interval moves_into(IntervalArg span, int64_t start, bool down,
                                                     IntervalArg walked) {
    const Interval k = down ? Interval{start - span.hi, start - span.lo}
                            : Interval{span.lo - start, span.hi - start};
    return k.clipped_to(walked);
}

// The same for two positions from `up` and `down`, one moving each way: the
// moves after which either lies in `span`.
inline Interval moves_into_either(IntervalArg span, int64_t up, int64_t down, IntervalArg walked) {
    return hull(moves_into(span, up, false, walked), moves_into(span, down, true, walked));
}

// A walk, its closed forms and its count behind pointers: the size build
// seeks every outline through one copy of seek_any_walk (the same calls as
// seek_walk makes, so the same place). Positions are by axis, 0 for u and 1
// for v: end[0](u) is B(u), the row where column u ends, and end[1](v) is
// A(v); end_known likewise.
struct AnySeekWalk {
    struct Ops {
        int64_t (*at)(const void*, int axis);
        bool (*running)(const void*);
        void (*step)(void*);
        void (*place)(void*, int64_t, int64_t);
        int64_t (*end[2])(const void*, int64_t);
        bool (*end_known[2])(const void*, int64_t, int64_t&);
        void (*count)(void*, int64_t);
    };
    void* walk;
    const void* seek;
    void* counter;
    const Ops* ops;
    // um and last_v bound a search for a column and a row end; last_u and
    // last_v the column and row it starts next to.
    int64_t search_cap[2], last[2];

    int64_t at(int axis) const { return ops->at(walk, axis); }
    int64_t end(int axis, int64_t p) const { return ops->end[axis](seek, p); }
    void count(int64_t n) { ops->count(counter, n); }

    // Plain functions rather than lambdas: one body each, no forwarding copy.
    template <class W>
    static int64_t at_of(const void* w, int axis) {
        return axis == 0 ? static_cast<const W*>(w)->u() : static_cast<const W*>(w)->v();
    }
    template <class W>
    static bool running_of(const void* w) {
        return static_cast<const W*>(w)->running();
    }
    template <class W>
    static void step_of(void* w) {
        static_cast<W*>(w)->step();
    }
    template <class W>
    static void place_of(void* w, int64_t u, int64_t v) {
        static_cast<W*>(w)->place(u, v);
    }
    template <class S>
    static int64_t row_end_of(const void* s, int64_t v) {
        return static_cast<const S*>(s)->row_end(v);
    }
    template <class S>
    static int64_t column_end_of(const void* s, int64_t u) {
        return static_cast<const S*>(s)->column_end(u);
    }
    template <class S>
    static bool row_end_known_of(const void* s, int64_t v, int64_t& u) {
        return static_cast<const S*>(s)->row_end_known(v, u);
    }
    template <class S>
    static bool column_end_known_of(const void* s, int64_t u, int64_t& v) {
        return static_cast<const S*>(s)->column_end_known(u, v);
    }
    template <class C>
    static void count_of(void* c, int64_t n) {
        (*static_cast<C*>(c))(n);
    }

    template <class Walk, class Seek, class Count>
    static constexpr Ops kOps = {
        at_of<Walk>,
        running_of<Walk>,
        step_of<Walk>,
        place_of<Walk>,
        {column_end_of<Seek>, row_end_of<Seek>},
        {column_end_known_of<Seek>, row_end_known_of<Seek>},
        count_of<Count>,
    };

    template <class Walk, class Seek, class Count>
    static AnySeekWalk of(Walk& w, const Seek& seek, Count& count) {
        return {&w,
                &seek,
                &count,
                &kOps<Walk, Seek, Count>,
                {seek.um(), seek.last_v()},
                {seek.last_u(), seek.last_v()}};
    }
};

// seek_walk's moves written once for both axes, the size build's form: the
// same searches and steps, so the walk ends at the same place.
inline void seek_any_walk(AnySeekWalk& w, int64_t u_to, int64_t v_to) {
    const auto running = [&] { return w.ops->running(w.walk); };
    const auto place = [&](const int64_t(&p)[2]) { w.ops->place(w.walk, p[0], p[1]); };
    if (w.at(0) >= u_to && w.at(1) >= v_to) return;
    const int64_t to[2] = {u_to, std::min(v_to, w.last[1] + 1)};
    const auto precedes = [&](const int64_t(&p)[2]) { return p[0] < to[0] || p[1] < to[1]; };
    const auto next_distance = [](int64_t d) { return d < 48 ? d + 1 : d + d / 2; };
    // Row ends first (axis 1, searched by v), then column ends no earlier.
    int64_t best[2] = {0, 0};
    for (int axis = 1; axis >= 0; --axis) {
        const int other = 1 - axis;
        const int64_t last =
            to[other] >= 1 ? w.end(other, std::min(to[other] - 1, w.last[other])) : -1;
        const int64_t from = std::min(std::max(to[axis] - 1, last), w.search_cap[axis]);
        for (int64_t d = 0; d <= from; d = next_distance(d)) {
            int64_t p[2];
            p[axis] = from - d;
            if (p[axis] < best[axis]) break;  // its end comes before the one found
            w.count(1);
            if (w.ops->end_known[axis](w.seek, p[axis], p[other]) && precedes(p)) {
                if (p[0] + p[1] > best[0] + best[1]) best[0] = p[0], best[1] = p[1];
                break;
            }
        }
    }
    if (best[0] + best[1] > w.at(0) + w.at(1)) place(best);

    constexpr int kLongRun = 16;
    int same[2] = {0, 0};  // steps in a row that kept the column (0) or the row (1)
    while (running()) {
        const int64_t p[2] = {w.at(0), w.at(1)};
        if (!precedes(p)) break;
        const int axis = same[0] >= kLongRun ? 0 : same[1] >= kLongRun ? 1 : -1;
        if (axis >= 0) {
            // Column u ends at B(u), row v at A(v); stop at the target's row
            // (column) when the walk is past its column (row).
            const int other = 1 - axis;
            same[axis] = 0;
            int64_t e = w.end(axis, p[axis]);
            w.count(1);
            if (e > p[other]) {
                if (p[axis] >= to[axis]) e = std::min(e, to[other]);
                int64_t q[2];
                q[axis] = p[axis], q[other] = e;
                place(q);
                continue;
            }
        }
        w.ops->step(w.walk);
        w.count(1);
        same[0] = w.at(0) == p[0] ? same[0] + 1 : 0;
        same[1] = w.at(1) == p[1] ? same[1] + 1 : 0;
    }
}

// Moves the walk on from where it is to its first step with at least u_to
// column moves and v_to row moves, or to its end if it has none. Only the
// steps before that one are passed over, and none of them is plotted. It
// starts from the latest
// row or column end known in closed form among the few rows and columns
// before the target (searched back a few at a time, then further apart),
// and goes on by whole rows or columns wherever a row or column runs long,
// step by step elsewhere. Count is told the steps made and the searches.
template <class Walk, class Seek, class Count>
void seek_walk(Walk& w, const Seek& seek, int64_t u_to, int64_t v_to, Count& count) {
    if constexpr (!kSpeedPaths) {
        AnySeekWalk any = AnySeekWalk::of(w, seek, count);
        seek_any_walk(any, u_to, v_to);
        return;
    }
    if (w.u() >= u_to && w.v() >= v_to) return;
    v_to = std::min(v_to, seek.last_v() + 1);  // past the walk's last row
    // A row or column end precedes the target when it has fewer than u_to
    // column moves or fewer than v_to row moves. The search starts at the
    // row and column next to the target, as far as they can be told without
    // walking, and goes back over distances 0 to 47, then growing by half.
    const auto next_distance = [](int64_t d) { return d < 48 ? d + 1 : d + d / 2; };
    int64_t best_u = 0, best_v = 0;
    const int64_t v_last = u_to >= 1 ? seek.column_end(std::min(u_to - 1, seek.last_u())) : -1;
    const int64_t v_from = std::min(std::max(v_to - 1, v_last), seek.last_v());
    for (int64_t d = 0; d <= v_from; d = next_distance(d)) {
        const int64_t v = v_from - d;
        int64_t u;
        count(1);
        if (seek.row_end_known(v, u) && (u < u_to || v < v_to)) {
            best_u = u, best_v = v;
            break;
        }
    }
    const int64_t u_last = v_to >= 1 ? seek.row_end(v_to - 1) : -1;
    const int64_t u_from = std::min(std::max(u_to - 1, u_last), seek.um());
    for (int64_t d = 0; d <= u_from; d = next_distance(d)) {
        const int64_t u = u_from - d;
        if (u < best_u) break;  // its end comes before the row end found
        int64_t v;
        count(1);
        if (seek.column_end_known(u, v) && (u < u_to || v < v_to)) {
            if (u + v > best_u + best_v) best_u = u, best_v = v;
            break;
        }
    }
    // The walk only moves on: an end found behind where it is now is of no use.
    if (best_u + best_v > w.u() + w.v()) w.place(best_u, best_v);

    // Runs of steps that keep the row (or the column) longer than this are
    // finished in one move.
    constexpr int kLongRun = 16;
    int same_row = 0, same_column = 0;
    while (w.running() && (w.u() < u_to || w.v() < v_to)) {
        const int64_t u = w.u(), v = w.v();
        if (same_column >= kLongRun) {
            // Column u ends at B(u); stop at row v_to when that is the target.
            same_column = 0;
            int64_t b = seek.column_end(u);
            count(1);
            if (b >= 0 && b > v) {
                if (u >= u_to) b = std::min(b, v_to);
                w.place(u, b);
                continue;
            }
        } else if (same_row >= kLongRun) {
            same_row = 0;
            // Row v ends at A(v); with none up to um, it runs past um.
            int64_t a = seek.row_end(v);
            count(1);
            if (a > u) {
                if (v >= v_to) a = std::min(a, u_to);
                w.place(a, v);
                continue;
            }
        }
        w.step();
        count(1);
        same_column = w.u() == u ? same_column + 1 : 0;
        same_row = w.v() == v ? same_row + 1 : 0;
    }
}

}  // namespace veltrane
