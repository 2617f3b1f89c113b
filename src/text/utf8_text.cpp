// The UTF-8 and baseline entry points of enhanced text.
#include "../canvas/exact_float.hpp"

#include "../canvas/plot.hpp"
#include "../reference/reference_text.hpp"
#include "unit_text.hpp"

using veltrane::CanvasPlot;
using veltrane::Utf32Units;
using veltrane::Utf8Units;

// Measures and draws enhanced text from zero-terminated strings by wrapping the caller's pointer
// in a unit cursor and handing it to one of the shared walks. The walks take the cursor by value,
// so measuring spends a copy and drawing starts again at the first unit. The four drawing calls
// choose between the reference road and the walk at compile time; the two measuring calls have a
// single road.
extern "C" void enhanced_draw_string_baseline(veltrane_bitmap* bitmap, const enhanced_font* font,
                                              const uint32_t* text, int32_t x, int32_t baseline,
                                              uint32_t color) {
    if constexpr (veltrane::kReferenceRoad) {
        return veltrane::reference::enhanced_draw_string_baseline(bitmap, font, text, x, baseline,
                                                                  color);
    }
    veltrane::walk_units_on_baseline(*font, Utf32Units(text), x, baseline, color,
                                     CanvasPlot{*bitmap});
}

extern "C" int32_t enhanced_get_utf8_width(const enhanced_font* font, const char* text) {
    // Each glyph found adds its width plus one, so the gap after the last glyph counts too: widths
    // 7 and 9 give 8 + 10 = 18.
    return veltrane::saturate_int32(veltrane::units_width(*font, Utf8Units(text)));
}

extern "C" uint32_t enhanced_get_utf8_height(const enhanced_font* font, const char* text) {
    const veltrane::LineExtent e = veltrane::units_line_extent(*font, Utf8Units(text));
    // The largest ascent and the largest descent may come from different glyphs: 10 and 3 give 13
    // even if no single glyph is that tall.
    return static_cast<uint32_t>(e.ascent + e.descent);
}

extern "C" void enhanced_draw_utf8(veltrane_bitmap* bitmap, const enhanced_font* font,
                                   const char* text, int32_t x, int32_t y, uint32_t color) {
    if constexpr (veltrane::kReferenceRoad) {
        return veltrane::reference::enhanced_draw_utf8(bitmap, font, text, x, y, color);
    }
    veltrane::walk_units_from_top(*font, Utf8Units(text), x, y, color, CanvasPlot{*bitmap});
}

extern "C" void enhanced_draw_utf8_aligned(veltrane_bitmap* bitmap, const enhanced_font* font,
                                           const char* text, int32_t x1, int32_t y1, int32_t x2,
                                           int32_t y2, int32_t halign, int32_t valign,
                                           uint32_t color) {
    if constexpr (veltrane::kReferenceRoad) {
        return veltrane::reference::enhanced_draw_utf8_aligned(bitmap, font, text, x1, y1, x2, y2,
                                                               halign, valign, color);
    }
    // With y1 = 0, y2 = 19, valign 1, ascent 11 and descent 3, the line's top is 9 - 7 = 2 and its
    // baseline 13.
    veltrane::walk_units_aligned(*font, Utf8Units(text), x1, y1, x2, y2, halign, valign, color,
                                 CanvasPlot{*bitmap});
}

extern "C" void enhanced_draw_utf8_baseline(veltrane_bitmap* bitmap, const enhanced_font* font,
                                            const char* text, int32_t x, int32_t baseline,
                                            uint32_t color) {
    if constexpr (veltrane::kReferenceRoad) {
        return veltrane::reference::enhanced_draw_utf8_baseline(bitmap, font, text, x, baseline,
                                                                color);
    }
    veltrane::walk_units_on_baseline(*font, Utf8Units(text), x, baseline, color,
                                     CanvasPlot{*bitmap});
}
