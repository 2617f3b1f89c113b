// How the anti-aliased polylines lay their pixels: rows from the top, each
// in pieces of kAaPiece columns from the left. For each piece every segment
// may put its alphas in a small array on the stack, each pixel keeping the
// largest; then the piece's pixels whose alpha is above 0 are plotted once,
// from the left, in the caller's red, green and blue. Cost per row: one pass
// over the segments per piece, plus what the segments do inside it.
#pragma once

#include <cstdint>

#include "polyline_segments.hpp"
#include "shape_plot.hpp"

namespace veltrane {

inline constexpr int64_t kAaPiece = 256;

// One piece of a row: row y, columns x0 to x1 (at most kAaPiece of them).
// It is cleared when the first segment opens it, so a piece that no segment
// reaches costs only the pass over the segments.
class AlphaPiece {
public:
    void start(int64_t row, int64_t first, int64_t last) {
        y_ = row;
        x0_ = first;
        x1_ = last;
        open_ = false;
    }
    int64_t y() const { return y_; }
    int64_t x0() const { return x0_; }
    int64_t x1() const { return x1_; }

    // Before the first keep() of a segment.
    void open() {
        if (open_) return;
        for (int64_t k = 0; k <= x1_ - x0_; ++k) alpha_[k] = 0;
        open_ = true;
    }
    // Pixel (x, y), x0 <= x <= x1, has alpha a from some segment.
    void keep(int64_t x, uint8_t a) {
        uint8_t& kept = alpha_[x - x0_];
        if (a > kept) kept = a;
    }
    // The pixels whose largest alpha is above 0, from the left.
    template <class Plot>
    void lay(Plot& plot, uint32_t rgb) const {
        if (!open_) return;
        for (int64_t k = 0; k <= x1_ - x0_; ++k) {
            if (alpha_[k] != 0)
                plot(static_cast<int32_t>(x0_ + k), static_cast<int32_t>(y_), rgb | alpha_[k]);
        }
    }

private:
    int64_t y_ = 0, x0_ = 0, x1_ = -1;
    uint8_t alpha_[kAaPiece];
    bool open_ = false;
};

// gather(segment, piece) puts the segment's alphas in the piece: it looks at
// piece.y(), x0() and x1(), and calls piece.open() before its first keep().
template <class Plot, class Work, class Gather>
void lay_alpha_rows(const PolylineSegments& segments, Interval rows, Interval columns,
                    uint32_t color, Plot& plot, Work& work, Gather&& gather) {
    const int64_t n = segments.count();
    const uint32_t rgb = color & 0xFFFFFF00u;
    AlphaPiece piece;
    for (int64_t y = rows.lo; y <= rows.hi; ++y) {
        for (int64_t x0 = columns.lo; x0 <= columns.hi; x0 += kAaPiece) {
            piece.start(y, x0, columns.hi - x0 < kAaPiece ? columns.hi : x0 + kAaPiece - 1);
            work(n);
            for (int64_t i = 0; i < n; ++i) gather(segments[i], piece);
            piece.lay(plot, rgb);
        }
    }
}

}  // namespace veltrane
