/* Renders the demo picture, a tour of the library, into a BMP file.
 * Usage: veltrane-demo [OUT.bmp]   (default demo.bmp) */
#include <stdio.h>
#include <stdlib.h>

#include "demo.h"

/* Each panel has a caption band below it. */
#define CAPTION_H 20
/* A cell is 320 + 20 = 340 rows high, so two by two cells make a picture of 960 x 680. */
#define CELL_H (PANEL_H + CAPTION_H)

static void caption(veltrane_bitmap* canvas, int32_t x, int32_t y, const char* text) {
    veltrane_fill_rectangle(canvas, x, y, x + PANEL_W - 1, y + CAPTION_H - 1,
                            VELTRANE_RGB(30, 42, 68));
    /* The fill above takes inclusive corners, hence its - 1, while the text box is given by edges
       one past its last row. The 8 pixels keep text off both sides. */
    veltrane_draw_string_aligned(canvas, &ubuntu_mono_12pt, text, x + 8, y, x + PANEL_W - 8,
                                 y + CAPTION_H, VELTRANE_ALIGN_LEFT, VELTRANE_ALIGN_CENTRE,
                                 VELTRANE_RGB(246, 244, 239));
}

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : "demo.bmp";
    const int32_t width = 2 * PANEL_W, height = 2 * CELL_H;
    /* The canvas draws straight into this buffer and the file is later written from it, header
       included, so it must outlive the fwrite. */
    uint8_t* buffer = malloc(veltrane_bitmap_size(width, height));
    veltrane_bitmap canvas;
    FILE* out;

    if (!buffer) {
        fprintf(stderr, "veltrane-demo: out of memory\n");
        return 1;
    }
    veltrane_bitmap_init(&canvas, buffer, width, height);
    demo_canvas(&canvas, 0, 0);
    caption(&canvas, 0, PANEL_H, "canvas: pixels, translucent pixels, clear and tint, copy");
    demo_lines(&canvas, PANEL_W, 0);
    caption(&canvas, PANEL_W, PANEL_H, "lines: thin, anti-aliased, thick, thick anti-aliased");
    demo_shapes(&canvas, 0, CELL_H);
    caption(&canvas, 0, CELL_H + PANEL_H, "shapes: rectangles, circles, ellipses");
    demo_text(&canvas, PANEL_W, CELL_H);
    caption(&canvas, PANEL_W, CELL_H + PANEL_H,
            "text: fixed-cell and Unicode fonts, aligned, on a baseline");

    out = fopen(path, "wb");
    /* The tests run in order and stop at the first failure. The result of fclose counts too, since
       buffered bytes may reach the disk only then and a full disk would otherwise go unnoticed. */
    if (!out ||
        fwrite(canvas.buffer, 1, (size_t)canvas.file_size, out) != (size_t)canvas.file_size ||
        fclose(out) != 0) {
        perror(path);
        free(buffer);
        return 1;
    }
    free(buffer);
    printf("wrote %s (%d x %d)\n", path, width, height);
    return 0;
}
