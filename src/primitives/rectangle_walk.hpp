// Rectangles given by two corners: the one-pixel outline, the outline of
// four bands that grow inwards by a thickness, and the fill.
//
// Each walk visits only the positions inside `bounds`, in the order and
// number the unbounded walk would plot them, so that a rectangle spanning the
// whole int32 range, or a band of thickness 2^30, costs only its visible part.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "shape_plot.hpp"

namespace veltrane {

// The rectangle's positions, its corners put in order: its edges are the
// columns lo and hi and the rows lo and hi.
inline Box rectangle_box(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    order_corners(x1, y1, x2, y2);
    return {{x1, x2}, {y1, y2}};
}

// Calls visit(k) for every k of the union of two spans, ascending, once each.
template <class Visit>
void for_each_in_union(Interval a, Interval b, Visit visit) {
    if (a.empty() || (!b.empty() && b.lo < a.lo)) std::swap(a, b);
    for (int64_t k = a.lo; k <= a.hi; ++k) visit(k);
    for (int64_t k = std::max(b.lo, a.hi + 1); k <= b.hi; ++k) visit(k);
}

// Top and bottom edges column by column, then left and right edges row by
// row; edges that are the same line are still plotted by each.
template <class Plot>
void walk_rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, Plot plot,
                    Box bounds = kWholePlane) {
    bounds = bounds.clipped_to(kWholePlane);
    const Box r = rectangle_box(x1, y1, x2, y2);
    const Interval cols = r.columns.clipped_to(bounds.columns);
    const Interval rows = r.rows.clipped_to(bounds.rows);
    const auto put = [&](int64_t x, int64_t y) {
        if (bounds.contains(x, y)) plot(static_cast<int32_t>(x), static_cast<int32_t>(y), color);
    };
    for (int64_t x = cols.lo; x <= cols.hi; ++x) {
        put(x, r.rows.lo);
        put(x, r.rows.hi);
    }
    for (int64_t y = rows.lo; y <= rows.hi; ++y) {
        put(r.columns.lo, y);
        put(r.columns.hi, y);
    }
}

// Band k of the top and bottom lies on rows y1 + k and y2 - k, of the left
// and right on columns x1 + k and x2 - k, for k from 0 to t - 1. Only the k
// that put one of the pair inside the bounds are visited.
template <class Plot>
void walk_thick_rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t thickness,
                          uint32_t color, Plot plot, Box bounds = kWholePlane) {
    if (thickness <= 0) return;
    bounds = bounds.clipped_to(kWholePlane);
    const Box r = rectangle_box(x1, y1, x2, y2);
    const Interval bands{0, int64_t{thickness} - 1};
    const auto put = [&](int64_t x, int64_t y) {
        if (bounds.contains(x, y)) plot(static_cast<int32_t>(x), static_cast<int32_t>(y), color);
    };

    // k with y1 + k in the bounds, and k with y2 - k in the bounds.
    const Interval from_top =
        Interval{bounds.rows.lo - r.rows.lo, bounds.rows.hi - r.rows.lo}.clipped_to(bands);
    const Interval from_bottom =
        Interval{r.rows.hi - bounds.rows.hi, r.rows.hi - bounds.rows.lo}.clipped_to(bands);
    const Interval cols = r.columns.clipped_to(bounds.columns);
    for (int64_t x = cols.lo; x <= cols.hi; ++x) {
        for_each_in_union(from_top, from_bottom, [&](int64_t k) {
            put(x, r.rows.lo + k);
            put(x, r.rows.hi - k);
        });
    }

    const Interval from_left =
        Interval{bounds.columns.lo - r.columns.lo, bounds.columns.hi - r.columns.lo}.clipped_to(
            bands);
    const Interval from_right =
        Interval{r.columns.hi - bounds.columns.hi, r.columns.hi - bounds.columns.lo}.clipped_to(
            bands);
    const Interval rows = r.rows.clipped_to(bounds.rows);
    for (int64_t y = rows.lo; y <= rows.hi; ++y) {
        for_each_in_union(from_left, from_right, [&](int64_t k) {
            put(r.columns.lo + k, y);
            put(r.columns.hi - k, y);
        });
    }
}

// Column by column from the left, each column from the top.
template <class Plot>
void walk_filled_rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color,
                           Plot plot, Box bounds = kWholePlane) {
    bounds = bounds.clipped_to(kWholePlane);
    const Box r = rectangle_box(x1, y1, x2, y2);
    const Interval cols = r.columns.clipped_to(bounds.columns);
    const Interval rows = r.rows.clipped_to(bounds.rows);
    for (int64_t x = cols.lo; x <= cols.hi; ++x) {
        for (int64_t y = rows.lo; y <= rows.hi; ++y) {
            plot(static_cast<int32_t>(x), static_cast<int32_t>(y), color);
        }
    }
}

// The fast forms below hand whole rows to spans(x_lo, x_hi, y, times): the
// pixels x_lo to x_hi of row y, each plotted `times` times. They cover the
// same pixels as the walks above, each as often, within `bounds`. Spans that
// also offer block(x_lo, x_hi, y_lo, y_hi, times), the same run on each of
// the rows y_lo to y_hi, get whole blocks of equal rows at once.

template <class Spans, class = void>
struct TakesBlocks : std::false_type {};
template <class Spans>
struct TakesBlocks<Spans, std::void_t<decltype(std::declval<Spans&>().block(
                              int64_t{}, int64_t{}, int64_t{}, int64_t{}, 1))>> : std::true_type {};

// The run x_lo to x_hi on every row from y_lo to y_hi, from the bottom row up.
template <class Spans>
void span_block(Spans& spans, int64_t x_lo, int64_t x_hi, int64_t y_lo, int64_t y_hi, int times) {
    if constexpr (TakesBlocks<Spans>::value) {
        spans.block(x_lo, x_hi, y_lo, y_hi, times);
    } else {
        for (int64_t y = y_hi; y >= y_lo; --y) spans(x_lo, x_hi, y, times);
    }
}

// The fill: one span per row, each pixel once, from the bottom row up: the
// order in which the rows are stored, which the memory system streams best.
template <class Spans>
void span_filled_rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Spans&& spans,
                           Box bounds = kWholePlane) {
    bounds = bounds.clipped_to(kWholePlane);
    const Box visible = rectangle_box(x1, y1, x2, y2).clipped_to(bounds);
    if (visible.empty()) return;
    span_block(spans, visible.columns.lo, visible.columns.hi, visible.rows.lo, visible.rows.hi, 1);
}

// The visible pixels of the fill, each plotted once; `bounds` as above.
inline int64_t filled_rectangle_plots(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Box bounds) {
    return rectangle_box(x1, y1, x2, y2).clipped_to(bounds.clipped_to(kWholePlane)).area();
}

// The four bands as rows. A pixel of row y is plotted once for each band
// that holds it: the top and bottom bands hold rows of the columns x1 to x2,
// the left and right bands columns of the rows y1 to y2. Along a row the
// count changes only where one of those column ranges starts or ends: at
// x1, x1 + t, x2 - t + 1 and x2 + 1, the same places on every row; down the
// rows, which bands a row lies in changes only at y1, y1 + t, y2 - t + 1 and
// y2 + 1. So the rows fall into at most three groups that share one list of
// at most three spans, each of one count, worked out and clipped once per
// group. Thickness 1 is the one-pixel outline.
// Four values in ascending order: a few compares, where std::sort would
// bring its general machinery into every program that draws a rectangle.
inline void sort4(int64_t (&v)[4]) {
    for (int i = 1; i < 4; ++i)
        for (int j = i; j > 0 && v[j] < v[j - 1]; --j) std::swap(v[j], v[j - 1]);
}

template <class Spans>
void span_thick_rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t thickness,
                          Spans&& spans, Box bounds = kWholePlane) {
    if (thickness <= 0) return;
    bounds = bounds.clipped_to(kWholePlane);
    const Box r = rectangle_box(x1, y1, x2, y2);
    const int64_t t = thickness;
    const Interval across = r.columns, sides = r.rows;
    const Interval top{sides.lo, sides.lo + t - 1}, bottom{sides.hi - t + 1, sides.hi};
    const Interval left{across.lo, across.lo + t - 1}, right{across.hi - t + 1, across.hi};
    int64_t cuts[4] = {across.lo, across.hi + 1, left.hi + 1, right.lo};
    int64_t row_cuts[4] = {sides.lo, top.hi + 1, bottom.lo, sides.hi + 1};
    sort4(cuts);
    sort4(row_cuts);
    struct Run {
        int64_t lo, hi;
        int times;
    };
    for (int g = 2; g >= 0; --g) {  // from the bottom row up, in stored order, as the fill
        const Interval rows = Interval{row_cuts[g], row_cuts[g + 1] - 1}.clipped_to(bounds.rows);
        if (rows.empty()) continue;
        const int64_t first = rows.lo;  // every row of the group lies in the same bands
        const int across_count = top.contains(first) + bottom.contains(first);
        const int side_count = sides.contains(first);
        Run runs[3];
        int count = 0;
        for (int i = 0; i + 1 < 4; ++i) {
            const int64_t at = cuts[i];
            const int times = across_count * across.contains(at) +
                              side_count * (left.contains(at) + right.contains(at));
            const Interval run = Interval{at, cuts[i + 1] - 1}.clipped_to(bounds.columns);
            if (times > 0 && !run.empty()) runs[count++] = {run.lo, run.hi, times};
        }
        // The runs are disjoint, so each may take its rows on its own.
        for (int i = 0; i < count; ++i) {
            span_block(spans, runs[i].lo, runs[i].hi, rows.lo, rows.hi, runs[i].times);
        }
    }
}

// How many plots of the thick outline land inside `bounds`, which are no
// larger than a canvas: the four bands' visible areas. Drawing code uses it
// to judge up front how much a call will blend.
inline int64_t thick_rectangle_plots(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                     int32_t thickness, Box bounds) {
    if (thickness <= 0) return 0;
    bounds = bounds.clipped_to(kWholePlane);
    const Box r = rectangle_box(x1, y1, x2, y2);
    const int64_t t = thickness;
    const auto area = [&](Interval cols, Interval rows) {
        return Box{cols, rows}.clipped_to(bounds).area();
    };
    const Interval across = r.columns, sides = r.rows;
    return area(across, {sides.lo, sides.lo + t - 1}) + area(across, {sides.hi - t + 1, sides.hi}) +
           area({across.lo, across.lo + t - 1}, sides) +
           area({across.hi - t + 1, across.hi}, sides);
}

}  // namespace veltrane
