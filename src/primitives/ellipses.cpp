/*
 * Exports the ellipse outline and fill with C linkage, each handing its unchanged corner arguments
 * to the reference shapes or to its own walk, as a compile-time constant decides.
 */
#include "../canvas/exact_float.hpp"

#include "../canvas/plot.hpp"
#include "../canvas/span_writer.hpp"
#include "../reference/reference_shapes.hpp"
#include "ellipse_fill.hpp"
#include "ellipse_walk.hpp"

extern "C" void veltrane_draw_ellipse(veltrane_bitmap* bitmap, int32_t x1, int32_t y1, int32_t x2,
                                      int32_t y2, uint32_t color) {
    // Outside a template the branch not taken is still compiled, so both calls must stay valid
    // whichever way the constant is set.
    if constexpr (veltrane::kReferenceRoad) {
        return veltrane::reference::draw_ellipse(bitmap, x1, y1, x2, y2, color);
    }
    // The bitmap is dereferenced for both the plot and the box, so it must not be null here.
    veltrane::walk_ellipse(x1, y1, x2, y2, color, veltrane::CanvasPlot{*bitmap},
                           veltrane::canvas_box(*bitmap));
}

extern "C" void veltrane_fill_ellipse(veltrane_bitmap* bitmap, int32_t x1, int32_t y1, int32_t x2,
                                      int32_t y2, uint32_t color) {
    if constexpr (veltrane::kReferenceRoad) {
        return veltrane::reference::fill_ellipse(bitmap, x1, y1, x2, y2, color);
    }
    // The colour travels inside the writer, so unlike the outline's walk this call receives only
    // geometry and bounds.
    veltrane::span_filled_ellipse(x1, y1, x2, y2, veltrane::SpanWriter{*bitmap, color},
                                  veltrane::canvas_box(*bitmap));
}
