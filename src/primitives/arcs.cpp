/*
 * Draws full rings, ring sectors, thin arcs and thick arcs in one colour on a bitmap, for callers
 * using C linkage. Each entry point chooses its road at compile time and hands its arguments
 * unchanged to the reference version when that road is on. Otherwise the three filled shapes are
 * reduced to a centre, a pair of radii and a range of directions, and share one fill, while the
 * thin arc filters the circle outline by direction. Nothing is held here between calls.
 */
#include "../canvas/exact_float.hpp"

#include "../canvas/plot.hpp"
#include "../canvas/span_writer.hpp"
#include "../canvas/speed_paths.hpp"
#include "../reference/reference_arcs.hpp"
#include "arc_walk.hpp"
#include "ring_walk.hpp"

// Rings go to the canvas as runs of the span writer; ring_walk.hpp's walk is
// the pixel-by-pixel definition they are held against, which the reference
// road (src/reference/reference_arcs.hpp) plots through the plain pixel
// writer. The arc is the circle outline's walk on both roads, moved past
// what lies off the canvas; only the writer differs.

namespace {

// The bitmap is dereferenced for both the writer and the box, so it must not be null on this road.
// The box limits the spans to the canvas.
void fill_ring_shape(veltrane_bitmap* bitmap, const veltrane::RingShape& ring, uint32_t color) {
    veltrane::span_ring(ring, veltrane::SpanWriter{*bitmap, color}, veltrane::canvas_box(*bitmap));
}

}  // namespace

extern "C" void veltrane_fill_ring(veltrane_bitmap* bitmap, int32_t cx, int32_t cy,
                                   int32_t inner_radius, int32_t outer_radius, uint32_t color) {
    // Outside a template, if constexpr still checks the branch not taken, so both roads must
    // compile in every build.
    if constexpr (veltrane::kReferenceRoad) {
        veltrane::reference::fill_ring(bitmap, cx, cy, inner_radius, outer_radius, color);
        return;
    }
    // A full ring has no direction arguments, so +x, (1, 0), is passed as both the start and the
    // end of the range.
    fill_ring_shape(bitmap,
                    {cx, cy, veltrane::ring_radii(inner_radius, outer_radius),
                     veltrane::DirectionRange(1, 0, 1, 0)},
                    color);
}

extern "C" void veltrane_fill_ring_sector(veltrane_bitmap* bitmap, int32_t cx, int32_t cy,
                                          int32_t inner_radius, int32_t outer_radius,
                                          int32_t start_dx, int32_t start_dy, int32_t end_dx,
                                          int32_t end_dy, uint32_t color) {
    if constexpr (veltrane::kReferenceRoad) {
        veltrane::reference::fill_ring_sector(bitmap, cx, cy, inner_radius, outer_radius, start_dx,
                                              start_dy, end_dx, end_dy, color);
        return;
    }
    fill_ring_shape(bitmap,
                    {cx, cy, veltrane::ring_radii(inner_radius, outer_radius),
                     veltrane::DirectionRange(start_dx, start_dy, end_dx, end_dy)},
                    color);
}

extern "C" void veltrane_draw_arc(veltrane_bitmap* bitmap, int32_t cx, int32_t cy, int32_t radius,
                                  int32_t start_dx, int32_t start_dy, int32_t end_dx,
                                  int32_t end_dy, uint32_t color) {
    if constexpr (veltrane::kReferenceRoad) {
        veltrane::reference::draw_arc(bitmap, cx, cy, radius, start_dx, start_dy, end_dx, end_dy,
                                      color);
        return;
    }
    // The box lets the walk skip steps, not single points: a step with one of its four points on
    // the canvas plots the others too. With the centre on the left edge and radius 5, that can
    // include (cx - 5, cy), so the plot itself must drop what lies outside.
    veltrane::walk_arc(cx, cy, radius, veltrane::DirectionRange(start_dx, start_dy, end_dx, end_dy),
                       color, veltrane::CanvasPlot{*bitmap}, veltrane::canvas_box(*bitmap));
}

extern "C" void veltrane_draw_thick_arc(veltrane_bitmap* bitmap, int32_t cx, int32_t cy,
                                        int32_t radius, int32_t thickness, int32_t start_dx,
                                        int32_t start_dy, int32_t end_dx, int32_t end_dy,
                                        uint32_t color) {
    if constexpr (veltrane::kReferenceRoad) {
        veltrane::reference::draw_thick_arc(bitmap, cx, cy, radius, thickness, start_dx, start_dy,
                                            end_dx, end_dy, color);
        return;
    }
    // Only the radii are formed differently from a ring sector's.
    fill_ring_shape(bitmap,
                    {cx, cy, veltrane::thick_arc_radii(radius, thickness),
                     veltrane::DirectionRange(start_dx, start_dy, end_dx, end_dy)},
                    color);
}
