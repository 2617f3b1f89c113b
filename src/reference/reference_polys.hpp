// The reference road of the polylines, polygons and triangles: their walks
// (the definitions, src/primitives/polygon_walk.hpp, polyline_*.hpp) over the
// plain pixel writer, one plot per pixel. The walks visit only the canvas's
// rows, which leaves their plots on it unchanged.
#pragma once

#include "../canvas/exact_float.hpp"

#include <cstdint>

#include "../canvas/canvas_cursor.hpp"
#include "../primitives/polygon_walk.hpp"
#include "../primitives/polyline_aa.hpp"
#include "../primitives/polyline_thick_aa.hpp"
#include "../primitives/polyline_walk.hpp"
#include "plain_pixel.hpp"
#include "veltrane/graphics.h"

namespace veltrane::reference {

inline void draw_polyline(veltrane_bitmap* b, const int32_t* points, int32_t count,
                          uint32_t color) {
    walk_polyline(PointList(points, count), color, PlainPixel{*b}, canvas_box(*b));
}

inline void draw_aa_polyline(veltrane_bitmap* b, const int32_t* points, int32_t count,
                             uint32_t color) {
    walk_aa_polyline(PointList(points, count), color, PlainPixel{*b}, canvas_box(*b));
}

inline void draw_thick_polyline(veltrane_bitmap* b, const int32_t* points, int32_t count,
                                float width, uint32_t color) {
    walk_thick_polyline(PointList(points, count), width, color, PlainPixel{*b}, canvas_box(*b));
}

inline void draw_thick_aa_polyline(veltrane_bitmap* b, const int32_t* points, int32_t count,
                                   float width, uint32_t color) {
    walk_thick_aa_polyline(PointList(points, count), width, color, PlainPixel{*b}, canvas_box(*b));
}

inline void fill_polygon(veltrane_bitmap* b, const int32_t* points, int32_t count, int32_t rule,
                         uint32_t color) {
    walk_polygon(PointList(points, count), rule, color, PlainPixel{*b}, canvas_box(*b));
}

inline void fill_triangle(veltrane_bitmap* b, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                          int32_t x3, int32_t y3, uint32_t color) {
    const int32_t corners[6] = {x1, y1, x2, y2, x3, y3};
    walk_polygon(PointList(corners, 3), kFillNonZero, color, PlainPixel{*b}, canvas_box(*b));
}

}  // namespace veltrane::reference
