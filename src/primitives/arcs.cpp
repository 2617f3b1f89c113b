#include "../canvas/exact_float.hpp"

#include "../canvas/plot.hpp"
#include "../canvas/reference_plot.hpp"
#include "../canvas/span_writer.hpp"
#include "../canvas/speed_paths.hpp"
#include "arc_walk.hpp"
#include "ring_walk.hpp"

// Rings go to the canvas as runs of the span writer; ring_walk.hpp's walk is
// the pixel-by-pixel definition they are held against, and the reference
// road plots it through the exported pixel writer. The arc is the circle
// outline's walk on both roads, moved past what lies off the canvas (so the
// cost is bounded by the canvas), only the writer differs.

namespace {

void fill_ring_shape(veltrane_bitmap* bitmap, const veltrane::RingShape& ring, uint32_t color) {
    const veltrane::Box bounds = veltrane::canvas_box(*bitmap);
    if constexpr (veltrane::kReferenceRoad) {
        veltrane::walk_ring(ring, color, veltrane::ReferencePlot{bitmap}, bounds);
    } else {
        veltrane::span_ring(ring, veltrane::SpanWriter{*bitmap, color}, bounds);
    }
}

}  // namespace

extern "C" void veltrane_fill_ring(veltrane_bitmap* bitmap, int32_t cx, int32_t cy,
                                   int32_t inner_radius, int32_t outer_radius, uint32_t color) {
    fill_ring_shape(bitmap,
                    {cx, cy, veltrane::ring_radii(inner_radius, outer_radius),
                     veltrane::DirectionRange(1, 0, 1, 0)},
                    color);
}

extern "C" void veltrane_fill_ring_sector(veltrane_bitmap* bitmap, int32_t cx, int32_t cy,
                                          int32_t inner_radius, int32_t outer_radius,
                                          int32_t start_dx, int32_t start_dy, int32_t end_dx,
                                          int32_t end_dy, uint32_t color) {
    fill_ring_shape(bitmap,
                    {cx, cy, veltrane::ring_radii(inner_radius, outer_radius),
                     veltrane::DirectionRange(start_dx, start_dy, end_dx, end_dy)},
                    color);
}

extern "C" void veltrane_draw_arc(veltrane_bitmap* bitmap, int32_t cx, int32_t cy, int32_t radius,
                                  int32_t start_dx, int32_t start_dy, int32_t end_dx,
                                  int32_t end_dy, uint32_t color) {
    const veltrane::DirectionRange directions(start_dx, start_dy, end_dx, end_dy);
    if constexpr (veltrane::kReferenceRoad) {
        veltrane::walk_arc(cx, cy, radius, directions, color, veltrane::ReferencePlot{bitmap},
                           veltrane::canvas_box(*bitmap));
    } else {
        veltrane::walk_arc(cx, cy, radius, directions, color, veltrane::CanvasPlot{*bitmap},
                           veltrane::canvas_box(*bitmap));
    }
}

extern "C" void veltrane_draw_thick_arc(veltrane_bitmap* bitmap, int32_t cx, int32_t cy,
                                        int32_t radius, int32_t thickness, int32_t start_dx,
                                        int32_t start_dy, int32_t end_dx, int32_t end_dy,
                                        uint32_t color) {
    fill_ring_shape(bitmap,
                    {cx, cy, veltrane::thick_arc_radii(radius, thickness),
                     veltrane::DirectionRange(start_dx, start_dy, end_dx, end_dy)},
                    color);
}
