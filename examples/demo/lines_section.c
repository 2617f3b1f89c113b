/* Lines: four fans, one per kind. Top left the plain line, top right the
 * anti-aliased line, bottom left the hard-edged thick line, bottom right the
 * anti-aliased thick line. The thick fans widen ray by ray. In the left fans
 * every third ray is translucent and, over the dark bands, shows that each
 * pixel is blended once; the anti-aliased kinds take alpha from coverage. */
#include "demo.h"

/* A quarter circle of radius 1000 in ten steps, as integers. */
static const int32_t ray_x[10] = {1000, 985, 940, 866, 766, 643, 500, 342, 174, 0};
static const int32_t ray_y[10] = {0, 174, 342, 500, 643, 766, 866, 940, 985, 1000};

static const uint32_t palette[5][3] = {
    {200, 30, 40}, {20, 120, 200}, {30, 150, 60}, {230, 140, 20}, {120, 50, 170}};

enum { FAN_PLAIN, FAN_AA, FAN_THICK, FAN_THICK_AA };

/* Rays from (ox, oy) up and to the right, widths from 1 to 9.1. */
static void fan(veltrane_bitmap* canvas, int kind, int32_t ox, int32_t oy, int32_t radius) {
    int i;
    for (i = 0; i < 10; ++i) {
        const uint32_t* c = palette[i % 5];
        const uint32_t color = VELTRANE_RGBA(c[0], c[1], c[2], i % 3 == 2 ? 110u : 255u);
        const int32_t x = ox + ray_x[i] * radius / 1000;
        const int32_t y = oy - ray_y[i] * radius / 1000;
        const float width = 1.0f + 0.9f * (float)i;
        switch (kind) {
            case FAN_PLAIN: veltrane_draw_line(canvas, ox, oy, x, y, color); break;
            case FAN_AA: veltrane_draw_aa_line(canvas, ox, oy, x, y, color); break;
            case FAN_THICK: veltrane_draw_thick_line(canvas, ox, oy, x, y, width, color); break;
            default: veltrane_draw_thick_aa_line(canvas, ox, oy, x, y, width, color); break;
        }
    }
}

void demo_lines(veltrane_bitmap* canvas, int32_t x0, int32_t y0) {
    int32_t row;

    /* A pale ground with two dark bands across both columns of fans. */
    veltrane_fill_rectangle(canvas, x0, y0, x0 + PANEL_W - 1, y0 + PANEL_H - 1,
                            VELTRANE_RGB(244, 241, 232));
    for (row = 0; row < 2; ++row) {
        const int32_t band_y = y0 + 110 + row * 160;
        veltrane_draw_thick_line(canvas, x0, band_y, x0 + PANEL_W - 1, band_y, 36.0f,
                                 VELTRANE_RGB(60, 64, 80));
    }

    fan(canvas, FAN_PLAIN, x0 + 14, y0 + 150, 140);
    fan(canvas, FAN_AA, x0 + 254, y0 + 150, 140);
    fan(canvas, FAN_THICK, x0 + 18, y0 + 308, 136);
    fan(canvas, FAN_THICK_AA, x0 + 258, y0 + 308, 136);

    /* A thin and a thick anti-aliased line across the bands, in both directions. */
    veltrane_draw_aa_line(canvas, x0 + 470, y0 + 6, x0 + 160, y0 + 314,
                          VELTRANE_RGBA(20, 30, 90, 0));
    veltrane_draw_thick_aa_line(canvas, x0 + 160, y0 + 6, x0 + 470, y0 + 314, 3.5f,
                                VELTRANE_RGBA(250, 220, 60, 0));
}
