// Enhanced text over any source of code points (a code-point string or a
// UTF-8 one, see utf8_decode.hpp): measuring, and the baseline walk that
// every placement of a line reduces to. They find, measure and draw glyphs
// exactly as the code-point walkers in enhanced_text.hpp do, so a UTF-8
// string gives the bytes of its decoded code points.
#pragma once

#include <cstdint>
#include <limits>

#include "enhanced_text.hpp"
#include "utf8_decode.hpp"

namespace veltrane {

// The pen's travel, exact in 64 bits (at most 256 per unit).
template <typename Units>
int64_t units_width(const enhanced_font& font, Units units) {
    int64_t w = 0;
    uint32_t cp;
    while (units.next(cp)) {
        if (const enhanced_font_character* g = find_glyph(font, cp)) w += g->width + 1;
    }
    return w;
}

template <typename Units>
LineExtent units_line_extent(const enhanced_font& font, Units units) {
    LineExtent e;
    uint32_t cp;
    while (units.next(cp)) {
        const enhanced_font_character* g = find_glyph(font, cp);
        if (g == nullptr) continue;
        if (g->descent > e.descent) e.descent = g->descent;
        if (ascent_of(*g) > e.ascent) e.ascent = ascent_of(*g);
    }
    return e;
}

// Each glyph's top row is baseline - its ascent, so its lowest ascent row is
// baseline - 1; units without a glyph neither draw nor move the pen. The pen
// stops where the int32 range or the canvas ends, as in walk_enhanced_string.
template <typename Units, typename Plot>
void walk_units_on_baseline(const enhanced_font& font, Units units, int64_t x, int64_t baseline,
                            uint32_t color, Plot&& plot) {
    const auto draw = glyph_drawer(plot, color);
    int64_t pen = x;
    uint32_t cp;
    while (pen <= std::numeric_limits<int32_t>::max() && draw.reaches(pen) && units.next(cp)) {
        const enhanced_font_character* g = find_glyph(font, cp);
        if (g == nullptr) continue;
        draw(enhanced_glyph_image(font, *g), pen, baseline - ascent_of(*g));
        pen += g->width + 1;
    }
}

// The line's top at y: its baseline lies the string's largest ascent lower.
template <typename Units, typename Plot>
void walk_units_from_top(const enhanced_font& font, Units units, int64_t x, int64_t y,
                         uint32_t color, Plot&& plot) {
    const LineExtent e = units_line_extent(font, units);
    walk_units_on_baseline(font, units, x, y + e.ascent, color, plot);
}

template <typename Units, typename Plot>
void walk_units_aligned(const enhanced_font& font, Units units, int32_t x1, int32_t y1, int32_t x2,
                        int32_t y2, int32_t halign, int32_t valign, uint32_t color, Plot&& plot) {
    order_corners(x1, y1, x2, y2);
    const int64_t w = units_width(font, units);
    const LineExtent e = units_line_extent(font, units);
    const int64_t x = aligned_start(x1, x2, w, halign);
    const int64_t y = aligned_start(y1, y2, e.ascent + e.descent, valign);
    walk_units_on_baseline(font, units, x, y + e.ascent, color, plot);
}

}  // namespace veltrane
