/* Canvas work: a gradient drawn pixel by pixel, translucent colours laid
 * over it, a tint made with clear, and a region copied elsewhere. */
#include "demo.h"

void demo_canvas(veltrane_bitmap* canvas, int32_t x0, int32_t y0) {
    /* A small canvas of its own, tinted with clear, later copied in. */
    static uint8_t tile_buffer[54 + 96 * 3 * 64]; /* veltrane_bitmap_size(96, 64) */
    veltrane_bitmap tile;
    int32_t x, y, i;

    /* Gradient background: red grows to the right, blue downwards. */
    for (y = 0; y < PANEL_H; ++y)
        for (x = 0; x < PANEL_W; ++x)
            veltrane_set_pixel(canvas, x0 + x, y0 + y,
                               VELTRANE_RGB(x * 255 / (PANEL_W - 1), 96, y * 255 / (PANEL_H - 1)));

    /* Translucent squares at rising alpha: each is blended over the gradient. */
    for (i = 0; i < 6; ++i) {
        const uint32_t color = VELTRANE_RGBA(255, 255, 255, 40 * i + 30);
        for (y = 0; y < 60; ++y)
            for (x = 0; x < 60; ++x)
                veltrane_set_pixel(canvas, x0 + 20 + i * 75 + x, y0 + 20 + y, color);
    }

    /* A tile cleared to opaque yellow, then tinted twice with translucent blue. */
    veltrane_bitmap_init(&tile, tile_buffer, 96, 64);
    veltrane_bitmap_clear(&tile, VELTRANE_RGB(250, 210, 40));
    veltrane_fill_rectangle(&tile, 8, 8, 87, 55, VELTRANE_RGB(20, 20, 20));
    veltrane_bitmap_clear(&tile, VELTRANE_RGBA(40, 90, 220, 70));
    veltrane_bitmap_clear(&tile, VELTRANE_RGBA(40, 90, 220, 70));
    veltrane_bitmap_copy(&tile, canvas, 0, 0, x0 + 40, y0 + 120, 96, 64);

    /* Copy a strip of the panel (squares included) lower down. */
    veltrane_bitmap_copy(canvas, canvas, x0 + 20, y0 + 20, x0 + 180, y0 + 220, 280, 60);
}
