// Whole-canvas operations: clear and region copy.
#include <algorithm>
#include <cstdint>

#include "pixel.hpp"

using veltrane::read_pixel;
using veltrane::write_pixel;

extern "C" void veltrane_bitmap_clear(veltrane_bitmap* bitmap, uint32_t color) {
    for (int32_t y = 0; y < bitmap->height; ++y) {
        for (int32_t x = 0; x < bitmap->width; ++x) write_pixel(*bitmap, x, y, color);
    }
}

namespace {

// The offsets k in [0, count) for which origin + k lies in [0, limit),
// as a half-open range [first, last). Worked in 64 bits: origin + k may lie
// far outside the 32-bit range.
struct Span {
    int64_t first, last;
};

Span visible_offsets(int64_t origin, int64_t count, int64_t limit) {
    const int64_t first = std::max<int64_t>(0, -origin);
    const int64_t last = std::min<int64_t>(count, limit - origin);
    return {first, std::max(first, last)};
}

}  // namespace

// Column by column, each column top to bottom, each place read just before
// its counterpart is written. Places whose destination lies off the canvas
// are skipped: their write would be dropped and a read has no effect, so
// the order of the remaining reads and writes, and with it the result for
// overlapping regions, is that of the full walk.
extern "C" void veltrane_bitmap_copy(const veltrane_bitmap* source,
                                     veltrane_bitmap* destination, int32_t source_x,
                                     int32_t source_y, int32_t destination_x,
                                     int32_t destination_y, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return;
    const Span cols = visible_offsets(destination_x, width, destination->width);
    const Span rows = visible_offsets(destination_y, height, destination->height);
    for (int64_t i = cols.first; i < cols.last; ++i) {
        const int64_t sx = source_x + i;
        const int32_t dx = static_cast<int32_t>(destination_x + i);
        for (int64_t j = rows.first; j < rows.last; ++j) {
            const int64_t sy = source_y + j;
            const bool inside = sx >= 0 && sx < source->width && sy >= 0 && sy < source->height;
            const uint32_t p = inside ? read_pixel(*source, static_cast<int32_t>(sx),
                                                   static_cast<int32_t>(sy))
                                      : 0xFFFFFFFFu;
            write_pixel(*destination, dx, static_cast<int32_t>(destination_y + j), p);
        }
    }
}
