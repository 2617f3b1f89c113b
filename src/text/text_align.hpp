// Where a line of text starts inside a box, along one axis. The box's edges
// come in order (lo <= hi); the text's extent is never negative.
#pragma once

#include <cstdint>

#include "../geometry/interval.hpp"

namespace veltrane {

// 1 centres, 2 puts the end on hi, any other code starts at lo. Each half is
// truncated toward zero on its own before the subtraction, so a box 0..100
// and a text 45 wide start at 50 - 22 = 28. Computed in 64 bits: the result
// equals the 32-bit arithmetic wherever that does not overflow, and stays
// exact where it would.
inline int64_t aligned_start(int32_t lo, int32_t hi, int64_t extent, int32_t code) {
    switch (code) {
        case 1: return lo + ((static_cast<int64_t>(hi) - lo) / 2 - extent / 2);
        case 2: return hi - extent;
        default: return lo;
    }
}

}  // namespace veltrane
