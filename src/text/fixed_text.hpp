// Fixed-cell text: every glyph fills one width x height cell and the pen
// moves one cell per byte. Walkers over a plot function, shared by the
// exported functions and the tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#include "../canvas/speed_paths.hpp"
#include "builtin_index.hpp"
#include "glyph_draw.hpp"
#include "glyph_walk.hpp"
#include "position.hpp"
#include "text_align.hpp"
#include "veltrane/graphics.h"

namespace veltrane {

// The first glyph listed for the byte, or null. Bytes are matched by their
// value 0..255, so a font that lists 0x80..0xFF draws them although `char`
// may be signed. A negative count lists nothing; so does a negative
// glyph_size, whose glyphs would lie before the data. A built-in character
// table is answered from its index, any other is scanned.
inline const uint8_t* find_fixed_glyph(const veltrane_font& font, unsigned char c) {
    if (font.glyph_size < 0) return nullptr;
    int32_t found = builtin_fixed_glyph(font, c);
    if (found == -2) {
        found = -1;
        for (int32_t i = 0; i < font.count; ++i) {
            if (font.lookup[i] == c) {
                found = i;
                break;
            }
        }
    }
    if (found < 0) return nullptr;
    return font.data + static_cast<std::ptrdiff_t>(found) * font.glyph_size;
}

// A cell with no columns or no rows, or negative sizes, draws nothing.
inline bool has_cells(const veltrane_font& font) { return font.width > 0 && font.height > 0; }

// The glyphs of one font as a string walks them: what depends on the font
// alone (whether it has cells, whether its built-in index answers, the bytes
// a glyph is read for) is worked out once and kept in locals that the
// canvas's stores cannot change; each byte finds what find_fixed_glyph finds.
class FixedGlyphs {
public:
    explicit FixedGlyphs(const veltrane_font& font)
        : font_(font), data_(font.data), glyph_size_(font.glyph_size), count_(font.count),
          width_(font.width), height_(font.height), packed_(font.bits_per_pixel == 1) {
        if (!has_cells(font) || font.glyph_size < 0) return;  // nothing is drawn
        const int64_t needed = encoded_size(width_, height_, packed_);
        size_ = needed < glyph_size_ ? needed : glyph_size_;
        // The index answers for every byte or for none (builtin_fixed_glyph).
        lookup_ = builtin_fixed_glyph(font, 0) == -2 ? Lookup::scan : Lookup::indexed;
    }

    // The glyph of c as the walker reads it: never more than glyph_size
    // bytes, never more than the cell's encoding needs; a short glyph's
    // missing pixels are no ink.
    bool image(unsigned char c, GlyphImage& g) const {
        const uint8_t* bytes = nullptr;
        if (lookup_ == Lookup::indexed) {
            const int32_t i = kBuiltinFixedIndex.glyph[c];
            if (i < count_) bytes = data_ + static_cast<std::ptrdiff_t>(i) * glyph_size_;
        } else if (lookup_ == Lookup::scan) {
            bytes = find_fixed_glyph(font_, c);
        }
        if (bytes == nullptr) return false;
        g = {bytes, size_, width_, height_, packed_};
        return true;
    }

private:
    enum class Lookup { none, indexed, scan };
    const veltrane_font& font_;
    const uint8_t* data_;
    int32_t glyph_size_, count_, width_, height_;
    bool packed_;
    int64_t size_ = 0;
    Lookup lookup_ = Lookup::none;
};

// The same for one byte, all worked out for it alone: what a single
// character and the size build's strings take.
inline bool fixed_glyph_image(const veltrane_font& font, unsigned char c, GlyphImage& g) {
    if (!has_cells(font)) return false;
    const uint8_t* bytes = find_fixed_glyph(font, c);
    if (bytes == nullptr) return false;
    const bool packed = font.bits_per_pixel == 1;
    const int64_t needed = encoded_size(font.width, font.height, packed);
    g = {bytes, needed < font.glyph_size ? needed : font.glyph_size, font.width, font.height,
         packed};
    return true;
}

// Stands in for FixedGlyphs in the size build, which keeps one lookup.
struct GlyphsOneByOne {
    explicit GlyphsOneByOne(const veltrane_font& f) : font(f) {}
    bool image(unsigned char c, GlyphImage& g) const { return fixed_glyph_image(font, c, g); }
    const veltrane_font& font;
};

template <typename Plot>
void walk_fixed_char(const veltrane_font& font, unsigned char c, int64_t x, int64_t y,
                     uint32_t color, Plot&& plot) {
    GlyphImage g;
    if (fixed_glyph_image(font, c, g)) glyph_drawer(plot, color)(g, x, y);
}

template <typename Plot>
void walk_fixed_string(const veltrane_font& font, const char* text, int64_t x, int64_t y,
                       uint32_t color, Plot&& plot) {
    if (!has_cells(font)) return;
    const auto draw = glyph_drawer(plot, color);
    const std::conditional_t<kSpeedPaths, FixedGlyphs, GlyphsOneByOne> glyphs(font);
    // The pen only grows; once it passes the int32 range every later cell is
    // off every canvas, and stopping there keeps the pen from overflowing.
    // On a canvas, the string ends for us where the pen passes its right edge.
    for (int64_t pen = x; *text != '\0' && pen <= std::numeric_limits<int32_t>::max(); ++text) {
        if (!draw.reaches(pen)) break;
        GlyphImage g;
        if (glyphs.image(static_cast<unsigned char>(*text), g)) draw(g, pen, y);
        pen += font.width;
    }
}

// The width of n cells. Exact wherever it can be told apart from wider: it is
// capped at 2^62, which no string in memory with a real cell width reaches
// and which keeps the placement arithmetic inside 64 bits.
inline int64_t fixed_text_width(size_t n, int32_t width) {
    const int64_t cap = int64_t{1} << 62;
    if (width <= 0 || n == 0) return 0;
    if (n > static_cast<uint64_t>(cap / width)) return cap;
    return static_cast<int64_t>(n) * width;
}

template <typename Plot>
void walk_fixed_string_aligned(const veltrane_font& font, const char* text, int32_t x1, int32_t y1,
                               int32_t x2, int32_t y2, int32_t halign, int32_t valign,
                               uint32_t color, Plot&& plot) {
    if (!has_cells(font)) return;
    order_corners(x1, y1, x2, y2);
    const int64_t tw = fixed_text_width(std::strlen(text), font.width);
    const int64_t x = aligned_start(x1, x2, tw, halign);
    const int64_t y = aligned_start(y1, y2, font.height, valign);
    walk_fixed_string(font, text, x, y, color, std::forward<Plot>(plot));
}

}  // namespace veltrane
