// The plain pixel writer: one position at a time, dropped when it lies off
// the canvas, otherwise the colour laid over the stored pixel by the general
// blend and the result stored. Opaque colours come out of the blend as they
// went in and alpha 0 gives the stored pixel back, so this is the pixel
// writer's meaning with nothing taken for granted about the stored pixel.
#pragma once

#include <cstdint>

#include "../canvas/color.hpp"
#include "../canvas/pixel.hpp"
#include "veltrane/graphics.h"

namespace veltrane::reference {

struct PlainPixel {
    veltrane_bitmap& canvas;
    void operator()(int32_t x, int32_t y, uint32_t color) const {
        if (!on_canvas(canvas, x, y)) return;
        const uint32_t c = blend(color, read_pixel(canvas, x, y));
        uint8_t* p = pixel_address(canvas, x, y);
        p[0] = static_cast<uint8_t>(blue_of(c));
        p[1] = static_cast<uint8_t>(green_of(c));
        p[2] = static_cast<uint8_t>(red_of(c));
    }
};

}  // namespace veltrane::reference
