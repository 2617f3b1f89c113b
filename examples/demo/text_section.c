/* The text section of the demo picture. */
#include "demo.h"

void demo_text(veltrane_bitmap *canvas, int32_t x0, int32_t y0) {
    (void)canvas;
    (void)x0;
    (void)y0;
}
