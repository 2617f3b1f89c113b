// The thick line for any shade: the definition's steps and walks with each
// considered pixel's coverage evaluated on the spot in single precision,
// bounded so that only the steps that can plot inside bound are walked. The
// anti-aliased and the hard-edged line take it with their shades (the tests
// with a recorder, the size build with the pixel writer); the canvas
// writers are held to it.
#pragma once

#include "../canvas/exact_float.hpp"
#include "../canvas/speed_paths.hpp"

#include <cstdint>
#include <type_traits>

#include "../geometry/interval.hpp"
#include "line_deltas.hpp"
#include "thick_line_coverage.hpp"
#include "thick_line_interior.hpp"
#include "thick_line_step.hpp"

namespace veltrane {

// shade(x, y, coverage) receives every considered pixel in order and returns
// whether the walk it belongs to may go on.
template <class Shade>
struct ThickShadePen {
    Shade& shade;
    float len, reach, limit;
    Box bound;
    void main(int32_t x, int32_t y, int64_t e) { shade(x, y, thick_line_coverage(e, len, reach)); }
    void column(const ThickLineWalk& w, int32_t x, int32_t y, int64_t d_first) {
        if constexpr (kSpeedPaths) {
            walk_across(w.column_walk(y, d_first, bound), limit, [&](int64_t wy, int64_t d) {
                return shade(x, static_cast<int32_t>(wy), thick_line_coverage(d, len, reach));
            });
        } else {
            across_any(w.column_walk(y, d_first, bound), x, true);
        }
    }
    void row(const ThickLineWalk& w, int32_t xold, int32_t y, int64_t d_first, bool) {
        if constexpr (kSpeedPaths) {
            walk_across(w.row_walk(xold, d_first, bound), limit, [&](int64_t wx, int64_t d) {
                return shade(static_cast<int32_t>(wx), y, thick_line_coverage(d, len, reach));
            });
        } else {
            across_any(w.row_walk(xold, d_first, bound), y, false);
        }
    }
    // The size build walks rows and columns with one copy of the loop, the
    // walk's column (down) or row (along) held fixed.
    void across_any(const Across& a, int32_t fixed, bool down) {
        struct Walk {
            ThickShadePen& pen;
            int32_t fixed;
            bool down;
        } walk{*this, fixed, down};
        walk_across_through(
            a, limit,
            [](void* c, int64_t p, int64_t d) {
                const Walk& k = *static_cast<Walk*>(c);
                const auto q = static_cast<int32_t>(p);
                const float coverage = thick_line_coverage(d, k.pen.len, k.pen.reach);
                return k.down ? k.pen.shade(k.fixed, q, coverage)
                              : k.pen.shade(q, k.fixed, coverage);
            },
            &walk);
    }
    void move_x() {}
    void move_y() {}
};

// A shade called through a pointer: the size build keeps one copy of the
// pen for both shades.
struct AnyThickShade {
    void* self;
    bool (*shade)(void*, int32_t, int32_t, float);

    bool operator()(int32_t x, int32_t y, float coverage) { return shade(self, x, y, coverage); }

    template <class Shade>
    static AnyThickShade of(Shade& s) {
        return {&s, [](void* p, int32_t x, int32_t y, float coverage) {
                    return (*static_cast<Shade*>(p))(x, y, coverage);
                }};
    }
};

// The size build's one body of the walk for every shade.
inline VELTRANE_SIZE_OUT_OF_LINE void walk_any_thick_line(int32_t x1, int32_t y1, int32_t x2,
                                                          int32_t y2, float width,
                                                          AnyThickShade shade, const Box& bound) {
    const ThickLineSize size = thick_line_size(x1, y1, x2, y2, width);
    ThickShadePen<AnyThickShade> pen{shade, size.len, size.reach, size.limit, bound};
    walk_thick_steps(x1, y1, x2, y2, size.limit, 0, bound, pen);
}

template <class Shade>
void walk_thick_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float width, Shade&& shade,
                     const Box& bound = kWholePlane) {
    if constexpr (kSpeedPaths) {
        const ThickLineSize size = thick_line_size(x1, y1, x2, y2, width);
        ThickShadePen<std::remove_reference_t<Shade>> pen{shade, size.len, size.reach, size.limit,
                                                          bound};
        walk_thick_steps(x1, y1, x2, y2, size.limit, 0, bound, pen);
    } else {
        walk_any_thick_line(x1, y1, x2, y2, width, AnyThickShade::of(shade), bound);
    }
}

}  // namespace veltrane
