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

// A pixel keeps the largest alpha any segment gives it.
inline void keep_largest(uint8_t& kept, uint8_t a) {
    if (a > kept) kept = a;
}

// gather(segment, y, piece, open) puts the segment's alphas for row y,
// columns piece.lo to piece.hi, in the piece: open() gives the piece's
// alphas, alpha[x - piece.lo], cleared when the first segment opens them.
// A piece no segment opens costs only the pass over the segments. (The
// row, the columns and the flag stay plain locals of the loop: the byte
// stores would make the compiler read them again from memory.)
template <class Plot, class Work, class Gather>
void lay_alpha_rows(const PolylineSegments& segments, Interval rows, Interval columns,
                    uint32_t color, Plot& plot, Work& work, Gather&& gather) {
    const int64_t n = segments.count();
    const uint32_t rgb = color & 0xFFFFFF00u;
    uint8_t alpha[kAaPiece];
    for (int64_t y = rows.lo; y <= rows.hi; ++y) {
        for (int64_t x0 = columns.lo; x0 <= columns.hi; x0 += kAaPiece) {
            const int64_t x1 = columns.hi - x0 < kAaPiece ? columns.hi : x0 + kAaPiece - 1;
            bool any = false;
            const auto open = [&]() -> uint8_t* {
                if (!any) {
                    for (int64_t k = 0; k <= x1 - x0; ++k) alpha[k] = 0;
                    any = true;
                }
                return alpha;
            };
            work(n);
            for (int64_t i = 0; i < n; ++i) gather(segments[i], y, Interval{x0, x1}, open);
            if (!any) continue;
            for (int64_t k = 0; k <= x1 - x0; ++k) {
                if (alpha[k] != 0)
                    plot(static_cast<int32_t>(x0 + k), static_cast<int32_t>(y), rgb | alpha[k]);
            }
        }
    }
}

}  // namespace veltrane
