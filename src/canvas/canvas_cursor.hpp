// The canvas as memory: the one place that knows the bottom-up row layout.
// Image row y is stored at row height - 1 - y, pixel x at 3 * x within it:
// blue, green, red. A fast path takes an address here once and then moves
// through memory by the steps it gives: kColumnStep bytes to the next column,
// row_step() bytes to the next image row.
#pragma once

#include <cstddef>
#include <cstdint>

#include "../geometry/interval.hpp"
#include "veltrane/graphics.h"

namespace veltrane {

// The positions of a canvas's pixels.
inline Box positions_of(const veltrane_bitmap& b) {
    return {{0, int64_t{b.width} - 1}, {0, int64_t{b.height} - 1}};
}

#if defined(VELTRANE_OPTIMIZE_SIZE)
// The same, in the size build kept out of line once (bitmap.cpp) rather
// than copied into every source that clips.
Box canvas_positions(const veltrane_bitmap& b);
#endif

class CanvasCursor {
public:
    static constexpr std::ptrdiff_t kColumnStep = 3;

    // Reads the canvas's fields only as they are needed: the pixel writer
    // makes one per pixel and looks at the sizes before anything else.
    explicit CanvasCursor(const veltrane_bitmap& b) : b_(&b) {}

    // The canvas itself, for writers made from its record.
    const veltrane_bitmap& canvas() const { return *b_; }

#if defined(VELTRANE_OPTIMIZE_SIZE)
    Box bounds() const { return canvas_positions(*b_); }
#else
    Box bounds() const { return positions_of(*b_); }
#endif

    // Positions come as int32_t from the pixel writer, which runs once per
    // pixel and stays in 32-bit arithmetic there, and as int64_t from walks
    // that reach past the plane.
    template <class X, class Y>
    bool on(X x, Y y) const {
        return x >= 0 && x < b_->width && y >= 0 && y < b_->height;
    }

    // Bytes from a pixel to the one below it in the image, which is stored
    // one row earlier.
    std::ptrdiff_t row_step() const { return -static_cast<std::ptrdiff_t>(b_->row_size); }
    // Bytes moved by xstep columns and ystep rows.
    std::ptrdiff_t step(int64_t xstep, int64_t ystep) const {
        return static_cast<std::ptrdiff_t>(kColumnStep * xstep + row_step() * ystep);
    }

    // The byte offset of (x, y) from the first stored byte; a plain number,
    // so it may be worked out for positions near the canvas too.
    template <class X, class Y>
    std::ptrdiff_t offset(X x, Y y) const {
        // In 64 bits for 64-bit positions; the offsets of positions near the
        // canvas fit the address space.
        return static_cast<std::ptrdiff_t>(
            static_cast<std::ptrdiff_t>(b_->row_size) * (b_->height - 1 - y) + kColumnStep * x);
    }
    // Only for positions on the canvas.
    template <class X, class Y>
    uint8_t* at(X x, Y y) const {
        return b_->pixels + offset(x, y);
    }
    uint8_t* at_offset(std::ptrdiff_t offset) const { return b_->pixels + offset; }

    // The stored bytes, first to just past the last row's padding.
    uint8_t* begin() const { return b_->pixels; }
    const uint8_t* end() const {
        return b_->pixels + static_cast<std::ptrdiff_t>(b_->row_size) * b_->height;
    }
    // Whether no padding lies between the rows, so that the stored pixels
    // follow one another.
    bool rows_adjoin() const { return int64_t{b_->row_size} == kColumnStep * b_->width; }

private:
    const veltrane_bitmap* b_;
};

// The positions of a canvas: what every fast path clips to.
inline Box canvas_box(const veltrane_bitmap& b) { return CanvasCursor(b).bounds(); }

}  // namespace veltrane
