// The thick line as a plain walk: the library's one step of the thick line
// (the main path of the one-pixel walks, and with every column move a walk
// down the main pixel's column, with every row move a walk along its row,
// each while its error, in single precision, stays below len * reach),
// taken from the start point to the end point over the whole plane.
// shade(x, y, coverage) gets every considered pixel in order; the two
// exported lines differ only in what they make of it.
#pragma once

#include "../canvas/exact_float.hpp"

#include <cstdint>

#include "../geometry/interval.hpp"
#include "../primitives/thick_line_coverage.hpp"
#include "../primitives/thick_line_step.hpp"
#include "../primitives/thick_line_walk.hpp"

namespace veltrane::reference {

template <class Shade>
void plain_thick_walk(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float width, Shade&& shade) {
    const ThickLineSize size = thick_line_size(x1, y1, x2, y2, width);
    // Every walk goes on to its end: the shades never stop one early.
    const auto each = [&](int32_t x, int32_t y, float coverage) {
        shade(x, y, coverage);
        return true;
    };
    ThickShadePen<decltype(each)> pen{each, size.len, size.reach, size.limit, kWholePlane};
    ThickLineWalk w(x1, y1, x2, y2);
    while (!w.step<true>(pen, kWholePlane)) {
    }
}

// Every considered pixel in the caller's red, green and blue, its alpha
// from its coverage.
template <class Plot>
void plain_thick_aa_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float width,
                         uint32_t color, Plot&& plot) {
    const uint32_t rgb = color & 0xFFFFFF00u;
    plain_thick_walk(x1, y1, x2, y2, width, [&](int32_t x, int32_t y, float coverage) {
        plot(x, y, rgb | coverage_alpha(coverage));
    });
}

// The considered pixels whose coverage reaches 0.9, in the caller's colour.
template <class Plot>
void plain_thick_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float width, uint32_t color,
                      Plot&& plot) {
    plain_thick_walk(x1, y1, x2, y2, width, [&](int32_t x, int32_t y, float coverage) {
        if (coverage_is_solid(coverage)) plot(x, y, color);
    });
}

}  // namespace veltrane::reference
