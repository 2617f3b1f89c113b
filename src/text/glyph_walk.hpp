// The one glyph walker behind both font formats: rows from the top, each row
// left to right, one plot per inked pixel, the encoded pixels read by a single
// cursor that runs through the whole glyph.
#pragma once

#include <cstdint>

#include "glyph_bits.hpp"
#include "position.hpp"

namespace veltrane {

// A glyph as the walker sees it: its size in pixels and the bytes that may be
// read for it (never more than its encoding needs, never more than it owns).
struct GlyphImage {
    const uint8_t* bytes;
    int64_t size;  // readable bytes
    int32_t width;
    int32_t height;
    bool packed;  // one bit per pixel; otherwise one byte per pixel
};

// The bytes a width x height glyph needs in its encoding (0 for empty sizes).
inline int64_t encoded_size(int32_t width, int32_t height, bool packed) {
    if (width <= 0 || height <= 0) return 0;
    const int64_t pixels = static_cast<int64_t>(width) * height;
    return packed ? (pixels + 7) / 8 : pixels;
}

template <typename Reader, typename Plot>
void walk_glyph_pixels(Reader pixels, const GlyphImage& g, int64_t x, int64_t y, uint32_t color,
                       Plot&& plot) {
    // Every row has at least one pixel and every pixel moves the cursor, so
    // the walk ends once the readable bytes are spent, whatever the sizes.
    for (int32_t cy = 0; cy < g.height; ++cy) {
        const int64_t py = y + cy;
        for (int32_t cx = 0; cx < g.width; ++cx) {
            if (pixels.done()) return;
            uint32_t ink;
            if (!pixels.next(color, ink)) continue;
            const int64_t px = x + cx;
            if (fits_int32(px) && fits_int32(py))
                plot(static_cast<int32_t>(px), static_cast<int32_t>(py), ink);
        }
    }
}

// Plots the glyph with its top-left pixel at (x, y).
template <typename Plot>
void walk_glyph(const GlyphImage& g, int64_t x, int64_t y, uint32_t color, Plot&& plot) {
    if (g.width <= 0 || g.height <= 0 || g.size <= 0) return;
    if (g.packed)
        walk_glyph_pixels(PackedBits(g.bytes, g.size), g, x, y, color, plot);
    else
        walk_glyph_pixels(BytePixels(g.bytes, g.size), g, x, y, color, plot);
}

}  // namespace veltrane
