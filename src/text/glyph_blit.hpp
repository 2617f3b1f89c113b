// Glyphs drawn straight into a canvas: the same bytes as walking them pixel
// by pixel through write_pixel, at a fraction of the cost. A glyph is clipped
// to the canvas once, so rows and columns wholly off it are never read; a
// monochrome row is taken up to 56 pixels at a time from a 64-bit window, and
// opaque ink is laid down eight pixels at a time with a byte mask where all
// eight lie on the canvas, pixel by pixel elsewhere; any other ink is blended
// exactly as the pixel writer does, once per inked pixel. Each pixel of one
// glyph is written at most once, so the order of the writes within a glyph
// does not change the bytes.
#pragma once

#include "../canvas/exact_float.hpp"

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "../canvas/canvas_cursor.hpp"
#include "../canvas/prepared_colour.hpp"
#include "../canvas/speed_paths.hpp"
#include "glyph_walk.hpp"

namespace veltrane {

// Eight bytes as one number, the first in the top byte.
inline uint64_t load_be64(const uint8_t* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    w = __builtin_bswap64(w);
#elif !(defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__)
    w = 0;
    for (int i = 0; i < 8; ++i) w |= static_cast<uint64_t>(p[i]) << (56 - 8 * i);
#endif
    return w;
}

// Bits k to k + n - 1 of a glyph's stream (1 <= n <= 56, k + n <= 8 * size)
// in the top n bits, the rest zero. Reads only the glyph's `size` bytes: near
// the end, the eight bytes that end the glyph, shifted into place.
inline uint64_t stream_bits(const uint8_t* bytes, int64_t size, int64_t k, int n) {
    const int64_t first = k >> 3;
    uint64_t w = 0;
    if (first + 8 <= size) {
        w = load_be64(bytes + first);
    } else if (size >= 8) {
        w = load_be64(bytes + size - 8) << (8 * (first + 8 - size));
    } else {
        for (int64_t i = first; i < size; ++i)
            w |= static_cast<uint64_t>(bytes[i]) << (56 - 8 * (i - first));
    }
    w <<= (k & 7);
    return w & ~(~uint64_t{0} >> n);
}

// For each pattern of eight monochrome pixels, most significant bit first,
// the 24 canvas bytes (blue, green, red per pixel) that its ink covers.
struct InkMasks {
    uint8_t bytes[256][24];
};

constexpr InkMasks make_ink_masks() {
    InkMasks m{};
    for (int pattern = 0; pattern < 256; ++pattern)
        for (int px = 0; px < 8; ++px)
            for (int c = 0; c < 3; ++c)
                m.bytes[pattern][3 * px + c] = (pattern & (0x80 >> px)) ? 0xFF : 0x00;
    return m;
}

inline constexpr InkMasks kInkMasks = make_ink_masks();

// Opaque ink over eight whole canvas pixels at once: the covered bytes take
// the colour and the others are stored back unchanged.
class OpaqueOctet {
public:
    // Stored afresh rather than copied from the colour's pattern (see
    // store_pattern).
    explicit OpaqueOctet(const PreparedColour& colour) {
        store_pattern(reinterpret_cast<uint8_t*>(ink_), colour.color(), sizeof ink_);
    }

    void write(uint8_t* p, unsigned pattern) const {
        uint64_t mask[3], old[3];
        std::memcpy(mask, kInkMasks.bytes[pattern], sizeof mask);
        std::memcpy(old, p, sizeof old);
        for (int i = 0; i < 3; ++i) old[i] = (old[i] & ~mask[i]) | (ink_[i] & mask[i]);
        std::memcpy(p, old, sizeof old);
    }

private:
    uint64_t ink_[3];  // eight pixels of the colour, from the first phase
};

// Stands in for the octets in the size build, which lays every pixel down
// on its own.
struct NoOpaqueOctet {
    explicit NoOpaqueOctet(const PreparedColour&) {}
    void write(uint8_t*, unsigned) const {}
};

// The part of a glyph at (x, y) that lies on the canvas, as the glyph's own
// columns and rows; empty when none does.
inline Box visible_part(const Box& canvas, const GlyphImage& g, int64_t x, int64_t y) {
    const Box on = Box{{x, x + g.width - 1}, {y, y + g.height - 1}}.clipped_to(canvas);
    return {{on.columns.lo - x, on.columns.hi - x}, {on.rows.lo - y, on.rows.hi - y}};
}

// Draws glyphs in one colour straight into a canvas; made once per string,
// so the ink's terms are worked out once.
class GlyphBlitter {
public:
    GlyphBlitter(const veltrane_bitmap& canvas, uint32_t color)
        : canvas_(canvas), ink_(color), octet_(ink_) {}

    // Whether a glyph at pen position x or further right can touch the canvas.
    bool reaches(int64_t x) const { return x <= canvas_.bounds().columns.hi; }

    // Whether glyphs lying within rows top to bottom can touch the canvas.
    bool reaches_rows(int64_t top, int64_t bottom) const {
        return bottom >= 0 && top <= canvas_.bounds().rows.hi;
    }

    // Draws the glyph with its top-left pixel at (x, y).
    void operator()(const GlyphImage& g, int64_t x, int64_t y) const {
        if (g.width <= 0 || g.height <= 0 || g.size <= 0) return;
        if (g.packed && ink_.invisible()) return;  // ink that leaves the canvas as it is
        // The size build lays every pixel down on its own, without the
        // octets' code and their mask table.
        if (kSpeedPaths && g.packed && ink_.opaque() && g.width <= 56 && whole(g, x, y)) {
            packed_whole(g, canvas_.at(x, y));
            return;
        }
        const Box c = visible_part(canvas_.bounds(), g, x, y);
        if (c.empty()) return;
        if (!kSpeedPaths)
            pixels_clipped(g, x, y, c);
        else if (g.packed)
            packed_clipped(g, x, y, c);
        else
            bytes_clipped(g, x, y, c);
    }

private:
    // The glyph's rows, and its columns rounded up to whole octets, all lie
    // on the canvas.
    bool whole(const GlyphImage& g, int64_t x, int64_t y) const {
        const int64_t octets = (g.width + 7) / 8;
        return canvas_.bounds().contains(x, y) &&
               canvas_.bounds().contains(x + 8 * octets - 1, y + g.height - 1);
    }

    // Opaque monochrome ink, the glyph wholly on the canvas and at most 56
    // pixels wide: each row is one window, laid down octet by octet.
    void packed_whole(const GlyphImage& g, uint8_t* line) const {
        const int64_t readable = g.size * 8;  // pixels past the glyph's bytes are no ink
        int64_t k = 0;
        for (int32_t cy = 0; cy < g.height && k < readable; ++cy, k += g.width) {
            const int n = readable - k < g.width ? static_cast<int>(readable - k) : g.width;
            uint64_t bits = stream_bits(g.bytes, g.size, k, n);
            for (uint8_t* p = line; bits != 0; bits <<= 8, p += 24)
                if (const unsigned eight = static_cast<unsigned>(bits >> 56))
                    octet_.write(p, eight);
            line += canvas_.row_step();
        }
    }

    // Monochrome glyphs in windows of up to 56 pixels per row. Opaque ink
    // goes eight pixels at a time wherever all eight lie on the canvas;
    // translucent ink is blended pixel by pixel.
    void packed_clipped(const GlyphImage& g, int64_t x, int64_t y, const Box& c) const {
        const bool opaque = kSpeedPaths && ink_.opaque();
        const int64_t readable = g.size * 8;
        const int64_t right = c.columns.hi + 1;  // just past the last visible column
        for (int64_t cy = c.rows.lo; cy <= c.rows.hi; ++cy) {
            const int64_t row = cy * g.width;
            const int64_t end = row + right < readable ? row + right : readable;
            if (row + c.columns.lo >= end) return;  // the glyph's bytes are spent
            uint8_t* line = canvas_.at(0, y + cy);
            for (int64_t k = row + c.columns.lo; k < end; k += 56) {
                const int n = end - k < 56 ? static_cast<int>(end - k) : 56;
                uint64_t bits = stream_bits(g.bytes, g.size, k, n);
                int64_t px = x + (k - row);  // canvas column of the window's first pixel
                if (opaque) {
                    for (; bits != 0 && px + 7 <= canvas_.bounds().columns.hi; bits <<= 8, px += 8)
                        if (const unsigned eight = static_cast<unsigned>(bits >> 56))
                            octet_.write(line + CanvasCursor::kColumnStep * px, eight);
                }
                while (bits != 0) {
                    const int lead = __builtin_clzll(bits);
                    bits ^= (uint64_t{1} << 63) >> lead;
                    ink_.write(line + CanvasCursor::kColumnStep * (px + lead));
                }
            }
        }
    }

    // One byte per pixel: runs of 255 (no ink) are passed over eight at a
    // time, and each inked pixel takes the colour at alpha 255 - v.
    void bytes_clipped(const GlyphImage& g, int64_t x, int64_t y, const Box& c) const {
        const int64_t right = c.columns.hi + 1;  // just past the last visible column
        for (int64_t cy = c.rows.lo; cy <= c.rows.hi; ++cy) {
            const int64_t row = cy * g.width;
            if (row + c.columns.lo >= g.size) return;
            const int64_t end = row + right < g.size ? row + right : g.size;
            uint8_t* line = canvas_.at(0, y + cy);
            for (int64_t k = row + c.columns.lo; k < end;) {
                if (end - k >= 8) {
                    uint64_t eight;
                    std::memcpy(&eight, g.bytes + k, 8);
                    if (eight == ~uint64_t{0}) {
                        k += 8;
                        continue;
                    }
                }
                const uint32_t v = g.bytes[k];
                // Ink at alpha 255 - v, whatever the colour's own alpha.
                if (v != 255u) {
                    ink_.write(line + CanvasCursor::kColumnStep * (x + (k - row)), 255u - v);
                }
                ++k;
            }
        }
    }

    // The size build's one loop for both encodings: each visible pixel read
    // and written on its own, up to the glyph's last readable pixel. The
    // visible part lies within the glyph and the canvas, so its columns and
    // rows fit 32 bits; only a pixel's place in the stream needs 64.
    void pixels_clipped(const GlyphImage& g, int64_t x, int64_t y, const Box& c) const {
        const int64_t readable = g.packed ? g.size * 8 : g.size;
        const auto lo = static_cast<int32_t>(c.columns.lo);
        const auto across = static_cast<int32_t>(c.columns.hi - c.columns.lo + 1);
        const auto left = static_cast<int32_t>(x + c.columns.lo);  // canvas column of lo
        const auto top = static_cast<int32_t>(y);  // canvas row of the glyph's row 0
        const auto bottom = static_cast<int32_t>(c.rows.hi);
        for (auto cy = static_cast<int32_t>(c.rows.lo); cy <= bottom; ++cy) {
            const int64_t k = int64_t{cy} * g.width + lo;  // the row's first visible pixel
            if (k >= readable) return;
            const int32_t n = readable - k < across ? static_cast<int32_t>(readable - k) : across;
            const uint8_t* bits = g.bytes + (g.packed ? k >> 3 : k);
            unsigned mask = 0x80u >> (k & 7);
            uint8_t* p = canvas_.at(left, top + cy);
            for (int32_t i = 0; i < n; ++i, p += CanvasCursor::kColumnStep) {
                // Ink at the colour's alpha, or at 255 - v whatever the colour's.
                uint32_t alpha;
                if (g.packed) {
                    alpha = (*bits & mask) ? ink_.alpha() : 0u;
                    mask >>= 1;
                    if (mask == 0) {
                        mask = 0x80u;
                        ++bits;
                    }
                } else {
                    alpha = 255u - *bits++;
                }
                ink_.write(p, alpha);
            }
        }
    }

    const CanvasCursor canvas_;
    const PreparedColour ink_;
    const std::conditional_t<kSpeedPaths, OpaqueOctet, NoOpaqueOctet> octet_;
};

}  // namespace veltrane
