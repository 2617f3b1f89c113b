#include "../canvas/exact_float.hpp"

#include "../canvas/reference_plot.hpp"
#include "../canvas/span_writer.hpp"
#include "../canvas/speed_paths.hpp"
#include "rounded_rectangle_walk.hpp"

// Runs of the span writer on the fast road; the pixel-by-pixel walks of
// rounded_rectangle_walk.hpp are the definition they are held against, which
// the reference road plots through the exported pixel writer.

extern "C" void veltrane_draw_rounded_rectangle(veltrane_bitmap* bitmap, int32_t x1, int32_t y1,
                                                int32_t x2, int32_t y2, int32_t radius,
                                                int32_t thickness, uint32_t color) {
    const veltrane::RoundedBox box = veltrane::rounded_box(x1, y1, x2, y2, radius);
    const veltrane::Box bounds = veltrane::canvas_box(*bitmap);
    if constexpr (veltrane::kReferenceRoad) {
        veltrane::walk_rounded_rectangle(box, thickness, color, veltrane::ReferencePlot{bitmap}, bounds);
    } else {
        veltrane::span_rounded_rectangle(box, thickness, veltrane::SpanWriter{*bitmap, color}, bounds);
    }
}

extern "C" void veltrane_fill_rounded_rectangle(veltrane_bitmap* bitmap, int32_t x1, int32_t y1,
                                                int32_t x2, int32_t y2, int32_t radius,
                                                uint32_t color) {
    const veltrane::RoundedBox box = veltrane::rounded_box(x1, y1, x2, y2, radius);
    const veltrane::Box bounds = veltrane::canvas_box(*bitmap);
    if constexpr (veltrane::kReferenceRoad) {
        veltrane::walk_filled_rounded_rectangle(box, color, veltrane::ReferencePlot{bitmap}, bounds);
    } else {
        veltrane::span_filled_rounded_rectangle(box, veltrane::SpanWriter{*bitmap, color}, bounds);
    }
}
