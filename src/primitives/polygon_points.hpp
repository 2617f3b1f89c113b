// The caller's points, as the polylines and polygons read them: count x/y
// pairs of int32 one after the other. A count outside 0..kMaxPoints, or no
// array, is taken as no points at all, so no call reads beyond what a sound
// caller passes or does more than the limit's work per row.
#pragma once

#include <cstdint>

#include "veltrane/graphics.h"

namespace veltrane {

inline constexpr int64_t kMaxPoints = VELTRANE_MAX_POINTS;

class PointList {
public:
    PointList(const int32_t* xy, int32_t count)
        : xy_(xy), count_(xy == nullptr || count < 0 || count > kMaxPoints ? 0 : count) {}

    int64_t count() const { return count_; }
    int64_t x(int64_t i) const { return xy_[2 * i]; }
    int64_t y(int64_t i) const { return xy_[2 * i + 1]; }

private:
    const int32_t* xy_;
    int64_t count_;
};

}  // namespace veltrane
