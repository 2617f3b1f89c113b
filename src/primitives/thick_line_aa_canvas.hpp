// The anti-aliased thick line written straight into the canvas. The walks
// are bounded by the canvas, so every pixel they hand over lies on it and
// none is clipped. Along a walk the error only grows, so its alpha-255
// pixels are a prefix of it: they are addressed once and stored as a run,
// stepped a row apart for a column walk, a pixel apart for a row walk. The
// fading pixels after them are laid over the stored bytes with the colour's
// channel components looked up once per line. Same pixels, same order, same
// bytes as walk_thick_aa_line with the pixel writer.
#pragma once

#include "../canvas/exact_float.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "../canvas/color.hpp"
#include "../canvas/pixel.hpp"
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
        uint8_t* base;  // the stored row of image row 0
        std::ptrdiff_t row_bytes;
        float len, reach;
        int64_t walk_on, opaque;
        float cf[3];  // blue, green, red as components
        uint8_t bgr[3];

        uint8_t* at(int64_t x, int64_t y) const { return base - row_bytes * y + 3 * x; }
        void store(uint8_t* p) const {
            uint16_t blue_green;
            std::memcpy(&blue_green, bgr, 2);
            std::memcpy(p, &blue_green, 2);
            p[2] = bgr[2];
        }
        // The pixel writer's blend over the opaque stored pixel, step for
        // step; alpha 0 leaves it as it is.
        void lay(uint8_t* p, uint32_t alpha) const {
            if (alpha == 0u) return;
            const float af = component(alpha);
            const float one_minus_af = 1.0f - af;
            // All three stored bytes read before any is written, so the
            // channels' steps overlap rather than wait on one another.
            const uint8_t b0 = p[0], b1 = p[1], b2 = p[2];
            const float f0 = cf[0], f1 = cf[1], f2 = cf[2];
            const uint32_t m0 = channel_byte(((f0 * af) + (component(b0) * one_minus_af)) * 255.0f);
            const uint32_t m1 = channel_byte(((f1 * af) + (component(b1) * one_minus_af)) * 255.0f);
            const uint32_t m2 = channel_byte(((f2 * af) + (component(b2) * one_minus_af)) * 255.0f);
            p[0] = static_cast<uint8_t>(m0);
            p[1] = static_cast<uint8_t>(m1);
            p[2] = static_cast<uint8_t>(m2);
        }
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
                uint16_t blue_green;
                std::memcpy(&blue_green, bgr, 2);
                const uint8_t red = bgr[2];
                for (; i < solid; ++i, p += stride) {
                    std::memcpy(p, &blue_green, 2);
                    p[2] = red;
                }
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
            // Image row y + 1 is stored one row before row y.
            run(a, r, at(x, r.first), a.step > 0 ? -row_bytes : row_bytes);
        }
        void row(int32_t y, const Across& a) {
            const WalkRun r = walk_run(a, walk_on);
            if (r.count == 0) return;
            run(a, r, at(r.first, y), a.step > 0 ? 3 : -3);
        }
    };
    const std::ptrdiff_t row_size = canvas.row_size;
    Walks walks{canvas.pixels + row_size * (canvas.height - 1), row_size, len, reach,
                    walk_threshold(limit), opaque_threshold(len, reach),
                    {component(blue_of(rgb)), component(green_of(rgb)), component(red_of(rgb))},
                    {static_cast<uint8_t>(blue_of(rgb)), static_cast<uint8_t>(green_of(rgb)),
                     static_cast<uint8_t>(red_of(rgb))}};
    walk_thick_canvas(x1, y1, x2, y2, l, limit, walks.walk_on, canvas_bound(canvas), 3 * l.xstep,
                      l.ystep > 0 ? -row_size : row_size,
                      [&walks](int32_t x, int32_t y) { return walks.at(x, y); }, walks, walks);
}

}  // namespace veltrane
