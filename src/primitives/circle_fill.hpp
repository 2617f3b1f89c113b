// The filled circle: every offset of the bounding square with
// dx^2 + dy^2 <= r^2, rows from the top, each row from the left.
#pragma once

#include <cstdint>

#include "shape_plot.hpp"

namespace veltrane {

// In 64 bits the test is exact for every int32 radius: dx^2 and dy^2 are at
// most (2^31 - 1)^2 each. Only the part of the square inside `bounds` is
// visited, in the same order, so the cost is that of the visible part.
template <class Plot>
void walk_filled_circle(int32_t cx, int32_t cy, int32_t radius, uint32_t color, Plot plot,
                        Box bounds = kWholePlane) {
    bounds = bounds.clipped_to(kWholePlane);
    const int64_t r = radius;
    const int64_t r2 = r * r;
    // A negative radius leaves both spans empty.
    const Interval rows = Interval{cy - r, cy + r}.clipped_to(bounds.rows);
    const Interval cols = Interval{cx - r, cx + r}.clipped_to(bounds.columns);
    for (int64_t y = rows.lo; y <= rows.hi; ++y) {
        const int64_t dy = y - cy;
        const int64_t room = r2 - dy * dy;  // the largest dx^2 this row admits
        for (int64_t x = cols.lo; x <= cols.hi; ++x) {
            const int64_t dx = x - cx;
            if (dx * dx <= room) plot(static_cast<int32_t>(x), static_cast<int32_t>(y), color);
        }
    }
}

// The same points as rows: for each row, the offsets that pass the test are
// those with |dx| <= floor(sqrt(r^2 - dy^2)), since the test only grows
// with |dx|. Calls spans(x_lo, x_hi, y) once per row that has points inside
// `bounds`, with the part of the row inside them; every point once.
template <class Spans>
void span_filled_circle(int32_t cx, int32_t cy, int32_t radius, Spans&& spans,
                        Box bounds = kWholePlane) {
    bounds = bounds.clipped_to(kWholePlane);
    const int64_t r = radius;
    const int64_t r2 = r * r;
    const Interval rows = Interval{cy - r, cy + r}.clipped_to(bounds.rows);
    for (int64_t y = rows.hi; y >= rows.lo; --y) {
        const int64_t dy = y - cy;
        const int64_t reach = static_cast<int64_t>(floor_sqrt(static_cast<uint64_t>(r2 - dy * dy)));
        const Interval row = Interval{cx - reach, cx + reach}.clipped_to(bounds.columns);
        if (!row.empty()) spans(row.lo, row.hi, y);
    }
}

}  // namespace veltrane
