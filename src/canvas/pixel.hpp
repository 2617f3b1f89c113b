// The pixel writer and reader: one pixel at a time, clipped, through the
// canvas cursor and the prepared colour's blend and store. Every walker
// plots through write_pixel.
#pragma once

#include <cstddef>
#include <cstdint>

#include "canvas_cursor.hpp"
#include "color.hpp"
#include "prepared_colour.hpp"
#include "veltrane/graphics.h"

namespace veltrane {

inline bool on_canvas(const veltrane_bitmap& b, int32_t x, int32_t y) {
    return CanvasCursor(b).on(x, y);
}

// Only valid for positions on the canvas.
inline uint8_t* pixel_address(const veltrane_bitmap& b, int32_t x, int32_t y) {
    return CanvasCursor(b).at(x, y);
}

inline uint32_t read_pixel(const veltrane_bitmap& b, int32_t x, int32_t y) {
    if (!on_canvas(b, x, y)) return 0xFFFFFFFFu;
    const uint8_t* p = pixel_address(b, x, y);
    return opaque_rgb(p[2], p[1], p[0]);
}

// Stores an opaque colour without reading; lays any other colour over the
// stored pixel, which is always opaque. Alpha 0 leaves the bytes as they are.
// Only the terms one pixel needs are worked out, not a whole PreparedColour.
inline void write_pixel(const veltrane_bitmap& b, int32_t x, int32_t y, uint32_t color) {
    const CanvasCursor canvas(b);
    if (!canvas.on(x, y)) return;
    uint8_t* p = canvas.at(x, y);
    const uint32_t alpha = alpha_of(color);
    if (alpha == 255u) {
        OpaquePixel::of(color).store(p);
    } else if (alpha != 0u) {
        OverOpaqueMix(color).apply(p);
    }
}

}  // namespace veltrane
