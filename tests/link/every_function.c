/* Calls every function of the library from C. It is linked with the C
 * compiler and -lm alone: the library needs no C++ runtime. The link test
 * builds it with VELTRANE_SIZE_NEW_SHAPES. The size report links it for
 * Cortex-M twice: without the macro as its program (b), the calls (b)
 * measured when it was set (every drawing function, text in one 1-bit
 * built-in font, the export), and with it as (b+). Unicode text is drawn in
 * a one-glyph font of the program's own, so that (b) holds one built-in
 * font; default_font.c links the built-in Unicode font. */
#include <stddef.h>

#include <veltrane/graphics.h>

static const int32_t own_lookup[] = {0x41};
static const enhanced_font_character own_glyphs[] = {{2, 2, 0, 0, 1, {0xF0}}};
static const enhanced_font own_font = {1, 1, own_lookup, own_glyphs};

int main(void) {
    static const uint32_t text[] = {0x41, 0x42, 0};
    static uint8_t buffer[54 + 60 * 3 * 40], other[54 + 12 * 12 * 3], raw[40 * 4 * 40];
    const veltrane_font* font = &ubuntu_mono_12pt;
    veltrane_bitmap b, o;

    veltrane_bitmap_init(&b, buffer, 60, 40);
    veltrane_bitmap_init(&o, other, 12, 12);
    veltrane_bitmap_clear(&o, 0x10203040u);
    veltrane_bitmap_copy(&o, &b, 0, 0, 2, 2, 5, 5);
    veltrane_set_pixel(&b, 1, 1, veltrane_color_blend(0xFF000080u, 0xFFFFFFFFu));
    veltrane_draw_line(&b, 0, 0, 59, 39, 0x000000FFu);
    veltrane_draw_aa_line(&b, 0, 39, 59, 0, 0x0000FFFFu);
    veltrane_draw_thick_line(&b, 0, 20, 59, 25, 3.5f, 0x00FF00FFu);
    veltrane_draw_thick_aa_line(&b, 5, 0, 50, 39, 2.5f, 0xFF00FFFFu);
    veltrane_draw_circle(&b, 30, 20, 10, 0x112233FFu);
    veltrane_fill_circle(&b, 30, 20, 5, 0x44556680u);
    veltrane_draw_ellipse(&b, 10, 10, 50, 30, 0x778899FFu);
    veltrane_fill_ellipse(&b, 30, 20, 40, 25, 0xAABBCC80u);
    veltrane_draw_rectangle(&b, 1, 1, 58, 38, 0xDDEEFFFFu);
    veltrane_draw_thick_rectangle(&b, 3, 3, 56, 36, 2, 0x123456FFu);
    veltrane_fill_rectangle(&b, 40, 30, 45, 35, 0x654321FFu);
#ifdef VELTRANE_SIZE_NEW_SHAPES
    {
        /* The shapes added after (b) was set, and the calls it did not measure. */
        static const int32_t path[] = {2, 30, 30, 2, 58, 30};
        veltrane_draw_arc(&b, 30, 20, 12, 1, 0, 0, -1, 0x13579BFFu);
        veltrane_draw_thick_arc(&b, 30, 20, 8, 3, -1, 0, 0, 1, 0x2468ACFFu);
        veltrane_fill_ring(&b, 12, 12, 4, 7, 0x35792480u);
        veltrane_fill_ring_sector(&b, 48, 16, 3, 9, 0, 1, 1, 0, 0x468ACEFFu);
        veltrane_draw_rounded_rectangle(&b, 2, 2, 30, 20, 5, 2, 0x579BDFFFu);
        veltrane_fill_rounded_rectangle(&b, 4, 4, 28, 18, 3, 0x68ACE080u);
        veltrane_draw_alpha_mask(&b, 50, 2, (const uint8_t*)"\x20\x80\xff\x80", 2, 2, 2,
                                 0x123456FFu);
        veltrane_bitmap_blend(&o, &b, 0, 0, 20, 20, 8, 8, 128);
        veltrane_draw_polyline(&b, path, 3, 0x102030FFu);
        veltrane_draw_aa_polyline(&b, path, 3, 0x102030FFu);
        veltrane_draw_thick_polyline(&b, path, 3, 2.5f, 0x10203080u);
        veltrane_draw_thick_aa_polyline(&b, path, 3, 2.5f, 0x102030FFu);
        veltrane_fill_polygon(&b, path, 3, VELTRANE_FILL_NON_ZERO, 0x40506080u);
        veltrane_fill_triangle(&b, 5, 5, 20, 5, 5, 20, 0x405060FFu);
        veltrane_bitmap_write_header(other, o.file_size, o.pixel_data_size, o.width, o.height);
        if (u_strlen32(text) != 2) return 1;
        if (veltrane_export_row_size(VELTRANE_FORMAT_RGB565_BE, 40) != 80) return 1;
        if (veltrane_bitmap_import_rgb888(&b, 0, 0, 4, 4, raw, 12) != 16) return 1;
        /* the lines reached the corner */
        if (veltrane_get_pixel(&b, 59, 0) == 0xFFFFFFFFu) return 1;
    }
#endif
    if (veltrane_font_char_lookup(font, 'A') == NULL) return 1;
    veltrane_draw_char(&b, font, 'A', 2, 2, 0x000000FFu);
    veltrane_draw_string(&b, font, "Hi", 10, 2, 0x000000FFu);
    veltrane_draw_string_aligned(&b, font, "Hi", 0, 0, 59, 39, 1, 1, 0x000000FFu);
    if (enhanced_get_font_character(&own_font, 0x41) == NULL) return 1;
    if (enhanced_get_string_width(&own_font, text) <= 0) return 1;
    if (enhanced_get_string_height(&own_font, text) == 0) return 1;
    enhanced_draw_char(&b, &own_font, 0x41, 40, 2, 0x000000FFu);
    enhanced_draw_string(&b, &own_font, text, 30, 10, 0x000000FFu);
    enhanced_draw_string_aligned(&b, &own_font, text, 0, 0, 59, 39, 2, 2, 0x000000FFu);
    return veltrane_bitmap_export(&b, -5, -5, 40, 40, VELTRANE_FORMAT_RGB565_BE, raw, 80) !=
           35 * 35;
}
