// The anti-aliased one-pixel line drawn straight into the canvas: the steps
// of AaLineWalk follow the main pixel's byte offset instead of working out
// an address per pixel. Only the steps near the canvas edges go through the
// walk and a pen that checks positions; the middle run, where every plot of
// a step is on the canvas, has a loop of its own. Each alpha still gets its
// own blend, through the colour prepared once per line.
#pragma once

#include "../canvas/exact_float.hpp"

#include <cstddef>
#include <cstdint>

#include "../canvas/canvas_cursor.hpp"
#include "../canvas/coverage_ink.hpp"
#include "line_main_path.hpp"
#include "line_walk.hpp"
#include "veltrane/graphics.h"

namespace veltrane {

// The line's pen on the canvas near its edges, where a step may plot off
// it, so every position is tested. off is the main pixel's byte offset from
// the first stored byte; far off the canvas it is a plain number, never a
// pointer.
struct AaCanvasPen {
    uint8_t* pixels;  // the cursor's first stored byte
    Box bounds;
    std::ptrdiff_t off, col_move, row_move;
    const CoverageInk* colour;

    void plot(int ahead_x, int ahead_y, int64_t x, int64_t y, uint32_t alpha) {
        if (!bounds.contains(x, y)) return;
        colour->write(pixels + off + (ahead_x != 0 ? col_move : 0) + (ahead_y != 0 ? row_move : 0),
                      alpha);
    }
    void move_x() { off += col_move; }
    void move_y() { off += row_move; }
};

// count steps of the middle run from where w stands, with the pen at p, for
// a line along the x axis (XMajor) or the y axis: the major move comes every
// step and only the minor one is tested. All plots of these steps land on
// the canvas. A side pixel has 0 <= n < len, so its alpha is 1 to 255 and
// is laid without a test. Returns the pen; w keeps err, not its position.
// The colour comes by value, so that its components stay in registers: the
// bytes stored through p could alias a colour reached through a reference.
template <bool XMajor, bool Multiply>
uint8_t* aa_middle_steps(AaLineWalk& w, int64_t count, uint8_t* p, std::ptrdiff_t col_move,
                         std::ptrdiff_t row_move, const CoverageInk ink) {
    const int64_t dx = w.l.dx, dy = w.l.dy, len = w.len;
    const AaLineAlpha alpha = w.alpha;
    int64_t err = w.err;
    // Long runs ask the cache for about the main pixel kAhead steps on
    // (kAhead major moves and their share of minor ones), which random lines
    // over a large canvas otherwise wait for. A prefetch never faults, and
    // its address is a number, so it may lie past the canvas.
    constexpr int64_t kAhead = 16;
    uintptr_t reach = 0;
    if (count > 2 * kAhead) {
        const int64_t major = XMajor ? dx : dy, minor = XMajor ? dy : dx;
        const int64_t minor_moves = (kAhead * minor + major / 2) / major;
        reach = static_cast<uintptr_t>(kAhead * (XMajor ? col_move : row_move) +
                                       minor_moves * (XMajor ? row_move : col_move));
    }
    for (int64_t k = 0; k < count; ++k) {
#if defined(__GNUC__)
        __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(p) + reach),
                           1);
#endif
        const int64_t saved = err;
        const int64_t e = saved - dx + dy;
        const int64_t n_main = e < 0 ? -e : e;
        ink.write(p, n_main < len ? alpha.below_len<Multiply>(n_main) : 0u);
        uint8_t* const ahead = p + col_move;  // the row move's side pixel
        if (XMajor || 2 * saved >= -dx) {
            const int64_t n = saved + dy;
            if (n < len) ink.lay(p + row_move, alpha.below_len<Multiply>(n));
            err -= dy;
            p += col_move;
        }
        if (!XMajor || 2 * saved <= dy) {
            const int64_t n = dx - saved;
            if (n < len) ink.lay(ahead, alpha.below_len<Multiply>(n));
            err += dx;
            p += row_move;
        }
    }
    w.err = err;
    return p;
}

inline void draw_aa_line_on_canvas(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color,
                                   const veltrane_bitmap& b) {
    AaLineWalk w(x1, y1, x2, y2);
    const LineDeltas& l = w.l;
    const LineMainPath path(x1, y1, l, false);
    const CanvasCursor canvas(b);
    const Box bounds = canvas.bounds();
    const Interval steps = path.steps_reaching(bounds, 1, 1);
    if (steps.empty()) return;
    // The steps whose main pixel keeps a column and a row of canvas on the
    // sides the walk plots to: there every plot lands on the canvas.
    const Box inner{{l.xstep > 0 ? 0 : 1, bounds.columns.hi - (l.xstep > 0 ? 1 : 0)},
                    {l.ystep > 0 ? 0 : 1, bounds.rows.hi - (l.ystep > 0 ? 1 : 0)}};
    // The last step, whose stop tests end the line, is never among them.
    Interval safe =
        path.steps_reaching(inner, 0, 0).clipped_to(steps).clipped_to({0, path.last_step() - 1});
    if (safe.empty()) safe = {steps.hi + 1, steps.hi};

    // The walk is built standing at step 0, where most lines start.
    if (steps.lo != 0) w.place(path.at_step(steps.lo));
    const CoverageInk colour(color);
    AaCanvasPen edge{canvas.begin(),          bounds,
                     canvas.offset(w.x, w.y), canvas.step(l.xstep, 0),
                     canvas.step(0, l.ystep), &colour};
    if (w.steps(steps.lo, safe.lo - 1, edge)) return;
    if (const int64_t count = safe.size()) {
        uint8_t* const from = edge.pixels + edge.off;
        const std::ptrdiff_t c = edge.col_move, r = edge.row_move;
        const bool m = w.alpha.multiplies();
        uint8_t* const to = path.x_major()
                                ? (m ? aa_middle_steps<true, true>(w, count, from, c, r, colour)
                                     : aa_middle_steps<true, false>(w, count, from, c, r, colour))
                                : (m ? aa_middle_steps<false, true>(w, count, from, c, r, colour)
                                     : aa_middle_steps<false, false>(w, count, from, c, r, colour));
        edge.off += to - from;
    }
    if (safe.hi == steps.hi) return;
    if (safe.hi + 1 == path.last_step())
        w.place_at_end();
    else
        w.place(path.at_step(safe.hi + 1));
    w.steps(safe.hi + 1, steps.hi, edge);
}

}  // namespace veltrane
