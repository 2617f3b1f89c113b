/* Draws Unicode text in the built-in default font: the linked program must
 * hold that font's data and no other font's. */
#include <stddef.h>

#include <veltrane/graphics.h>

int main(void) {
    static const uint32_t text[] = {'H', 0xE9, 0x2192, 0};
    static uint8_t buffer[54 + 64 * 3 * 16];
    veltrane_bitmap b;
    int32_t x, y, ink = 0;
    if (enhanced_get_font_character(&veltrane_default, 0x2192) == NULL) return 1;
    veltrane_bitmap_init(&b, buffer, 64, 16);
    enhanced_draw_string(&b, &veltrane_default, text, 0, 0, 0x000000FFu);
    for (y = 0; y < 16; ++y)
        for (x = 0; x < 64; ++x) ink += veltrane_get_pixel(&b, x, y) == 0x000000FFu;
    return ink == 0;
}
