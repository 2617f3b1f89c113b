// What the shape walkers share beyond the plot seam: positions worked out in
// 64 bits, and the box of positions a walk needs to visit (its `bounds`).
// Points outside the box are skipped without changing the order or number of
// plots inside it; since the pixel writer drops them anyway, bounding a walk
// by the canvas box leaves its bytes unchanged.
//
// Shapes may reach past the int32 coordinate range (a centre near the edge of
// the range plus a large radius). Such positions lie off every canvas, so the
// walkers compute in 64 bits and never hand them to the plot function.
#pragma once

#include "../canvas/exact_float.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "../canvas/canvas_cursor.hpp"
#include "../geometry/interval.hpp"

namespace veltrane {

// The tests' window on a walk's cost: called with the number of steps made
// or searches done. The library's walks use this one, which costs nothing.
struct NoWorkCount {
    void operator()(int64_t) const {}
};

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
