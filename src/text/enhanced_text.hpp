// Enhanced (Unicode) text: glyphs found by 32-bit code point, each with its
// own width, height and descent, set on one baseline with a one-pixel gap
// after every glyph. Walkers over a plot function, shared by the exported
// functions and the tests.
#pragma once

#include <cstdint>
#include <limits>

#include "builtin_index.hpp"
#include "glyph_draw.hpp"
#include "glyph_finder.hpp"
#include "glyph_walk.hpp"
#include "position.hpp"
#include "text_align.hpp"
#include "veltrane/graphics.h"

namespace veltrane {

// The first record listed for the code point; lookup entries are signed in
// the record, so their bit patterns are compared. A negative count lists
// nothing. A built-in character table, sorted, is searched by halves; the
// first count entries of it are as sorted as the whole.
inline const enhanced_font_character* find_listed_glyph(const enhanced_font& font,
                                                        uint32_t code_point) {
    if (font.count > 0 && font.count <= builtin_sorted_length(font.lookup)) {
        const int32_t i = sorted_find(font.lookup, font.count, code_point);
        return i < 0 ? nullptr : &font.characters[i];
    }
    for (int32_t i = 0; i < font.count; ++i) {
        if (static_cast<uint32_t>(font.lookup[i]) == code_point) return &font.characters[i];
    }
    return nullptr;
}

// A missing code point is drawn as the font's glyph for code point 0, when
// it has one.
inline const enhanced_font_character* find_glyph(const enhanced_font& font, uint32_t code_point) {
    const enhanced_font_character* g = find_listed_glyph(font, code_point);
    if (g == nullptr && code_point != 0) g = find_listed_glyph(font, 0);
    return g;
}

// The rows a glyph stands above the baseline; negative when its descent
// exceeds its height.
inline int32_t ascent_of(const enhanced_font_character& g) {
    return static_cast<int32_t>(g.height) - static_cast<int32_t>(g.descent);
}

// Metrics up to 255 x 255 could claim more pixels than the 200 bitmap bytes
// hold: reading stops at the end of the record and the rest is no ink.
inline GlyphImage enhanced_glyph_image(const enhanced_font& font,
                                       const enhanced_font_character& g) {
    const bool packed = font.bits_per_pixel == 1;
    const int64_t needed = encoded_size(g.width, g.height, packed);
    const int64_t room = static_cast<int64_t>(sizeof g.bitmap);
    return {g.bitmap, needed < room ? needed : room, g.width, g.height, packed};
}

struct LineExtent {
    int32_t ascent = 0;   // largest ascent, never below 0
    int32_t descent = 0;  // largest descent
};

// What measuring a string gives: the distance the pen moves over it, exact
// in 64 bits (at most 256 per unit, so no string in memory comes near the
// limit), and its largest ascent and descent.
struct LineMeasure {
    int64_t width = 0;
    LineExtent extent;
};

// One walk over the string, one lookup per unit.
template <class Finder>
LineMeasure measure_line(Finder& glyphs, const uint32_t* text) {
    LineMeasure m;
    for (; *text != 0; ++text) {
        const enhanced_font_character* g = glyphs.find(*text);
        if (g == nullptr) continue;
        m.width += g->width + 1;
        if (g->descent > m.extent.descent) m.extent.descent = g->descent;
        if (ascent_of(*g) > m.extent.ascent) m.extent.ascent = ascent_of(*g);
    }
    return m;
}

template <class Count = NoLookupCount>
int64_t enhanced_text_width(const enhanced_font& font, const uint32_t* text, Count count = {}) {
    GlyphFinder<Count> glyphs(font, count);
    return measure_line(glyphs, text).width;
}

template <class Count = NoLookupCount>
LineExtent enhanced_line_extent(const enhanced_font& font, const uint32_t* text, Count count = {}) {
    GlyphFinder<Count> glyphs(font, count);
    return measure_line(glyphs, text).extent;
}

template <typename Plot>
void walk_enhanced_char(const enhanced_font& font, uint32_t code_point, int64_t x, int64_t y,
                        uint32_t color, Plot&& plot) {
    if (const enhanced_font_character* g = find_glyph(font, code_point))
        glyph_drawer(plot, color)(enhanced_glyph_image(font, *g), x, y);
}

// Draws a measured line: every glyph's lowest ascent row lands on row
// y + A - 1, A being the line's largest ascent; units without a glyph
// neither draw nor move the pen. The line's rows are y to y + A + D - 1 (D
// the largest descent); when none of them can be drawn, neither can a glyph.
template <class Finder, typename Plot>
void draw_measured_line(Finder& glyphs, const enhanced_font& font, const uint32_t* text, int64_t x,
                        int64_t y, const LineExtent& e, uint32_t color, Plot&& plot) {
    const auto draw = glyph_drawer(plot, color);
    if (!draw.reaches_rows(y, y + e.ascent + e.descent - 1)) return;
    // The pen only grows; past the int32 range every later glyph is off every
    // canvas, and stopping there keeps the pen from overflowing. On a canvas,
    // the string ends for us where the pen passes its right edge.
    int64_t pen = x;
    for (; *text != 0 && pen <= std::numeric_limits<int32_t>::max(); ++text) {
        if (!draw.reaches(pen)) break;
        const enhanced_font_character* g = glyphs.find(*text);
        if (g == nullptr) continue;
        draw(enhanced_glyph_image(font, *g), pen, y + (e.ascent - ascent_of(*g)));
        pen += g->width + 1;
    }
}

template <typename Plot, class Count = NoLookupCount>
void walk_enhanced_string(const enhanced_font& font, const uint32_t* text, int64_t x, int64_t y,
                          uint32_t color, Plot&& plot, Count count = {}) {
    GlyphFinder<Count> glyphs(font, count);
    const LineMeasure m = measure_line(glyphs, text);
    draw_measured_line(glyphs, font, text, x, y, m.extent, color, plot);
}

// Measures once and draws once, with one finder for both walks.
template <typename Plot, class Count = NoLookupCount>
void walk_enhanced_string_aligned(const enhanced_font& font, const uint32_t* text, int32_t x1,
                                  int32_t y1, int32_t x2, int32_t y2, int32_t halign,
                                  int32_t valign, uint32_t color, Plot&& plot, Count count = {}) {
    order_corners(x1, y1, x2, y2);
    GlyphFinder<Count> glyphs(font, count);
    const LineMeasure m = measure_line(glyphs, text);
    const int64_t x = aligned_start(x1, x2, m.width, halign);
    const int64_t y = aligned_start(y1, y2, m.extent.ascent + m.extent.descent, valign);
    draw_measured_line(glyphs, font, text, x, y, m.extent, color, plot);
}

}  // namespace veltrane
