/* Renders the demo picture, a tour of the library, into a BMP file.
 * Usage: veltrane-demo [OUT.bmp]   (default demo.bmp) */
#include <stdio.h>
#include <stdlib.h>

#include "demo.h"

int main(int argc, char **argv) {
    const char *path = argc > 1 ? argv[1] : "demo.bmp";
    const int32_t width = 2 * PANEL_W, height = 2 * PANEL_H;
    const size_t size = 54 + (size_t)((width * 24 + 31) / 32) * 4 * (size_t)height;
    uint8_t *buffer = malloc(size);
    veltrane_bitmap canvas;
    FILE *out;

    if (!buffer) {
        fprintf(stderr, "veltrane-demo: out of memory\n");
        return 1;
    }
    veltrane_bitmap_init(&canvas, buffer, width, height);
    demo_canvas(&canvas, 0, 0);
    demo_lines(&canvas, PANEL_W, 0);
    demo_shapes(&canvas, 0, PANEL_H);
    demo_text(&canvas, PANEL_W, PANEL_H);

    out = fopen(path, "wb");
    if (!out || fwrite(canvas.buffer, 1, (size_t)canvas.file_size, out) != (size_t)canvas.file_size ||
        fclose(out) != 0) {
        perror(path);
        free(buffer);
        return 1;
    }
    free(buffer);
    printf("wrote %s (%d x %d)\n", path, width, height);
    return 0;
}
