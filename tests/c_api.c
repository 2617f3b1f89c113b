/* The header as a C caller sees it: compiled as C99 and called from the
 * test suite. Returns 0 when every check holds, else the failing line. */
#include <stddef.h>
#include <veltrane/graphics.h>

int veltrane_c_api_check(void);

#define CHECK(cond)                   \
    do {                              \
        if (!(cond)) return __LINE__; \
    } while (0)

/* The helpers as C writes them: macros in constant initialisers, sizes,
 * metrics returned by value, UTF-8 text. */
static int veltrane_c_helpers_check(void) {
    static const uint32_t ink = VELTRANE_RGB(0x10, 0x20, 0x30);
    static uint8_t buffer[54 + 32 * 20];
    veltrane_bitmap bmp;
    enhanced_font_metrics m;
    CHECK(ink == 0x102030FFu && VELTRANE_RGBA(1, 2, 3, 4) == 0x01020304u);
    CHECK(veltrane_bitmap_size(10, 20) == sizeof buffer);
    veltrane_bitmap_init(&bmp, buffer, 10, 20);
    m = enhanced_get_font_metrics(&veltrane_default);
    CHECK(m.ascent > 0 && m.line_height == m.ascent + m.descent + 1);
    /* "e acute" in UTF-8 measures as its code point. */
    {
        static const uint32_t e_acute[] = {0xE9, 0};
        CHECK(enhanced_get_utf8_width(&veltrane_default, "\xC3\xA9") ==
              enhanced_get_string_width(&veltrane_default, e_acute));
    }
    enhanced_draw_utf8_aligned(&bmp, &veltrane_default, "\xC3\xA9", 0, 0, 9, 19,
                               VELTRANE_ALIGN_CENTRE, VELTRANE_ALIGN_CENTER, ink);
    enhanced_draw_utf8_baseline(&bmp, &veltrane_default, "x", 0, m.ascent, ink);
    CHECK(veltrane_get_string_width(&ubuntu_mono_12pt, "ab") == 2 * ubuntu_mono_12pt.width);
    return 0;
}

int veltrane_c_api_check(void) {
    static uint8_t buffer[54 + 12 * 3];
    veltrane_bitmap bmp;
    veltrane_bitmap_init(&bmp, buffer, 4, 3);
    CHECK(bmp.row_size == 12 && bmp.file_size == 90);
    veltrane_set_pixel(&bmp, 2, 0, 0x112233FFu);
    CHECK(veltrane_get_pixel(&bmp, 2, 0) == 0x112233FFu);
    CHECK(veltrane_color_blend(0xFF000080u, 0xFFFFFFFFu) == 0xFF7E7EFFu);
    veltrane_bitmap_clear(&bmp, 0x000000FFu);
    veltrane_bitmap_copy(&bmp, &bmp, 0, 0, 1, 1, 1, 1);
    CHECK(veltrane_get_pixel(&bmp, 3, 2) == 0x000000FFu);
    CHECK(sizeof(enhanced_font_character) == 208);
    CHECK(veltrane_c_helpers_check() == 0);
    CHECK(offsetof(enhanced_font_character, bitmap) == 8);
    return 0;
}
