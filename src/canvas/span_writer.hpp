// The span writer: runs of pixels along one row, or the same run on a block
// of rows, all in one colour, written as the pixel writer would write them
// one by one. It is the fast road of the filled shapes, the rectangle bands
// and clear.
//
// An opaque colour is stored from its pattern of stored bytes a whole
// vector at a time, in the widest form the processor runs (wide/), and
// straight to memory when one call stores more than the cache holds. A
// translucent one is blended pixel by pixel until the call has blended
// enough pixels to pay for the tables of OverOpaqueBlend, and through them
// (and their integer lanes) from then on; a call that says up front how
// much it will blend builds them at once; the size build has no tables and
// blends every pixel alone. Alpha 0 changes nothing.
// A pixel written `times` times is blended `times` times, as the pixel writer
// would: the result depends only on the stored bytes and the number of
// writes, never on their order relative to other pixels.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "canvas_cursor.hpp"
#include "over_opaque.hpp"
#include "prepared_colour.hpp"
#include "speed_paths.hpp"
#include "wide/isa.hpp"
#include "wide/opaque_fill.hpp"
#include "wide/streaming.hpp"

namespace veltrane {

// One opaque colour as stored pixels, written in whole vectors
// (wide/opaque_fill.hpp).
class OpaqueRun {
public:
    explicit OpaqueRun(const PreparedColour& colour)
        : pixel_(colour.opaque_pixel()), grey_(colour.grey()) {
        // The size build stores pixel by pixel and has no pattern; the
        // speed paths store theirs afresh rather than copy it (store_pattern).
        if constexpr (kSpeedPaths) store_pattern(bytes_, colour.color(), kBytes);
    }

    // Stores the colour in the n pixels from p and in no byte beyond them.
    void fill(uint8_t* p, int64_t n) const { fill_rows(p, n, 1, 0, wide::chosen_isa(), false); }

    // The same for `rows` runs of n pixels, each `stride` bytes after the
    // one before, in the given form, which must run on this processor; with
    // `stream` the form may store past the cache, and the caller fences
    // (wide::finish_streaming) before it returns.
    void fill_rows(uint8_t* p, int64_t n, int64_t rows, std::ptrdiff_t stride, wide::Isa isa,
                   bool stream) const {
        if (!kSpeedPaths || n < 16) {          // the size build stores pixel by pixel
            const OpaquePixel pixel = pixel_;  // a local: the stores may alias the member
            for (int64_t r = 0; r < rows; ++r, p += stride) {
                uint8_t* q = p;
                for (int64_t i = 0; i < n; ++i, q += 3) pixel.store(q);
            }
            return;
        }
        const size_t size = static_cast<size_t>(n) * 3;
        if (grey_) {
            for (int64_t r = 0; r < rows; ++r, p += stride) std::memset(p, bytes_[0], size);
            return;
        }
        wide::fill_rows(isa, p, size, rows, stride, bytes_, stream);
    }

private:
    static constexpr int kBytes = PreparedColour::kPatternBytes;
    static_assert(kBytes >= static_cast<int>(wide::kPatternBytes), "64 bytes from each phase");
    OpaquePixel pixel_;
    bool grey_;  // all three bytes equal: a plain byte fill
    uint8_t bytes_[kBytes];
};

// Stands in for the pattern in the size build, which stores pixel by pixel.
struct NoOpaqueRun {
    explicit NoOpaqueRun(const PreparedColour&) {}
    void fill_rows(uint8_t*, int64_t, int64_t, std::ptrdiff_t, wide::Isa, bool) const {}
};

// Stands in for the tables in the size build, which never builds them.
struct NoBlendTables {
    void build(uint32_t) {}
    void apply_rows(wide::Isa, uint8_t*, int64_t, int, int64_t, std::ptrdiff_t,
                    const uint8_t*) const {}
};

class SpanWriter {
public:
    SpanWriter(const veltrane_bitmap& canvas, uint32_t color)
        : SpanWriter(canvas, color, kSpeedPaths ? wide::chosen_isa() : wide::Isa::portable) {}

    // A writer whose wide loops take the given form, which must run on this
    // processor: how the tests run every form.
    SpanWriter(const veltrane_bitmap& canvas, uint32_t color, wide::Isa isa)
        : canvas_(canvas), colour_(color), opaque_(colour_), isa_(isa) {}
    SpanWriter(const SpanWriter&) = delete;
    SpanWriter& operator=(const SpanWriter&) = delete;

    // Pixels x_lo to x_hi of image row y, each written `times` times;
    // whatever lies off the canvas is dropped.
    void operator()(int64_t x_lo, int64_t x_hi, int64_t y, int times = 1) {
        block(x_lo, x_hi, y, y, times);
    }

    // The same for every row from y_lo to y_hi: one clipping and one choice
    // of road for all of them.
    void block(int64_t x_lo, int64_t x_hi, int64_t y_lo, int64_t y_hi, int times = 1) {
        const Box box = Box{{x_lo, x_hi}, {y_lo, y_hi}}.clipped_to(canvas_.bounds());
        if (box.empty()) return;
        // The bottom row is stored first; each row above lies one row on.
        write_rows(canvas_.at(box.columns.lo, box.rows.hi), box.columns.size(), times,
                   box.rows.size(), -canvas_.row_step());
    }

    const PreparedColour& colour() const { return colour_; }

    // The n stored pixels from p, each written `times` times. They need not
    // lie in one row when no row padding lies between them.
    void write_run(uint8_t* p, int64_t n, int times = 1) { write_rows(p, n, times, 1, 0); }

    // Told how many pixels the call will blend in all, a writer that will
    // blend enough of them builds its tables before the first rather than
    // after blending kTablesPayAfter one by one. Only the speed depends on it.
    void expect(int64_t pixels) {
        if (kSpeedPaths && !colour_.invisible() && !colour_.opaque() && !tables_built_ &&
            pixels >= kTablesPayAfter) {
            build_tables();
        }
    }

private:
    // About what building the tables costs, in pixels blended one by one.
    static constexpr int64_t kTablesPayAfter = 512;

    void build_tables() {
        tables_.build(colour_.color());
        tables_built_ = true;
    }

    // `rows` runs of n stored pixels, each `stride` bytes after the one
    // before, every pixel written `times` times.
    void write_rows(uint8_t* p, int64_t n, int times, int64_t rows, std::ptrdiff_t stride) {
        if (colour_.invisible() || times <= 0 || n <= 0) return;
        if constexpr (!kSpeedPaths) {  // one loop for every colour, pixel by pixel
            for (int64_t r = 0; r < rows; ++r, p += stride)
                for (int k = 0; k < times; ++k)
                    for (int64_t i = 0; i < n; ++i) colour_.write(p + 3 * i);
            return;
        }
        if (colour_.opaque()) {
            // The same bytes however often it is written. Past the cache's
            // size they go straight to memory (wide/streaming.hpp).
            const bool stream = kSpeedPaths && wide::worth_streaming(static_cast<uint64_t>(n) * 3 *
                                                                     static_cast<uint64_t>(rows));
            opaque_.fill_rows(p, n, rows, stride, isa_, stream);
            if (stream) wide::finish_streaming();
            return;
        }
        if (!tables_built_) {
            const int64_t writes = n * times * rows;
            if (!kSpeedPaths || blended_one_by_one_ + writes < kTablesPayAfter) {
                if (kSpeedPaths) blended_one_by_one_ += writes;
                // A local copy: the stores into the row may not make the
                // compiler reload it.
                const OverOpaqueMix mix = colour_.mix();
                for (int64_t r = 0; r < rows; ++r, p += stride) {
                    for (int k = 0; k < times; ++k) {
                        uint8_t* q = p;
                        for (int64_t i = 0; i < n; ++i, q += 3) mix.apply(q);
                    }
                }
                return;
            }
            build_tables();
        }
        tables_.apply_rows(isa_, p, n, times, rows, stride, canvas_.end());
    }

    const CanvasCursor canvas_;
    const PreparedColour colour_;
    const std::conditional_t<kSpeedPaths, OpaqueRun, NoOpaqueRun> opaque_;
    const wide::Isa isa_;
    int64_t blended_one_by_one_ = 0;
    bool tables_built_ = false;
    std::conditional_t<kSpeedPaths, OverOpaqueBlend, NoBlendTables> tables_;
};

}  // namespace veltrane
