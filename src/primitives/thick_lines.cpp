// The exported thick lines: one walk, two ways of shading its pixels. Walks
// are bounded by the canvas and only the steps that can plot on it are
// walked, so whatever the width the cost stays within the pixels written
// plus the steps across the canvas and the canvas's height or width.
#include "../canvas/exact_float.hpp"

#include "../canvas/plot.hpp"
#include "../canvas/speed_paths.hpp"
#include "../reference/reference_shapes.hpp"
#include "thick_line_aa_canvas.hpp"
#include "thick_line_runs.hpp"
#include "thick_line_walk.hpp"

// Flattened, as the hard-edged line below. The size build takes the walk's
// plain form, each pixel's coverage evaluated and written through the pixel
// writer: the same steps, bounded by the canvas in the same closed form, and
// the same bytes.
extern "C" VELTRANE_FLATTEN void veltrane_draw_thick_aa_line(veltrane_bitmap* bitmap, int32_t x1,
                                                             int32_t y1, int32_t x2, int32_t y2,
                                                             float line_width, uint32_t color) {
    if constexpr (veltrane::kReferenceRoad) {
        return veltrane::reference::draw_thick_aa_line(bitmap, x1, y1, x2, y2, line_width, color);
    }
    if constexpr (veltrane::kSpeedPaths) {
        veltrane::walk_thick_aa_canvas(x1, y1, x2, y2, line_width, color & 0xFFFFFF00u,
                                       veltrane::CanvasCursor(*bitmap));
    } else {
        veltrane::walk_thick_line(x1, y1, x2, y2, line_width,
                                  veltrane::ThickAaShade<veltrane::CanvasPlot>{
                                      veltrane::CanvasPlot{*bitmap}, color & 0xFFFFFF00u},
                                  veltrane::canvas_box(*bitmap));
    }
}

// Flattened: the walk, its runs and their writes form one loop, with no
// call per step.
extern "C" VELTRANE_FLATTEN void veltrane_draw_thick_line(veltrane_bitmap* bitmap, int32_t x1,
                                                          int32_t y1, int32_t x2, int32_t y2,
                                                          float line_width, uint32_t color) {
    if constexpr (veltrane::kReferenceRoad) {
        return veltrane::reference::draw_thick_line(bitmap, x1, y1, x2, y2, line_width, color);
    }
    if constexpr (veltrane::kSpeedPaths) {
        veltrane::walk_thick_solid_canvas(x1, y1, x2, y2, line_width, color,
                                          veltrane::CanvasCursor(*bitmap));
    } else {
        veltrane::walk_thick_line(
            x1, y1, x2, y2, line_width,
            veltrane::ThickSolidShade<veltrane::CanvasPlot>{veltrane::CanvasPlot{*bitmap}, color},
            veltrane::canvas_box(*bitmap));
    }
}
