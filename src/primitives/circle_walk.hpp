// The circle outline: a walk over one quarter of the circle with an integer
// error term, plotting the four quarter-turn rotations of each offset.
#pragma once

#include <algorithm>
#include <cstdint>

#include "shape_plot.hpp"
#include "wide_int.hpp"

namespace veltrane {

using CircleWideInt = WideInt;

// Where the quarter walk of a circle of radius r > 0 is, found without
// walking. With a = -px and b = py, a step at (a, b), a >= 1, has
// err = (a - 1)^2 + (b + 1)^2 - r^2 and
//   makes a row move    iff  (a - 1)^2 + b^2 + b + 1 <= r^2,
//   makes a column move iff  no row move, or err > px, or the err after the
//                            row move exceeds the new py;
// a step without a row move has err > py and so always moves a column.
//
// Within row b the walk moves columns from its first a down to the first a
// at which the row move happens. That test only gets easier as a falls to
// 1, so the row ends at min(its first a, A(b)), A(b) being the largest
// a >= 1 passing it: the row never ends right of A(b).
//
// Within column a the walk moves rows from its first b until the first step
// that moves a column. With T = r^2 - (a - 1)^2 that step's three tests are
// b^2 + b + 1 > T, (b + 1)^2 > T - a and b^2 + 3b + 3 > T, each only
// becoming true as b grows, so the column ends at max(its first b, B(a)),
// B(a) being the smallest b >= 0 passing one of them: column a, which the
// walk always reaches for 1 <= a <= r, reaches row B(a).
//
// So if B(A(b)) > b, the walk is still in column A(b) past row b; it reached
// row b and every point of that row lies at a >= A(b). With the bound above,
// row b ends exactly at a = A(b), and the walk's state there is known.
struct CircleRowEnd {
    int64_t a;
    bool known;
};

// The smallest k >= 0 with k^2 + p k + q > t, for small p, q >= 0.
inline int64_t circle_first_above(CircleWideInt t, int64_t p, int64_t q) {
    if (t < q) return 0;
    const auto above = [&](int64_t k) {
        const CircleWideInt w = k;
        return w * w + p * w + q > t;
    };
    // t < 2^63 here, and the square root lands within a few steps of k.
    int64_t k = static_cast<int64_t>(floor_sqrt(static_cast<uint64_t>(t)));
    while (k > 0 && above(k - 1)) --k;
    while (!above(k)) ++k;
    return k;
}

inline int64_t circle_column_end(int64_t r, int64_t a) {
    const CircleWideInt t = CircleWideInt{r} * r - CircleWideInt{a - 1} * (a - 1);
    return std::min({circle_first_above(t, 1, 1), circle_first_above(t - a, 2, 1),
                     circle_first_above(t, 3, 3)});
}

inline CircleRowEnd circle_row_end(int64_t r, int64_t b) {
    const CircleWideInt v = CircleWideInt{r} * r - CircleWideInt{b} * b - b - 1;
    if (b < 0 || v < 0) return {0, false};
    const int64_t a = 1 + static_cast<int64_t>(floor_sqrt(static_cast<uint64_t>(v)));
    return {a, circle_column_end(r, a) > b};
}

// Offsets and the error term are 64-bit so that every int32 radius walks
// without overflow; for radii up to 2^28 they take the same values as 32-bit
// arithmetic would. A negative radius makes one step (px starts positive).
//
// Only plots inside bounds can land, and the walk need not plot anything
// else. With a = -px and b = py, the four points are (cx + a, cy + b),
// (cx - b, cy + a), (cx - a, cy - b) and (cx + b, cy - a); a never grows and
// b never falls along the walk. A point is inside bounds only while a lies
// at or below some limit and b at or above another, so every step before a
// falls to the largest of the four limits of a and b reaches the smallest
// of those of b plots outside bounds, and once a is below all the lowest
// limits or b above all the highest, no later step plots inside. Such steps
// are walked without plotting, or not at all.
template <class Plot>
void walk_circle(int32_t cx, int32_t cy, int32_t radius, uint32_t color, Plot plot,
                 const VisitBounds& bounds) {
    const int64_t r = radius;
    int64_t px = -r, py = 0;
    // Invariant: err = (px + 1)^2 + (py + 1)^2 - r^2, the error of the
    // diagonal neighbour of the current offset.
    int64_t err = 2 - 2 * r;
    auto step = [&] {
        const int64_t saved = err;
        if (saved <= py) {  // row move
            ++py;
            err += 2 * py + 1;
        }
        if (saved > px || err > py) {  // column move
            ++px;
            err += 2 * px + 1;
        }
    };
    // Offsets of the bounds from the centre, and the ranges of a and b that
    // put each of the four points inside.
    const Span cols = bounds.columns, rows = bounds.rows;
    const Span right{cols.lo - cx, cols.hi - cx}, left{cx - cols.hi, cx - cols.lo};
    const Span below{rows.lo - cy, rows.hi - cy}, above{cy - rows.hi, cy - rows.lo};
    const Span a_of[4] = {right, below, left, above};  // for the points in plot order
    const Span b_of[4] = {below, left, above, right};
    int64_t a_enter = INT64_MIN, b_enter = INT64_MAX, a_leave = INT64_MAX, b_leave = INT64_MIN;
    // Every plotting step of a radius r > 0 has 1 <= a <= r and 0 <= b <= r
    // (a row move needs b^2 + b + 1 <= r^2), so a point whose ranges miss
    // those never lands and must not hold the walk back.
    const Span a_walked{1, r}, b_walked{0, r};
    for (int i = 0; i < 4; ++i) {
        if (a_of[i].empty() || b_of[i].empty()) continue;
        if (r > 0 && (a_of[i].clipped_to(a_walked).empty() || b_of[i].clipped_to(b_walked).empty()))
            continue;
        a_enter = std::max(a_enter, a_of[i].hi);
        b_enter = std::min(b_enter, b_of[i].lo);
        a_leave = std::min(a_leave, a_of[i].lo);
        b_leave = std::max(b_leave, b_of[i].hi);
    }
    if (a_enter == INT64_MIN) return;  // empty bounds, or no point can land
    if (r > 0) {
        // Start from the end of the last row before the window's rows whose
        // end lies right of the window's columns, when the walk's state there
        // is known; every step up to it plots outside bounds. Rows that end
        // exactly where the bound above says are all but a few, so the
        // search back is short; if it finds none, the walk starts as before.
        // a <= r always holds, so a_enter >= r asks nothing of a.
        const int64_t a_past = a_enter >= r ? 0 : std::max<int64_t>(a_enter, 0);
        if (b_enter > 1) {
            const CircleWideInt room = CircleWideInt{r} * r - CircleWideInt{a_past} * a_past;
            // The last row b with A(b) > a_past: b^2 + b + 1 <= room.
            const int64_t last = std::min(b_enter - 1, circle_first_above(room, 1, 1) - 1);
            for (int64_t b = last; b >= 1 && b > last - 4096; --b) {
                const CircleRowEnd end = circle_row_end(r, b);
                if (!end.known) continue;
                px = -end.a;
                py = b;
                err = static_cast<int64_t>(CircleWideInt{px + 1} * (px + 1) +
                                           CircleWideInt{py + 1} * (py + 1) -
                                           CircleWideInt{r} * r);
                break;
            }
        }
        while (-px > a_enter || py < b_enter) {
            step();
            if (px >= 0) return;  // the walk would have ended here
        }
    }
    do {
        if (-px < a_leave || py > b_leave) return;
        plot_wide(plot, cx - px, cy + py, color);
        plot_wide(plot, cx - py, cy - px, color);
        plot_wide(plot, cx + px, cy - py, color);
        plot_wide(plot, cx + py, cy + px, color);
        step();
    } while (px < 0);
}

template <class Plot>
void walk_circle(int32_t cx, int32_t cy, int32_t radius, uint32_t color, Plot plot) {
    walk_circle(cx, cy, radius, color, plot, kUnbounded);
}

}  // namespace veltrane
