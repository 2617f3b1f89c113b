// The exported polylines. The one-pixel and thick ones lay their rows of runs
// through the span writer, or plot them pixel by pixel through the pixel
// writer on the reference road and in the size build; every pixel is
// written once either way, so the bytes are the same. The anti-aliased ones
// plot each pixel with its own alpha through the pixel writer, on every road.
#include "../canvas/exact_float.hpp"

#include "../canvas/span_writer.hpp"
#include "../canvas/speed_paths.hpp"
#include "plot.hpp"
#include "polyline_aa.hpp"
#include "polyline_thick_aa.hpp"
#include "polyline_walk.hpp"

extern "C" void veltrane_draw_polyline(veltrane_bitmap* bitmap, const int32_t* points,
                                       int32_t count, uint32_t color) {
    const veltrane::PointList p(points, count);
    const veltrane::VisitBounds bounds = veltrane::canvas_bounds(*bitmap);
    if constexpr (veltrane::kReferenceRoad || !veltrane::kSpeedPaths) {
        veltrane::walk_polyline(p, color, veltrane::CanvasPlot{*bitmap}, bounds);
    } else {
        veltrane::span_polyline(p, veltrane::SpanWriter{*bitmap, color}, bounds);
    }
}

extern "C" void veltrane_draw_aa_polyline(veltrane_bitmap* bitmap, const int32_t* points,
                                          int32_t count, uint32_t color) {
    veltrane::walk_aa_polyline(veltrane::PointList(points, count), color,
                               veltrane::CanvasPlot{*bitmap}, veltrane::canvas_bounds(*bitmap));
}

extern "C" void veltrane_draw_thick_polyline(veltrane_bitmap* bitmap, const int32_t* points,
                                             int32_t count, float line_width, uint32_t color) {
    const veltrane::PointList p(points, count);
    const veltrane::VisitBounds bounds = veltrane::canvas_bounds(*bitmap);
    if constexpr (veltrane::kReferenceRoad || !veltrane::kSpeedPaths) {
        veltrane::walk_thick_polyline(p, line_width, color, veltrane::CanvasPlot{*bitmap}, bounds);
    } else {
        veltrane::span_thick_polyline(p, line_width, veltrane::SpanWriter{*bitmap, color}, bounds);
    }
}

extern "C" void veltrane_draw_thick_aa_polyline(veltrane_bitmap* bitmap, const int32_t* points,
                                                int32_t count, float line_width, uint32_t color) {
    veltrane::walk_thick_aa_polyline(veltrane::PointList(points, count), line_width, color,
                                     veltrane::CanvasPlot{*bitmap}, veltrane::canvas_bounds(*bitmap));
}
