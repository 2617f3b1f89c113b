// The anti-aliased thick line written straight into the canvas. The walks
// are bounded by the canvas, so every pixel they hand over lies on it and
// none is clipped. Along a walk the error only grows, so its alpha-255
// pixels are a prefix of it: they are addressed once and stored as a run,
// stepped a row apart for a column walk, a pixel apart for a row walk. The
// fading pixels after them are laid over the stored bytes through the
// colour prepared once per line. Same pixels, same order, same
// bytes as walk_thick_aa_line with the pixel writer.
#pragma once

#include "../canvas/exact_float.hpp"

#include <cstddef>
#include <cstdint>

#include "../canvas/canvas_cursor.hpp"
#include "../canvas/prepared_colour.hpp"
#include "thick_line_interior.hpp"
#include "thick_line_walk.hpp"

namespace veltrane {

// rgb: the caller's colour with alpha 0.
inline void walk_thick_aa_canvas(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float width,
                                 const veltrane_bitmap& canvas, uint32_t rgb) {
    const LineDeltas l = line_deltas(x1, y1, x2, y2);
    const float len = thick_line_length(l);
    const float reach = thick_line_reach(width);
    const float limit = len * reach;
    struct Walks {
        const CanvasCursor& canvas;
        const PreparedColour& colour;
        float len, reach;
        int64_t walk_on, opaque;

        uint8_t* at(int64_t x, int64_t y) const { return canvas.at(x, y); }
        void store(uint8_t* p) const { colour.opaque_pixel().store(p); }
        // The pixel writer's write of the colour at this alpha.
        void lay(uint8_t* p, uint32_t alpha) const { colour.write(p, alpha); }
        void pixel(uint8_t* p, int64_t n) const {  // n >= 0
            if (n <= opaque) {
                store(p);
            } else {
                lay(p, coverage_alpha(thick_line_coverage(n, len, reach)));
            }
        }
        void main(int32_t x, int32_t y, int64_t e) { pixel(at(x, y), e < 0 ? -e : e); }
        // The inner steps' writes: a walk's opaque prefix, then its edge.
        void main_at(uint8_t* p, int64_t n) const { pixel(p, n); }
        void walk_from(uint8_t* p, int64_t d, int64_t grow, std::ptrdiff_t stride) const {
            const int64_t solid = opaque < walk_on ? opaque : walk_on;
            for (p += stride; d <= solid; d += grow, p += stride) store(p);
            for (; d <= walk_on; d += grow, p += stride) {
                lay(p, coverage_alpha(thick_line_coverage(d, len, reach)));
            }
        }
        // The walk's pixels from p, stride bytes apart.
        void run(const Across& a, const WalkRun& r, uint8_t* p, std::ptrdiff_t stride) const {
            int64_t i = 0, d = r.d_first;
            if (d <= opaque) {
                // Pixels 0 .. solid - 1 have errors up to opaque.
                int64_t solid = r.count;
                if (opaque != INT64_MAX && a.grow > 0) {
                    const int64_t more = whole_times(opaque - d, a.grow);
                    if (more + 1 < solid) solid = more + 1;
                }
                const OpaquePixel ink = colour.opaque_pixel();  // a local, kept in registers
                for (; i < solid; ++i, p += stride) ink.store(p);
                if (i == r.count) return;
                d = add_saturated(d, multiply_saturated(solid, a.grow));
            }
            for (; i < r.count; ++i, p += stride) {
                pixel(p, d);
                d = add_saturated(d, a.grow);
            }
        }
        void column(int32_t x, const Across& a) {
            const WalkRun r = walk_run(a, walk_on);
            if (r.count == 0) return;
            run(a, r, at(x, r.first), canvas.step(0, a.step));
        }
        void row(int32_t y, const Across& a) {
            const WalkRun r = walk_run(a, walk_on);
            if (r.count == 0) return;
            run(a, r, at(r.first, y), canvas.step(a.step, 0));
        }
    };
    const CanvasCursor cursor(canvas);
    const PreparedColour colour(rgb | 255u);
    Walks walks{cursor, colour, len, reach, walk_threshold(limit), opaque_threshold(len, reach)};
    walk_thick_canvas(x1, y1, x2, y2, l, limit, walks.walk_on, cursor.bounds(),
                      cursor.step(l.xstep, 0), cursor.step(0, l.ystep),
                      [&walks](int32_t x, int32_t y) { return walks.at(x, y); }, walks, walks);
}

}  // namespace veltrane
