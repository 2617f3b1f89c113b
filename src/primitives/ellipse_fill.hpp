// The filled ellipse centred on (x1, y1) whose bounding box has its lower
// right corner at (x2, y2): every offset of the box with
// dx^2 * ry^2 + dy^2 * rx^2 <= rx^2 * ry^2, rows from the top, each row from
// the left.
#pragma once

#include <cstdint>

#include "../geometry/wide_int.hpp"
#include "shape_plot.hpp"

namespace veltrane {

// The centre and semi-axes after the corners are put in order, and the
// right side of the inside test for the row at offset dy.
struct FilledEllipse {
    int64_t cx, cy, rx, ry;
    uint64_t rx2, ry2;

    FilledEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        order_corners(x1, y1, x2, y2);
        cx = x1;
        cy = y1;
        rx = int64_t{x2} - x1;
        ry = int64_t{y2} - y1;
        rx2 = static_cast<uint64_t>(rx) * static_cast<uint64_t>(rx);
        ry2 = static_cast<uint64_t>(ry) * static_cast<uint64_t>(ry);
    }
    Interval rows(const Box& bounds) const {
        return Interval{cy - ry, cy + ry}.clipped_to(bounds.rows);
    }
    uint64_t offset_from_row(int64_t y) const {
        return static_cast<uint64_t>(y >= cy ? y - cy : cy - y);
    }
    WideUint room(uint64_t dy) const { return static_cast<WideUint>(rx2) * (ry2 - dy * dy); }
};

// The semi-axes reach 2^32 - 1, so the test's terms reach 2^128 and their
// sum does not fit in 128 bits. It is rearranged, exactly, to
//     dx^2 * ry^2 <= rx^2 * (ry^2 - dy^2),
// where each factor is below 2^64 and each product below 2^128. The right
// side is the same for a whole row. With rx or ry 0 both sides are 0, so
// every offset passes and the ellipse degenerates to a line.
template <class Plot>
void walk_filled_ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, Plot plot,
                         Box bounds = kWholePlane) {
    bounds = bounds.clipped_to(kWholePlane);
    const FilledEllipse e(x1, y1, x2, y2);
    const int64_t cx = e.cx, rx = e.rx;
    const uint64_t ry2 = e.ry2;
    const Interval rows = e.rows(bounds);
    const Interval cols = Interval{cx - rx, cx + rx}.clipped_to(bounds.columns);
    for (int64_t y = rows.lo; y <= rows.hi; ++y) {
        const WideUint room = e.room(e.offset_from_row(y));
        for (int64_t x = cols.lo; x <= cols.hi; ++x) {
            const uint64_t dx = static_cast<uint64_t>(x >= cx ? x - cx : cx - x);
            if (static_cast<WideUint>(dx * dx) * ry2 <= room) {
                plot(static_cast<int32_t>(x), static_cast<int32_t>(y), color);
            }
        }
    }
}

// The same points as rows. On a row the test only grows with |dx|, and as
// dx^2 * ry^2 is a whole number, dx^2 * ry^2 <= room exactly when
// dx^2 <= floor(room / ry^2); that quotient is at most rx^2, so its square
// root is the row's reach. With ry = 0 the single row is the whole
// horizontal line. Calls spans(x_lo, x_hi, y) once per row that has points
// inside `bounds`, with the part of the row inside them; every point once.
// Rows go from the bottom up, the order in which they are stored.
template <class Spans>
void span_filled_ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Spans&& spans,
                         Box bounds = kWholePlane) {
    bounds = bounds.clipped_to(kWholePlane);
    const FilledEllipse e(x1, y1, x2, y2);
    const int64_t cx = e.cx, rx = e.rx;
    const uint64_t ry2 = e.ry2;
    const Interval rows = e.rows(bounds);
    for (int64_t y = rows.hi; y >= rows.lo; --y) {
        int64_t reach = rx;
        if (ry2 != 0) {
            const WideUint room = e.room(e.offset_from_row(y));
            reach = static_cast<int64_t>(floor_sqrt(static_cast<uint64_t>(room / ry2)));
        }
        const Interval row = Interval{cx - reach, cx + reach}.clipped_to(bounds.columns);
        if (!row.empty()) spans(row.lo, row.hi, y);
    }
}

}  // namespace veltrane
