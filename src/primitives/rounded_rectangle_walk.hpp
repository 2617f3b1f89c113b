// Rounded rectangles: the box of two corners with each corner cut to a
// quarter of the filled circle of a radius rho.
//
// After the corners are put in order (x1 <= x2, y1 <= y2), rho is clamped to
// 0 .. min(x2 - x1, y2 - y1) / 2, half the shorter side measured between
// pixel centres, so the four corner circles never cross; a negative radius
// is 0, the plain box. A pixel (x, y) of the box belongs to the shape when
// its distance to the inner box [x1 + rho, x2 - rho] x [y1 + rho, y2 - rho]
// is at most rho: with (qx, qy) the nearest point of the inner box,
// (x - qx)^2 + (y - qy)^2 <= rho^2. A square box of side 2 rho + 1 with the
// largest radius is exactly the filled circle of radius rho.
//
// The outline of thickness t is the shape less the shape of the box moved in
// by t on every side with the radius max(rho - t, 0): that inner shape lies
// inside the outer one, so a fill of it and the outline cover the outer
// shape together, each pixel once. A box with nothing left inside is filled.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>

#include "shape_plot.hpp"

namespace veltrane {

struct RoundedBox {
    int64_t x1, y1, x2, y2, rho;
    bool empty;  // nothing inside (a box moved in past itself)

    // The part of row y inside the shape, empty when the row misses it.
    Interval row(int64_t y) const {
        if (empty || y < y1 || y > y2) return {1, 0};
        const int64_t dy = std::max<int64_t>({0, y1 + rho - y, y - (y2 - rho)});
        const int64_t reach =
            static_cast<int64_t>(floor_sqrt(static_cast<uint64_t>(rho * rho - dy * dy)));
        return {x1 + rho - reach, x2 - rho + reach};
    }
    bool contains(int64_t x, int64_t y) const {
        if (empty || x < x1 || x > x2 || y < y1 || y > y2) return false;
        const int64_t dx = std::max<int64_t>({0, x1 + rho - x, x - (x2 - rho)});
        const int64_t dy = std::max<int64_t>({0, y1 + rho - y, y - (y2 - rho)});
        return dx * dx + dy * dy <= rho * rho;
    }
};

// Corners in either order; rho clamped as above. Every value fits in 64
// bits: sides up to 2^32 - 1, rho below 2^31.
inline RoundedBox rounded_box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t radius) {
    order_corners(x1, y1, x2, y2);
    const int64_t half = std::min(int64_t{x2} - x1, int64_t{y2} - y1) / 2;
    return {x1, y1, x2, y2, std::clamp<int64_t>(radius, 0, half), false};
}

// The shape an outline of thickness t leaves inside (t >= 1).
inline RoundedBox inner_box(const RoundedBox& b, int64_t t) {
    RoundedBox in{b.x1 + t, b.y1 + t, b.x2 - t, b.y2 - t, std::max<int64_t>(b.rho - t, 0), false};
    in.empty = in.x1 > in.x2 || in.y1 > in.y2;
    return in;
}

// Rows from the top, each from the left, every pixel of the box tested.
template <class Plot>
void walk_filled_rounded_rectangle(const RoundedBox& box, uint32_t color, Plot plot,
                                   Box bounds = kWholePlane) {
    bounds = bounds.clipped_to(kWholePlane);
    const Interval rows = Interval{box.y1, box.y2}.clipped_to(bounds.rows);
    const Interval cols = Interval{box.x1, box.x2}.clipped_to(bounds.columns);
    for (int64_t y = rows.lo; y <= rows.hi; ++y)
        for (int64_t x = cols.lo; x <= cols.hi; ++x)
            if (box.contains(x, y)) plot(static_cast<int32_t>(x), static_cast<int32_t>(y), color);
}

// The same order; pixels of the outer shape not in the inner one.
template <class Plot>
void walk_rounded_rectangle(const RoundedBox& box, int32_t thickness, uint32_t color, Plot plot,
                            Box bounds = kWholePlane) {
    if (thickness <= 0) return;
    const RoundedBox in = inner_box(box, thickness);
    bounds = bounds.clipped_to(kWholePlane);
    const Interval rows = Interval{box.y1, box.y2}.clipped_to(bounds.rows);
    const Interval cols = Interval{box.x1, box.x2}.clipped_to(bounds.columns);
    for (int64_t y = rows.lo; y <= rows.hi; ++y)
        for (int64_t x = cols.lo; x <= cols.hi; ++x)
            if (box.contains(x, y) && !in.contains(x, y))
                plot(static_cast<int32_t>(x), static_cast<int32_t>(y), color);
}

// The fast forms: spans(x_lo, x_hi, y) for each run inside `bounds`, rows
// from the bottom, every pixel once; a row's part of the shape is one run
// found by one square root, so the work per row is bounded.
template <class Spans>
void span_filled_rounded_rectangle(const RoundedBox& box, Spans&& spans, Box bounds = kWholePlane) {
    bounds = bounds.clipped_to(kWholePlane);
    const Interval rows = Interval{box.y1, box.y2}.clipped_to(bounds.rows);
    for (int64_t y = rows.hi; y >= rows.lo; --y) {
        const Interval run = box.row(y).clipped_to(bounds.columns);
        if (!run.empty()) spans(run.lo, run.hi, y);
    }
}

// An outline row is the outer run less the inner one: the inner run lies
// within the outer, so at most two runs remain.
template <class Spans>
void span_rounded_rectangle(const RoundedBox& box, int32_t thickness, Spans&& spans,
                            Box bounds = kWholePlane) {
    if (thickness <= 0) return;
    const RoundedBox in = inner_box(box, thickness);
    bounds = bounds.clipped_to(kWholePlane);
    const Interval rows = Interval{box.y1, box.y2}.clipped_to(bounds.rows);
    for (int64_t y = rows.hi; y >= rows.lo; --y) {
        const Interval outer = box.row(y), hole = in.row(y);
        const Interval parts[2] = {hole.empty() ? outer : Interval{outer.lo, hole.lo - 1},
                                   hole.empty() ? Interval{1, 0} : Interval{hole.hi + 1, outer.hi}};
        for (const Interval& p : parts) {
            const Interval run = p.clipped_to(bounds.columns);
            if (!run.empty()) spans(run.lo, run.hi, y);
        }
    }
}

}  // namespace veltrane
