// The span writer: runs of pixels along one row, all in one colour, written
// as the pixel writer would write them one by one. It is the fast road of
// the filled shapes, the rectangle bands and clear.
//
// An opaque colour is stored from a 48-byte run of sixteen pixels, a whole
// piece at a time. A translucent one is blended pixel by pixel until the call
// has blended enough pixels to pay for the 768-byte tables of
// OverOpaqueBlend, and through them from then on. Alpha 0 changes nothing.
// A pixel written `times` times is blended `times` times, as the pixel writer
// would: the result depends only on the stored bytes and the number of
// writes, never on their order relative to other pixels.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "over_opaque.hpp"
#include "pixel.hpp"

namespace veltrane {

// One opaque colour as stored pixels, written in 16-byte pieces.
class OpaqueRun {
public:
    explicit OpaqueRun(uint32_t color) {
        const uint8_t bgr[3] = {static_cast<uint8_t>(blue_of(color)),
                                static_cast<uint8_t>(green_of(color)),
                                static_cast<uint8_t>(red_of(color))};
        // Doubling copies: 3, 6, 12, 24, 48 and the last 3 of the 51 bytes.
        std::memcpy(bytes_, bgr, 3);
        for (size_t have = 3; have < 48; have *= 2) std::memcpy(bytes_ + have, bytes_, have);
        std::memcpy(bytes_ + 48, bytes_, 3);
        grey_ = bgr[0] == bgr[1] && bgr[1] == bgr[2];
    }

    // Stores the colour in the n pixels from p and in no byte beyond them.
    void fill(uint8_t* p, int64_t n) const {
        if (n < 16) {
            for (int64_t i = 0; i < n; ++i, p += 3) std::memcpy(p, bytes_, 3);
            return;
        }
        const size_t size = static_cast<size_t>(n) * 3;
        if (grey_) {
            std::memset(p, bytes_[0], size);
            return;
        }
        // A first piece that reaches the next 16-byte boundary, aligned
        // pieces from there, and a last piece that ends with the run. Pieces
        // overlap where they meet and store the same bytes there. The piece
        // at offset k starts with byte k % 3 of a pixel.
        uint8_t* const end = p + size;
        std::memcpy(p, bytes_, 16);
        size_t at = 16 - (reinterpret_cast<uintptr_t>(p) & 15u);
        const uint8_t* from = bytes_ + at % 3;
        for (; at + 48 <= size; at += 48) std::memcpy(p + at, from, 48);
        for (; at + 16 <= size; at += 16) std::memcpy(p + at, bytes_ + at % 3, 16);
        std::memcpy(end - 16, bytes_ + (size - 16) % 3, 16);
    }

private:
    static constexpr int kBytes = 51;  // 48 from any of the three phases
    uint8_t bytes_[kBytes];
    bool grey_;  // all three bytes equal: a plain byte fill
};

class SpanWriter {
public:
    SpanWriter(const veltrane_bitmap& canvas, uint32_t color)
        : canvas_(canvas),
          end_(canvas.pixels + static_cast<std::ptrdiff_t>(canvas.row_size) * canvas.height),
          color_(color),
          alpha_(alpha_of(color)),
          opaque_(color),
          mix_(color) {}
    SpanWriter(const SpanWriter&) = delete;
    SpanWriter& operator=(const SpanWriter&) = delete;

    // Pixels x_lo to x_hi of image row y, each written `times` times;
    // whatever lies off the canvas is dropped.
    void operator()(int64_t x_lo, int64_t x_hi, int64_t y, int times = 1) {
        if (y < 0 || y >= canvas_.height) return;
        x_lo = std::max<int64_t>(x_lo, 0);
        x_hi = std::min<int64_t>(x_hi, int64_t{canvas_.width} - 1);
        if (x_lo > x_hi) return;
        write_run(pixel_address(canvas_, static_cast<int32_t>(x_lo), static_cast<int32_t>(y)),
                  x_hi - x_lo + 1, times);
    }

    // The n stored pixels from p, each written `times` times. They need not
    // lie in one row when no row padding lies between them.
    void write_run(uint8_t* p, int64_t n, int times = 1) {
        if (alpha_ == 0 || times <= 0 || n <= 0) return;
        if (alpha_ == 255) {
            opaque_.fill(p, n);  // the same bytes however often it is written
            return;
        }
        if (!tables_built_) {
            if (blended_one_by_one_ + n * times < kTablesPayAfter) {
                blended_one_by_one_ += n * times;
                // A local copy: the stores into the row may not make the
                // compiler reload it.
                const OverOpaqueMix mix = mix_;
                for (int k = 0; k < times; ++k) {
                    uint8_t* q = p;
                    for (int64_t i = 0; i < n; ++i, q += 3) mix.apply(q);
                }
                return;
            }
            build_tables();
        }
#if defined(__SSE2__)
        // All the writes of a short run in one window, while the window
        // stays inside the pixel data.
        if (n <= OverOpaqueBlend::kWindowPixels && tables_.uses_lanes() && end_ - p >= 16) {
            tables_.apply_window(p, n, times);
            return;
        }
#endif
        for (int k = 0; k < times; ++k) tables_.apply(p, n);
    }

    // Told how many pixels the call will blend in all, a writer that will
    // blend enough of them builds its tables before the first rather than
    // after blending kTablesPayAfter one by one. Only the speed depends on it.
    void expect(int64_t pixels) {
        if (alpha_ != 0 && alpha_ != 255 && !tables_built_ && pixels >= kTablesPayAfter) {
            build_tables();
        }
    }

private:
    // About what building the tables costs, in pixels blended one by one.
    static constexpr int64_t kTablesPayAfter = 512;

    void build_tables() {
        tables_.build(color_);
        tables_built_ = true;
    }

    const veltrane_bitmap& canvas_;
    const uint8_t* const end_;  // just past the last row's padding
    const uint32_t color_;
    const uint32_t alpha_;
    const OpaqueRun opaque_;
    const OverOpaqueMix mix_;
    int64_t blended_one_by_one_ = 0;
    bool tables_built_ = false;
    OverOpaqueBlend tables_;
};

}  // namespace veltrane
