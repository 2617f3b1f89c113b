/*
 * Draws circle outlines pixel by pixel and filled circles as one run per row, both limited to the
 * canvas box.
 */
#include "../canvas/exact_float.hpp"

#include "../canvas/plot.hpp"
#include "../canvas/span_writer.hpp"
#include "../reference/reference_shapes.hpp"
#include "circle_fill.hpp"
#include "circle_walk.hpp"

extern "C" void veltrane_draw_circle(veltrane_bitmap* bitmap, int32_t cx, int32_t cy,
                                     int32_t radius, uint32_t color) {
    if constexpr (veltrane::kReferenceRoad) {
        return veltrane::reference::draw_circle(bitmap, cx, cy, radius, color);
    }
    // A negative radius still plots four points, at distance -radius from the centre, whereas the
    // fill draws nothing for it.
    veltrane::walk_circle(cx, cy, radius, color, veltrane::CanvasPlot{*bitmap},
                          veltrane::canvas_box(*bitmap));
}

extern "C" void veltrane_fill_circle(veltrane_bitmap* bitmap, int32_t cx, int32_t cy,
                                     int32_t radius, uint32_t color) {
    if constexpr (veltrane::kReferenceRoad) {
        return veltrane::reference::fill_circle(bitmap, cx, cy, radius, color);
    }
    // For radius 2 the reaches are 0, 1, 2, 1, 0, giving runs of 1, 3, 5, 3 and 1 pixels.
    veltrane::span_filled_circle(cx, cy, radius, veltrane::SpanWriter{*bitmap, color},
                                 veltrane::canvas_box(*bitmap));
}
