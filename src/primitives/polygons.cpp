// The exported polygon fills: the rows of polygon_walk.hpp laid by the span
// writer, or, in the size build, plotted pixel by pixel through the pixel
// writer; the reference road takes the walk over the plain pixel writer.
// Each pixel is inside or not, so every road writes it once and gives the
// same bytes.
#include "../canvas/exact_float.hpp"

#include "../canvas/plot.hpp"
#include "../canvas/span_writer.hpp"
#include "../canvas/speed_paths.hpp"
#include "../reference/reference_polys.hpp"
#include "polygon_walk.hpp"

namespace {

void fill(veltrane_bitmap* bitmap, const veltrane::PointList& points, int rule, uint32_t color) {
    const veltrane::Box bounds = veltrane::canvas_box(*bitmap);
    if constexpr (!veltrane::kSpeedPaths) {
        veltrane::walk_polygon(points, rule, color, veltrane::CanvasPlot{*bitmap}, bounds);
    } else {
        veltrane::span_polygon(points, rule, veltrane::SpanWriter{*bitmap, color}, bounds);
    }
}

}  // namespace

extern "C" void veltrane_fill_polygon(veltrane_bitmap* bitmap, const int32_t* points, int32_t count,
                                      int32_t fill_rule, uint32_t color) {
    if constexpr (veltrane::kReferenceRoad) {
        return veltrane::reference::fill_polygon(bitmap, points, count, fill_rule, color);
    }
    fill(bitmap, veltrane::PointList(points, count), fill_rule, color);
}

extern "C" void veltrane_fill_triangle(veltrane_bitmap* bitmap, int32_t x1, int32_t y1, int32_t x2,
                                       int32_t y2, int32_t x3, int32_t y3, uint32_t color) {
    if constexpr (veltrane::kReferenceRoad) {
        return veltrane::reference::fill_triangle(bitmap, x1, y1, x2, y2, x3, y3, color);
    }
    const int32_t corners[6] = {x1, y1, x2, y2, x3, y3};
    // One winding round a triangle: both rules fill the same pixels.
    fill(bitmap, veltrane::PointList(corners, 3), veltrane::kFillNonZero, color);
}
