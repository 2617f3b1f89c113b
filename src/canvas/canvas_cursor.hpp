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

class CanvasCursor {
public:
    static constexpr std::ptrdiff_t kColumnStep = 3;

    explicit CanvasCursor(const veltrane_bitmap& b)
        : pixels_(b.pixels), row_size_(b.row_size), width_(b.width), height_(b.height) {}

    Box bounds() const { return {{0, int64_t{width_} - 1}, {0, int64_t{height_} - 1}}; }
    bool on(int64_t x, int64_t y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }

    // Bytes from a pixel to the one below it in the image, a row up in memory.
    std::ptrdiff_t row_step() const { return -static_cast<std::ptrdiff_t>(row_size_); }
    // Bytes moved by xstep columns and ystep rows.
    std::ptrdiff_t step(int64_t xstep, int64_t ystep) const {
        return static_cast<std::ptrdiff_t>(kColumnStep * xstep + row_step() * ystep);
    }

    // The byte offset of (x, y) from the first stored byte; a plain number,
    // so it may be worked out for positions off the canvas too.
    std::ptrdiff_t offset(int64_t x, int64_t y) const {
        return static_cast<std::ptrdiff_t>(int64_t{row_size_} * (int64_t{height_} - 1 - y) +
                                           kColumnStep * x);
    }
    // Only for positions on the canvas.
    uint8_t* at(int64_t x, int64_t y) const { return pixels_ + offset(x, y); }
    uint8_t* at_offset(std::ptrdiff_t offset) const { return pixels_ + offset; }

    // The stored bytes, first to just past the last row's padding.
    uint8_t* begin() const { return pixels_; }
    const uint8_t* end() const {
        return pixels_ + static_cast<std::ptrdiff_t>(row_size_) * height_;
    }
    // Whether no padding lies between the rows, so that the stored pixels
    // follow one another.
    bool rows_adjoin() const { return int64_t{row_size_} == kColumnStep * width_; }

private:
    uint8_t* pixels_;
    int32_t row_size_, width_, height_;
};

// The positions of a canvas: what every fast path clips to.
inline Box canvas_box(const veltrane_bitmap& b) { return CanvasCursor(b).bounds(); }

}  // namespace veltrane
