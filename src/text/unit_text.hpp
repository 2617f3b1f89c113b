// Enhanced text over any source of code points (a code-point string or a
// UTF-8 one, see utf8_decode.hpp): measuring, and the baseline walk that
// every placement of a line reduces to. They find, measure and draw glyphs
// exactly as the code-point walkers in enhanced_text.hpp do, with the same
// glyph finder (one per call, for both walks) and the same skip of lines
// that lie above or below the canvas, so a UTF-8 string gives the bytes of
// its decoded code points at the same bounded cost.
#pragma once

#include <cstdint>
#include <limits>

#include "enhanced_text.hpp"
#include "utf8_decode.hpp"

namespace veltrane {

// One walk over the units, one lookup per unit.
template <typename Units, class Finder>
LineMeasure measure_units(Finder& glyphs, Units units) {
    LineMeasure m;
    uint32_t cp;
    while (units.next(cp)) {
        const enhanced_font_character* g = glyphs.find(cp);
        if (g == nullptr) continue;
        m.width += g->width + 1;
        if (g->descent > m.extent.descent) m.extent.descent = g->descent;
        if (ascent_of(*g) > m.extent.ascent) m.extent.ascent = ascent_of(*g);
    }
    return m;
}

template <typename Units>
int64_t units_width(const enhanced_font& font, Units units) {
    GlyphFinder<> glyphs(font);
    return measure_units(glyphs, units).width;
}

template <typename Units>
LineExtent units_line_extent(const enhanced_font& font, Units units) {
    GlyphFinder<> glyphs(font);
    return measure_units(glyphs, units).extent;
}

// Each glyph's top row is baseline - its ascent, so its lowest ascent row is
// baseline - 1; units without a glyph neither draw nor move the pen. A line
// whose rows (its extent around the baseline) miss the canvas draws
// nothing; the pen stops where the int32 range or the canvas ends, as in
// draw_measured_line.
template <typename Units, class Finder, typename Plot>
void draw_units(Finder& glyphs, const enhanced_font& font, Units units, int64_t x, int64_t baseline,
                const LineExtent& e, uint32_t color, Plot&& plot) {
    const auto draw = glyph_drawer(plot, color);
    if (!draw.reaches_rows(baseline - e.ascent, baseline + e.descent - 1)) return;
    int64_t pen = x;
    uint32_t cp;
    while (pen <= std::numeric_limits<int32_t>::max() && draw.reaches(pen) && units.next(cp)) {
        const enhanced_font_character* g = glyphs.find(cp);
        if (g == nullptr) continue;
        draw(enhanced_glyph_image(font, *g), pen, baseline - ascent_of(*g));
        pen += g->width + 1;
    }
}

template <typename Units, typename Plot>
void walk_units_on_baseline(const enhanced_font& font, Units units, int64_t x, int64_t baseline,
                            uint32_t color, Plot&& plot) {
    GlyphFinder<> glyphs(font);
    const LineMeasure m = measure_units(glyphs, units);
    draw_units(glyphs, font, units, x, baseline, m.extent, color, plot);
}

// The line's top at y: its baseline lies the string's largest ascent lower.
template <typename Units, typename Plot>
void walk_units_from_top(const enhanced_font& font, Units units, int64_t x, int64_t y,
                         uint32_t color, Plot&& plot) {
    GlyphFinder<> glyphs(font);
    const LineMeasure m = measure_units(glyphs, units);
    draw_units(glyphs, font, units, x, y + m.extent.ascent, m.extent, color, plot);
}

template <typename Units, typename Plot>
void walk_units_aligned(const enhanced_font& font, Units units, int32_t x1, int32_t y1, int32_t x2,
                        int32_t y2, int32_t halign, int32_t valign, uint32_t color, Plot&& plot) {
    order_corners(x1, y1, x2, y2);
    GlyphFinder<> glyphs(font);
    const LineMeasure m = measure_units(glyphs, units);
    const int64_t x = aligned_start(x1, x2, m.width, halign);
    const int64_t y = aligned_start(y1, y2, m.extent.ascent + m.extent.descent, valign);
    draw_units(glyphs, font, units, x, y + m.extent.ascent, m.extent, color, plot);
}

}  // namespace veltrane
