// The pixel writer and reader: the one place that knows the bottom-up BMP
// row layout, clipping and blending. Every walker plots through write_pixel.
#pragma once

#include <cstddef>
#include <cstdint>

#include "color.hpp"
#include "veltrane/graphics.h"

namespace veltrane {

inline bool on_canvas(const veltrane_bitmap& b, int32_t x, int32_t y) {
    return x >= 0 && x < b.width && y >= 0 && y < b.height;
}

// Image row y is stored at row height - 1 - y, pixel x at 3 * x within it:
// blue, green, red. Only valid for positions on the canvas.
inline uint8_t* pixel_address(const veltrane_bitmap& b, int32_t x, int32_t y) {
    return b.pixels + static_cast<std::ptrdiff_t>(b.row_size) * (b.height - 1 - y) +
           static_cast<std::ptrdiff_t>(3) * x;
}

inline uint32_t read_pixel(const veltrane_bitmap& b, int32_t x, int32_t y) {
    if (!on_canvas(b, x, y)) return 0xFFFFFFFFu;
    const uint8_t* p = pixel_address(b, x, y);
    return opaque_rgb(p[2], p[1], p[0]);
}

// Stores an opaque colour without reading; lays any other colour over the
// stored pixel, which is always opaque. Alpha 0 leaves the bytes as they are.
inline void write_pixel(const veltrane_bitmap& b, int32_t x, int32_t y, uint32_t color) {
    if (!on_canvas(b, x, y)) return;
    uint8_t* p = pixel_address(b, x, y);
    const uint32_t alpha = alpha_of(color);
    if (alpha == 255u) {
        p[0] = static_cast<uint8_t>(blue_of(color));
        p[1] = static_cast<uint8_t>(green_of(color));
        p[2] = static_cast<uint8_t>(red_of(color));
    } else if (alpha != 0u) {
        blend_over_opaque(color, p[0], p[1], p[2]);
    }
}

}  // namespace veltrane
