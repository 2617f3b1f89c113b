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
#include "thick_line_walk.hpp"

namespace veltrane {

class CanvasRuns {
public:
    CanvasRuns(const veltrane_bitmap& canvas, uint32_t color)
        : canvas_(canvas), spans_(canvas, color) {}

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

    // count pixels from p, stride bytes apart.
    void write(uint8_t* p, int64_t count, std::ptrdiff_t stride) const {
        const PreparedColour& colour = spans_.colour();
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

// The hard-edged thick line on the canvas: its runs through CanvasRuns, the
// inner steps' walks counted and written from their main pixel's address.
inline void walk_thick_solid_canvas(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float width,
                                    const veltrane_bitmap& canvas, uint32_t color) {
    const LineDeltas l = line_deltas(x1, y1, x2, y2);
    const float len = thick_line_length(l);
    const float reach = thick_line_reach(width);
    const SolidThresholds t = solid_thresholds(len, reach);
    CanvasRuns runs(canvas, color);
    SolidWalks<CanvasRuns> walks{runs, t.solid, t.pass};
    struct Inner {
        const CanvasRuns& runs;
        int64_t solid, pass;
        void main_at(uint8_t* p, int64_t n) const {
            if (n <= solid) runs.write(p, 1, 3);
        }
        void walk_from(uint8_t* p, int64_t d, int64_t grow, std::ptrdiff_t stride) const {
            int64_t count = 0;
            for (; d <= pass; d += grow) ++count;
            runs.write(p + stride, count, stride);
        }
    } inner{runs, t.solid, t.pass};
    const CanvasCursor cursor(canvas);
    walk_thick_canvas(x1, y1, x2, y2, l, len * reach, t.walk_on, cursor.bounds(),
                      cursor.step(l.xstep, 0), cursor.step(0, l.ystep),
                      [&cursor](int32_t x, int32_t y) { return cursor.at(x, y); }, walks, inner);
    walks.flush();
}

}  // namespace veltrane
