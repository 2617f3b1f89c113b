// Filled rings and ring sectors: the pixels whose centres lie between two
// radii and, for a sector, in a range of directions.
//
// A ring of inner radius r and outer radius R holds the offsets (dx, dy)
// from the centre with (r - 1)^2 < dx^2 + dy^2 <= R^2: the filled circle of
// radius R less the filled circle of radius r - 1, none when r <= 0. So the
// rings (a, b) and (b + 1, c) share no pixel and together make the ring
// (a, c), and the ring (0, R) is the filled circle of radius R.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>

#include "arc_directions.hpp"
#include "shape_plot.hpp"

namespace veltrane {

// A ring's radii put in order: 0 <= inner <= outer <= 2^31 - 1, or empty.
// With offsets of at most 2^31 - 1 each, dx^2 + dy^2 < 2^63.
struct RingRadii {
    int64_t inner, outer;
    bool empty;
};

// Radii in either order; a negative inner radius leaves no hole, a negative
// outer one no ring.
inline RingRadii ring_radii(int64_t inner, int64_t outer) {
    if (inner > outer) std::swap(inner, outer);
    outer = std::min<int64_t>(outer, INT32_MAX);
    return {std::max<int64_t>(inner, 0), outer, outer < 0 || inner > outer};
}

// The ring of a thick arc: `thickness` radii centred on `radius`, the extra
// one of an even thickness outside, the outer radius at most 2^31 - 1.
inline RingRadii thick_arc_radii(int32_t radius, int32_t thickness) {
    if (radius < 0 || thickness <= 0) return {0, 0, true};
    const int64_t inner = int64_t{radius} - (int64_t{thickness} - 1) / 2;
    return ring_radii(inner, inner + thickness - 1);
}

struct RingShape {
    int64_t cx, cy;
    RingRadii radii;
    DirectionRange directions;

    bool empty() const { return radii.empty || directions.empty(); }

    // The squared distances a hole admits: those up to hole2, none when
    // hole2 is negative.
    int64_t hole2() const {
        const int64_t h = radii.inner - 1;
        return h < 0 ? -1 : h * h;
    }

    bool contains(int64_t x, int64_t y) const {
        const int64_t dx = x - cx, dy = y - cy;
        const int64_t d2 = dx * dx + dy * dy;
        return d2 <= radii.outer * radii.outer && d2 > hole2() && directions.contains(dx, dy);
    }

    // The square the outer circle fits in.
    Interval columns() const { return {cx - radii.outer, cx + radii.outer}; }
    Interval rows() const { return {cy - radii.outer, cy + radii.outer}; }
};

// Rows from the top, each from the left, every pixel of the square tested.
template <class Plot>
void walk_ring(const RingShape& ring, uint32_t color, Plot plot, Box bounds = kWholePlane) {
    if (ring.empty()) return;
    bounds = bounds.clipped_to(kWholePlane);
    const Interval rows = ring.rows().clipped_to(bounds.rows);
    const Interval cols = ring.columns().clipped_to(bounds.columns);
    for (int64_t y = rows.lo; y <= rows.hi; ++y) {
        for (int64_t x = cols.lo; x <= cols.hi; ++x) {
            if (ring.contains(x, y)) plot(static_cast<int32_t>(x), static_cast<int32_t>(y), color);
        }
    }
}

// The same pixels as whole runs: spans(x_lo, x_hi, y) for each run of a
// row inside `bounds`, every pixel once, rows from the bottom. The ring
// gives a row one or two runs (the hole between them); within a run the
// direction test is constant between the few columns where one of its terms
// changes sign, so it is made once per piece, on the piece's first column.
// The work per row is bounded whatever the radii.
template <class Spans>
void span_ring(const RingShape& ring, Spans&& spans, Box bounds = kWholePlane) {
    if (ring.empty()) return;
    bounds = bounds.clipped_to(kWholePlane);
    const int64_t outer2 = ring.radii.outer * ring.radii.outer;
    const int64_t hole2 = ring.hole2();
    const Interval rows = ring.rows().clipped_to(bounds.rows);
    const DirectionRange& dirs = ring.directions;
    for (int64_t y = rows.hi; y >= rows.lo; --y) {
        const int64_t dy = y - ring.cy;
        const int64_t reach =
            static_cast<int64_t>(floor_sqrt(static_cast<uint64_t>(outer2 - dy * dy)));
        Interval runs[2] = {{-reach, reach}, {1, 0}};
        if (dy * dy <= hole2) {
            const int64_t h =
                static_cast<int64_t>(floor_sqrt(static_cast<uint64_t>(hole2 - dy * dy)));
            runs[0] = {-reach, -h - 1};
            runs[1] = {h + 1, reach};
        }
        RowCuts cuts;
        if (!dirs.whole()) dirs.add_row_cuts(dy, cuts);
        std::sort(cuts.at, cuts.at + cuts.n);
        for (const Interval& run : runs) {
            const Interval part =
                Interval{ring.cx + run.lo, ring.cx + run.hi}.clipped_to(bounds.columns);
            if (part.empty()) continue;
            if (dirs.whole()) {
                spans(part.lo, part.hi, y);
                continue;
            }
            int64_t start = part.lo, open = INT64_MIN;  // open: start of the run being built
            int k = 0;
            while (start <= part.hi) {
                while (k < cuts.n && cuts.at[k] + ring.cx <= start) ++k;
                const int64_t end =
                    k < cuts.n ? std::min(part.hi, cuts.at[k] + ring.cx - 1) : part.hi;
                const bool in = dirs.contains(start - ring.cx, dy);
                if (in && open == INT64_MIN) open = start;
                if (!in && open != INT64_MIN) {
                    spans(open, start - 1, y);
                    open = INT64_MIN;
                }
                start = end + 1;
            }
            if (open != INT64_MIN) spans(open, part.hi, y);
        }
    }
}

}  // namespace veltrane
