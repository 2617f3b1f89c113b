/* The shapes section of the demo picture: rectangles, circles and ellipses,
 * outlined, thick and filled, opaque and translucent. Where a translucent
 * shape plots a pixel twice (the corners of a thick outline), it shows. */
#include "demo.h"

static void rectangles(veltrane_bitmap* canvas, int32_t x0, int32_t y0) {
    int32_t i;
    veltrane_fill_rectangle(canvas, x0 + 10, y0 + 10, x0 + 150, y0 + 100, 0xBFD7EAFFu);
    veltrane_draw_thick_rectangle(canvas, x0 + 20, y0 + 20, x0 + 140, y0 + 90, 6, 0x1F3A93FFu);
    veltrane_draw_rectangle(canvas, x0 + 34, y0 + 34, x0 + 126, y0 + 76, 0x000000FFu);
    /* Translucent layers over the opaque ones. */
    veltrane_fill_rectangle(canvas, x0 + 170, y0 + 130, x0 + 70, y0 + 55, 0xE0302070u);
    veltrane_draw_thick_rectangle(canvas, x0 + 95, y0 + 40, x0 + 215, y0 + 140, 10, 0x20A04078u);
    /* A staircase of one-pixel outlines. */
    for (i = 0; i < 5; ++i) {
        veltrane_draw_rectangle(canvas, x0 + 14 + 8 * i, y0 + 112 + 4 * i, x0 + 54 + 8 * i,
                                y0 + 132 + 4 * i, 0x6A1B9AFFu);
    }
}

static void circles(veltrane_bitmap* canvas, int32_t x0, int32_t y0) {
    int32_t r;
    /* Three translucent discs: their overlaps mix the colours. */
    veltrane_fill_circle(canvas, x0 + 280, y0 + 58, 40, 0xFF000080u);
    veltrane_fill_circle(canvas, x0 + 330, y0 + 58, 40, 0x00C00080u);
    veltrane_fill_circle(canvas, x0 + 305, y0 + 101, 40, 0x0040FF80u);
    /* Concentric outlines, every other one translucent. */
    for (r = 6; r <= 50; r += 8) {
        veltrane_draw_circle(canvas, x0 + 422, y0 + 75, r, (r / 8) % 2 ? 0x000000FFu : 0x00000060u);
    }
    veltrane_fill_circle(canvas, x0 + 422, y0 + 75, 3, 0xD81B60FFu);
}

static void ellipses(veltrane_bitmap* canvas, int32_t x0, int32_t y0) {
    int32_t i;
    /* An opaque filled ellipse with its outline, which hugs the same box. */
    veltrane_fill_ellipse(canvas, x0 + 90, y0 + 245, x0 + 160, y0 + 295, 0xF4A261FFu);
    veltrane_draw_ellipse(canvas, x0 + 20, y0 + 195, x0 + 160, y0 + 295, 0x5D2E0EFFu);
    /* Nested outlines, from wide and flat to tall and narrow. */
    for (i = 0; i < 6; ++i) {
        veltrane_draw_ellipse(canvas, x0 + 190 + 10 * i, y0 + 200 + 4 * i, x0 + 320 - 10 * i,
                              y0 + 290 - 4 * i, 0x264653FFu);
    }
    /* Translucent petals crossing one another. */
    veltrane_fill_ellipse(canvas, x0 + 400, y0 + 245, x0 + 460, y0 + 265, 0x2A9D8F90u);
    veltrane_fill_ellipse(canvas, x0 + 400, y0 + 245, x0 + 420, y0 + 305, 0xE76F5190u);
    veltrane_draw_ellipse(canvas, x0 + 340, y0 + 185, x0 + 460, y0 + 305, 0x00000080u);
}

void demo_shapes(veltrane_bitmap* canvas, int32_t x0, int32_t y0) {
    rectangles(canvas, x0, y0);
    circles(canvas, x0, y0);
    ellipses(canvas, x0, y0);
}
