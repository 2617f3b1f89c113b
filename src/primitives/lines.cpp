// The exported one-pixel lines: the walks of line_walk.hpp over the canvas,
// bounded by it so that steps which cannot land on it are never walked. The
// plain one writes through draw_thin_line (line_canvas.hpp), the
// anti-aliased one through a canvas pen: the same walks with the pixel
// writes done in place.
#include "../canvas/exact_float.hpp"

#include "../canvas/plot.hpp"
#include "../canvas/speed_paths.hpp"
#include "../reference/reference_shapes.hpp"
#include "aa_line_canvas.hpp"
#include "line_canvas.hpp"
#include "line_walk.hpp"

// The size build and the reference road take the walk through the pixel
// writer: the same plots in the same order.
extern "C" void veltrane_draw_line(veltrane_bitmap* bitmap, int32_t x1, int32_t y1, int32_t x2,
                                   int32_t y2, uint32_t color) {
    if constexpr (veltrane::kReferenceRoad) {
        return veltrane::reference::draw_line(bitmap, x1, y1, x2, y2, color);
    }
    if constexpr (veltrane::kSpeedPaths) {
        veltrane::draw_thin_line(*bitmap, x1, y1, x2, y2, color);
    } else {
        veltrane::walk_line(x1, y1, x2, y2, color, veltrane::CanvasPlot{*bitmap},
                            veltrane::canvas_box(*bitmap));
    }
}

// The size build takes the walk's plain form: the same steps and bytes.
extern "C" void veltrane_draw_aa_line(veltrane_bitmap* bitmap, int32_t x1, int32_t y1, int32_t x2,
                                      int32_t y2, uint32_t color) {
    if constexpr (veltrane::kReferenceRoad) {
        return veltrane::reference::draw_aa_line(bitmap, x1, y1, x2, y2, color);
    }
    if constexpr (veltrane::kSpeedPaths) {
        veltrane::draw_aa_line_on_canvas(x1, y1, x2, y2, color, *bitmap);
    } else {
        veltrane::walk_aa_line(x1, y1, x2, y2, color, veltrane::CanvasPlot{*bitmap},
                               veltrane::canvas_box(*bitmap));
    }
}
