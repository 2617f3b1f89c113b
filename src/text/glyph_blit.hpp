// A glyph drawn straight into a canvas: the same bytes as walking it pixel by
// pixel through write_pixel, at a fraction of the cost. The glyph is clipped
// to the canvas once, so rows and columns wholly off it are never read; a
// monochrome row is taken up to 56 pixels at a time from a 64-bit window and
// only its set bits are visited; opaque ink is stored at the pixel's address,
// and any other ink is blended exactly as the pixel writer does, once per
// inked pixel. Each pixel of one glyph is written at most once, so the order
// of the writes within a glyph does not change the bytes.
#pragma once

#include <cstdint>
#include <cstring>

#include "../canvas/pixel.hpp"
#include "glyph_walk.hpp"

namespace veltrane {

// Stores or blends one pixel as write_pixel does once it knows the position
// is on the canvas; af and one_minus_af are the ink's alpha terms.
class InkWriter {
public:
    explicit InkWriter(uint32_t color)
        : color_(color),
          opaque_(alpha_of(color) == 255u),
          af_(component(alpha_of(color))),
          one_minus_af_(1.0f - af_) {}

    // Alpha 0 leaves the canvas as it is.
    bool visible() const { return alpha_of(color_) != 0u; }

    void write(uint8_t* p) const {
        if (opaque_) {
            p[0] = static_cast<uint8_t>(blue_of(color_));
            p[1] = static_cast<uint8_t>(green_of(color_));
            p[2] = static_cast<uint8_t>(red_of(color_));
        } else {
            p[0] = static_cast<uint8_t>(mix_over_opaque(af_, one_minus_af_, blue_of(color_), p[0]));
            p[1] = static_cast<uint8_t>(mix_over_opaque(af_, one_minus_af_, green_of(color_), p[1]));
            p[2] = static_cast<uint8_t>(mix_over_opaque(af_, one_minus_af_, red_of(color_), p[2]));
        }
    }

private:
    uint32_t color_;
    bool opaque_;
    float af_;
    float one_minus_af_;
};

// Bits k to k + n - 1 of a glyph's stream (1 <= n <= 56) in the top n bits,
// the rest zero. Reads only bytes of the glyph's readable `size` that hold
// those bits, eight at once where eight are readable.
inline uint64_t stream_bits(const uint8_t* bytes, int64_t size, int64_t k, int n) {
    const int64_t first = k >> 3;
    uint64_t w = 0;
    if (first + 8 <= size) {
        for (int i = 0; i < 8; ++i) w |= static_cast<uint64_t>(bytes[first + i]) << (56 - 8 * i);
    } else {
        const int64_t end = (k + n + 7) >> 3;  // never beyond size: the caller clamps k + n
        for (int64_t i = first; i < end; ++i)
            w |= static_cast<uint64_t>(bytes[i]) << (56 - 8 * (i - first));
    }
    w <<= (k & 7);
    return w & ~(~uint64_t{0} >> n);
}

// The part of a glyph at (x, y) that lies on the canvas: rows cy0 .. cy1 - 1
// and columns cx0 .. cx1 - 1 of the glyph; empty when cy0 >= cy1 or cx0 >= cx1.
struct GlyphClip {
    int32_t cx0, cx1, cy0, cy1;
};

inline GlyphClip clip_glyph(const veltrane_bitmap& canvas, const GlyphImage& g, int64_t x,
                            int64_t y) {
    auto span = [](int64_t at, int32_t extent, int32_t limit, int32_t& lo, int32_t& hi) {
        const int64_t l = at < 0 ? -at : 0;
        const int64_t h = static_cast<int64_t>(limit) - at;
        lo = static_cast<int32_t>(l < extent ? l : extent);
        hi = static_cast<int32_t>(h < 0 ? 0 : (h < extent ? h : extent));
    };
    GlyphClip c;
    span(x, g.width, canvas.width, c.cx0, c.cx1);
    span(y, g.height, canvas.height, c.cy0, c.cy1);
    return c;
}

inline void blit_packed(const veltrane_bitmap& canvas, const GlyphImage& g, int64_t x, int64_t y,
                        const GlyphClip& c, const InkWriter& ink) {
    const int64_t readable = g.size * 8;  // pixels past the glyph's bytes are no ink
    for (int32_t cy = c.cy0; cy < c.cy1; ++cy) {
        const int64_t row = static_cast<int64_t>(cy) * g.width;
        if (row + c.cx0 >= readable) return;
        const int64_t end = row + c.cx1 < readable ? row + c.cx1 : readable;
        uint8_t* line = pixel_address(canvas, 0, static_cast<int32_t>(y + cy));
        for (int64_t k = row + c.cx0; k < end; k += 56) {
            const int n = end - k < 56 ? static_cast<int>(end - k) : 56;
            uint64_t bits = stream_bits(g.bytes, g.size, k, n);
            // Canvas column of the window's first pixel.
            const int64_t px0 = x + (k - row);
            while (bits != 0) {
                const int lead = __builtin_clzll(bits);
                bits ^= (uint64_t{1} << 63) >> lead;
                ink.write(line + 3 * (px0 + lead));
            }
        }
    }
}

// One byte per pixel: runs of 255 (no ink) are passed over eight at a time,
// and each inked pixel takes the caller's colour at alpha 255 - v.
inline void blit_bytes(const veltrane_bitmap& canvas, const GlyphImage& g, int64_t x, int64_t y,
                       const GlyphClip& c, uint32_t color) {
    for (int32_t cy = c.cy0; cy < c.cy1; ++cy) {
        const int64_t row = static_cast<int64_t>(cy) * g.width;
        if (row + c.cx0 >= g.size) return;
        const int64_t end = row + c.cx1 < g.size ? row + c.cx1 : g.size;
        uint8_t* line = pixel_address(canvas, 0, static_cast<int32_t>(y + cy));
        for (int64_t k = row + c.cx0; k < end;) {
            if (end - k >= 8) {
                uint64_t eight;
                std::memcpy(&eight, g.bytes + k, 8);
                if (eight == ~uint64_t{0}) {
                    k += 8;
                    continue;
                }
            }
            const uint32_t v = g.bytes[k];
            if (v != 255u) {
                uint8_t* p = line + 3 * (x + (k - row));
                if (v == 0u) {
                    p[0] = static_cast<uint8_t>(blue_of(color));
                    p[1] = static_cast<uint8_t>(green_of(color));
                    p[2] = static_cast<uint8_t>(red_of(color));
                } else {
                    blend_over_opaque(with_alpha(color, 255u - v), p[0], p[1], p[2]);
                }
            }
            ++k;
        }
    }
}

// Draws the glyph with its top-left pixel at (x, y) on the canvas.
inline void blit_glyph(const veltrane_bitmap& canvas, const GlyphImage& g, int64_t x, int64_t y,
                       uint32_t color) {
    if (g.width <= 0 || g.height <= 0 || g.size <= 0) return;
    const GlyphClip c = clip_glyph(canvas, g, x, y);
    if (c.cx0 >= c.cx1 || c.cy0 >= c.cy1) return;
    if (g.packed) {
        const InkWriter ink(color);
        if (ink.visible()) blit_packed(canvas, g, x, y, c, ink);
    } else {
        blit_bytes(canvas, g, x, y, c, color);
    }
}

}  // namespace veltrane
