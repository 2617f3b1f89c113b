/*
 * Gives C callers the general blend, whose background may be translucent.
 */
#include "exact_float.hpp"

#include "veltrane/graphics.h"

#include "color.hpp"

extern "C" uint32_t veltrane_color_blend(uint32_t foreground, uint32_t background) {
    return veltrane::blend(foreground, background);
}
