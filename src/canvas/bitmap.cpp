// Canvas set-up and the BMP header.
#include "exact_float.hpp"

#include <cstdint>
#include <cstring>

#include "canvas_cursor.hpp"
#include "veltrane/graphics.h"

namespace {

constexpr int32_t kHeaderSize = 54;

void put_u16(uint8_t* at, uint32_t v) {
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
}

void put_u32(uint8_t* at, uint32_t v) {
    put_u16(at, v);
    put_u16(at + 2, v >> 16);
}

// The record's sizes, worked out in 64 bits so that a size whose file would
// not fit in a signed 32-bit integer is noticed rather than overflowing.
struct Layout {
    int32_t width, height, row_size, pixel_data_size, file_size;
};

Layout layout_for(int32_t width, int32_t height) {
    const int64_t w = width < 0 ? 0 : width;
    const int64_t h = height < 0 ? 0 : height;
    // The row is checked first: with both sizes near 2^31 the file size
    // would overflow even 64 bits. A row that passes is under 2^29 bytes,
    // so the product below stays under 2^60.
    if (w * 24 + 31 > INT32_MAX) return {0, 0, 0, 0, kHeaderSize};  // too large: an empty canvas
    const int64_t row_size = ((w * 24 + 31) / 32) * 4;
    const int64_t file_size = kHeaderSize + row_size * h;
    if (file_size > INT32_MAX) return {0, 0, 0, 0, kHeaderSize};
    return {static_cast<int32_t>(w), static_cast<int32_t>(h), static_cast<int32_t>(row_size),
            static_cast<int32_t>(row_size * h), static_cast<int32_t>(file_size)};
}

}  // namespace

extern "C" void veltrane_bitmap_write_header(uint8_t* buffer, int32_t file_size,
                                             int32_t pixel_data_size, int32_t width,
                                             int32_t height) {
    buffer[0] = 0x42;
    buffer[1] = 0x4D;
    put_u32(buffer + 2, static_cast<uint32_t>(file_size));
    buffer[10] = kHeaderSize;
    buffer[14] = 40;
    put_u32(buffer + 18, static_cast<uint32_t>(width));
    put_u32(buffer + 22, static_cast<uint32_t>(height));
    buffer[26] = 1;
    buffer[28] = 24;
    buffer[30] = 0;
    put_u32(buffer + 34, static_cast<uint32_t>(pixel_data_size));
}

extern "C" void veltrane_bitmap_init(veltrane_bitmap* bitmap, uint8_t* buffer, int32_t width,
                                     int32_t height) {
    const Layout l = layout_for(width, height);
    bitmap->buffer = buffer;
    bitmap->pixels = buffer + kHeaderSize;
    bitmap->width = l.width;
    bitmap->height = l.height;
    bitmap->pixel_data_size = l.pixel_data_size;
    bitmap->file_size = l.file_size;
    bitmap->row_size = l.row_size;
    std::memset(buffer, 0, kHeaderSize);
    // White pixels, and 0xFF row padding that nothing writes again.
    std::memset(bitmap->pixels, 0xFF, static_cast<size_t>(l.pixel_data_size));
    veltrane_bitmap_write_header(buffer, l.file_size, l.pixel_data_size, l.width, l.height);
}

extern "C" size_t veltrane_bitmap_size(int32_t width, int32_t height) {
    return static_cast<size_t>(layout_for(width, height).file_size);
}

#if defined(VELTRANE_OPTIMIZE_SIZE)
veltrane::Box veltrane::canvas_positions(const veltrane_bitmap& b) { return positions_of(b); }
#endif
