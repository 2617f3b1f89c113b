// The hard-edged thick line's runs laid on the canvas. The walks are bounded
// by the canvas, so every run lies on it: a run is clipped by nothing and
// addressed once, then stepped through memory, a row apart for a column run,
// a pixel apart for a row run. Opaque colours are stored, others blended
// through the colour prepared once per line, exactly as the pixel
// writer would write each pixel. No pixel of the line is written twice, so
// the order of the writes does not change the bytes, translucent or not.
#pragma once

#include "../canvas/exact_float.hpp"

#include <cstddef>
#include <cstdint>

#include "../canvas/canvas_cursor.hpp"
#include "../canvas/prepared_colour.hpp"
#include "../canvas/span_writer.hpp"
#include "thick_line_interior.hpp"
#include "thick_line_step.hpp"
#include "thick_line_thresholds.hpp"

namespace veltrane {

class CanvasRuns {
public:
    CanvasRuns(const CanvasCursor& canvas, uint32_t color)
        : canvas_(canvas), spans_(canvas.canvas(), color) {}

    void column(int32_t x, int32_t y_first, int32_t step, int64_t count) {
        write(canvas_.at(x, y_first), count, canvas_.step(0, step));
    }
    // Long row runs, from wide lines, go to the span writer in one piece.
    void row(int32_t x_first, int32_t step, int64_t count, int32_t y) {
        if (count >= 16) {
            const int64_t x_lo = step > 0 ? x_first : x_first - (count - 1);
            spans_(x_lo, x_lo + count - 1, y);
            return;
        }
        write(canvas_.at(x_first, y), count, canvas_.step(step, 0));
    }

    const PreparedColour& colour() const { return spans_.colour(); }

    // count pixels from p, stride bytes apart.
    void write(uint8_t* p, int64_t count, std::ptrdiff_t stride) const {
        const PreparedColour& colour = this->colour();
        if (colour.opaque()) {
            // A local: byte stores may alias the colour and make it reloaded.
            const OpaquePixel ink = colour.opaque_pixel();
            for (int64_t i = 0; i < count; ++i, p += stride) ink.store(p);
        } else if (!colour.invisible()) {
            const OverOpaqueMix mix = colour.mix();
            for (int64_t i = 0; i < count; ++i, p += stride) mix.apply(p);
        }
    }

private:
    const CanvasCursor canvas_;
    SpanWriter spans_;
};

// The hard-edged thick line's walks near the canvas edges, with integer
// thresholds: a walk pixel is plotted while its error is at most pass, so
// every walk is one run, handed over whole: runs.column(x, y_first, ystep,
// count) and runs.row(x_first, xstep, count, y) cover the pixels from the
// first in the walk's direction. Main pixels are plotted when |e| is at most
// solid.
//
// A solid main pixel is held back until the next write: when the column or
// row walk that follows starts right beside it, both go out as one run.
// flush() hands over one still held at the end.
struct SolidEdgePen {
    CanvasRuns& runs;
    int64_t solid, pass;
    Box bound;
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
    void column(const ThickLineWalk& w, int32_t x, int32_t y, int64_t d) {
        const Across a = w.column_walk(y, d, bound);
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
    void row(const ThickLineWalk& w, int32_t xold, int32_t y, int64_t d, bool) {
        const Across a = w.row_walk(xold, d, bound);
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
    void move_x() {}
    void move_y() {}
};

// The steps deep inside: each walk counted and written from its main
// pixel's address, which moves a pixel or a row per move.
struct SolidInnerPen : InnerMainPixel {
    const CanvasRuns& runs;
    int64_t solid, pass;
    const BandAhead* ahead;

    void main(int32_t, int32_t, int64_t e) {
        ahead->ask(p);
        if ((e < 0 ? -e : e) <= solid) runs.write(p, 1, x_stride);
    }
    // Inner walks grow, their errors stay far below INT64_MAX, and they are
    // a few pixels long: counting them one by one beats the closed form.
    int64_t count(int64_t d, int64_t grow) const {
        int64_t n = 0;
        for (; d <= pass; d += grow) ++n;
        return n;
    }
    void column(const ThickLineWalk& w, int32_t, int32_t, int64_t d) {
        runs.write(column_start(), count(d, w.l.dx), y_stride);
    }
    void row(const ThickLineWalk& w, int32_t, int32_t, int64_t d, bool moved) {
        runs.write(row_start(moved), count(d, w.l.dy), x_stride);
    }
    // Lines along an axis or a diagonal keep err at every step, so every
    // inner step writes the same pixels around its main pixel: their offsets
    // are worked out once and written at each main pixel in turn (the line
    // writes no pixel twice, so the order does not change the bytes).
    bool repeat(const ThickLineWalk& w, int64_t steps) {
        const LineDeltas& l = w.l;
        if (!(l.dx == l.dy || l.dx == 0 || l.dy == 0)) return false;
        constexpr int kMost = 48;
        std::ptrdiff_t at[kMost];
        int n = 0;
        const auto walk = [&](std::ptrdiff_t stride, int64_t d, int64_t grow) {
            for (std::ptrdiff_t o = stride; d <= pass; o += stride, d += grow) {
                if (n == kMost) return false;
                at[n++] = o;
            }
            return true;
        };
        const int64_t err = w.err, e = err - l.dx + l.dy;
        if ((e < 0 ? -e : e) <= solid) at[n++] = 0;
        const bool column = 2 * err >= -l.dx, row = 2 * err <= l.dy;
        if (column && !walk(y_stride, err + l.dy, l.dx)) return false;
        if (row && !walk(x_stride, l.dx - err, l.dy)) return false;
        const std::ptrdiff_t move = (column ? x_stride : 0) + (row ? y_stride : 0);
        const PreparedColour& colour = runs.colour();
        if (colour.opaque()) {
            const OpaquePixel ink = colour.opaque_pixel();
            for (int64_t k = 0; k < steps; ++k, p += move) {
                ahead->ask(p);
                for (int i = 0; i < n; ++i) ink.store(p + at[i]);
            }
        } else if (!colour.invisible()) {
            const OverOpaqueMix mix = colour.mix();
            for (int64_t k = 0; k < steps; ++k, p += move) {
                ahead->ask(p);
                for (int i = 0; i < n; ++i) mix.apply(p + at[i]);
            }
        }
        return true;
    }
};

// The hard-edged thick line on the canvas: the same pixels as walk_thick_line
// with ThickSolidShade, written through CanvasRuns.
inline void walk_thick_solid_canvas(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float width,
                                    uint32_t color, const CanvasCursor& canvas) {
    const ThickLineSize size = thick_line_size(x1, y1, x2, y2, width);
    const SolidThresholds t = solid_thresholds(size.len, size.reach);
    CanvasRuns runs(canvas, color);
    const Box bound = canvas.bounds();
    SolidEdgePen edge{runs, t.solid, t.pass, bound};
    const BandAhead ahead(size.l, t.pass, canvas.step(size.l.xstep, 0),
                          canvas.step(0, size.l.ystep), steps_across(size.l, bound));
    walk_thick_steps(x1, y1, x2, y2, size.limit, t.walk_on, bound, edge, [&](int32_t x, int32_t y) {
        return SolidInnerPen{InnerMainPixel::at(canvas, x, y, size.l), runs, t.solid, t.pass,
                             &ahead};
    });
    edge.flush();
}

}  // namespace veltrane
