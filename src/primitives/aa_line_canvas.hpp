// The anti-aliased one-pixel line drawn straight into the canvas: the steps
// of AaLineWalk through a pen that follows the main pixel's byte offset
// instead of working out an address per pixel, and checks positions only in
// the steps near the canvas edges: in the middle run every plot of a step is
// on the canvas. Each alpha still gets its own blend, with the colour's
// components looked up once per line.
#pragma once

#include "../canvas/exact_float.hpp"

#include <cstddef>
#include <cstdint>

#include "../canvas/color.hpp"
#include "line_bound.hpp"
#include "line_main_path.hpp"
#include "line_walk.hpp"
#include "veltrane/graphics.h"

namespace veltrane {

// The canvas as the pen sees it, all plain values so that they stay in
// registers while bytes are stored. off is the main pixel's byte offset
// from the first stored row; far off the canvas it is a plain integer,
// never a pointer.
struct AaCanvasWriter {
    uint8_t* pixels;
    int64_t width, height;
    std::ptrdiff_t off, col_move, row_move;
    uint8_t bgr[3];  // the colour's bytes as stored
    float cf[3];     // and as components

    void write(std::ptrdiff_t at, uint32_t alpha) const {
        uint8_t* p = pixels + at;
        if (alpha == 255u) {
            p[0] = bgr[0];
            p[1] = bgr[1];
            p[2] = bgr[2];
        } else if (alpha != 0u) {
            // mix_over_opaque's steps, in its order. All three stored bytes
            // are read before any is written, so the channels' steps overlap
            // rather than wait on one another's store.
            const uint32_t b0 = p[0], b1 = p[1], b2 = p[2];
            const float af = component(alpha);
            const float one_minus_af = 1.0f - af;
            const uint32_t m0 = channel_byte(((cf[0] * af) + (component(b0) * one_minus_af)) * 255.0f);
            const uint32_t m1 = channel_byte(((cf[1] * af) + (component(b1) * one_minus_af)) * 255.0f);
            const uint32_t m2 = channel_byte(((cf[2] * af) + (component(b2) * one_minus_af)) * 255.0f);
            p[0] = static_cast<uint8_t>(m0);
            p[1] = static_cast<uint8_t>(m1);
            p[2] = static_cast<uint8_t>(m2);
        }
    }
};

// Checked: the step may plot off the canvas, so every position is tested.
template <bool Checked>
struct AaCanvasPen {
    AaCanvasWriter w;
    void plot(int ahead_x, int ahead_y, int64_t x, int64_t y, uint32_t alpha) {
        if (Checked && !(x >= 0 && x < w.width && y >= 0 && y < w.height)) return;
        w.write(w.off + (ahead_x != 0 ? w.col_move : 0) + (ahead_y != 0 ? w.row_move : 0), alpha);
    }
    void move_x() { w.off += w.col_move; }
    void move_y() { w.off += w.row_move; }
};

inline void draw_aa_line_on_canvas(const veltrane_bitmap& b, int32_t x1, int32_t y1, int32_t x2,
                                   int32_t y2, uint32_t color) {
    AaLineWalk w(x1, y1, x2, y2);
    const LineDeltas& l = w.l;
    const LineMainPath path(x1, y1, l, false);
    const StepRange steps = path.steps_reaching(canvas_bound(b), 1, 1);
    if (steps.empty()) return;
    // The steps whose main pixel keeps a column and a row of canvas on the
    // sides the walk plots to: there every plot lands on the canvas.
    const WalkBound inner{l.xstep > 0 ? 0 : 1, l.ystep > 0 ? 0 : 1,
                          int64_t{b.width} - (l.xstep > 0 ? 2 : 1),
                          int64_t{b.height} - (l.ystep > 0 ? 2 : 1)};
    StepRange safe = path.steps_reaching(inner, 0, 0);
    if (safe.first < steps.first) safe.first = steps.first;
    if (safe.last > steps.last) safe.last = steps.last;
    if (safe.empty()) safe = {steps.last + 1, steps.last};

    w.place(path.at_step(steps.first));
    const uint8_t blue = static_cast<uint8_t>(blue_of(color)),
                  green = static_cast<uint8_t>(green_of(color)),
                  red = static_cast<uint8_t>(red_of(color));
    AaCanvasPen<true> edge{{b.pixels, b.width, b.height,
                            static_cast<std::ptrdiff_t>(b.row_size) * (b.height - 1 - w.y) +
                                3 * static_cast<std::ptrdiff_t>(w.x),
                            3 * static_cast<std::ptrdiff_t>(l.xstep),
                            -static_cast<std::ptrdiff_t>(b.row_size) * l.ystep,
                            {blue, green, red},
                            {component(blue), component(green), component(red)}}};
    if (w.steps(steps.first, safe.first - 1, edge)) return;
    AaCanvasPen<false> middle{edge.w};
    if (w.steps(safe.first, safe.last, middle)) return;
    edge.w = middle.w;
    w.steps(safe.last + 1, steps.last, edge);
}

}  // namespace veltrane
