// The hard-edged thick line's runs laid on the canvas. The walks are bounded
// by the canvas, so every run lies on it. A row run goes to the span writer
// in one piece; a column run is a few pixels, one row apart in memory, each
// through the pixel writer. No pixel of the line is written twice, so the
// order of the writes does not change the bytes, translucent or not.
#pragma once

#include <cstdint>

#include "../canvas/pixel.hpp"
#include "../canvas/span_writer.hpp"

namespace veltrane {

class CanvasRuns {
public:
    CanvasRuns(const veltrane_bitmap& canvas, uint32_t color)
        : canvas_(canvas), color_(color), spans_(canvas, color) {}

    // Flattened so that the pixel writer is inlined into the short loop.
    __attribute__((flatten)) void column(int32_t x, int32_t y_first, int32_t step, int64_t count) {
        int32_t y = y_first;
        for (int64_t i = 0; i < count; ++i, y += step) write_pixel(canvas_, x, y, color_);
    }
    void row(int32_t x_first, int32_t step, int64_t count, int32_t y) {
        const int64_t x_lo = step > 0 ? x_first : x_first - (count - 1);
        spans_(x_lo, x_lo + count - 1, y);
    }

private:
    const veltrane_bitmap& canvas_;
    const uint32_t color_;
    SpanWriter spans_;
};

}  // namespace veltrane
