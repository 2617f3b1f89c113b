// The one-pixel and the thick polylines as rows of runs. On each row every
// segment contributes one run of pixels (or none), and the row lays the union
// of those runs: every pixel of the polyline once, however often segments
// cross, meet or double back, so a translucent polyline blends once.
//
// - One-pixel: a segment's pixels are those veltrane_draw_line plots for it.
//   A line plots one run per row (its main pixel moves along the row, then
//   leaves it for good), found in closed form from LineMainPath's moves.
// - Thick: a segment's pixels are those whose centre lies within half the
//   width of it: the segment swept by a disc, so joins and ends are round
//   and two segments meet without a gap or a kink at any angle. The set is
//   convex, so it meets a row in one run; the run is found from a pixel known
//   to be inside, starting where a guess in doubles puts its ends and
//   settling them with the exact test of SegmentRow.
//
// Cost per row within the canvas: the passes of visit_row_in_order over the
// segments, each segment costing O(1) for the one-pixel polyline and, for
// the thick one, six exact tests at most when the guess is within a pixel
// and 2 log2(canvas width) + 10 at most when it is not; rows off the canvas
// or beyond the points' reach are never looked at.
#pragma once

#include "../canvas/exact_float.hpp"

#include <cmath>
#include <cstdint>

#include "../canvas/speed_paths.hpp"
#include "../geometry/wide_int.hpp"
#include "line_deltas.hpp"
#include "line_main_path.hpp"
#include "polygon_key_order.hpp"
#include "polygon_walk.hpp"
#include "polyline_segments.hpp"
#include "shape_plot.hpp"

namespace veltrane {

// Lays the union of each row's runs, rows from the top, runs from the left.
// run_of(i, y, item) gives the run of segment i on row y as item.key to
// item.value, already within bounds.columns, or false.
template <class RunOf, class Spans, class Work>
void union_of_runs(int64_t segments, Interval rows, RunOf&& run_of, Spans&& spans, Work&& work) {
    for (int64_t y = rows.lo; y <= rows.hi; ++y) {
        bool open = false;
        int64_t lo = 0, hi = 0;
        visit_row_in_order(
            segments, [&](int64_t i, RowItem& item) { return run_of(i, y, item); },
            [&](const RowItem& r) {
                if (open && r.key <= hi + 1) {
                    hi = r.value > hi ? r.value : hi;
                    return;
                }
                if (open) spans(lo, hi, y);
                lo = r.key;
                hi = r.value;
                open = true;
            },
            work);
        if (open) spans(lo, hi, y);
    }
}

// The run veltrane_draw_line plots for segment s on row y, within columns.
// The line's main pixel moves one row per minor move of an x-major line
// (dx >= dy) and one row per step of a y-major one, so row y is minor move
// or step t = |y - y1| and LineMainPath gives its steps in closed form.
inline bool thin_run(const Segment& s, int64_t y, Interval columns, RowItem& item) {
    if (y < (s.ay < s.by ? s.ay : s.by) || y > (s.ay < s.by ? s.by : s.ay)) return false;
    const int32_t x1 = static_cast<int32_t>(s.ax), y1 = static_cast<int32_t>(s.ay);
    const LineDeltas l =
        line_deltas(x1, y1, static_cast<int32_t>(s.bx), static_cast<int32_t>(s.by));
    const LineMainPath path(x1, y1, l, true);
    const int64_t t = y < s.ay ? s.ay - y : y - s.ay;
    int64_t first, last;
    if (path.x_major()) {
        first = t == 0 ? 0 : path.minor_move_step(t - 1) + 1;
        last = t == path.minor() ? path.last_step() : path.minor_move_step(t);
    } else {
        first = last = path.minor_moves(t);  // columns moved before step t
    }
    const int64_t a = s.ax + l.xstep * first, b = s.ax + l.xstep * last;
    const Interval run = Interval{a < b ? a : b, a < b ? b : a}.clipped_to(columns);
    if (run.empty()) return false;
    item.key = run.lo;
    item.value = run.hi;
    return true;
}

template <class Spans, class Work = NoWorkCount>
void span_polyline(const PointList& p, Spans&& spans, Box bounds = kWholePlane, Work&& work = {}) {
    bounds = bounds.clipped_to(kWholePlane);
    const PolylineSegments segments(p);
    const Interval rows = segments.extent(0).rows.clipped_to(bounds.rows);
    union_of_runs(
        segments.count(), rows,
        [&](int64_t i, int64_t y, RowItem& item) {
            return thin_run(segments[i], y, bounds.columns, item);
        },
        spans, work);
}

// The thick polylines' width in 1/256 pixel, rounded to nearest; 0 (nothing
// drawn) for widths that are not above 0, NaN included; widths above
// kMaxPolylineWidth pixels draw as that width.
inline constexpr int64_t kMaxPolylineWidth = int64_t{1} << 20;
inline int64_t polyline_width_units(float width) {
    if (!(width > 0.0f)) return 0;
    const double units = static_cast<double>(width) * 256.0;  // exact
    if (units >= static_cast<double>(kMaxPolylineWidth * 256)) return kMaxPolylineWidth * 256;
    return static_cast<int64_t>(units + 0.5);  // both below 2^52: exact
}

// Whether (dx, dy) lies within half of w / 256 of the origin:
// (2 * 256)^2 (dx^2 + dy^2) <= w^2. Offsets beyond 2^20 on an axis are
// farther than the widest half width, 2^19.
inline bool offset_holds(int64_t dx, int64_t dy, int64_t w) {
    constexpr int64_t kFar = int64_t{1} << 20;
    if (dx > kFar || dx < -kFar || dy > kFar || dy < -kFar) return false;
    return (dx * dx + dy * dy) << 18 <= w * w;  // below 2^59 and 2^56
}

// Whether the centre of pixel (x, y) of one row lies within half of w / 256
// of the segment: of its nearer end when the foot of the perpendicular falls
// outside it, else of its line, 2^18 cross^2 <= w^2 |v|^2 with cross the
// cross product of v = b - a and (x, y) - a. Offsets are below 2^33, so the
// products fit 128 bits; a cross product of 2^52 or more puts the point
// beyond 2^52 / 2^32.5 > 2^19 pixels, outside any width, and is not squared.
// What depends only on the segment and the row is worked out once.
class SegmentRow {
public:
    SegmentRow(const Segment& s, int64_t y, int64_t w)
        : s_(s), y_(y), w_(w), vx_(s.bx - s.ax), vy_(s.by - s.ay),
          length2_(WideInt{vx_} * vx_ + WideInt{vy_} * vy_), along_y_(WideInt{y - s.ay} * vy_),
          cross_y_(WideInt{y - s.ay} * vx_),
          bound_(WideUint{static_cast<uint64_t>(w * w)} * WideUint::of(length2_.bits())) {
    }  // < 2^56 2^65

    bool holds(int64_t x) const {
        const int64_t ux = x - s_.ax;
        const WideInt along = WideInt{ux} * vx_ + along_y_;
        if (along <= 0) return offset_holds(ux, y_ - s_.ay, w_);
        if (along >= length2_) return offset_holds(x - s_.bx, y_ - s_.by, w_);
        WideInt cross = WideInt{ux} * vy_ - cross_y_;
        if (cross.negative()) cross = -cross;
        if (cross >= WideInt{int64_t{1} << 52}) return false;
        const WideUint c = static_cast<uint64_t>(cross);
        return (c * c << 18) <= bound_;
    }

private:
    Segment s_;
    int64_t y_, w_, vx_, vy_;
    WideInt length2_, along_y_, cross_y_;
    WideUint bound_;
};

// Where the run of segment s on row y about lies, worked out in doubles: the
// row's meets with the discs at both ends and with the band between them.
// Only a guess for where the exact searches start: within a pixel or so of
// the true ends, and never trusted.
inline bool thick_run_guess(const Segment& s, int64_t y, int64_t w, double& lo, double& hi) {
    const double r = static_cast<double>(w) / 512.0, fy = static_cast<double>(y);
    const double ax = static_cast<double>(s.ax), ay = static_cast<double>(s.ay);
    const double vx = static_cast<double>(s.bx - s.ax), vy = static_cast<double>(s.by - s.ay);
    lo = 1.0;
    hi = 0.0;
    const auto take = [&](double a, double b) {
        if (a > b) return;
        if (lo > hi) lo = a, hi = b;
        lo = a < lo ? a : lo;
        hi = b > hi ? b : hi;
    };
    const auto disc = [&](double cx, double cy) {
        const double room = r * r - (fy - cy) * (fy - cy);
        if (room >= 0.0) take(cx - std::sqrt(room), cx + std::sqrt(room));
    };
    disc(ax, ay);
    disc(static_cast<double>(s.bx), static_cast<double>(s.by));
    const double length2 = vx * vx + vy * vy, rise = fy - ay;
    if (vy == 0.0) {
        if (rise <= r && -rise <= r) take(vx < 0.0 ? ax + vx : ax, vx < 0.0 ? ax : ax + vx);
    } else {
        const double cross_x = ax + rise * vx / vy;
        const double half = r * std::sqrt(length2) / (vy < 0.0 ? -vy : vy);
        double a = cross_x - half, b = cross_x + half;
        if (vx != 0.0) {  // where the foot of the perpendicular stays on the segment
            const double t0 = ax - rise * vy / vx, t1 = ax + (length2 - rise * vy) / vx;
            a = a > (t0 < t1 ? t0 : t1) ? a : (t0 < t1 ? t0 : t1);
            b = b < (t0 < t1 ? t1 : t0) ? b : (t0 < t1 ? t1 : t0);
        } else if (rise * vy < 0.0 || rise * vy > length2) {
            a = 1.0, b = 0.0;
        }
        take(a, b);
    }
    return lo <= hi;
}

// The first x of [lo, hi] for which holds(x), given holds(hi) and that once
// it holds it goes on holding up to hi; guess is looked at first, so a good
// guess costs two tests, a bad one a halving search more.
template <class Holds>
int64_t first_holding(int64_t lo, int64_t hi, int64_t guess, Holds&& holds) {
    guess = guess < lo ? lo : (guess > hi ? hi : guess);
    if (holds(guess)) {
        if (guess == lo || !holds(guess - 1)) return guess;
        hi = guess - 1;
    } else {  // guess < hi, since hi holds
        if (holds(guess + 1)) return guess + 1;
        lo = guess + 2;
    }
    while (lo < hi) {
        const int64_t mid = lo + (hi - lo) / 2;
        if (holds(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// A guess in doubles as a column within [lo, hi], rounded by round.
template <class Round>
int64_t column_guess(double v, int64_t lo, int64_t hi, Round&& round) {
    if (!(v > static_cast<double>(lo))) return lo;
    if (!(v < static_cast<double>(hi))) return hi;
    return static_cast<int64_t>(round(v));
}

// The run of segment s on row y within columns, for the width w / 256.
inline bool thick_run(const Segment& s0, int64_t y, Interval columns, int64_t w, RowItem& item) {
    // Top end first; the swept disc is the same either way.
    const Segment s = s0.ay <= s0.by ? s0 : Segment{s0.bx, s0.by, s0.ax, s0.ay};
    const int64_t reach = (w + 511) / 512;  // the half width, rounded up
    if (y < s.ay - reach || y > s.by + reach) return false;
    // A pixel inside, if the row holds any: off the segment's rows the end
    // nearest the row is within the half width of its column's pixel
    // whenever any pixel of the row is; across them the segment meets the
    // row at X, and floor(X) or ceil(X) is inside whenever any pixel is.
    const SegmentRow row(s, y, w);
    const auto holds = [&](int64_t x) { return row.holds(x); };
    int64_t inside;
    if (y <= s.ay || y >= s.by) {
        inside = y <= s.ay ? s.ax : s.bx;
        if (!holds(inside)) return false;
    } else {
        const uint64_t t = static_cast<uint64_t>(y - s.ay),
                       rise = static_cast<uint64_t>(s.by - s.ay);
        const int64_t run = s.bx - s.ax;
        // t |run| < 2^64 since t < rise < 2^32 and |run| < 2^32.
        const int64_t floor_x =
            run >= 0
                ? s.ax + static_cast<int64_t>(t * static_cast<uint64_t>(run) / rise)
                : s.ax - static_cast<int64_t>((t * static_cast<uint64_t>(-run) + rise - 1) / rise);
        if (holds(floor_x)) {
            inside = floor_x;
        } else if (holds(floor_x + 1)) {
            inside = floor_x + 1;
        } else {
            return false;
        }
    }
    const int64_t left = (s.ax < s.bx ? s.ax : s.bx) - reach;
    const int64_t right = (s.ax < s.bx ? s.bx : s.ax) + reach;
    // The row's pixels inside form one run holding `inside`; move to the
    // visible part of it, then halve towards each end.
    if (inside < columns.lo) {
        if (columns.lo > right || !holds(columns.lo)) return false;
        inside = columns.lo;
    } else if (inside > columns.hi) {
        if (columns.hi < left || !holds(columns.hi)) return false;
        inside = columns.hi;
    }
    // The size build goes without the guess: the halving searches alone
    // find the same ends.
    double guess_lo = static_cast<double>(inside), guess_hi = guess_lo;
    if constexpr (kSpeedPaths) {
        if (!thick_run_guess(s, y, w, guess_lo, guess_hi))
            guess_lo = guess_hi = static_cast<double>(inside);
    }
    const int64_t lo = left > columns.lo ? left : columns.lo;
    const int64_t hi = right < columns.hi ? right : columns.hi;
    item.key = first_holding(
        lo, inside, column_guess(guess_lo, lo, inside, [](double v) { return std::ceil(v); }),
        holds);
    // The last inside pixel of [inside, hi]: the first one of the mirrored row.
    item.value = -first_holding(
        -hi, -inside, -column_guess(guess_hi, inside, hi, [](double v) { return std::floor(v); }),
        [&](int64_t x) { return holds(-x); });
    return true;
}

template <class Spans, class Work = NoWorkCount>
void span_thick_polyline(const PointList& p, float width, Spans&& spans, Box bounds = kWholePlane,
                         Work&& work = {}) {
    bounds = bounds.clipped_to(kWholePlane);
    const int64_t w = polyline_width_units(width);
    if (w == 0) return;
    const PolylineSegments segments(p);
    const Interval rows = segments.extent((w + 511) / 512).rows.clipped_to(bounds.rows);
    union_of_runs(
        segments.count(), rows,
        [&](int64_t i, int64_t y, RowItem& item) {
            return thick_run(segments[i], y, bounds.columns, w, item);
        },
        spans, work);
}

template <class Plot, class Work = NoWorkCount>
void walk_polyline(const PointList& p, uint32_t color, Plot&& plot, Box bounds = kWholePlane,
                   Work&& work = {}) {
    span_polyline(p, SpanPlots<Plot&>{plot, color}, bounds, work);
}

template <class Plot, class Work = NoWorkCount>
void walk_thick_polyline(const PointList& p, float width, uint32_t color, Plot&& plot,
                         Box bounds = kWholePlane, Work&& work = {}) {
    span_thick_polyline(p, width, SpanPlots<Plot&>{plot, color}, bounds, work);
}

}  // namespace veltrane
