// The anti-aliased one-pixel polyline: each pixel that veltrane_draw_aa_line
// would plot for some segment is plotted once, with the largest alpha any
// segment gives it (its distance from the nearest segment's line, as each
// line measures it), so joints and crossings neither darken nor fade.
// Pixels whose largest alpha is 0 change nothing and are not plotted.
//
// Rows are laid from the top in pieces of kAaPiece columns: for each piece
// the segments whose reach meets it walk their anti-aliased line bounded by
// it (LineMainPath skips the rest in closed form), and the largest alphas
// gather in a small array on the stack. Cost per row within the canvas:
// ceil(width / kAaPiece) passes over the segments, plus the steps walked
// inside each piece.
#pragma once

#include <cstdint>

#include "line_walk.hpp"
#include "polyline_segments.hpp"
#include "shape_plot.hpp"

namespace veltrane {

inline constexpr int64_t kAaPiece = 256;

template <class Plot, class Work = NoWorkCount>
void walk_aa_polyline(const PointList& p, uint32_t color, Plot&& plot, Box bounds = kWholePlane,
                      Work&& work = {}) {
    bounds = bounds.clipped_to(kWholePlane);
    const PolylineSegments segments(p);
    const int64_t n = segments.count();
    // An anti-aliased line plots one row and one column beyond its main path.
    const Box reach = segments.extent(1);
    const Interval rows = reach.rows.clipped_to(bounds.rows);
    const Interval columns = reach.columns.clipped_to(bounds.columns);
    const uint32_t rgb = color & 0xFFFFFF00u;
    uint8_t alpha[kAaPiece];
    for (int64_t y = rows.lo; y <= rows.hi; ++y) {
        for (int64_t x0 = columns.lo; x0 <= columns.hi; x0 += kAaPiece) {
            const int64_t x1 = columns.hi - x0 < kAaPiece ? columns.hi : x0 + kAaPiece - 1;
            bool any = false;
            work(n);
            for (int64_t i = 0; i < n; ++i) {
                const Segment s = segments[i];
                if (y < (s.ay < s.by ? s.ay : s.by) - 1 || y > (s.ay < s.by ? s.by : s.ay) + 1 ||
                    x1 < (s.ax < s.bx ? s.ax : s.bx) - 1 || x0 > (s.ax < s.bx ? s.bx : s.ax) + 1) {
                    continue;
                }
                if (!any) {
                    for (int64_t k = 0; k <= x1 - x0; ++k) alpha[k] = 0;
                    any = true;
                }
                walk_aa_line(
                    static_cast<int32_t>(s.ax), static_cast<int32_t>(s.ay),
                    static_cast<int32_t>(s.bx), static_cast<int32_t>(s.by), 0u,
                    [&](int32_t px, int32_t py, uint32_t c) {
                        // A bounded walk may plot just outside its bound.
                        if (py != y || px < x0 || px > x1) return;
                        uint8_t& a = alpha[px - x0];
                        if ((c & 0xFFu) > a) a = static_cast<uint8_t>(c & 0xFFu);
                    },
                    Box{{x0, x1}, {y, y}});
            }
            if (!any) continue;
            for (int64_t k = 0; k <= x1 - x0; ++k) {
                if (alpha[k] != 0)
                    plot(static_cast<int32_t>(x0 + k), static_cast<int32_t>(y), rgb | alpha[k]);
            }
        }
    }
}

}  // namespace veltrane
