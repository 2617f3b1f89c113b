// The ellipse outline fitted into a box: the walk starts at the left and
// right ends of the middle row (or the two middle rows) and moves toward the
// top and bottom centre, plotting four mirror images per pass; a tip loop
// finishes tall, narrow boxes on the middle column or columns.
#pragma once

#include <algorithm>
#include <cstdint>

#include "shape_plot.hpp"

namespace veltrane {

__extension__ typedef __int128 WideInt;

// Up to this extent along both axes every error term and product stays far
// below 2^63 (they grow like 8 * extent^3), so 64-bit terms are exact and take
// the values of the 32-bit starting products wherever those do not overflow.
// Larger boxes run the same steps on 128-bit terms.
inline constexpr int64_t kEllipseNarrowExtent = int64_t{1} << 18;

// Err is the type of the three running error terms and the growth values.
// sx and sy are the box's extents (width and height minus one), at least 0.
template <class Err, class Plot>
void walk_ellipse_with(int64_t left, int64_t top, int64_t sx, int64_t sy, uint32_t color,
                       Plot& plot) {
    const int64_t odd = sy & 1;
    const Err sx2 = static_cast<Err>(sx) * sx;
    const Err sy2 = static_cast<Err>(sy) * sy;
    Err ex = 4 * (1 - static_cast<Err>(sx)) * sy2;  // change of err by a column move
    Err ey = 4 * (odd + 1) * sx2;                   // change of err by a row move
    Err err = ex + ey + odd * sx2;
    const Err gx = 8 * sy2;  // growth of ex per column move
    const Err gy = 8 * sx2;  // growth of ey per row move
    int64_t right = left + sx;
    int64_t lower = top + (sy + 1) / 2;
    int64_t upper = lower - odd;  // equal to lower when there is one middle row

    do {
        plot_wide(plot, right, lower, color);
        plot_wide(plot, left, lower, color);
        plot_wide(plot, left, upper, color);
        plot_wide(plot, right, upper, color);
        const Err e2 = 2 * err;
        if (e2 <= ey) {  // row move: out from the middle row(s)
            ++lower;
            --upper;
            ey += gy;
            err += ey;
        }
        if (e2 >= ex || 2 * err > ey) {  // column move: in toward the middle column(s)
            ++left;
            --right;
            ex += gx;
            err += ex;
        }
    } while (left <= right);

    // left - 1 and right + 1 are now the middle column(s). The tip stops as
    // soon as the rows span sy, so it never reaches the box's top and bottom.
    while (lower - upper < sy) {
        plot_wide(plot, left - 1, lower, color);
        plot_wide(plot, right + 1, lower, color);
        ++lower;
        plot_wide(plot, left - 1, upper, color);
        plot_wide(plot, right + 1, upper, color);
        --upper;
    }
}

// Corners in either order. Extents are 64-bit: a box may span the whole
// int32 range.
template <class Plot>
void walk_ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, Plot plot) {
    const int64_t left = std::min(x1, x2), top = std::min(y1, y2);
    const int64_t sx = std::max(x1, x2) - left, sy = std::max(y1, y2) - top;
    if (sx <= kEllipseNarrowExtent && sy <= kEllipseNarrowExtent) {
        walk_ellipse_with<int64_t>(left, top, sx, sy, color, plot);
    } else {
        walk_ellipse_with<WideInt>(left, top, sx, sy, color, plot);
    }
}

}  // namespace veltrane
