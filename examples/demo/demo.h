/* The demo picture is made of sections, each drawn into its own panel of
 * PANEL_W x PANEL_H pixels whose top-left corner is (x, y). */
#ifndef VELTRANE_DEMO_H
#define VELTRANE_DEMO_H

#include <veltrane/graphics.h>

#define PANEL_W 480
#define PANEL_H 320

void demo_canvas(veltrane_bitmap* canvas, int32_t x, int32_t y);
void demo_lines(veltrane_bitmap* canvas, int32_t x, int32_t y);
void demo_shapes(veltrane_bitmap* canvas, int32_t x, int32_t y);
void demo_text(veltrane_bitmap* canvas, int32_t x, int32_t y);

#endif
