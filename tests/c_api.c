/* The header as a C caller sees it: compiled as C99 and called from the
 * test suite. Returns 0 when every check holds, else the failing line. */
#include <stddef.h>
#include <veltrane/graphics.h>

int veltrane_c_api_check(void);

#define CHECK(cond) \
    do {            \
        if (!(cond)) return __LINE__; \
    } while (0)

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
    CHECK(offsetof(enhanced_font_character, bitmap) == 8);
    return 0;
}
