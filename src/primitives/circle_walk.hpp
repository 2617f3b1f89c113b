// The circle outline: a walk over one quarter of the circle with an integer
// error term, plotting the four quarter-turn rotations of each offset.
#pragma once

#include <cstdint>

#include "circle_seek.hpp"
#include "shape_plot.hpp"
#include "walk_seek.hpp"

namespace veltrane {

// The quarter walk of a radius r >= 1. Offsets and the error term are
// 64-bit so that every int32 radius walks without overflow; for radii up to
// 2^28 they take the same values as 32-bit arithmetic would.
struct CircleWalk {
    const CircleSeek* seek;
    int64_t r, px, py;
    // Invariant: err = (px + 1)^2 + (py + 1)^2 - r^2, the error of the
    // diagonal neighbour of the current offset.
    int64_t err;

    int64_t u() const { return r + px; }
    int64_t v() const { return py; }
    bool running() const { return px < 0; }
    void step() {
        const int64_t saved = err;
        if (saved <= py) {  // row move
            ++py;
            err += 2 * py + 1;
        }
        if (saved > px || err > py) {  // column move
            ++px;
            err += 2 * px + 1;
        }
    }
    // The four quarter-turn rotations of the offset about (cx, cy), in order;
    // inlined into the walk's loop (the one-step circle calls it too).
    template <class Plot>
    VELTRANE_SPEED_INLINE void plot_step(Plot& plot, int64_t cx, int64_t cy, uint32_t color) const {
        if constexpr (!kSpeedPaths) {
            // Each offset is the one before turned a quarter: (dx, dy) to (-dy, dx).
            int64_t dx = -px, dy = py;
            for (int i = 0; i < 4; ++i) {
                plot_wide(plot, cx + dx, cy + dy, color);
                const int64_t t = dx;
                dx = -dy;
                dy = t;
            }
            return;
        }
        plot_wide(plot, cx - px, cy + py, color);
        plot_wide(plot, cx - py, cy - px, color);
        plot_wide(plot, cx + px, cy - py, color);
        plot_wide(plot, cx + py, cy + px, color);
    }
    void place(int64_t u, int64_t v) {
        px = u - r;
        py = v;
        err = seek->err(u, v);
    }
};

// Only plots inside bounds can land, and the walk need not plot anything
// else. With a = -px and b = py, the four points are (cx + a, cy + b),
// (cx - b, cy + a), (cx - a, cy - b) and (cx + b, cy - a); a never grows and
// b never falls along the walk, and every step of a radius r >= 1 has
// 1 <= a <= r and 0 <= b <= r. So each point is inside bounds only on the
// steps in one window of a and b, one stretch of the walk: the walk is
// moved to the first window's start without walking there, plots while it
// is in a window, and is moved on to the next. Each step plots all four
// points, as the whole walk does; those off the bounds do not land.
template <class Plot, class Count = NoWorkCount>
void walk_circle(int32_t cx, int32_t cy, int32_t radius, uint32_t color, Plot plot,
                 const Box& bounds, Count count = {}) {
    const int64_t r = radius;
    if (bounds.columns.empty() || bounds.rows.empty()) return;
    if (r <= 0) {
        // One step at offset (-r, 0): the centre four times, or the ends of
        // the diameters of the circle of radius -r in the order left, top,
        // right, bottom.
        CircleWalk{nullptr, r, -r, 0, 0}.plot_step(plot, cx, cy, color);
        return;
    }
    // Offsets k of the bounds from the centre, within `walked`: to the right
    // (cx + k inside), below, to the left (cx - k inside) and above. Point i
    // of a step (in plot order) is inside when a is offset i and b offset
    // i + 1, cyclically; as u = r - a column and v = b row moves, each
    // window a range of u and one of v.
    const auto offsets = [&](int i, const Interval& walked) {
        const bool rows = (i & 1) != 0;
        return moves_into(rows ? bounds.rows : bounds.columns, rows ? cy : cx, (i & 2) != 0,
                          walked);
    };
    struct Window {
        Interval u, v;
        bool done;
    };
    Window windows[4];
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        const Interval a = offsets(i, {1, r}), b = offsets(i + 1, {0, r});
        if (a.empty() || b.empty()) continue;
        windows[n++] = {{r - a.hi, r - a.lo}, b, false};
    }

    const CircleSeek seek(r);
    CircleWalk w{&seek, r, -r, 0, 2 - 2 * r};
    const auto holds = [](const Window& win, const CircleWalk& at) {
        return at.running() && win.u.contains(at.u()) && win.v.contains(at.v());
    };
    const auto inside = [&](const Window& win) { return holds(win, w); };  // w as it is now
    while (w.running()) {
        // Windows the walk has passed are done; of the others, the walk
        // enters first the one whose start it reaches first.
        int next = -1;
        CircleWalk at = w;
        for (int i = 0; i < n; ++i) {
            Window& win = windows[i];
            if (win.done) continue;
            if (w.u() > win.u.hi || w.v() > win.v.hi) {
                win.done = true;
                continue;
            }
            // The first step past the window's start; later steps only go
            // further, so if it is not inside, no step is.
            CircleWalk entry = w;
            seek_walk(entry, seek, win.u.lo, win.v.lo, count);
            if (!holds(win, entry)) {
                win.done = true;
                continue;
            }
            if (next < 0 || entry.px + entry.py < at.px + at.py) next = i, at = entry;  // u + v - r
        }
        if (next < 0) return;
        // Plots while in this window; if another one holds the step where
        // it leaves, the next round finds it there.
        w = at;
        int64_t steps = 0;
        while (inside(windows[next])) {
            w.plot_step(plot, cx, cy, color);
            w.step();
            ++steps;
        }
        count(steps);
        windows[next].done = true;
    }
}

template <class Plot>
void walk_circle(int32_t cx, int32_t cy, int32_t radius, uint32_t color, Plot plot) {
    walk_circle(cx, cy, radius, color, plot, kWholePlane);
}

}  // namespace veltrane
