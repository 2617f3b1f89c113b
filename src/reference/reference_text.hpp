// The reference road of the text functions, with the exported functions'
// arguments: the glyph walkers already plot through the seam, and with the
// plain pixel writer every inked pixel is one plot.
#pragma once

#include <cstdint>

#include "../text/fixed_text.hpp"
#include "../text/unit_text.hpp"
#include "../text/utf8_decode.hpp"
#include "plain_pixel.hpp"
#include "veltrane/graphics.h"

namespace veltrane::reference {

// Routes the text calls to the glyph walkers with a PlainPixel on the target bitmap. Fixed-cell
// fonts take byte strings; enhanced fonts take 32-bit code points or UTF-8, and for the latter two
// the baseline calls share one walker, with Utf32Units or Utf8Units as the reader of the string.
// Nothing is kept between calls.
inline void draw_char(veltrane_bitmap* b, const veltrane_font* font, char c, int32_t x, int32_t y,
                      uint32_t color) {
    // Where char is signed, byte 0xE9 would widen to -23; the cast keeps it at 233, a valid index
    // into a table of 256 entries.
    walk_fixed_char(*font, static_cast<unsigned char>(c), x, y, color, PlainPixel{*b});
}

inline void draw_string(veltrane_bitmap* b, const veltrane_font* font, const char* text, int32_t x,
                        int32_t y, uint32_t color) {
    walk_fixed_string(*font, text, x, y, color, PlainPixel{*b});
}

inline void draw_string_aligned(veltrane_bitmap* b, const veltrane_font* font, const char* text,
                                int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t halign,
                                int32_t valign, uint32_t color) {
    walk_fixed_string_aligned(*font, text, x1, y1, x2, y2, halign, valign, color, PlainPixel{*b});
}

inline void enhanced_draw_char(veltrane_bitmap* b, const enhanced_font* font, uint32_t code_point,
                               int32_t x, int32_t y, uint32_t color) {
    // Here y is the top row of the glyph itself. In a string the same glyph is lowered to the
    // common baseline: with ascent 5 beside one of ascent 9 it starts at y + 4.
    walk_enhanced_char(*font, code_point, x, y, color, PlainPixel{*b});
}

inline void enhanced_draw_string(veltrane_bitmap* b, const enhanced_font* font,
                                 const uint32_t* text, int32_t x, int32_t y, uint32_t color) {
    // The string is read twice, once to measure and once to draw, and both passes stop at the 0
    // unit.
    walk_enhanced_string(*font, text, x, y, color, PlainPixel{*b});
}

inline void enhanced_draw_string_aligned(veltrane_bitmap* b, const enhanced_font* font,
                                         const uint32_t* text, int32_t x1, int32_t y1, int32_t x2,
                                         int32_t y2, int32_t halign, int32_t valign,
                                         uint32_t color) {
    // The measured width used for aligning includes the one-pixel gap after the last glyph: two
    // glyphs 8 wide count as 18.
    walk_enhanced_string_aligned(*font, text, x1, y1, x2, y2, halign, valign, color,
                                 PlainPixel{*b});
}

// Takes the baseline row instead of the top, so pieces of one line drawn separately can share it.
// Placed by their top at y = 20, a piece of largest ascent 9 and one of 12 would have their lowest
// ascent rows at 28 and 31.
inline void enhanced_draw_string_baseline(veltrane_bitmap* b, const enhanced_font* font,
                                          const uint32_t* text, int32_t x, int32_t baseline,
                                          uint32_t color) {
    walk_units_on_baseline(*font, Utf32Units(text), x, baseline, color, PlainPixel{*b});
}

inline void enhanced_draw_utf8(veltrane_bitmap* b, const enhanced_font* font, const char* text,
                               int32_t x, int32_t y, uint32_t color) {
    walk_units_from_top(*font, Utf8Units(text), x, y, color, PlainPixel{*b});
}

inline void enhanced_draw_utf8_aligned(veltrane_bitmap* b, const enhanced_font* font,
                                       const char* text, int32_t x1, int32_t y1, int32_t x2,
                                       int32_t y2, int32_t halign, int32_t valign, uint32_t color) {
    walk_units_aligned(*font, Utf8Units(text), x1, y1, x2, y2, halign, valign, color,
                       PlainPixel{*b});
}

inline void enhanced_draw_utf8_baseline(veltrane_bitmap* b, const enhanced_font* font,
                                        const char* text, int32_t x, int32_t baseline,
                                        uint32_t color) {
    // Same walker as the 32-bit form above, so both encodings follow one placement rule; only the
    // reader of the string differs.
    walk_units_on_baseline(*font, Utf8Units(text), x, baseline, color, PlainPixel{*b});
}

}  // namespace veltrane::reference
