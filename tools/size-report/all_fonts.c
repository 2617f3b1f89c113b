/* Size report, program (c): text in all ten built-in fonts. */
#include <veltrane/graphics.h>

/* Draws "Hi" and a short Unicode text with five fixed and five Unicode fonts onto one bitmap, then
   returns the top byte of one pixel. */
static uint8_t buffer[54 + 64 * 3 * 32];

int main(void) {
    static const uint32_t text[] = {0x41, 0xE9, 0x2192, 0};
    const veltrane_font* fixed[] = {&ubuntu_mono_12pt, &ubuntu_mono_16pt, &ubuntu_mono_24pt,
                                    &ubuntu_mono_30pt, &ubuntu_mono_30pt_aa};
    const enhanced_font* unicode[] = {&veltrane_default, &ubuntu_mono_e_12pt, &ubuntu_mono_e_16pt,
                                      &ubuntu_mono_e_24pt, &ubuntu_mono_e_30pt};
    veltrane_bitmap b;
    int i;
    veltrane_bitmap_init(&b, buffer, 64, 32);
    /* Each pass takes one font from each array, so the bound must match both lengths. */
    for (i = 0; i < 5; ++i) {
        veltrane_draw_string(&b, fixed[i], "Hi", 0, i, 0x000000FFu);
        enhanced_draw_string(&b, unicode[i], text, 20, i, 0x000000FFu);
    }
    return (int)(veltrane_get_pixel(&b, 2, 8) >> 24);
}
