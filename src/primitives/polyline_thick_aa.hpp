// The anti-aliased thick polyline: the hard-edged one's band (the path swept
// by a disc of radius r = width / 2, width in 1/256 pixel) with its edge
// ramped over one pixel. A pixel at distance d from the path (from its
// nearest segment) gets coverage c = (r + 1/2) - d, clamped to [0, 1], and
// alpha = floor(255 c); it is plotted once, with the caller's red, green and
// blue, when that alpha is above 0. The caller's alpha is not used.
//
// d is worked out in double precision in a stated order, every operation
// rounded once (exact_float.hpp): for a pixel nearest an end, the square
// root of the exact integer |u|^2; for one nearest the line between the
// ends, |u x v| / sqrt(|v|^2), with |u x v| below 2^52 (exact) and |v|^2
// rounded to double. Which of the two applies is decided exactly.
//
// Rows are laid in pieces (polyline_alpha_rows.hpp). For each piece the
// segments whose reach meets it find their run of pixels within
// r + 1/2 as the hard-edged polyline finds its runs, and each pixel of the
// run keeps the largest alpha in a small array on the stack. Cost per
// visible row: ceil(width / kAaPiece) passes over the segments, plus the
// pixels of each run.
#pragma once

#include "../canvas/exact_float.hpp"

#include <cmath>
#include <cstdint>

#include "polyline_alpha_rows.hpp"
#include "polyline_walk.hpp"

namespace veltrane {

// The distance from pixel (x, y) to segment s, known to be within
// 2^19 + 1 of it.
inline double segment_distance(const Segment& s, int64_t x, int64_t y) {
    const int64_t ux = x - s.ax, uy = y - s.ay, vx = s.bx - s.ax, vy = s.by - s.ay;
    const WideInt along = WideInt{ux} * vx + WideInt{uy} * vy;
    const WideInt length2 = WideInt{vx} * vx + WideInt{vy} * vy;
    const auto from_end = [](int64_t dx, int64_t dy) {
        return std::sqrt(static_cast<double>(dx * dx + dy * dy));  // below 2^41: exact
    };
    if (along <= 0) return from_end(ux, uy);
    if (along >= length2) return from_end(x - s.bx, y - s.by);
    WideInt cross = WideInt{ux} * vy - WideInt{uy} * vx;
    if (cross.negative()) cross = -cross;
    // |v|^2 < 2^65 as a double: its high and low 64 bits, the sum rounded once.
    const WideUint v2 = WideUint::of(length2.bits());
    const double high =
        static_cast<double>(static_cast<uint64_t>(v2 >> 64)) * 18446744073709551616.0;
    const double low = static_cast<double>(static_cast<uint64_t>(v2));
    return static_cast<double>(static_cast<int64_t>(cross)) / std::sqrt(high + low);
}

template <class Plot, class Work = NoWorkCount>
void walk_thick_aa_polyline(const PointList& p, float width, uint32_t color, Plot&& plot,
                            Box bounds = kWholePlane, Work&& work = {}) {
    bounds = bounds.clipped_to(kWholePlane);
    const int64_t w = polyline_width_units(width);
    if (w == 0) return;
    const int64_t reach_w = w + 256;  // the ramp's outer edge, r + 1/2, in the same units
    const int64_t reach = (reach_w + 511) / 512;
    const double outer = static_cast<double>(reach_w) / 512.0;  // exact
    const PolylineSegments segments(p);
    const Box extent = segments.extent(reach);
    const auto gather = [reach, reach_w, outer](const Segment& s, AlphaPiece& piece) {
        if (piece.x1() < (s.ax < s.bx ? s.ax : s.bx) - reach ||
            piece.x0() > (s.ax < s.bx ? s.bx : s.ax) + reach) {
            return;
        }
        RowItem run;
        if (!thick_run(s, piece.y(), Interval{piece.x0(), piece.x1()}, reach_w, run)) return;
        piece.open();
        for (int64_t x = run.key; x <= run.value; ++x) {
            double c = outer - segment_distance(s, x, piece.y());
            c = c < 0.0 ? 0.0 : (c > 1.0 ? 1.0 : c);
            piece.keep(x, static_cast<uint8_t>(255.0 * c));
        }
    };
    lay_alpha_rows(segments, extent.rows.clipped_to(bounds.rows),
                   extent.columns.clipped_to(bounds.columns), color, plot, work, gather);
}

}  // namespace veltrane
