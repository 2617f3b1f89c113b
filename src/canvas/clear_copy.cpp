// Whole-canvas operations: clear and region copy.
#include "exact_float.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>

#include "../reference/reference_shapes.hpp"
#include "canvas_cursor.hpp"
#include "pixel.hpp"
#include "region_offsets.hpp"
#include "span_writer.hpp"
#include "speed_paths.hpp"

using veltrane::Box;
using veltrane::Interval;
using veltrane::read_pixel;
using veltrane::write_pixel;

// Every pixel written once, as one block of rows, so that the writer sees
// the whole call's size. Without row padding the stored pixels follow one
// another with nothing between them: one run.
extern "C" void veltrane_bitmap_clear(veltrane_bitmap* bitmap, uint32_t color) {
    if constexpr (veltrane::kReferenceRoad) {
        return veltrane::reference::bitmap_clear(bitmap, color);
    }
    const veltrane::CanvasCursor canvas(*bitmap);
    const veltrane::Box box = canvas.bounds();
    if (box.empty()) return;
    veltrane::SpanWriter spans(*bitmap, color);
    if (veltrane::kSpeedPaths && canvas.rows_adjoin()) {  // the size build takes the block
        spans.write_run(canvas.begin(), box.area());
        return;
    }
    spans.block(box.columns.lo, box.columns.hi, box.rows.lo, box.rows.hi);
}

namespace {

using veltrane::visible_offsets;

struct Region {
    int64_t source_x, source_y, destination_x, destination_y;
    Interval cols, rows;  // offsets whose destination lies on the canvas
};

// Column by column, each column top to bottom, each place read just before
// its counterpart is written. Places whose destination lies off the canvas
// are skipped: their write would be dropped and a read has no effect, so
// the order of the remaining reads and writes, and with it the result for
// overlapping regions, is that of the full walk.
void copy_place_by_place(const veltrane_bitmap& source, const veltrane_bitmap& destination,
                         const Region& g) {
    for (int64_t i = g.cols.lo; i <= g.cols.hi; ++i) {
        const int64_t sx = g.source_x + i;
        const int32_t dx = static_cast<int32_t>(g.destination_x + i);
        for (int64_t j = g.rows.lo; j <= g.rows.hi; ++j) {
            const int64_t sy = g.source_y + j;
            const bool inside = sx >= 0 && sx < source.width && sy >= 0 && sy < source.height;
            const uint32_t p =
                inside ? read_pixel(source, static_cast<int32_t>(sx), static_cast<int32_t>(sy))
                       : 0xFFFFFFFFu;
            write_pixel(destination, dx, static_cast<int32_t>(g.destination_y + j), p);
        }
    }
}

bool pixels_overlap(const veltrane_bitmap& a, const veltrane_bitmap& b) {
    const veltrane::CanvasCursor ca(a), cb(b);
    return std::less<const uint8_t*>()(ca.begin(), cb.end()) &&
           std::less<const uint8_t*>()(cb.begin(), ca.end());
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
void copy_rows(const veltrane_bitmap& source, const veltrane_bitmap& destination, const Region& g) {
    const int64_t shift_x = g.destination_x - g.source_x;
    const int64_t shift_y = g.destination_y - g.source_y;
    const int64_t d_lo = g.destination_x + g.cols.lo, d_hi = g.destination_x + g.cols.hi;
    const int64_t in_lo = std::max(d_lo, shift_x),
                  in_hi = std::min(d_hi, shift_x + source.width - 1);
    const auto white = [&](int64_t y, int64_t lo, int64_t hi) {
        if (lo > hi) return;
        std::memset(
            veltrane::pixel_address(destination, static_cast<int32_t>(lo), static_cast<int32_t>(y)),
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
        for (int64_t j = g.rows.hi; j >= g.rows.lo; --j) row(j);
    } else {
        for (int64_t j = g.rows.lo; j <= g.rows.hi; ++j) row(j);
    }
}

}  // namespace

extern "C" void veltrane_bitmap_copy(const veltrane_bitmap* source, veltrane_bitmap* destination,
                                     int32_t source_x, int32_t source_y, int32_t destination_x,
                                     int32_t destination_y, int32_t width, int32_t height) {
    if constexpr (veltrane::kReferenceRoad) {
        return veltrane::reference::bitmap_copy(source, destination, source_x, source_y,
                                                destination_x, destination_y, width, height);
    }
    if (width <= 0 || height <= 0) return;
    const Region g{
        source_x,
        source_y,
        destination_x,
        destination_y,
        visible_offsets(destination_x, width, veltrane::canvas_box(*destination).columns),
        visible_offsets(destination_y, height, veltrane::canvas_box(*destination).rows)};
    if (g.cols.empty() || g.rows.empty()) return;
    // Rows moved as blocks only buy speed: the size build copies place by place.
    if (veltrane::kSpeedPaths && copies_a_snapshot(*source, *destination, g)) {
        copy_rows(*source, *destination, g);
    } else {
        copy_place_by_place(*source, *destination, g);
    }
}
