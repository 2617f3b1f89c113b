/* A minimal C program against the library: draws one pixel and a string
 * and checks what it reads back. */
#include <stdio.h>
#include <veltrane/graphics.h>

int main(void) {
    static uint8_t buffer[54 + 12 * 3];
    veltrane_bitmap bmp;
    if (veltrane_bitmap_size(4, 3) != sizeof buffer) {
        fprintf(stderr, "unexpected buffer size\n");
        return 1;
    }
    veltrane_bitmap_init(&bmp, buffer, 4, 3);
    veltrane_set_pixel(&bmp, 2, 0, VELTRANE_RGB(0x11, 0x22, 0x33));
    /* Pulls in the anti-aliased walk, which needs sqrt from libm. */
    veltrane_draw_thick_aa_line(&bmp, 0, 2, 3, 2, 1.5f, VELTRANE_RGB(0, 0, 0));
    if (veltrane_get_pixel(&bmp, 2, 0) != 0x112233FFu || bmp.file_size != 90) {
        fprintf(stderr, "unexpected pixel or size\n");
        return 1;
    }
    puts("ok");
    return 0;
}
