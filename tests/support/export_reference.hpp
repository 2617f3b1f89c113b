// The pixel export written the plain way: every canvas pixel read through
// veltrane_get_pixel, tested against the rectangle, and its encoding written
// at its place in the caller's rows. The library's export must produce
// exactly these bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "veltrane/graphics.h"

namespace veltrane::test {

// The bytes of one opaque colour word in a byte-per-component format, or of
// RGB565 (both orders); returns how many.
inline int encode_pixel(int32_t format, uint32_t c, uint8_t* d) {
    const uint8_t r = static_cast<uint8_t>(c >> 24), g = static_cast<uint8_t>(c >> 16),
                  b = static_cast<uint8_t>(c >> 8);
    const uint16_t v565 = static_cast<uint16_t>((r / 8) * 2048 + (g / 4) * 32 + b / 8);
    switch (format) {
        case VELTRANE_FORMAT_RGB565:
            d[0] = v565 & 0xFFu, d[1] = static_cast<uint8_t>(v565 >> 8);
            return 2;
        case VELTRANE_FORMAT_RGB565_BE:
            d[0] = static_cast<uint8_t>(v565 >> 8), d[1] = v565 & 0xFFu;
            return 2;
        case VELTRANE_FORMAT_RGB888: d[0] = r, d[1] = g, d[2] = b; return 3;
        case VELTRANE_FORMAT_BGR888: d[0] = b, d[1] = g, d[2] = r; return 3;
        case VELTRANE_FORMAT_RGBA8888: d[0] = r, d[1] = g, d[2] = b, d[3] = 0xFF; return 4;
        case VELTRANE_FORMAT_ARGB8888: d[0] = 0xFF, d[1] = r, d[2] = g, d[3] = b; return 4;
        case VELTRANE_FORMAT_BGRA8888: d[0] = b, d[1] = g, d[2] = r, d[3] = 0xFF; return 4;
        default: return 0;
    }
}

// Light when the luminance 0.30 R + 0.59 G + 0.11 B, in 256ths, reaches 128.
inline bool mono_light(uint32_t c) {
    const uint32_t r = c >> 24, g = (c >> 16) & 0xFF, b = (c >> 8) & 0xFF;
    return r * 77 + g * 150 + b * 29 >= 128 * 256;
}

// out points at rectangle pixel (0, 0); rows are stride bytes apart.
inline void reference_export(const veltrane_bitmap* bmp, int32_t x, int32_t y, int32_t w, int32_t h,
                             int32_t format, uint8_t* out, std::ptrdiff_t stride) {
    for (int32_t cy = 0; cy < bmp->height; ++cy) {
        for (int32_t cx = 0; cx < bmp->width; ++cx) {
            const int64_t i = int64_t{cx} - x, j = int64_t{cy} - y;
            if (i < 0 || i >= w || j < 0 || j >= h) continue;
            const uint32_t c = veltrane_get_pixel(bmp, cx, cy);
            uint8_t* row = out + j * stride;
            if (format == VELTRANE_FORMAT_MONO1) {
                const uint8_t bit = static_cast<uint8_t>(0x80 >> (i % 8));
                row[i / 8] =
                    static_cast<uint8_t>(mono_light(c) ? row[i / 8] | bit : row[i / 8] & ~bit);
            } else {
                uint8_t px[4];
                const int n = encode_pixel(format, c, px);
                for (int k = 0; k < n; ++k) row[i * n + k] = px[k];
            }
        }
    }
}

}  // namespace veltrane::test
