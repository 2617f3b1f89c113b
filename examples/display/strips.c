/* Fills a 240 x 135 display in strips of 16 rows, the way a microcontroller
 * with little RAM drives an SPI panel: the canvas holds one strip only
 * (11.6 KB instead of 97 KB), the whole scene is drawn into it moved up by
 * the strip's top row, and the strip goes to the panel as big-endian RGB565
 * through its address window. Shapes that miss a strip cost next to nothing:
 * every drawing call only visits what lies on the canvas.
 *
 * The panel here is simulated by a frame in memory. The program checks that
 * the frame equals one whole-screen canvas exported at once, and writes it
 * as a PPM picture when given a file name.
 * Usage: veltrane-display-strips [OUT.ppm] */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <veltrane/graphics.h>

#define PANEL_W 240
#define PANEL_H 135
#define STRIP_H 16

/* The simulated panel: set an address window, then stream its pixels. */
static uint8_t panel[PANEL_H][PANEL_W * 2];
static void panel_write_window(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* pixels) {
    int32_t row;
    for (row = 0; row < h; ++row)
        memcpy(&panel[y + row][x * 2], pixels + row * w * 2, (size_t)w * 2);
}

/* The picture, with its top row at screen row top. */
static void draw_scene(veltrane_bitmap* b, int32_t top) {
    static const uint32_t hello[] = {'S', 't', 'r', 'i', 'p', 's', ' ', 0x2192,
                                     ' ', 'R', 'G', 'B', '5', '6', '5', 0};
    veltrane_bitmap_clear(b, 0x1E2A44FFu);
    veltrane_fill_rectangle(b, 0, 0 - top, PANEL_W - 1, 24 - top, 0xF6F4EFFFu);
    veltrane_draw_string(b, &ubuntu_mono_16pt, "veltrane", 8, 4 - top, 0x1E2A44FFu);
    veltrane_fill_circle(b, 60, 80 - top, 36, 0x2B7BB9FFu);
    veltrane_fill_circle(b, 92, 80 - top, 36, 0xC8553D80u);
    veltrane_draw_thick_aa_line(b, 140, 120 - top, 230, 40 - top, 5.0f, 0x3E9B5FFFu);
    enhanced_draw_string(b, &veltrane_default, hello, 130, 110 - top, 0xF6F4EFFFu);
    veltrane_draw_rectangle(b, 0, 0 - top, PANEL_W - 1, PANEL_H - 1 - top, 0xF6F4EFFFu);
}

static size_t bmp_bytes(int32_t w, int32_t h) {
    return 54 + (size_t)((w * 24 + 31) / 32) * 4 * (size_t)h;
}

int main(int argc, char** argv) {
    static uint8_t strip_buffer[54 + PANEL_W * 3 * STRIP_H];
    static uint8_t strip_pixels[PANEL_W * 2 * STRIP_H];
    veltrane_bitmap strip, whole;
    uint8_t *whole_buffer, *whole_pixels;
    int32_t top, x, y;

    /* Strip by strip; the last strip is shorter. */
    for (top = 0; top < PANEL_H; top += STRIP_H) {
        const int32_t rows = PANEL_H - top < STRIP_H ? PANEL_H - top : STRIP_H;
        veltrane_bitmap_init(&strip, strip_buffer, PANEL_W, rows);
        draw_scene(&strip, top);
        veltrane_bitmap_export(&strip, 0, 0, PANEL_W, rows, VELTRANE_FORMAT_RGB565_BE, strip_pixels,
                               veltrane_export_row_size(VELTRANE_FORMAT_RGB565_BE, PANEL_W));
        panel_write_window(0, top, PANEL_W, rows, strip_pixels);
    }

    /* The same picture drawn whole must give the same frame. */
    whole_buffer = malloc(bmp_bytes(PANEL_W, PANEL_H));
    whole_pixels = malloc(sizeof panel);
    if (!whole_buffer || !whole_pixels) return 1;
    veltrane_bitmap_init(&whole, whole_buffer, PANEL_W, PANEL_H);
    draw_scene(&whole, 0);
    veltrane_bitmap_export(&whole, 0, 0, PANEL_W, PANEL_H, VELTRANE_FORMAT_RGB565_BE, whole_pixels,
                           PANEL_W * 2);
    if (memcmp(whole_pixels, panel, sizeof panel) != 0) {
        fprintf(stderr, "the strips differ from the whole screen\n");
        return 1;
    }
    free(whole_buffer);
    free(whole_pixels);

    if (argc > 1) {
        FILE* out = fopen(argv[1], "wb");
        if (!out) {
            perror(argv[1]);
            return 1;
        }
        fprintf(out, "P6\n%d %d\n255\n", PANEL_W, PANEL_H);
        for (y = 0; y < PANEL_H; ++y)
            for (x = 0; x < PANEL_W; ++x) {
                /* RGB565 back to 8 bits a component, the top bits repeated below. */
                const unsigned v = (unsigned)panel[y][2 * x] << 8 | panel[y][2 * x + 1];
                const unsigned r = v >> 11, g = (v >> 5) & 63, b = v & 31;
                fputc((int)(r << 3 | r >> 2), out);
                fputc((int)(g << 2 | g >> 4), out);
                fputc((int)(b << 3 | b >> 2), out);
            }
        if (fclose(out) != 0) {
            perror(argv[1]);
            return 1;
        }
    }
    printf("filled %d x %d in strips of %d rows\n", PANEL_W, PANEL_H, STRIP_H);
    return 0;
}
