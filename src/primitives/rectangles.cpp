#include "../canvas/span_writer.hpp"
#include "rectangle_walk.hpp"

// Each drawing goes to the canvas as rows of the span writer; the walks of
// rectangle_walk.hpp are the plot-by-plot definition they are tested against.

extern "C" void veltrane_draw_rectangle(veltrane_bitmap* bitmap, int32_t x1, int32_t y1,
                                        int32_t x2, int32_t y2, uint32_t color) {
    // The outline plots each pixel once per edge line through it: the bands
    // of thickness 1.
    veltrane::span_thick_rectangle(x1, y1, x2, y2, 1, veltrane::SpanWriter{*bitmap, color},
                                   veltrane::canvas_bounds(*bitmap));
}

extern "C" void veltrane_draw_thick_rectangle(veltrane_bitmap* bitmap, int32_t x1, int32_t y1,
                                              int32_t x2, int32_t y2, int32_t thickness,
                                              uint32_t color) {
    veltrane::span_thick_rectangle(x1, y1, x2, y2, thickness,
                                   veltrane::SpanWriter{*bitmap, color},
                                   veltrane::canvas_bounds(*bitmap));
}

extern "C" void veltrane_fill_rectangle(veltrane_bitmap* bitmap, int32_t x1, int32_t y1,
                                        int32_t x2, int32_t y2, uint32_t color) {
    veltrane::span_filled_rectangle(x1, y1, x2, y2, veltrane::SpanWriter{*bitmap, color},
                                    veltrane::canvas_bounds(*bitmap));
}
