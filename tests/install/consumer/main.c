/* A minimal program against the installed library: draws one pixel and
 * checks that it reads back. */
#include <stdio.h>
#include <veltrane/graphics.h>

int main(void) {
    static uint8_t buffer[54 + 12 * 3];
    veltrane_bitmap bmp;
    veltrane_bitmap_init(&bmp, buffer, 4, 3);
    veltrane_set_pixel(&bmp, 2, 0, 0x112233FFu);
    if (veltrane_get_pixel(&bmp, 2, 0) != 0x112233FFu || bmp.file_size != 90) {
        fprintf(stderr, "unexpected pixel or size\n");
        return 1;
    }
    puts("ok");
    return 0;
}
