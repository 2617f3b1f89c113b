// The reference road: every drawing function of the C interface as its
// plain walker over the plain pixel writer, with the exported function's
// arguments (text in reference_text.hpp). A build with VELTRANE_REFERENCE_ROAD draws through these; the
// tests and the road fuzzer hold the fast road to them byte for byte.
#pragma once

#include <cstdint>

#include "plain_canvas.hpp"
#include "plain_circles.hpp"
#include "plain_lines.hpp"
#include "plain_pixel.hpp"
#include "plain_rectangles.hpp"
#include "plain_thick_lines.hpp"
#include "reference_polys.hpp"
#include "veltrane/graphics.h"

namespace veltrane::reference {

// Binds the drawing calls to walkers that know nothing of a bitmap: each shape gets a PlainPixel
// on the target, which drops positions off the canvas and blends the rest. Clearing and copying
// hand over the bitmaps themselves instead. The line and rectangle walkers are not told the canvas
// size, so their cost follows the coordinates: a line from (0, 0) to (999999, 0) makes a million
// plots even if the canvas is 100 pixels wide and keeps 100 of them.
inline void bitmap_clear(veltrane_bitmap* b, uint32_t color) { plain_clear(*b, color); }

inline void bitmap_copy(const veltrane_bitmap* source, veltrane_bitmap* destination,
                        int32_t source_x, int32_t source_y, int32_t destination_x,
                        int32_t destination_y, int32_t width, int32_t height) {
    plain_copy(*source, *destination, source_x, source_y, destination_x, destination_y, width,
               height);
}

inline void draw_line(veltrane_bitmap* b, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                      uint32_t color) {
    // Both end points are plotted, since the walk tests for the end after plotting; equal end
    // points give one pixel.
    plain_line(x1, y1, x2, y2, color, PlainPixel{*b});
}

inline void draw_aa_line(veltrane_bitmap* b, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                         uint32_t color) {
    // The low byte of the colour, its alpha, is masked off in the walk: 0x11223300 and 0x112233FF
    // draw the same line.
    plain_aa_line(x1, y1, x2, y2, color, PlainPixel{*b});
}

inline void draw_thick_line(veltrane_bitmap* b, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                            float width, uint32_t color) {
    // Coverage only decides whether a pixel is plotted here, so the caller's alpha is kept, unlike
    // in the anti-aliased form below.
    plain_thick_line(x1, y1, x2, y2, width, color, PlainPixel{*b});
}

inline void draw_thick_aa_line(veltrane_bitmap* b, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                               float width, uint32_t color) {
    plain_thick_aa_line(x1, y1, x2, y2, width, color, PlainPixel{*b});
}

inline void draw_circle(veltrane_bitmap* b, int32_t cx, int32_t cy, int32_t radius,
                        uint32_t color) {
    plain_circle(cx, cy, radius, color, PlainPixel{*b});
}

inline void fill_circle(veltrane_bitmap* b, int32_t cx, int32_t cy, int32_t radius,
                        uint32_t color) {
    plain_filled_circle(cx, cy, radius, color, PlainPixel{*b});
}

inline void draw_ellipse(veltrane_bitmap* b, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                         uint32_t color) {
    plain_ellipse(x1, y1, x2, y2, color, PlainPixel{*b});
}

inline void fill_ellipse(veltrane_bitmap* b, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                         uint32_t color) {
    plain_filled_ellipse(x1, y1, x2, y2, color, PlainPixel{*b});
}

inline void draw_rectangle(veltrane_bitmap* b, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                           uint32_t color) {
    // The corners may come in either order. Corner pixels belong to both the column and the row
    // loop: (0, 0) to (2, 2) makes 12 plots on 8 pixels, so a translucent colour is laid twice on
    // the four corners.
    plain_rectangle(x1, y1, x2, y2, color, PlainPixel{*b});
}

inline void draw_thick_rectangle(veltrane_bitmap* b, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                 int32_t thickness, uint32_t color) {
    // A thickness of 0 or less plots nothing. A large one runs past the opposite edge: with rows 0
    // to 4 and thickness 7, the top band covers rows 0 to 6.
    plain_thick_rectangle(x1, y1, x2, y2, thickness, color, PlainPixel{*b});
}

inline void fill_rectangle(veltrane_bitmap* b, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                           uint32_t color) {
    plain_filled_rectangle(x1, y1, x2, y2, color, PlainPixel{*b});
}

}  // namespace veltrane::reference
