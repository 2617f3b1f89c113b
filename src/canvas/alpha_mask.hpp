// An 8-bit alpha mask drawn in a colour: mask byte m at (i, j) plots the
// colour at (x + i, y + j) with its alpha scaled by m / 255, rounded to the
// nearest byte: a = (m * A + 127) / 255, exact in integers (no ties, 255 is
// odd). For an opaque colour a = m, and a mask byte m draws exactly as an
// 8-bit glyph byte 255 - m does (glyph_bits.hpp): nothing for 0, the colour
// stored for 255, the pixel writer's blend at alpha m otherwise. A byte
// giving a = 0 plots nothing.
//
// Row j of the mask starts `stride` bytes after row j - 1 (any stride, in
// 64 bits). Only the places that land on the canvas are read, so a mask
// hanging off any edge, or placed anywhere in the int32 range, costs and
// reads only its visible part.
#pragma once

#include <cstddef>
#include <cstdint>

#include "../geometry/interval.hpp"
#include "color.hpp"
#include "region_offsets.hpp"
#include "veltrane/graphics.h"

namespace veltrane {

inline uint32_t scaled_alpha(uint32_t m, uint32_t alpha) { return (m * alpha + 127u) / 255u; }

struct AlphaMask {
    const uint8_t* bytes;
    int32_t width, height, stride;

    uint8_t at(int64_t i, int64_t j) const {
        return bytes[static_cast<std::ptrdiff_t>(j) * stride + static_cast<std::ptrdiff_t>(i)];
    }
};

// The offsets (i, j) of the mask placed at (x, y) that land in `on`.
inline Box clip_mask(const AlphaMask& m, int64_t x, int64_t y, const Box& on) {
    if (m.bytes == nullptr) return {{1, 0}, {1, 0}};
    return {visible_offsets(x, m.width, on.columns), visible_offsets(y, m.height, on.rows)};
}

// Rows from the top, each from the left, through plot(x, y, colour); only
// the places in `bounds` are visited.
template <class Plot>
void walk_alpha_mask(const AlphaMask& m, int32_t x, int32_t y, uint32_t color, Plot plot,
                     const Box& bounds = kWholePlane) {
    const Box c = clip_mask(m, x, y, bounds.clipped_to(kWholePlane));
    const uint32_t alpha = alpha_of(color);
    for (int64_t j = c.rows.lo; j <= c.rows.hi; ++j) {
        for (int64_t i = c.columns.lo; i <= c.columns.hi; ++i) {
            const uint32_t a = scaled_alpha(m.at(i, j), alpha);
            if (a != 0u)
                plot(static_cast<int32_t>(x + i), static_cast<int32_t>(y + j),
                     with_alpha(color, a));
        }
    }
}

}  // namespace veltrane
