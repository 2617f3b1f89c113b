/*
 * Exports the fixed-cell text calls with C linkage. Each draw call takes one of two routes chosen
 * at compile time: the reference implementation, or a walker given a CanvasPlot, a type
 * glyph_drawer recognises and answers with direct blitting.
 */
#include "../canvas/exact_float.hpp"

#include "../canvas/plot.hpp"
#include "../reference/reference_text.hpp"
#include "fixed_text.hpp"

extern "C" const uint8_t* veltrane_font_char_lookup(const veltrane_font* font, char c) {
    // The result points into the font's own data, so the caller must not free it or outlive that
    // data.
    return veltrane::find_fixed_glyph(*font, static_cast<unsigned char>(c));
}

extern "C" void veltrane_draw_char(veltrane_bitmap* bitmap, const veltrane_font* font, char c,
                                   int32_t x, int32_t y, uint32_t color) {
    // Outside a template, the branch not taken must still compile.
    if constexpr (veltrane::kReferenceRoad) {
        return veltrane::reference::draw_char(bitmap, font, c, x, y, color);
    }
    // Coordinates widen to 64 bits here, so adding the cell size near the int32 limit cannot
    // overflow.
    veltrane::walk_fixed_char(*font, static_cast<unsigned char>(c), x, y, color,
                              veltrane::CanvasPlot{*bitmap});
}

extern "C" void veltrane_draw_string(veltrane_bitmap* bitmap, const veltrane_font* font,
                                     const char* text, int32_t x, int32_t y, uint32_t color) {
    if constexpr (veltrane::kReferenceRoad) {
        return veltrane::reference::draw_string(bitmap, font, text, x, y, color);
    }
    veltrane::walk_fixed_string(*font, text, x, y, color, veltrane::CanvasPlot{*bitmap});
}

extern "C" void veltrane_draw_string_aligned(veltrane_bitmap* bitmap, const veltrane_font* font,
                                             const char* text, int32_t x1, int32_t y1, int32_t x2,
                                             int32_t y2, int32_t halign, int32_t valign,
                                             uint32_t color) {
    if constexpr (veltrane::kReferenceRoad) {
        return veltrane::reference::draw_string_aligned(bitmap, font, text, x1, y1, x2, y2, halign,
                                                        valign, color);
    }
    // The rectangle only places the text: five 8-pixel cells are aligned as 40 pixels, and a
    // longer string runs past the box, clipped by the canvas alone.
    veltrane::walk_fixed_string_aligned(*font, text, x1, y1, x2, y2, halign, valign, color,
                                        veltrane::CanvasPlot{*bitmap});
}
