// The thick line walk, shared by the anti-aliased and the hard-edged thick
// line so that both consider the same pixels in the same order. The main
// pixel moves from the start point to the end point as in the one-pixel
// walks; with every column move a column walk runs from the main pixel in
// the ystep direction, with every row move a row walk runs along the main
// pixel's row in the xstep direction, each while its pixels lie closer to the
// ideal line than reach.
#pragma once

#include "../canvas/exact_float.hpp"
#include "../canvas/speed_paths.hpp"

#include <cstdint>
#include <type_traits>

#include "../canvas/canvas_cursor.hpp"
#include "line_deltas.hpp"
#include "line_main_path.hpp"
#include "thick_line_coverage.hpp"
#include "thick_line_thresholds.hpp"

namespace veltrane {

// Walk errors only grow and are never negative; past INT64_MAX they stay
// there. Such a pixel lies more than 2^30 pixels from the line, so only an
// enormous width still considers it.
inline int64_t add_saturated(int64_t a, int64_t b) {  // b >= 0
    return a > INT64_MAX - b ? INT64_MAX : a + b;
}
inline int64_t multiply_saturated(int64_t a, int64_t b) {  // a, b >= 0
    int64_t product;
    return __builtin_mul_overflow(a, b, &product) ? INT64_MAX : product;
}

// One walk along an axis: positions from + step, from + 2 step, ... with
// errors d, d + grow, ...; it goes on while the error, in single precision,
// is below limit and, unless may_pass_end, until it has considered end, the
// line's end point on this axis (which lies ahead of from or on it).
// consider(position, error) returns false to end the walk early.
//
// Only positions in [lo, hi] can land anywhere, so the walk jumps over those
// short of lo and ends past hi (for step -1 the other way round). Neither
// changes what is considered inside [lo, hi]: the error never falls along a
// walk, so the walk reaches the first position inside exactly when it would
// have passed every position it jumps over.
template <class Consider>
void walk_across(int64_t from, int32_t step, int64_t end, bool may_pass_end, int64_t d,
                 int64_t grow, float limit, int64_t lo, int64_t hi, Consider&& consider) {
    int64_t p = from;  // the last position considered, or from
    const int64_t short_of_bound = step > 0 ? lo - (from + 1) : (from - 1) - hi;
    if (short_of_bound > 0) {
        if (!may_pass_end && step * (end - from) <= short_of_bound) return;
        p += step * short_of_bound;
        d = add_saturated(d, multiply_saturated(short_of_bound, grow));
    }
    while (static_cast<float>(d) < limit && (may_pass_end || p != end)) {
        p += step;
        if (p < lo || p > hi) return;
        if (!consider(p, d)) return;
        d = add_saturated(d, grow);
    }
}

// How many pixels a walk growing by grow per pixel can consider at most: its
// error starts at 0 or more and must stay below limit once converted to
// single precision, which rounds by less than 2^-24 of the value. The bound
// is generous, and capped far beyond any distance in the 32-bit plane.
inline int64_t walk_length_bound(float limit, int64_t grow) {
    constexpr double kBeyondPlane = 17179869184.0;  // 2^34
    if (!(limit > 0.0f)) return 0;  // NaN, or nothing below it
    // A walk that does not grow comes only from a single point, whose walks
    // stop at once at the end point; with dx = 0 there are no column moves,
    // with dy = 0 no row moves.
    if (grow == 0) return 0;
    const double n = static_cast<double>(limit) * (1.0 + 0x1p-20) / static_cast<double>(grow) + 2.0;
    return n < kBeyondPlane ? static_cast<int64_t>(n) : static_cast<int64_t>(kBeyondPlane);
}

// One walk of a step, as the path hands it over: positions from + step,
// from + 2 step, ... with errors d, d + grow, ..., considered inside [lo, hi]
// and, unless may_pass_end, no further than end.
struct Across {
    int64_t from;
    int32_t step;
    int64_t end;
    bool may_pass_end;
    int64_t d, grow;
    int64_t lo, hi;
};

// The steps of one line whose walks can reach bound. A step considers its
// main pixel, a column walk running ahead in the ystep direction and a row
// walk running ahead in the xstep direction, so only the run of steps whose
// main pixel lies within a walk's length of bound, behind it, is walked.
inline Interval thick_steps_reaching(const LineMainPath& path, const LineDeltas& l, float limit,
                                      const Box& bound) {
    // Row walks grow by dy per pixel, column walks by dx.
    return path.steps_reaching(bound, walk_length_bound(limit, l.dy),
                               walk_length_bound(limit, l.dx));
}

// Steps first to last of one line, each starting with the whole walk's state
// there: the main path, and for every move its walk across.
// walks.main(x, y, e) gets each main pixel inside bound with its signed
// error; walks.column(x, a) and walks.row(y, a) each walk that can reach
// bound, in the order of the line's writes.
template <class Walks>
void walk_thick_steps(const LineMainPath& path, int32_t x2, int32_t y2, const LineDeltas& l,
                      const Interval& steps, const Box& bound, Walks& walks) {
    if (steps.empty()) return;
    const MainPixel start = path.at_step(steps.lo);
    int64_t err = start.err;
    int32_t x = start.x, y = start.y;
    for (int64_t k = steps.lo;; ++k) {
        // err - dx + dy: the main pixel's signed distance from the line, times len.
        if (bound.contains(x, y)) {
            walks.main(x, y, err - l.dx + l.dy);
        }
        const int64_t saved = err;
        const int32_t xold = x;
        if (2 * saved >= -l.dx) {
            if (x >= bound.columns.lo && x <= bound.columns.hi) {
                walks.column(x, Across{y, l.ystep, y2, l.dx > l.dy, saved + l.dy, l.dx,
                                       bound.rows.lo, bound.rows.hi});
            }
            if (x == x2) return;
            err -= l.dy;
            x += l.xstep;
        }
        if (2 * saved <= l.dy) {
            if (y >= bound.rows.lo && y <= bound.rows.hi) {
                walks.row(y, Across{xold, l.xstep, x2, l.dx < l.dy, l.dx - saved, l.dy,
                                    bound.columns.lo, bound.columns.hi});
            }
            if (y == y2) return;
            err += l.dx;
            y += l.ystep;
        }
        if (k == steps.hi) return;
    }
}

// The runs of steps that can plot inside bound, handed to visit(range) in
// the order of the line. Every step but the last moves the main pixel along
// the major axis and walks across that axis along the main pixel's line:
// for an x-major line a column walk down the main pixel's column. So a step
// whose main pixel lies outside bound on the major axis plots only through
// its walk along the minor axis, which only the steps of the minor moves
// make (the last step's minor walk cannot pass the end point). The steps
// across bound on the major axis form one run; before it, only the minor
// moves along rows (columns) of bound count, one step each. After it
// nothing does: those steps lie beyond bound's far side, or beyond the steps
// that can reach it, and every walk runs away from bound. So a line of any
// width costs at most the steps across the canvas plus its height (width).
template <class Visit>
void for_each_thick_run(const LineMainPath& path, int32_t x1, int32_t y1, const LineDeltas& l,
                        float limit, const Box& bound, Visit&& visit) {
    const Interval reaching = thick_steps_reaching(path, l, limit, bound);
    if (reaching.empty()) return;
    constexpr int64_t kFar = int64_t{1} << 40;  // beyond every position
    const bool x_major = path.x_major();
    Interval across = path.steps_reaching(
        x_major ? Box{bound.columns, {-kFar, kFar}} : Box{{-kFar, kFar}, bound.rows},
        0, 0);
    if (across.lo < reaching.lo) across.lo = reaching.lo;
    if (across.hi > reaching.hi) across.hi = reaching.hi;
    // Minor moves t, from minor position t to t + 1, whose walk runs inside
    // bound, made by steps that can reach it and come before the run.
    const int64_t c1 = x_major ? y1 : x1;
    const int32_t step = x_major ? l.ystep : l.xstep;
    const Interval minor_bound = x_major ? bound.rows : bound.columns;
    const int64_t lo = minor_bound.lo, hi = minor_bound.hi;
    int64_t t_lo = step > 0 ? lo - c1 : c1 - hi, t_hi = step > 0 ? hi - c1 : c1 - lo;
    const int64_t before_run = across.empty() ? reaching.hi : across.lo - 1;
    const int64_t moves_lo = path.minor_moves(reaching.lo);
    const int64_t moves_hi = before_run < path.last_step() ? path.minor_moves(before_run + 1) - 1
                                                            : path.minor() - 1;
    if (t_lo < moves_lo) t_lo = moves_lo;
    if (t_hi > moves_hi) t_hi = moves_hi;
    for (int64_t t = t_lo; t <= t_hi; ++t) {
        const int64_t k = path.minor_move_step(t);
        visit(Interval{k, k});
    }
    if (!across.empty()) visit(across);
}

// Some walks called through pointers: the size build keeps one copy of the
// path's code for every kind of thick line.
struct AnyThickWalks {
    void* self;
    void (*main_)(void*, int32_t, int32_t, int64_t);
    void (*column_)(void*, int32_t, const Across&);
    void (*row_)(void*, int32_t, const Across&);

    void main(int32_t x, int32_t y, int64_t e) { main_(self, x, y, e); }
    void column(int32_t x, const Across& a) { column_(self, x, a); }
    void row(int32_t y, const Across& a) { row_(self, y, a); }

    template <class Walks>
    static AnyThickWalks of(Walks& w) {
        return {&w,
                [](void* s, int32_t x, int32_t y, int64_t e) { static_cast<Walks*>(s)->main(x, y, e); },
                [](void* s, int32_t x, const Across& a) { static_cast<Walks*>(s)->column(x, a); },
                [](void* s, int32_t y, const Across& a) { static_cast<Walks*>(s)->row(y, a); }};
    }
};

// The walk of one line: every step that can plot inside bound.
template <class Walks>
void walk_thick_path(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const LineDeltas& l,
                     float limit, const Box& bound, Walks& walks) {
    if constexpr (!kSpeedPaths && !std::is_same_v<Walks, AnyThickWalks>) {
        AnyThickWalks any = AnyThickWalks::of(walks);
        walk_thick_path(x1, y1, x2, y2, l, limit, bound, any);
    } else {
        const LineMainPath path(x1, y1, l, false);
        for_each_thick_run(path, x1, y1, l, limit, bound, [&](const Interval& steps) {
            walk_thick_steps(path, x2, y2, l, steps, bound, walks);
        });
    }
}

// shade(x, y, coverage) receives every considered pixel in order and returns
// whether the walk it belongs to may go on; each pixel's coverage and each
// walk's end are evaluated on the spot in single precision. This is the
// definition the threshold walks below are held to, and serves any shade.
template <class Shade>
void walk_thick_line_each(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float width,
                          const Box& bound, Shade&& shade) {
    const LineDeltas l = line_deltas(x1, y1, x2, y2);
    const float len = thick_line_length(l);
    const float reach = thick_line_reach(width);
    const float limit = len * reach;  // a walk ends where its error reaches this
    struct Walks {
        Shade& shade;
        float len, reach, limit;
        void main(int32_t x, int32_t y, int64_t e) {
            shade(x, y, thick_line_coverage(e, len, reach));
        }
        void column(int32_t x, const Across& a) {
            walk_across(a.from, a.step, a.end, a.may_pass_end, a.d, a.grow, limit, a.lo, a.hi,
                        [&](int64_t wy, int64_t d) {
                            return shade(x, static_cast<int32_t>(wy),
                                         thick_line_coverage(d, len, reach));
                        });
        }
        void row(int32_t y, const Across& a) {
            walk_across(a.from, a.step, a.end, a.may_pass_end, a.d, a.grow, limit, a.lo, a.hi,
                        [&](int64_t wx, int64_t d) {
                            return shade(static_cast<int32_t>(wx), y,
                                         thick_line_coverage(d, len, reach));
                        });
        }
    } walks{shade, len, reach, limit};
    walk_thick_path(x1, y1, x2, y2, l, limit, bound, walks);
}

// q with q * grow <= room < (q + 1) * grow, for room >= 0, 0 < grow < 2^61.
// Most walks are a few pixels long: three comparisons, without branches to
// mispredict, beat a division there.
inline int64_t whole_times(int64_t room, int64_t grow) {
    if (room < 4 * grow) return (room >= grow) + (room >= 2 * grow) + (room >= 3 * grow);
    if ((static_cast<uint64_t>(room) | static_cast<uint64_t>(grow)) >> 32 == 0) {
        return static_cast<uint32_t>(room) / static_cast<uint32_t>(grow);
    }
    return room / grow;
}

// The pixels of a walk that pass, in closed form: positions from + step k
// for k = first .. first + count - 1, the first with error d_first. A pixel
// passes while its error is at most pass; errors only grow along a walk, so
// those are a prefix of it. The walk ends where walk_across would: after
// end unless it may pass it, and where it leaves [lo, hi]; positions short
// of lo are not considered, and neither are their errors.
struct WalkRun {
    int64_t first;  // position of the first pixel
    int64_t count;  // 0 when nothing passes
    int64_t d_first;
};

inline WalkRun walk_run(const Across& a, int64_t pass) {
    int64_t last = a.step > 0 ? a.hi - a.from : a.from - a.lo;
    if (!a.may_pass_end && a.step * (a.end - a.from) < last) last = a.step * (a.end - a.from);
    const int64_t short_of_bound = a.step > 0 ? a.lo - a.from : a.from - a.hi;
    const int64_t first = short_of_bound > 1 ? short_of_bound : 1;
    if (last < first) return {0, 0, 0};
    // Saturated, as in walk_across: it passes only when everything does. Most
    // walks start at their first position, without the division of the
    // saturating product.
    const int64_t d_first =
        first == 1 ? a.d : add_saturated(a.d, multiply_saturated(first - 1, a.grow));
    if (d_first > pass) return {0, 0, 0};
    // With pass = INT64_MAX every error passes, saturated ones included.
    if (pass != INT64_MAX && a.grow > 0) {
        const int64_t more = whole_times(pass - d_first, a.grow);
        if (more < last - first) last = first + more;
    }
    return {a.from + a.step * first, last - first + 1, d_first};
}

// The anti-aliased thick line with integer thresholds: a walk's length comes
// from one comparison per pixel against walk_on instead of a conversion and
// a float comparison, and a pixel no farther than `opaque` has alpha 255
// without a division. Only the pixels of the fading edge evaluate coverage.
// Same pixels, same order, same alphas as walk_thick_line_each with
// ThickAaShade.
template <class Plot>
void walk_thick_aa_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float width,
                        const Box& bound, uint32_t rgb, Plot& plot) {
    const LineDeltas l = line_deltas(x1, y1, x2, y2);
    const float len = thick_line_length(l);
    const float reach = thick_line_reach(width);
    const float limit = len * reach;
    struct Walks {
        Plot& plot;
        uint32_t rgb;
        float len, reach;
        int64_t walk_on, opaque;
        uint32_t alpha(int64_t n) const {  // n >= 0
            return n <= opaque ? 255u : coverage_alpha(thick_line_coverage(n, len, reach));
        }
        void main(int32_t x, int32_t y, int64_t e) { plot(x, y, rgb | alpha(e < 0 ? -e : e)); }
        void column(int32_t x, const Across& a) {
            const WalkRun r = walk_run(a, walk_on);
            int64_t d = r.d_first;
            for (int64_t i = 0, wy = r.first; i < r.count; ++i, wy += a.step) {
                plot(x, static_cast<int32_t>(wy), rgb | alpha(d));
                d = add_saturated(d, a.grow);
            }
        }
        void row(int32_t y, const Across& a) {
            const WalkRun r = walk_run(a, walk_on);
            int64_t d = r.d_first;
            for (int64_t i = 0, wx = r.first; i < r.count; ++i, wx += a.step) {
                plot(static_cast<int32_t>(wx), y, rgb | alpha(d));
                d = add_saturated(d, a.grow);
            }
        }
    } walks{plot, rgb, len, reach, walk_threshold(limit), opaque_threshold(len, reach)};
    walk_thick_path(x1, y1, x2, y2, l, limit, bound, walks);
}

// The hard-edged thick line's walks with integer thresholds: a walk pixel
// is plotted while its error is at most both walk_on and solid, so every
// walk is one run, handed over whole: runs.column(x, y_first, ystep, count)
// and runs.row(x_first, xstep, count, y) cover the pixels from the first in
// the walk's direction. Main pixels are plotted when |e| is at most solid.
//
// A solid main pixel is held back until the next write: when the column or
// row walk that follows starts right beside it, both go out as one run.
// flush() hands over one still held at the end.
template <class Runs>
struct SolidWalks {
    Runs& runs;
    int64_t solid, pass;
    bool held = false;
    int32_t held_x = 0, held_y = 0;
    void flush() {
        if (held) runs.column(held_x, held_y, 1, 1);
        held = false;
    }
    void main(int32_t x, int32_t y, int64_t e) {
        flush();
        held = (e < 0 ? -e : e) <= solid;
        held_x = x, held_y = y;
    }
    void column(int32_t x, const Across& a) {
        const WalkRun r = walk_run(a, pass);
        if (r.count == 0) return;
        if (held && r.first == int64_t{held_y} + a.step) {
            held = false;
            runs.column(x, held_y, a.step, r.count + 1);
            return;
        }
        flush();
        runs.column(x, static_cast<int32_t>(r.first), a.step, r.count);
    }
    void row(int32_t y, const Across& a) {
        const WalkRun r = walk_run(a, pass);
        if (r.count == 0) return;
        // Still held, the main pixel had no column run since: a row walk
        // starting beside it goes out with it as one run.
        if (held && held_y == y && r.first == int64_t{held_x} + a.step) {
            held = false;
            runs.row(held_x, a.step, r.count + 1, y);
            return;
        }
        flush();
        runs.row(static_cast<int32_t>(r.first), a.step, r.count, y);
    }
};

// The hard-edged line's thresholds, for SolidWalks.
struct SolidThresholds {
    int64_t walk_on, solid, pass;  // pass: the lower of the two
};

inline SolidThresholds solid_thresholds(float len, float reach) {
    const int64_t walk_on = walk_threshold(len * reach), solid = solid_threshold(len, reach);
    return {walk_on, solid, walk_on < solid ? walk_on : solid};
}

// The hard-edged thick line through SolidWalks: same pixels, same order as
// walk_thick_line_each with ThickSolidShade.
template <class Runs>
void walk_thick_solid_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float width,
                           const Box& bound, Runs& runs) {
    const LineDeltas l = line_deltas(x1, y1, x2, y2);
    const float len = thick_line_length(l);
    const float reach = thick_line_reach(width);
    const SolidThresholds t = solid_thresholds(len, reach);
    SolidWalks<Runs> walks{runs, t.solid, t.pass};
    walk_thick_path(x1, y1, x2, y2, l, len * reach, bound, walks);
    walks.flush();
}

// Runs of the hard-edged line as single plots, in the walk's order: what the
// tests see, and what any plot function gets.
template <class Plot>
struct PlotRuns {
    Plot& plot;
    uint32_t color;
    void column(int32_t x, int32_t y_first, int32_t step, int64_t count) {
        for (int64_t i = 0; i < count; ++i) plot(x, static_cast<int32_t>(y_first + step * i), color);
    }
    void row(int32_t x_first, int32_t step, int64_t count, int32_t y) {
        for (int64_t i = 0; i < count; ++i) plot(static_cast<int32_t>(x_first + step * i), y, color);
    }
};

template <class T>
struct IsThickShade {
    static constexpr bool aa = false, solid = false;
};
template <class Plot>
struct IsThickShade<ThickAaShade<Plot>> {
    static constexpr bool aa = true, solid = false;
};
template <class Plot>
struct IsThickShade<ThickSolidShade<Plot>> {
    static constexpr bool aa = false, solid = true;
};

// The thick line walk for any shade; the two shades of the exported lines
// take the threshold walks, which consider the same pixels in the same order.
template <class Shade>
void walk_thick_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float width,
                     const Box& bound, Shade&& shade) {
    using S = std::remove_cv_t<std::remove_reference_t<Shade>>;
    if constexpr (IsThickShade<S>::aa) {
        walk_thick_aa_line(x1, y1, x2, y2, width, bound, shade.rgb, shade.plot);
    } else if constexpr (IsThickShade<S>::solid) {
        PlotRuns<decltype(shade.plot)> runs{shade.plot, shade.color};
        walk_thick_solid_line(x1, y1, x2, y2, width, bound, runs);
    } else {
        walk_thick_line_each(x1, y1, x2, y2, width, bound, shade);
    }
}

}  // namespace veltrane
