// Whole-canvas operations: clear and region copy.
#include "exact_float.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>

#include "pixel.hpp"
#include "span_writer.hpp"
#include "speed_paths.hpp"

using veltrane::read_pixel;
using veltrane::write_pixel;

// Every pixel written once, as one block of rows, so that the writer sees
// the whole call's size. Without row padding the stored pixels follow one
// another with nothing between them: one run.
extern "C" void veltrane_bitmap_clear(veltrane_bitmap* bitmap, uint32_t color) {
    if (bitmap->width <= 0 || bitmap->height <= 0) return;
    veltrane::SpanWriter spans(*bitmap, color);
    const int64_t width = bitmap->width;
    if (int64_t{bitmap->row_size} == 3 * width) {
        spans.write_run(bitmap->pixels, width * bitmap->height);
        return;
    }
    spans.block(0, width - 1, 0, bitmap->height - 1);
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

struct Region {
    int64_t source_x, source_y, destination_x, destination_y;
    Span cols, rows;  // offsets whose destination lies on the canvas
};

// Column by column, each column top to bottom, each place read just before
// its counterpart is written. Places whose destination lies off the canvas
// are skipped: their write would be dropped and a read has no effect, so
// the order of the remaining reads and writes, and with it the result for
// overlapping regions, is that of the full walk.
void copy_place_by_place(const veltrane_bitmap& source, const veltrane_bitmap& destination,
                         const Region& g) {
    for (int64_t i = g.cols.first; i < g.cols.last; ++i) {
        const int64_t sx = g.source_x + i;
        const int32_t dx = static_cast<int32_t>(g.destination_x + i);
        for (int64_t j = g.rows.first; j < g.rows.last; ++j) {
            const int64_t sy = g.source_y + j;
            const bool inside = sx >= 0 && sx < source.width && sy >= 0 && sy < source.height;
            const uint32_t p = inside ? read_pixel(source, static_cast<int32_t>(sx),
                                                   static_cast<int32_t>(sy))
                                      : 0xFFFFFFFFu;
            write_pixel(destination, dx, static_cast<int32_t>(g.destination_y + j), p);
        }
    }
}

bool pixels_overlap(const veltrane_bitmap& a, const veltrane_bitmap& b) {
    const uint8_t* a_end = a.pixels + static_cast<std::ptrdiff_t>(a.row_size) * a.height;
    const uint8_t* b_end = b.pixels + static_cast<std::ptrdiff_t>(b.row_size) * b.height;
    return std::less<const uint8_t*>()(a.pixels, b_end) &&
           std::less<const uint8_t*>()(b.pixels, a_end);
}

bool same_canvas(const veltrane_bitmap& a, const veltrane_bitmap& b) {
    return a.pixels == b.pixels && a.width == b.width && a.height == b.height &&
           a.row_size == b.row_size;
}

// Whether the place-by-place walk reads every source place before anything
// overwrites it, so that it copies exactly what a snapshot of the source
// would give. On separate pixel memory nothing read is ever written. On one
// canvas a place is read at column i - source_x (counted from the region's
// left) and overwritten at column i - destination_x: later when the
// destination lies to the left; in the same column when both share their
// columns, where it is read at row j - source_y and overwritten at row
// j - destination_y, so not earlier when the destination lies as high or
// higher. Any other overlap reads places already overwritten, and only the
// place-by-place walk gives its result.
bool copies_a_snapshot(const veltrane_bitmap& source, const veltrane_bitmap& destination,
                       const Region& g) {
    if (!pixels_overlap(source, destination)) return true;
    if (!same_canvas(source, destination)) return false;
    return g.destination_x < g.source_x ||
           (g.destination_x == g.source_x && g.destination_y <= g.source_y);
}

// The snapshot copy, a destination row at a time: the part whose source lies
// on the source canvas moved as one block of bytes, the rest opaque white.
// On one canvas the rows go in the order that reads each source row before
// it is overwritten (from the top when the destination lies higher, from the
// bottom when lower); within a row the move allows any overlap.
void copy_rows(const veltrane_bitmap& source, const veltrane_bitmap& destination,
               const Region& g) {
    const int64_t shift_x = g.destination_x - g.source_x;
    const int64_t shift_y = g.destination_y - g.source_y;
    const int64_t d_lo = g.destination_x + g.cols.first, d_hi = g.destination_x + g.cols.last - 1;
    const int64_t in_lo = std::max(d_lo, shift_x), in_hi = std::min(d_hi, shift_x + source.width - 1);
    const auto white = [&](int64_t y, int64_t lo, int64_t hi) {
        if (lo > hi) return;
        std::memset(veltrane::pixel_address(destination, static_cast<int32_t>(lo),
                                            static_cast<int32_t>(y)),
                    0xFF, static_cast<size_t>(hi - lo + 1) * 3);
    };
    const auto row = [&](int64_t j) {
        const int64_t y = g.destination_y + j, sy = g.source_y + j;
        if (sy < 0 || sy >= source.height || in_lo > in_hi) {
            white(y, d_lo, d_hi);
            return;
        }
        std::memmove(veltrane::pixel_address(destination, static_cast<int32_t>(in_lo),
                                             static_cast<int32_t>(y)),
                     veltrane::pixel_address(source, static_cast<int32_t>(in_lo - shift_x),
                                             static_cast<int32_t>(sy)),
                     static_cast<size_t>(in_hi - in_lo + 1) * 3);
        white(y, d_lo, in_lo - 1);
        white(y, in_hi + 1, d_hi);
    };
    if (shift_y > 0) {
        for (int64_t j = g.rows.last - 1; j >= g.rows.first; --j) row(j);
    } else {
        for (int64_t j = g.rows.first; j < g.rows.last; ++j) row(j);
    }
}

}  // namespace

extern "C" void veltrane_bitmap_copy(const veltrane_bitmap* source,
                                     veltrane_bitmap* destination, int32_t source_x,
                                     int32_t source_y, int32_t destination_x,
                                     int32_t destination_y, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return;
    const Region g{source_x,
                   source_y,
                   destination_x,
                   destination_y,
                   visible_offsets(destination_x, width, destination->width),
                   visible_offsets(destination_y, height, destination->height)};
    if (g.cols.first >= g.cols.last || g.rows.first >= g.rows.last) return;
    // Rows moved as blocks only buy speed: the size build copies place by place.
    if (veltrane::kSpeedPaths && copies_a_snapshot(*source, *destination, g)) {
        copy_rows(*source, *destination, g);
    } else {
        copy_place_by_place(*source, *destination, g);
    }
}
