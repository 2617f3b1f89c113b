// The anti-aliased one-pixel polyline: each pixel that veltrane_draw_aa_line
// would plot for some segment is plotted once, with the largest alpha any
// segment gives it (its distance from the nearest segment's line, as each
// line measures it), so joints and crossings neither darken nor fade.
// Pixels whose largest alpha is 0 change nothing and are not plotted.
//
// Rows are laid in pieces (polyline_alpha_rows.hpp): for each piece the
// segments whose reach meets it walk their anti-aliased line bounded by it
// (LineMainPath skips the rest in closed form). Cost per row within the
// canvas: ceil(width / kAaPiece) passes over the segments, plus the steps
// walked inside each piece.
#pragma once

#include <cstdint>

#include "line_walk.hpp"
#include "polyline_alpha_rows.hpp"
#include "polyline_segments.hpp"
#include "shape_plot.hpp"

namespace veltrane {

template <class Plot, class Work = NoWorkCount>
void walk_aa_polyline(const PointList& p, uint32_t color, Plot&& plot, Box bounds = kWholePlane,
                      Work&& work = {}) {
    bounds = bounds.clipped_to(kWholePlane);
    const PolylineSegments segments(p);
    // An anti-aliased line plots one row and one column beyond its main path.
    const Box reach = segments.extent(1);
    const auto gather = [](const Segment& s, AlphaPiece& piece) {
        const int64_t y = piece.y(), x0 = piece.x0(), x1 = piece.x1();
        if (y < (s.ay < s.by ? s.ay : s.by) - 1 || y > (s.ay < s.by ? s.by : s.ay) + 1 ||
            x1 < (s.ax < s.bx ? s.ax : s.bx) - 1 || x0 > (s.ax < s.bx ? s.bx : s.ax) + 1) {
            return;
        }
        piece.open();
        walk_aa_line(
            static_cast<int32_t>(s.ax), static_cast<int32_t>(s.ay), static_cast<int32_t>(s.bx),
            static_cast<int32_t>(s.by), 0u,
            [&](int32_t px, int32_t py, uint32_t c) {
                // A bounded walk may plot just outside its bound.
                if (py != y || px < x0 || px > x1) return;
                piece.keep(px, static_cast<uint8_t>(c & 0xFFu));
            },
            Box{{x0, x1}, {y, y}});
    };
    lay_alpha_rows(segments, reach.rows.clipped_to(bounds.rows),
                   reach.columns.clipped_to(bounds.columns), color, plot, work, gather);
}

}  // namespace veltrane
