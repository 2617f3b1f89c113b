// Regions of width x height places laid at a position of a canvas: which of
// their offsets land on it. Shared by the copy, the canvas blend and the
// alpha masks.
#pragma once

#include <cstdint>

#include "../geometry/interval.hpp"

namespace veltrane {

// The offsets k from 0 to count - 1 for which origin + k lies in `on`.
// Worked in 64 bits: origin + k may lie far outside the 32-bit range.
inline Interval visible_offsets(int64_t origin, int64_t count, Interval on) {
    return Interval{on.lo - origin, on.hi - origin}.clipped_to({0, count - 1});
}

}  // namespace veltrane
