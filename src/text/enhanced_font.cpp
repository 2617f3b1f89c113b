/*
 * The C entry points for enhanced fonts: looking up a glyph, measuring a string and drawing. They
 * dereference their pointers directly, so font, text and bitmap must be valid and a 32-bit string
 * must end in a 0 unit. Measuring and drawing strings rest on the same line measure, so the
 * reported size matches the line as it is set. The drawing calls choose at compile time between
 * the reference road and the walkers over CanvasPlot.
 */
#include "../canvas/exact_float.hpp"

#include <cstddef>
#include <limits>

#include "../canvas/plot.hpp"
#include "../reference/reference_text.hpp"
#include "enhanced_text.hpp"

extern "C" const enhanced_font_character* enhanced_get_font_character(const enhanced_font* font,
                                                                      uint32_t code_point) {
    // Points into the font's own records, so it must not be freed and lasts only as long as they
    // do. An unlisted code point gives the glyph for 0, or null if the font lacks that too.
    return veltrane::find_glyph(*font, code_point);
}

// Saturates at INT32_MAX for strings of more units than int32 counts.
extern "C" int32_t u_strlen32(const uint32_t* text) {
    size_t n = 0;
    while (text[n] != 0) ++n;
    // The count is limited while still a size_t, because narrowing first could turn it negative.
    const size_t most = static_cast<size_t>(std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(n < most ? n : most);
}

// Saturates at INT32_MAX: a string too wide for the 32-bit result reports
// the widest value rather than a wrapped, negative one.
extern "C" int32_t enhanced_get_string_width(const enhanced_font* font, const uint32_t* text) {
    return veltrane::saturate_int32(veltrane::enhanced_text_width(*font, text));
}

extern "C" uint32_t enhanced_get_string_height(const enhanced_font* font, const uint32_t* text) {
    // The two maxima may come from different glyphs: heights 10 and 9 with descents 0 and 3 give
    // ascent 10 plus descent 3, so 13. Both start at 0, so an empty string gives 0 and the cast
    // never meets a negative sum.
    const veltrane::LineExtent e = veltrane::enhanced_line_extent(*font, text);
    return static_cast<uint32_t>(e.ascent + e.descent);
}

extern "C" void enhanced_draw_char(veltrane_bitmap* bitmap, const enhanced_font* font,
                                   uint32_t code_point, int32_t x, int32_t y, uint32_t color) {
    // Outside a template the branch not taken is still checked by the compiler, so the reference
    // code must compile in either build.
    if constexpr (veltrane::kReferenceRoad) {
        return veltrane::reference::enhanced_draw_char(bitmap, font, code_point, x, y, color);
    }
    veltrane::walk_enhanced_char(*font, code_point, x, y, color, veltrane::CanvasPlot{*bitmap});
}

extern "C" void enhanced_draw_string(veltrane_bitmap* bitmap, const enhanced_font* font,
                                     const uint32_t* text, int32_t x, int32_t y, uint32_t color) {
    if constexpr (veltrane::kReferenceRoad) {
        return veltrane::reference::enhanced_draw_string(bitmap, font, text, x, y, color);
    }
    veltrane::walk_enhanced_string(*font, text, x, y, color, veltrane::CanvasPlot{*bitmap});
}

extern "C" void enhanced_draw_string_aligned(veltrane_bitmap* bitmap, const enhanced_font* font,
                                             const uint32_t* text, int32_t x1, int32_t y1,
                                             int32_t x2, int32_t y2, int32_t halign, int32_t valign,
                                             uint32_t color) {
    if constexpr (veltrane::kReferenceRoad) {
        return veltrane::reference::enhanced_draw_string_aligned(bitmap, font, text, x1, y1, x2, y2,
                                                                 halign, valign, color);
    }
    veltrane::walk_enhanced_string_aligned(*font, text, x1, y1, x2, y2, halign, valign, color,
                                           veltrane::CanvasPlot{*bitmap});
}
