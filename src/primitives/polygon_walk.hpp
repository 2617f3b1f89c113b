// The filled polygon: the closed path through the points (the last joined
// back to the first), filled by the even-odd or the non-zero rule.
//
// The point (x, y) of pixel (x, y) is inside when the edges crossing row y at
// or left of x wind round it as the rule asks. An edge from (xs, ys) down to
// (xe, ye), ys < ye, crosses row y when ys <= y < ye, at
//     X = xs + (y - ys) (xe - xs) / (ye - ys),
// and counts for every pixel x >= ceil(X): +1 for an edge that runs down the
// path, -1 for one that runs up, horizontal edges never. This is the winding
// number at (x + e, y + e') for infinitesimal 0 < e' << e, a point on no
// edge; so polygons that share an edge split its pixels between them, each
// pixel going to exactly one, and a set of polygons tiling a region covers
// every pixel of it once (pixels on a left or top edge are in, on a right or
// bottom edge out). Everything is integer: with ys <= y < ye, (y - ys) |xe - xs|
// is below 2^64 and the ceiling is exact in 64 unsigned bits.
#pragma once

#include <cstdint>

#include "polygon_key_order.hpp"
#include "polygon_points.hpp"
#include "shape_plot.hpp"

namespace veltrane {

inline constexpr int kFillNonZero = VELTRANE_FILL_NON_ZERO;

// Where edge i (from point i to the next) crosses row y, as the first column
// it counts for, with its winding step; false when it does not cross.
inline bool edge_crossing(const PointList& p, int64_t i, int64_t y, RowItem& item) {
    const int64_t j = i + 1 == p.count() ? 0 : i + 1;
    const int64_t ya = p.y(i), yb = p.y(j);
    if (ya == yb) return false;
    const bool down = ya < yb;
    const int64_t ys = down ? ya : yb, ye = down ? yb : ya;
    if (y < ys || y >= ye) return false;
    const int64_t xs = down ? p.x(i) : p.x(j), xe = down ? p.x(j) : p.x(i);
    const uint64_t t = static_cast<uint64_t>(y - ys), dy = static_cast<uint64_t>(ye - ys);
    const int64_t run = xe - xs;
    if (run >= 0) {
        // t run + dy - 1 < (dy - 1) 2^32 + 2^32 <= 2^64.
        item.key = xs + static_cast<int64_t>((t * static_cast<uint64_t>(run) + dy - 1) / dy);
    } else {
        item.key = xs - static_cast<int64_t>(t * static_cast<uint64_t>(-run) / dy);
    }
    item.value = down ? 1 : -1;
    return true;
}

inline bool winding_inside(int64_t winding, int rule) {
    return rule == kFillNonZero ? winding != 0 : winding % 2 != 0;
}

// Calls spans(x_lo, x_hi, y) for the inside pixels of each row within
// bounds, rows from the top, runs from the left, each pixel once. Rows
// outside the polygon's height and the bounds are never looked at; each row
// inside costs the passes of visit_row_in_order over the edges.
template <class Spans, class Work = NoWorkCount>
void span_polygon(const PointList& p, int rule, Spans&& spans, Box bounds = kWholePlane,
                  Work&& work = {}) {
    bounds = bounds.clipped_to(kWholePlane);
    const int64_t n = p.count();
    if (n < 3) return;  // fewer points enclose nothing
    int64_t y_min = p.y(0), y_max = p.y(0);
    for (int64_t i = 1; i < n; ++i) {
        y_min = p.y(i) < y_min ? p.y(i) : y_min;
        y_max = p.y(i) > y_max ? p.y(i) : y_max;
    }
    const Interval rows = Interval{y_min, y_max - 1}.clipped_to(bounds.rows);
    for (int64_t y = rows.lo; y <= rows.hi; ++y) {
        int64_t winding = 0, start = 0;
        bool inside = false;
        visit_row_in_order(
            n, [&](int64_t i, RowItem& item) { return edge_crossing(p, i, y, item); },
            [&](const RowItem& c) {
                winding += c.value;
                const bool now = winding_inside(winding, rule);
                if (now && !inside) start = c.key;
                if (!now && inside) {
                    const Interval run = Interval{start, c.key - 1}.clipped_to(bounds.columns);
                    if (!run.empty()) spans(run.lo, run.hi, y);
                }
                inside = now;
            },
            work);
        // Every row is crossed as often going down as going up, so the
        // winding is back to 0 and no run is left open.
    }
}

// The pixels of spans one by one, in their order: the plain form of a walk
// that lays rows.
template <class Plot>
struct SpanPlots {
    Plot plot;
    uint32_t color;
    void operator()(int64_t x_lo, int64_t x_hi, int64_t y) {
        for (int64_t x = x_lo; x <= x_hi; ++x) {
            plot(static_cast<int32_t>(x), static_cast<int32_t>(y), color);
        }
    }
};

template <class Plot, class Work = NoWorkCount>
void walk_polygon(const PointList& p, int rule, uint32_t color, Plot&& plot,
                  Box bounds = kWholePlane, Work&& work = {}) {
    span_polygon(p, rule, SpanPlots<Plot&>{plot, color}, bounds, work);
}

}  // namespace veltrane
