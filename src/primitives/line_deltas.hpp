// The set-up that every line walk shares: how far the line runs along each
// axis, which way it travels, and its length. The deltas are 64-bit so that
// end points anywhere in the 32-bit plane keep exact error terms.
#pragma once

#include "../canvas/exact_float.hpp"
#include "../canvas/speed_paths.hpp"

#include <cmath>
#include <cstdint>

namespace veltrane {

struct LineDeltas {
    int64_t dx, dy;        // |x2 - x1| and |y2 - y1|, never negative
    int32_t xstep, ystep;  // +1 toward the end point, else -1 (also when the axis is flat)
};

VELTRANE_SIZE_OUT_OF_LINE inline LineDeltas line_deltas(int32_t x1, int32_t y1, int32_t x2,
                                                        int32_t y2) {
    const int64_t sx = int64_t{x2} - x1;
    const int64_t sy = int64_t{y2} - y1;
    return {sx < 0 ? -sx : sx, sy < 0 ? -sy : sy, x1 < x2 ? 1 : -1, y1 < y2 ? 1 : -1};
}

// The line's length before it is narrowed to its working type: both squares
// and their sum are rounded to single precision, only the root is taken in
// double precision. Above 2^24 the rounded squares can make it a little
// short of the true length; the anti-aliased walks rely on exactly this value.
VELTRANE_SIZE_OUT_OF_LINE inline double line_length_root(const LineDeltas& l) {
    const float fdx = static_cast<float>(l.dx);
    const float fdy = static_cast<float>(l.dy);
    const float xx = fdx * fdx;
    const float yy = fdy * fdy;
    const float sum = xx + yy;
    return std::sqrt(static_cast<double>(sum));
}

}  // namespace veltrane
