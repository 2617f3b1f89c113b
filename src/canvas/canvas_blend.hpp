// A region of one canvas laid over another with a global alpha: each source
// pixel read (always opaque) is written to its destination place at alpha
// `alpha`, through the pixel writer's rules: alpha 255 replaces, like the
// raw copy, alpha 0 changes nothing. Only offsets whose source place and
// destination place both lie on their canvases take part: a region hanging
// off the source leaves the destination alone there (the raw copy paints it
// white instead).
//
// Order, chosen so that a canvas blended onto itself reads every place
// before it is overwritten, as if the source were read whole first: rows
// from the top when the destination lies no lower than the source, from the
// bottom otherwise; within a row from the left when the destination lies no
// further right, from the right otherwise; each place read just before its
// counterpart is written. Any pair of records, even over memory that
// overlaps some other way, gets the result of this walk.
#pragma once

#include <algorithm>
#include <cstdint>

#include "../geometry/interval.hpp"
#include "canvas_cursor.hpp"
#include "color.hpp"
#include "region_offsets.hpp"
#include "veltrane/graphics.h"

namespace veltrane {

struct BlendRegion {
    int64_t source_x, source_y, destination_x, destination_y;
    Box offsets;              // offsets whose both places lie on their canvases
    bool rows_up, cols_left;  // walk rows from the bottom, columns from the right
};

inline BlendRegion blend_region(const veltrane_bitmap& source, const veltrane_bitmap& destination,
                                int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t width,
                                int32_t height) {
    const Box s = canvas_box(source), d = canvas_box(destination);
    const Box from_source{visible_offsets(sx, width, s.columns),
                          visible_offsets(sy, height, s.rows)};
    const Box to_destination{visible_offsets(dx, width, d.columns),
                             visible_offsets(dy, height, d.rows)};
    return {sx, sy, dx, dy, from_source.clipped_to(to_destination), dy > sy, dx > sx};
}

inline uint32_t clamp_alpha(int32_t alpha) {
    return static_cast<uint32_t>(std::clamp<int32_t>(alpha, 0, 255));
}

// visit(i, j) for the region's offsets in the order above.
template <class Visit>
void walk_region(const BlendRegion& g, Visit visit) {
    const Interval cols = g.offsets.columns, rows = g.offsets.rows;
    for (int64_t n = 0; n < rows.size(); ++n) {
        const int64_t j = g.rows_up ? rows.hi - n : rows.lo + n;
        for (int64_t m = 0; m < cols.size(); ++m) visit(g.cols_left ? cols.hi - m : cols.lo + m, j);
    }
}

// The definition: read(source, x, y) and plot(x, y, colour) place by place.
template <class Read, class Plot>
void walk_canvas_blend(const BlendRegion& g, uint32_t alpha, Read read, Plot plot) {
    if (alpha == 0u) return;
    walk_region(g, [&](int64_t i, int64_t j) {
        const uint32_t p =
            read(static_cast<int32_t>(g.source_x + i), static_cast<int32_t>(g.source_y + j));
        plot(static_cast<int32_t>(g.destination_x + i), static_cast<int32_t>(g.destination_y + j),
             with_alpha(p, alpha));
    });
}

}  // namespace veltrane
