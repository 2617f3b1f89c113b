/* Draws with fonts of its own, in both formats: the linked program must
 * hold no built-in font's data. */
#include <veltrane/graphics.h>

static const uint8_t fixed_lookup[] = "A";
static const uint8_t fixed_data[] = {0xF9, 0x9F}; /* a 4 x 4 box, 1 bit per pixel */
static const veltrane_font fixed = {4, 4, 1, 1, 2, fixed_lookup, fixed_data};

static const int32_t enhanced_lookup[] = {0x41};
static const enhanced_font_character enhanced_glyphs[] = {{2, 2, 0, 0, 1, {0xF0}}};
static const enhanced_font enhanced = {1, 1, enhanced_lookup, enhanced_glyphs};

int main(void) {
    static const uint32_t text[] = {0x41, 0x41, 0};
    static uint8_t buffer[54 + 16 * 3 * 8];
    veltrane_bitmap b;
    veltrane_bitmap_init(&b, buffer, 16, 8);
    veltrane_draw_string(&b, &fixed, "AA", 0, 0, 0x000000FFu);
    enhanced_draw_string(&b, &enhanced, text, 0, 5, 0x000000FFu);
    return veltrane_get_pixel(&b, 0, 0) != 0x000000FFu ||
           veltrane_get_pixel(&b, 1, 6) != 0x000000FFu;
}
