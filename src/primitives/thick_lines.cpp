// The exported thick lines: one walk, two ways of shading its pixels. Walks
// are bounded by the canvas and only the steps that can plot on it are
// walked, so whatever the width the cost stays within the pixels written
// plus the steps across the canvas and the canvas's height or width.
#include "../canvas/exact_float.hpp"

#include "plot.hpp"
#include "thick_line_aa_canvas.hpp"
#include "thick_line_runs.hpp"
#include "thick_line_walk.hpp"

// Flattened, as the hard-edged line below.
extern "C" __attribute__((flatten)) void veltrane_draw_thick_aa_line(veltrane_bitmap* bitmap, int32_t x1, int32_t y1,
                                            int32_t x2, int32_t y2, float line_width,
                                            uint32_t color) {
    veltrane::walk_thick_aa_canvas(x1, y1, x2, y2, line_width, *bitmap, color & 0xFFFFFF00u);
}

// Flattened: the walk, its runs and their writes form one loop, with no
// call per step.
extern "C" __attribute__((flatten)) void veltrane_draw_thick_line(veltrane_bitmap* bitmap, int32_t x1, int32_t y1,
                                         int32_t x2, int32_t y2, float line_width, uint32_t color) {
    veltrane::walk_thick_solid_canvas(x1, y1, x2, y2, line_width, *bitmap, color);
}
