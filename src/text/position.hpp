// Text positions are carried in 64 bits: a pen that runs along a long string,
// a start placed far left of a narrow box, or a cell row below a position near
// the int32 limit must never overflow. A pixel whose position does not fit in
// 32 bits lies off every canvas and is never plotted.
#pragma once

#include <cstdint>
#include <limits>

#include "../geometry/interval.hpp"

namespace veltrane {

// Measurements returned through the 32-bit interface saturate: a string too
// wide for int32 reports INT32_MAX rather than a wrapped, negative width.
inline int32_t saturate_int32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

}  // namespace veltrane
