/* Draws with one built-in font: the linked program must hold that font's
 * data and no other font's. */
#include <veltrane/graphics.h>

int main(void) {
    static uint8_t buffer[54 + 64 * 3 * 16];
    veltrane_bitmap b;
    int32_t x, y, ink = 0;
    veltrane_bitmap_init(&b, buffer, 64, 16);
    veltrane_draw_string(&b, &ubuntu_mono_12pt, "Hello", 0, 0, 0x000000FFu);
    for (y = 0; y < 16; ++y)
        for (x = 0; x < 64; ++x) ink += veltrane_get_pixel(&b, x, y) == 0x000000FFu;
    return ink == 0;
}
