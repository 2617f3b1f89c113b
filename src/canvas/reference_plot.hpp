// The reference road's end of the plot seam: every plot is one call of the
// exported pixel writer, which clips and blends on its own.
#pragma once

#include <cstdint>

#include "veltrane/graphics.h"

namespace veltrane {

struct ReferencePlot {
    veltrane_bitmap* bitmap;
    void operator()(int32_t x, int32_t y, uint32_t color) const { veltrane_set_pixel(bitmap, x, y, color); }
};

}  // namespace veltrane
