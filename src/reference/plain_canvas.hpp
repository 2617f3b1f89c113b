// Clear and region copy as plain loops through the plain pixel writer.
#pragma once

#include <cstdint>

#include "../canvas/pixel.hpp"
#include "../geometry/interval.hpp"
#include "../primitives/shape_plot.hpp"
#include "plain_pixel.hpp"

namespace veltrane::reference {

// Rows from the top, each from the left: every pixel written once.
inline void plain_clear(veltrane_bitmap& canvas, uint32_t color) {
    const PlainPixel plot{canvas};
    for (int32_t y = 0; y < canvas.height; ++y) {
        for (int32_t x = 0; x < canvas.width; ++x) plot(x, y, color);
    }
}

// Column by column, each column from the top, each place read just before
// its counterpart is written, with no snapshot: overlapping regions on one
// canvas see what earlier writes left. Places beyond the 32-bit plane read
// as white and are written nowhere.
inline void plain_copy(const veltrane_bitmap& source, veltrane_bitmap& destination,
                       int32_t source_x, int32_t source_y, int32_t destination_x,
                       int32_t destination_y, int32_t width, int32_t height) {
    const PlainPixel plot{destination};
    for (int64_t i = 0; i < width; ++i) {
        for (int64_t j = 0; j < height; ++j) {
            const int64_t sx = source_x + i, sy = source_y + j;
            const uint32_t p =
                kAllInt32.contains(sx) && kAllInt32.contains(sy)
                    ? read_pixel(source, static_cast<int32_t>(sx), static_cast<int32_t>(sy))
                    : 0xFFFFFFFFu;
            plot_wide(plot, destination_x + i, destination_y + j, p);
        }
    }
}

}  // namespace veltrane::reference
