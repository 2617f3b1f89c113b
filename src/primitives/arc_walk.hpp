// The one-pixel arc: the pixels of the circle outline (circle_walk.hpp) whose
// direction from the centre lies in a range (arc_directions.hpp), in the
// outline's order. The outline plots each of its pixels once for a radius
// of 1 or more, so the arc does too; radius 0 is the centre once, when +x
// lies in the range, and a negative radius draws nothing.
#pragma once

#include <cstdint>

#include "arc_directions.hpp"
#include "circle_walk.hpp"
#include "shape_plot.hpp"

namespace veltrane {

template <class Plot, class Count = NoWorkCount>
void walk_arc(int32_t cx, int32_t cy, int32_t radius, const DirectionRange& directions,
              uint32_t color, Plot plot, const Box& bounds = kWholePlane, Count count = {}) {
    if (radius < 0 || directions.empty()) return;
    if (radius == 0) {
        if (directions.contains(0, 0) && bounds.columns.contains(cx) && bounds.rows.contains(cy))
            plot(cx, cy, color);
        return;
    }
    const auto in_range = [&](int32_t x, int32_t y, uint32_t c) {
        if (directions.contains(int64_t{x} - cx, int64_t{y} - cy)) plot(x, y, c);
    };
    walk_circle(cx, cy, radius, color, in_range, bounds, count);
}

}  // namespace veltrane
