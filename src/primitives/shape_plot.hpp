// What the shape walkers share beyond the plot seam: positions worked out in
// 64 bits, and the rectangle of positions a walk needs to visit.
//
// Shapes may reach past the int32 coordinate range (a centre near the edge of
// the range plus a large radius). Such positions lie off every canvas, so the
// walkers compute in 64 bits and never hand them to the plot function.
#pragma once

#include "../canvas/exact_float.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "veltrane/graphics.h"

namespace veltrane {

// An inclusive range of positions along one axis; empty when lo > hi.
struct Span {
    int64_t lo, hi;
    bool empty() const { return lo > hi; }
    bool contains(int64_t v) const { return v >= lo && v <= hi; }
    Span clipped_to(Span other) const {
        return {std::max(lo, other.lo), std::min(hi, other.hi)};
    }
};

// The smallest span holding both (either may be empty).
inline Span span_hull(Span a, Span b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.lo, b.lo), std::max(a.hi, b.hi)};
}

// The positions a filled walk visits. Points outside it are skipped without
// changing the order or number of plots inside it; since the pixel writer
// drops them anyway, bounding a walk by the canvas leaves its bytes unchanged.
struct VisitBounds {
    Span columns, rows;
};

// The tests' window on a walk's cost: called with the number of steps made
// or searches done. The library's walks use this one, which costs nothing.
struct NoWorkCount {
    void operator()(int64_t) const {}
};

inline constexpr Span kAllInt32{INT32_MIN, INT32_MAX};
inline constexpr VisitBounds kUnbounded{kAllInt32, kAllInt32};

// Bounds narrowed to positions that exist, so that walks bounded by them
// only ever plot int32 positions.
inline VisitBounds int32_part(const VisitBounds& b) {
    return {b.columns.clipped_to(kAllInt32), b.rows.clipped_to(kAllInt32)};
}

inline VisitBounds canvas_bounds(const veltrane_bitmap& b) {
    return {{0, static_cast<int64_t>(b.width) - 1}, {0, static_cast<int64_t>(b.height) - 1}};
}

// Plots a point whose position was worked out in 64 bits, if it is a
// position at all; anything beyond int32 is off the canvas.
template <class Plot>
inline void plot_wide(Plot& plot, int64_t x, int64_t y, uint32_t color) {
    if (kAllInt32.contains(x) && kAllInt32.contains(y)) {
        plot(static_cast<int32_t>(x), static_cast<int32_t>(y), color);
    }
}

// The largest s with s * s <= v. The double square root lands within one or
// two of it; the integer steps settle the exact value.
inline uint64_t floor_sqrt(uint64_t v) {
    constexpr uint64_t kMax = 0xFFFFFFFFu;  // the largest s whose square fits
    uint64_t s = static_cast<uint64_t>(std::sqrt(static_cast<double>(v)));
    s = std::min(s, kMax);
    while (s * s > v) --s;
    while (s < kMax && (s + 1) * (s + 1) <= v) ++s;
    return s;
}

}  // namespace veltrane
