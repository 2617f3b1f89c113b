#include "../canvas/exact_float.hpp"

#include "../canvas/plot.hpp"
#include "../canvas/span_writer.hpp"
#include "../canvas/speed_paths.hpp"
#include "../reference/reference_shapes.hpp"
#include "rectangle_walk.hpp"

// Each drawing goes to the canvas as rows of the span writer; the walks of
// rectangle_walk.hpp are the plot-by-plot definition they are tested against.
// The writer is told up front how many pixels the rows hold, so that a large
// translucent rectangle blends through the tables from its first pixel.

namespace {

void thick_outline(veltrane_bitmap* bitmap, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                   int32_t thickness, uint32_t color) {
    if constexpr (!veltrane::kSpeedPaths) {
        // The size build writes each band as one block, which the writer
        // clips: a pixel is written once per band that holds it, as by the
        // rows below, and its bytes depend only on that count.
        if (thickness <= 0) return;
        veltrane::SpanWriter spans{*bitmap, color};
        const veltrane::Box r = veltrane::rectangle_box(x1, y1, x2, y2);
        const int64_t t = thickness;
        const veltrane::Box bands[4] = {{r.columns, {r.rows.lo, r.rows.lo + t - 1}},
                                        {r.columns, {r.rows.hi - t + 1, r.rows.hi}},
                                        {{r.columns.lo, r.columns.lo + t - 1}, r.rows},
                                        {{r.columns.hi - t + 1, r.columns.hi}, r.rows}};
        for (const veltrane::Box& b : bands)
            spans.block(b.columns.lo, b.columns.hi, b.rows.lo, b.rows.hi);
        return;
    }
    const veltrane::Box bounds = veltrane::canvas_box(*bitmap);
    veltrane::SpanWriter spans{*bitmap, color};
    spans.expect(veltrane::thick_rectangle_plots(x1, y1, x2, y2, thickness, bounds));
    veltrane::span_thick_rectangle(x1, y1, x2, y2, thickness, spans, bounds);
}

}  // namespace

extern "C" void veltrane_draw_rectangle(veltrane_bitmap* bitmap, int32_t x1, int32_t y1, int32_t x2,
                                        int32_t y2, uint32_t color) {
    if constexpr (veltrane::kReferenceRoad) {
        return veltrane::reference::draw_rectangle(bitmap, x1, y1, x2, y2, color);
    }
    // The outline plots each pixel once per edge line through it: the bands
    // of thickness 1.
    thick_outline(bitmap, x1, y1, x2, y2, 1, color);
}

extern "C" void veltrane_draw_thick_rectangle(veltrane_bitmap* bitmap, int32_t x1, int32_t y1,
                                              int32_t x2, int32_t y2, int32_t thickness,
                                              uint32_t color) {
    if constexpr (veltrane::kReferenceRoad) {
        return veltrane::reference::draw_thick_rectangle(bitmap, x1, y1, x2, y2, thickness, color);
    }
    thick_outline(bitmap, x1, y1, x2, y2, thickness, color);
}

// The size build visits the same on-canvas pixels through the pixel writer:
// each once, so the same bytes.
extern "C" void veltrane_fill_rectangle(veltrane_bitmap* bitmap, int32_t x1, int32_t y1, int32_t x2,
                                        int32_t y2, uint32_t color) {
    if constexpr (veltrane::kReferenceRoad) {
        return veltrane::reference::fill_rectangle(bitmap, x1, y1, x2, y2, color);
    }
    const veltrane::Box bounds = veltrane::canvas_box(*bitmap);
    if constexpr (!veltrane::kSpeedPaths) {
        veltrane::walk_filled_rectangle(x1, y1, x2, y2, color, veltrane::CanvasPlot{*bitmap},
                                        bounds);
        return;
    }
    veltrane::SpanWriter spans{*bitmap, color};
    spans.expect(veltrane::filled_rectangle_plots(x1, y1, x2, y2, bounds));
    veltrane::span_filled_rectangle(x1, y1, x2, y2, spans, bounds);
}
