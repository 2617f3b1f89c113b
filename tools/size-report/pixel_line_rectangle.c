/* Size report, program (a): a pixel, a line and a filled rectangle. */
#include <veltrane/graphics.h>

static uint8_t buffer[54 + 64 * 3 * 32];

int main(void) {
    veltrane_bitmap b;
    veltrane_bitmap_init(&b, buffer, 64, 32);
    veltrane_set_pixel(&b, 3, 4, 0xFF000080u);
    veltrane_draw_line(&b, 0, 0, 63, 31, 0x000000FFu);
    veltrane_fill_rectangle(&b, 10, 10, 20, 20, 0x00FF00FFu);
    return (int)(veltrane_get_pixel(&b, 15, 15) >> 24);
}
