// The one-pixel lines as plain walks: every step from the start point to the
// end point, wherever it lies, each plot handed to the plot function.
// Error terms are 64-bit, so end points anywhere in the 32-bit plane walk
// without overflow; within the sizes where 32 bits suffice they take the
// same values.
#pragma once

#include <cstdint>
#include <type_traits>

#include "../primitives/line_deltas.hpp"
#include "../primitives/line_walk.hpp"

namespace veltrane::reference {

// One plot per step; both move tests look at saved, the error before
// either move.
template <class Plot>
void plain_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, Plot&& plot) {
    LineWalk w(x1, y1, x2, y2);
    for (;;) {
        plot(w.x, w.y, color);
        if (w.x == x2 && w.y == y2) return;
        w.step();
    }
}

// The main pixel of each step, then the side pixel of the column move, then
// that of the row move, each with alpha 255 minus 255 times its distance
// from the ideal line: the library's one step of the anti-aliased line,
// taken from the start point to the end point with the plain pen (a side
// pixel beyond the 32-bit plane lies off every canvas and is not plotted).
template <class Plot>
void plain_aa_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, Plot&& plot) {
    AaLineWalk w(x1, y1, x2, y2);
    AaPlotPen<std::remove_reference_t<Plot>> pen{plot, color & 0xFFFFFF00u};
    while (!w.step(pen)) {
    }
}

}  // namespace veltrane::reference
