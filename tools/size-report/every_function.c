/* Size report, program (b): every drawing function, text in one 1-bit
 * built-in font (Unicode text in a one-glyph font of the program's own), and
 * the pixel export. Built a second time with VELTRANE_SIZE_NEW_SHAPES for
 * the shapes added after (b) was first measured (arcs, rings, rounded
 * rectangles, masks, blends, polylines, polygons), so that the two figures
 * stay comparable. */
#include <veltrane/graphics.h>

/* Runs the drawing calls one after another on a 64 by 32 bitmap, with a second 8 by 8 bitmap as
   partner for the copy and the blend. Later calls draw over what earlier ones left. At the end the
   picture is exported into panel, and the exit value mixes one exported byte with the results of
   the font queries. */
static uint8_t buffer[54 + 64 * 3 * 32], other[54 + 8 * 3 * 8], panel[64 * 2 * 32];

/* Runs parallel to own_glyphs: code point 0x41 at index 0 belongs to the glyph at index 0, so an
   addition needs an entry in both. */
static const int32_t own_lookup[] = {0x41};
static const enhanced_font_character own_glyphs[] = {{2, 2, 0, 0, 1, {0xF0}}};
static const enhanced_font own_font = {1, 1, own_lookup, own_glyphs};

int main(void) {
    /* The font has no entry for 0x42, so drawing and measuring this text also meet a code point
       without a glyph. The 0 ends the text, as no length is passed. */
    static const uint32_t text[] = {0x41, 0x42, 0};
    veltrane_bitmap b, o;
    const veltrane_font* font = &ubuntu_mono_12pt;
    veltrane_bitmap_init(&b, buffer, 64, 32);
    veltrane_bitmap_init(&o, other, 8, 8);
    veltrane_bitmap_clear(&o, 0x10203080u);
    veltrane_bitmap_copy(&o, &b, 0, 0, 2, 2, 5, 5);
    veltrane_set_pixel(&b, 3, 4, veltrane_color_blend(0xFF000080u, 0x00FF00FFu));
    veltrane_draw_line(&b, 0, 0, 63, 31, 0x000000FFu);
    veltrane_draw_aa_line(&b, 0, 31, 63, 0, 0x0000FFFFu);
    veltrane_draw_thick_line(&b, 0, 16, 63, 20, 3.5f, 0x00FF00FFu);
    veltrane_draw_thick_aa_line(&b, 5, 0, 50, 31, 2.5f, 0xFF00FFFFu);
    veltrane_draw_circle(&b, 30, 16, 10, 0x112233FFu);
    veltrane_fill_circle(&b, 30, 16, 5, 0x44556680u);
    veltrane_draw_ellipse(&b, 10, 5, 50, 25, 0x778899FFu);
    veltrane_fill_ellipse(&b, 30, 16, 40, 22, 0xAABBCC80u);
    veltrane_draw_rectangle(&b, 1, 1, 62, 30, 0xDDEEFFFFu);
    veltrane_draw_thick_rectangle(&b, 3, 3, 60, 28, 2, 0x123456FFu);
    veltrane_fill_rectangle(&b, 40, 20, 45, 25, 0x654321FFu);
#ifdef VELTRANE_SIZE_NEW_SHAPES
    /* Three x, y pairs: (2, 30), (30, 2) and (62, 30). The calls below pass 3, the number of
       points, not the 6 array elements. */
    static const int32_t path[] = {2, 30, 30, 2, 62, 30};
    veltrane_draw_arc(&b, 30, 16, 12, 1, 0, 0, -1, 0x13579BFFu);
    veltrane_draw_thick_arc(&b, 30, 16, 8, 3, -1, 0, 0, 1, 0x2468ACFFu);
    veltrane_fill_ring(&b, 12, 12, 4, 7, 0x35792480u);
    veltrane_fill_ring_sector(&b, 48, 16, 3, 9, 0, 1, 1, 0, 0x468ACEFFu);
    veltrane_draw_rounded_rectangle(&b, 2, 2, 30, 20, 5, 2, 0x579BDFFFu);
    veltrane_fill_rounded_rectangle(&b, 4, 4, 28, 18, 3, 0x68ACE080u);
    /* Four mask bytes for a 2 by 2 area; the literal's closing NUL is not part of it. */
    veltrane_draw_alpha_mask(&b, 50, 2, (const uint8_t*)"\x20\x80\xff\x80", 2, 2, 2, 0x123456FFu);
    veltrane_bitmap_blend(&o, &b, 0, 0, 20, 20, 8, 8, 128);
    veltrane_draw_polyline(&b, path, 3, 0x102030FFu);
    veltrane_draw_aa_polyline(&b, path, 3, 0x102030FFu);
    veltrane_draw_thick_polyline(&b, path, 3, 2.5f, 0x10203080u);
    veltrane_draw_thick_aa_polyline(&b, path, 3, 2.5f, 0x102030FFu);
    veltrane_fill_polygon(&b, path, 3, VELTRANE_FILL_NON_ZERO, 0x40506080u);
    veltrane_fill_triangle(&b, 5, 5, 20, 5, 5, 20, 0x405060FFu);
#endif
    veltrane_draw_char(&b, font, 'A', 2, 2, 0x000000FFu);
    veltrane_draw_string(&b, font, "Hi", 10, 2, 0x000000FFu);
    veltrane_draw_string_aligned(&b, font, "Hi", 0, 0, 63, 31, 1, 1, 0x000000FFu);
    enhanced_draw_char(&b, &own_font, 0x41, 40, 2, 0x000000FFu);
    enhanced_draw_string(&b, &own_font, text, 30, 10, 0x000000FFu);
    enhanced_draw_string_aligned(&b, &own_font, text, 0, 0, 63, 31, 2, 2, 0x000000FFu);
    /* The last argument is the bytes per output row: 64 pixels of 2 bytes make 128, and 32 such
       rows exactly fill the 4096 bytes of panel. */
    veltrane_bitmap_export(&b, 0, 0, 64, 32, VELTRANE_FORMAT_RGB565_BE, panel, 128);
    /* Byte 100 lies in the first row, where pixel 50 begins. */
    return panel[100] + (int)veltrane_font_char_lookup(font, 'x')[0] +
           enhanced_get_string_width(&own_font, text) +
           (int)enhanced_get_string_height(&own_font, text) +
           (enhanced_get_font_character(&own_font, 0x41) != 0);
}
