// Regions of width x height places laid at a position of a canvas: the
// offsets of a region that land on the canvas, worked out in 64 bits, since
// a position plus an offset may lie far outside the 32-bit range.
#pragma once

#include <algorithm>
#include <cstdint>

namespace veltrane {

// The offsets k in [0, count) with origin + k in [0, limit), as [first, last).
struct OffsetRange {
    int64_t first, last;
    bool empty() const { return first >= last; }
    OffsetRange within(int64_t origin, int64_t limit) const {
        return {std::max(first, -origin), std::min(last, limit - origin)};
    }
};

inline OffsetRange offsets(int64_t count) { return {0, std::max<int64_t>(count, 0)}; }

}  // namespace veltrane
