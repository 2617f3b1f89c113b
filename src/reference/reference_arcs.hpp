// The reference road of the arcs, rings, rounded rectangles and icons: each
// exported function's plain walker over the plain pixel writer, with the
// exported function's arguments. The walks visit only what lies on the
// canvas (they are bounded by its box), in the order and number of the
// unbounded walk there, so the reference road's cost is bounded too.
#pragma once

#include <cstdint>

#include "../canvas/alpha_mask.hpp"
#include "../canvas/canvas_blend.hpp"
#include "../canvas/canvas_cursor.hpp"
#include "../canvas/pixel.hpp"
#include "../primitives/arc_walk.hpp"
#include "../primitives/ring_walk.hpp"
#include "../primitives/rounded_rectangle_walk.hpp"
#include "plain_pixel.hpp"
#include "veltrane/graphics.h"

namespace veltrane::reference {

// Turns plain C arguments into the shape descriptions the walkers take and runs one walker per
// call. The walker picks positions and colours, and a PlainPixel holding a reference to the target
// bitmap blends and stores each plot at once. A position plotted twice therefore has a translucent
// colour laid over it twice, so the number of plots matters as much as their place. The shapes get
// the canvas box as their bound, while the bitmap blend gets a region worked out from both
// bitmaps. No state is kept between calls.
inline void draw_arc(veltrane_bitmap* b, int32_t cx, int32_t cy, int32_t radius, int32_t start_dx,
                     int32_t start_dy, int32_t end_dx, int32_t end_dy, uint32_t color) {
    walk_arc(cx, cy, radius, DirectionRange(start_dx, start_dy, end_dx, end_dy), color,
             PlainPixel{*b}, canvas_box(*b));
}

inline void draw_thick_arc(veltrane_bitmap* b, int32_t cx, int32_t cy, int32_t radius,
                           int32_t thickness, int32_t start_dx, int32_t start_dy, int32_t end_dx,
                           int32_t end_dy, uint32_t color) {
    // Radius and thickness become a pair of radii first; from there the walk is the same as in
    // fill_ring_sector, so a change to walk_ring shows in both.
    walk_ring({cx, cy, thick_arc_radii(radius, thickness),
               DirectionRange(start_dx, start_dy, end_dx, end_dy)},
              color, PlainPixel{*b}, canvas_box(*b));
}

inline void fill_ring(veltrane_bitmap* b, int32_t cx, int32_t cy, int32_t inner_radius,
                      int32_t outer_radius, uint32_t color) {
    // A whole ring has no directions of its own, so (1, 0) is given as both start and end. This
    // relies on DirectionRange taking equal directions as the full turn, not as an empty range.
    walk_ring({cx, cy, ring_radii(inner_radius, outer_radius), DirectionRange(1, 0, 1, 0)}, color,
              PlainPixel{*b}, canvas_box(*b));
}

inline void fill_ring_sector(veltrane_bitmap* b, int32_t cx, int32_t cy, int32_t inner_radius,
                             int32_t outer_radius, int32_t start_dx, int32_t start_dy,
                             int32_t end_dx, int32_t end_dy, uint32_t color) {
    walk_ring({cx, cy, ring_radii(inner_radius, outer_radius),
               DirectionRange(start_dx, start_dy, end_dx, end_dy)},
              color, PlainPixel{*b}, canvas_box(*b));
}

inline void draw_rounded_rectangle(veltrane_bitmap* b, int32_t x1, int32_t y1, int32_t x2,
                                   int32_t y2, int32_t radius, int32_t thickness, uint32_t color) {
    // The radius goes into the box together with the corners, while the thickness goes to the
    // walker on its own; the filled form shares the box and has no thickness.
    walk_rounded_rectangle(rounded_box(x1, y1, x2, y2, radius), thickness, color, PlainPixel{*b},
                           canvas_box(*b));
}

inline void fill_rounded_rectangle(veltrane_bitmap* b, int32_t x1, int32_t y1, int32_t x2,
                                   int32_t y2, int32_t radius, uint32_t color) {
    walk_filled_rounded_rectangle(rounded_box(x1, y1, x2, y2, radius), color, PlainPixel{*b},
                                  canvas_box(*b));
}

inline void draw_alpha_mask(veltrane_bitmap* b, int32_t x, int32_t y, const uint8_t* mask,
                            int32_t mask_width, int32_t mask_height, int32_t mask_stride,
                            uint32_t color) {
    walk_alpha_mask({mask, mask_width, mask_height, mask_stride}, x, y, color, PlainPixel{*b},
                    canvas_box(*b));
}

inline void bitmap_blend(const veltrane_bitmap* source, veltrane_bitmap* destination,
                         int32_t source_x, int32_t source_y, int32_t destination_x,
                         int32_t destination_y, int32_t width, int32_t height, int32_t alpha) {
    // The lambda reads the source bitmap live at each call, not from a copy taken beforehand. When
    // source and destination are the same bitmap and the areas overlap, a pixel already written
    // reads back its new value, so the result there depends on the order of the walk. The alpha is
    // a signed argument and is clamped once, before the walk starts.
    walk_canvas_blend(
        blend_region(*source, *destination, source_x, source_y, destination_x, destination_y, width,
                     height),
        clamp_alpha(alpha), [source](int32_t x, int32_t y) { return read_pixel(*source, x, y); },
        PlainPixel{*destination});
}

}  // namespace veltrane::reference
