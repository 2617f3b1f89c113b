// Pixel export for displays: rows of the canvas, top row first, in a panel's
// format, and RGB888 pictures back into the canvas.
#include <cstddef>
#include <cstdint>

#include "pixel.hpp"

namespace {

// The part of the caller's rectangle that lies on the canvas: its canvas
// position and size, and where it starts within the rectangle. Worked out in
// 64 bits, since x + width may lie far outside the 32-bit range.
struct Window {
    int32_t x, y, cols, rows;
    int64_t first_col, first_row;
};

bool clip(const veltrane_bitmap& b, int32_t x, int32_t y, int32_t width, int32_t height,
          Window& w) {
    if (width <= 0 || height <= 0) return false;
    const int64_t x0 = x < 0 ? 0 : x, y0 = y < 0 ? 0 : y;
    const int64_t x1 = int64_t{x} + width < b.width ? int64_t{x} + width : b.width;
    const int64_t y1 = int64_t{y} + height < b.height ? int64_t{y} + height : b.height;
    if (x0 >= x1 || y0 >= y1) return false;
    w = {static_cast<int32_t>(x0),
         static_cast<int32_t>(y0),
         static_cast<int32_t>(x1 - x0),
         static_cast<int32_t>(y1 - y0),
         x0 - x,
         y0 - y};
    return true;
}

// Bits per pixel of each format, 0 for an unknown one.
int bits_per_pixel(int32_t format) {
    switch (format) {
        case VELTRANE_FORMAT_RGB565:
        case VELTRANE_FORMAT_RGB565_BE: return 16;
        case VELTRANE_FORMAT_RGB888:
        case VELTRANE_FORMAT_BGR888: return 24;
        case VELTRANE_FORMAT_RGBA8888:
        case VELTRANE_FORMAT_ARGB8888:
        case VELTRANE_FORMAT_BGRA8888: return 32;
        case VELTRANE_FORMAT_MONO1: return 1;
        default: return 0;
    }
}

// The first byte of the window's top row in the caller's buffer, or null when
// the bytes the window spans lie further from the buffer's start than a
// pointer difference can reach (no real buffer is that large). first_row is
// below 2^32 and |stride| at most 2^31, so the sums fit in 64 unsigned bits
// and the offset in 64 signed ones. Rows are addressed from this start one by
// one, so no pointer beyond the caller's rows is ever formed.
template <typename Byte>
Byte* window_start(Byte* buffer, int32_t stride, const Window& w, int bits) {
    const uint64_t row_reach =
        static_cast<uint64_t>(w.first_row + w.rows - 1) *
        (stride < 0 ? 0u - static_cast<uint64_t>(stride) : static_cast<uint64_t>(stride));
    const uint64_t col_reach = (static_cast<uint64_t>(w.first_col + w.cols) * bits + 7) / 8;
    if (row_reach + col_reach > static_cast<uint64_t>(PTRDIFF_MAX)) return nullptr;
    return buffer + static_cast<std::ptrdiff_t>(w.first_row * stride + w.first_col * bits / 8);
}

// One pixel from its stored blue, green and red bytes.
void store(int32_t format, uint8_t* d, const uint8_t* p) {
    const uint8_t b = p[0], g = p[1], r = p[2];
    switch (format) {
        case VELTRANE_FORMAT_RGB565:
        case VELTRANE_FORMAT_RGB565_BE: {
            const unsigned v = ((r >> 3u) << 11) | ((g >> 2u) << 5) | (b >> 3u);
            const bool low_first = format == VELTRANE_FORMAT_RGB565;
            d[low_first ? 0 : 1] = static_cast<uint8_t>(v);
            d[low_first ? 1 : 0] = static_cast<uint8_t>(v >> 8);
            break;
        }
        case VELTRANE_FORMAT_RGB888: d[0] = r, d[1] = g, d[2] = b; break;
        case VELTRANE_FORMAT_BGR888: d[0] = b, d[1] = g, d[2] = r; break;
        case VELTRANE_FORMAT_RGBA8888: d[0] = r, d[1] = g, d[2] = b, d[3] = 255; break;
        case VELTRANE_FORMAT_ARGB8888: d[0] = 255, d[1] = r, d[2] = g, d[3] = b; break;
        default: d[0] = b, d[1] = g, d[2] = r, d[3] = 255; break;  // BGRA8888
    }
}

// Luminance in 256ths (the weights sum to 256): light from 128 of 255 up.
bool light(const uint8_t* p) { return 77u * p[2] + 150u * p[1] + 29u * p[0] >= 32768u; }

// A 1-bit row: each pixel's own bit, the neighbours' bits kept.
void store_mono_row(uint8_t* row, int64_t first_bit, const uint8_t* p, int32_t cols) {
    for (int32_t i = 0; i < cols; ++i, p += 3) {
        const int64_t k = first_bit + i;
        uint8_t& byte = row[k >> 3];
        const uint8_t mask = static_cast<uint8_t>(0x80u >> (k & 7));
        byte = light(p) ? static_cast<uint8_t>(byte | mask) : static_cast<uint8_t>(byte & ~mask);
    }
}

}  // namespace

extern "C" int32_t veltrane_export_row_size(int32_t format, int32_t width) {
    const int bits = bits_per_pixel(format);
    if (bits == 0 || width <= 0) return 0;
    const int64_t bytes = (int64_t{width} * bits + 7) / 8;
    return bytes > INT32_MAX ? 0 : static_cast<int32_t>(bytes);
}

extern "C" int32_t veltrane_bitmap_export(const veltrane_bitmap* bitmap, int32_t x, int32_t y,
                                          int32_t width, int32_t height, int32_t format,
                                          uint8_t* out, int32_t stride) {
    const int bits = bits_per_pixel(format);
    Window w;
    if (bits == 0 || !clip(*bitmap, x, y, width, height, w)) return 0;
    uint8_t* row = window_start(out, stride, w, bits);
    if (row == nullptr) return 0;
    if (format == VELTRANE_FORMAT_MONO1) {
        // window_start pointed at the byte holding the window's first bit;
        // its row-relative bit index keeps only the offset within that byte.
        const int64_t first_bit = w.first_col & 7;
        for (int32_t j = 0; j < w.rows; ++j)
            store_mono_row(row + std::ptrdiff_t{j} * stride, first_bit,
                           veltrane::pixel_address(*bitmap, w.x, w.y + j), w.cols);
    } else {
        const int step = bits / 8;
        for (int32_t j = 0; j < w.rows; ++j) {
            const uint8_t* p = veltrane::pixel_address(*bitmap, w.x, w.y + j);
            uint8_t* d = row + std::ptrdiff_t{j} * stride;
            for (int32_t i = 0; i < w.cols; ++i, p += 3, d += step) store(format, d, p);
        }
    }
    return w.cols * w.rows;
}

extern "C" int32_t veltrane_bitmap_import_rgb888(veltrane_bitmap* bitmap, int32_t x, int32_t y,
                                                 int32_t width, int32_t height, const uint8_t* in,
                                                 int32_t stride) {
    Window w;
    if (!clip(*bitmap, x, y, width, height, w)) return 0;
    const uint8_t* row = window_start(in, stride, w, 24);
    if (row == nullptr) return 0;
    for (int32_t j = 0; j < w.rows; ++j) {
        uint8_t* p = veltrane::pixel_address(*bitmap, w.x, w.y + j);
        const uint8_t* s = row + std::ptrdiff_t{j} * stride;
        for (int32_t i = 0; i < w.cols; ++i, p += 3, s += 3) p[0] = s[2], p[1] = s[1], p[2] = s[0];
    }
    return w.cols * w.rows;
}
