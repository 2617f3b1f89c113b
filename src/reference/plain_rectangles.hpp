// Rectangles as plain loops over the corners put in order. Positions are
// 64-bit: a band may reach past the 32-bit plane, where nothing is plotted.
#pragma once

#include <algorithm>
#include <cstdint>

#include "../primitives/shape_plot.hpp"

namespace veltrane::reference {

// The corners put in order: x1 <= x2, y1 <= y2.
struct PlainBox {
    int64_t x1, y1, x2, y2;
};

inline PlainBox plain_box(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// Top and bottom edges column by column, then left and right edges row by row.
template <class Plot>
void plain_rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, Plot&& plot) {
    const PlainBox r = plain_box(x1, y1, x2, y2);
    for (int64_t x = r.x1; x <= r.x2; ++x) {
        plot_wide(plot, x, r.y1, color);
        plot_wide(plot, x, r.y2, color);
    }
    for (int64_t y = r.y1; y <= r.y2; ++y) {
        plot_wide(plot, r.x1, y, color);
        plot_wide(plot, r.x2, y, color);
    }
}

// Four bands of thickness t growing inwards from the edges, uncut.
template <class Plot>
void plain_thick_rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t thickness,
                           uint32_t color, Plot&& plot) {
    const PlainBox r = plain_box(x1, y1, x2, y2);
    for (int64_t x = r.x1; x <= r.x2; ++x) {
        for (int64_t k = 0; k < thickness; ++k) {
            plot_wide(plot, x, r.y1 + k, color);
            plot_wide(plot, x, r.y2 - k, color);
        }
    }
    for (int64_t y = r.y1; y <= r.y2; ++y) {
        for (int64_t k = 0; k < thickness; ++k) {
            plot_wide(plot, r.x1 + k, y, color);
            plot_wide(plot, r.x2 - k, y, color);
        }
    }
}

// Column by column from the left, each column from the top.
template <class Plot>
void plain_filled_rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color,
                            Plot&& plot) {
    const PlainBox r = plain_box(x1, y1, x2, y2);
    for (int64_t x = r.x1; x <= r.x2; ++x) {
        for (int64_t y = r.y1; y <= r.y2; ++y) plot_wide(plot, x, y, color);
    }
}

}  // namespace veltrane::reference
