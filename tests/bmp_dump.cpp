// Writes a test picture as a BMP file, and beside it every pixel as
// veltrane_get_pixel reports it (one "x y RRGGBB" line each), so that an
// independent decoder can be checked against the library's own reading.
#include <cstdio>
#include <vector>

#include "veltrane/graphics.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bmp-dump OUT.bmp OUT.txt\n");
        return 2;
    }
    const int32_t w = 37, h = 23;  // odd width: every row is padded
    std::vector<uint8_t> buffer(static_cast<size_t>(54 + ((w * 24 + 31) / 32) * 4 * h));
    veltrane_bitmap bmp;
    veltrane_bitmap_init(&bmp, buffer.data(), w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            veltrane_set_pixel(&bmp, x, y,
                               (static_cast<uint32_t>(x * 7) << 24) |
                                   (static_cast<uint32_t>(y * 11) << 16) |
                                   (static_cast<uint32_t>((x * y) & 0xFF) << 8) | 0xFFu);
    veltrane_bitmap_clear(&bmp, 0x3060C050u);
    veltrane_set_pixel(&bmp, 0, 0, 0xFF0000FFu);
    veltrane_set_pixel(&bmp, w - 1, h - 1, 0x0000FFFFu);

    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f || std::fwrite(bmp.buffer, 1, static_cast<size_t>(bmp.file_size), f) !=
                  static_cast<size_t>(bmp.file_size)) {
        std::perror(argv[1]);
        return 1;
    }
    std::fclose(f);
    std::FILE* t = std::fopen(argv[2], "w");
    if (!t) {
        std::perror(argv[2]);
        return 1;
    }
    std::fprintf(t, "%d %d\n", w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            std::fprintf(t, "%d %d %06X\n", x, y, veltrane_get_pixel(&bmp, x, y) >> 8);
    std::fclose(t);
    return 0;
}
