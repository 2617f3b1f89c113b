/*
 * Two C entry points turn corners and a radius into a clamped box, then pass its runs, cut to the
 * canvas, to a span writer; each call stands alone and keeps no state.
 */
#include "../canvas/exact_float.hpp"

#include "../canvas/span_writer.hpp"
#include "../canvas/speed_paths.hpp"
#include "../reference/reference_arcs.hpp"
#include "rounded_rectangle_walk.hpp"

// Runs of the span writer on the fast road; the pixel-by-pixel walks of
// rounded_rectangle_walk.hpp are the definition they are held against, which
// the reference road (src/reference/reference_arcs.hpp) plots through the
// plain pixel writer.

extern "C" void veltrane_draw_rounded_rectangle(veltrane_bitmap* bitmap, int32_t x1, int32_t y1,
                                                int32_t x2, int32_t y2, int32_t radius,
                                                int32_t thickness, uint32_t color) {
    // Outside a template both roads are compiled whichever is chosen, so each must stay valid
    // code.
    if constexpr (veltrane::kReferenceRoad) {
        veltrane::reference::draw_rounded_rectangle(bitmap, x1, y1, x2, y2, radius, thickness,
                                                    color);
        return;
    }
    // A thickness of 0 or less draws nothing. Corners (0, 0) and (4, 4), radius 2, thickness 1:
    // row 2 spans 0..4 with hole 1..3, leaving pixels 0 and 4.
    veltrane::span_rounded_rectangle(veltrane::rounded_box(x1, y1, x2, y2, radius), thickness,
                                     veltrane::SpanWriter{*bitmap, color},
                                     veltrane::canvas_box(*bitmap));
}

extern "C" void veltrane_fill_rounded_rectangle(veltrane_bitmap* bitmap, int32_t x1, int32_t y1,
                                                int32_t x2, int32_t y2, int32_t radius,
                                                uint32_t color) {
    if constexpr (veltrane::kReferenceRoad) {
        veltrane::reference::fill_rounded_rectangle(bitmap, x1, y1, x2, y2, radius, color);
        return;
    }
    // With the same corners, radius 9 is clamped to 2, so row 4 holds pixel 2 alone.
    veltrane::span_filled_rounded_rectangle(veltrane::rounded_box(x1, y1, x2, y2, radius),
                                            veltrane::SpanWriter{*bitmap, color},
                                            veltrane::canvas_box(*bitmap));
}
