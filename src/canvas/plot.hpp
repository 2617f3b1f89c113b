// The seam between the walkers and memory. A walker is a template over a
// plot function called once per plotted pixel, in the walk's order; the
// library instantiates it with CanvasPlot, the tests with a recorder that
// sees the exact sequence of writes.
#pragma once

#include <cstdint>

#include "pixel.hpp"
#include "speed_paths.hpp"

namespace veltrane {

struct CanvasPlot {
    const veltrane_bitmap& canvas;
    void operator()(int32_t x, int32_t y, uint32_t color) const {
        if constexpr (kSpeedPaths) {
            write_pixel(canvas, x, y, color);
        } else {
            // The size build calls the one exported writer rather than
            // inlining it into every walk; it changes pixels, not the record.
            veltrane_set_pixel(const_cast<veltrane_bitmap*>(&canvas), x, y, color);
        }
    }
};

}  // namespace veltrane
