/*
 * Exports the pixel writer and reader to C callers.
 */
#include "exact_float.hpp"

#include "../reference/plain_pixel.hpp"
#include "pixel.hpp"
#include "speed_paths.hpp"

extern "C" void veltrane_set_pixel(veltrane_bitmap* bitmap, int32_t x, int32_t y, uint32_t color) {
    // Returning here keeps a translucent colour from being laid twice.
    if constexpr (veltrane::kReferenceRoad) {
        return veltrane::reference::PlainPixel{*bitmap}(x, y, color);
    }
    veltrane::write_pixel(*bitmap, x, y, color);
}

// Off the canvas this gives 0xFFFFFFFF, the same word as opaque white.
extern "C" uint32_t veltrane_get_pixel(const veltrane_bitmap* bitmap, int32_t x, int32_t y) {
    return veltrane::read_pixel(*bitmap, x, y);
}
