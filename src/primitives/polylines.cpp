// The exported polylines. The one-pixel and thick ones lay their rows of runs
// through the span writer, or, in the size build, plot them pixel by pixel
// through the pixel writer; every pixel is written once either way, so the
// bytes are the same. The anti-aliased ones plot each pixel with its own
// alpha through the pixel writer. The reference road takes the same walks
// over the plain pixel writer (src/reference/reference_polys.hpp).
#include "../canvas/exact_float.hpp"

#include "../canvas/pixel.hpp"
#include "../canvas/plot.hpp"
#include "../canvas/span_writer.hpp"
#include "../canvas/speed_paths.hpp"
#include "../reference/reference_polys.hpp"
#include "polyline_aa.hpp"
#include "polyline_thick_aa.hpp"
#include "polyline_walk.hpp"

namespace {

// A polyline's rows are mostly runs of a pixel or two: opaque ones are
// stored by the pixel writer directly, longer or translucent runs go to the
// span writer. Both write what the pixel writer would, so the bytes are the
// same either way.
class PolylineRuns {
public:
    PolylineRuns(const veltrane_bitmap& canvas, uint32_t color)
        : canvas_(canvas), color_(color), opaque_(veltrane::alpha_of(color) == 255u),
          spans_(canvas, color) {}
    void operator()(int64_t x_lo, int64_t x_hi, int64_t y) {
        if (opaque_ && x_hi - x_lo < kShort) {
            for (int64_t x = x_lo; x <= x_hi; ++x) {
                veltrane::write_pixel(canvas_, static_cast<int32_t>(x), static_cast<int32_t>(y),
                                      color_);
            }
            return;
        }
        spans_(x_lo, x_hi, y);
    }

private:
    static constexpr int64_t kShort = 8;
    const veltrane_bitmap& canvas_;
    const uint32_t color_;
    const bool opaque_;
    veltrane::SpanWriter spans_;
};

}  // namespace

extern "C" void veltrane_draw_polyline(veltrane_bitmap* bitmap, const int32_t* points,
                                       int32_t count, uint32_t color) {
    if constexpr (veltrane::kReferenceRoad) {
        return veltrane::reference::draw_polyline(bitmap, points, count, color);
    }
    const veltrane::PointList p(points, count);
    const veltrane::Box bounds = veltrane::canvas_box(*bitmap);
    if constexpr (!veltrane::kSpeedPaths) {
        veltrane::walk_polyline(p, color, veltrane::CanvasPlot{*bitmap}, bounds);
    } else {
        veltrane::span_polyline(p, PolylineRuns{*bitmap, color}, bounds);
    }
}

extern "C" void veltrane_draw_aa_polyline(veltrane_bitmap* bitmap, const int32_t* points,
                                          int32_t count, uint32_t color) {
    if constexpr (veltrane::kReferenceRoad) {
        return veltrane::reference::draw_aa_polyline(bitmap, points, count, color);
    }
    veltrane::walk_aa_polyline(veltrane::PointList(points, count), color,
                               veltrane::CanvasPlot{*bitmap}, veltrane::canvas_box(*bitmap));
}

extern "C" void veltrane_draw_thick_polyline(veltrane_bitmap* bitmap, const int32_t* points,
                                             int32_t count, float line_width, uint32_t color) {
    if constexpr (veltrane::kReferenceRoad) {
        return veltrane::reference::draw_thick_polyline(bitmap, points, count, line_width, color);
    }
    const veltrane::PointList p(points, count);
    const veltrane::Box bounds = veltrane::canvas_box(*bitmap);
    if constexpr (!veltrane::kSpeedPaths) {
        veltrane::walk_thick_polyline(p, line_width, color, veltrane::CanvasPlot{*bitmap}, bounds);
    } else {
        veltrane::span_thick_polyline(p, line_width, PolylineRuns{*bitmap, color}, bounds);
    }
}

extern "C" void veltrane_draw_thick_aa_polyline(veltrane_bitmap* bitmap, const int32_t* points,
                                                int32_t count, float line_width, uint32_t color) {
    if constexpr (veltrane::kReferenceRoad) {
        return veltrane::reference::draw_thick_aa_polyline(bitmap, points, count, line_width,
                                                           color);
    }
    veltrane::walk_thick_aa_polyline(veltrane::PointList(points, count), line_width, color,
                                     veltrane::CanvasPlot{*bitmap}, veltrane::canvas_box(*bitmap));
}
