// The rectangle into which a thick line's walks can still plot. Outside it
// nothing lands, so a walk may jump over the stretch before it and end where
// it leaves it. The unbounded rectangle is the whole 32-bit plane: tests use
// it to see every write, and it keeps positions from leaving int32.
#pragma once

#include <cstdint>

#include "veltrane/graphics.h"

namespace veltrane {

struct WalkBound {
    int64_t x_lo, y_lo, x_hi, y_hi;  // inclusive; empty when lo > hi
};

inline constexpr WalkBound kWholePlane{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};

inline WalkBound canvas_bound(const veltrane_bitmap& b) {
    return {0, 0, int64_t{b.width} - 1, int64_t{b.height} - 1};
}

}  // namespace veltrane
