// Rectangles as plain loops over the corners put in order. Positions are
// 64-bit: a band may reach past the 32-bit plane, where nothing is plotted.
#pragma once

#include <cstdint>

#include "../geometry/interval.hpp"
#include "../primitives/shape_plot.hpp"

namespace veltrane::reference {

// Top and bottom edges column by column, then left and right edges row by row.
template <class Plot>
void plain_rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, Plot&& plot) {
    order_corners(x1, y1, x2, y2);
    for (int64_t x = x1; x <= x2; ++x) {
        plot_wide(plot, x, y1, color);
        plot_wide(plot, x, y2, color);
    }
    for (int64_t y = y1; y <= y2; ++y) {
        plot_wide(plot, x1, y, color);
        plot_wide(plot, x2, y, color);
    }
}

// Four bands of thickness t growing inwards from the edges, uncut.
template <class Plot>
void plain_thick_rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t thickness,
                           uint32_t color, Plot&& plot) {
    order_corners(x1, y1, x2, y2);
    for (int64_t x = x1; x <= x2; ++x) {
        for (int64_t k = 0; k < thickness; ++k) {
            plot_wide(plot, x, y1 + k, color);
            plot_wide(plot, x, y2 - k, color);
        }
    }
    for (int64_t y = y1; y <= y2; ++y) {
        for (int64_t k = 0; k < thickness; ++k) {
            plot_wide(plot, x1 + k, y, color);
            plot_wide(plot, x2 - k, y, color);
        }
    }
}

// Column by column from the left, each column from the top.
template <class Plot>
void plain_filled_rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color,
                            Plot&& plot) {
    order_corners(x1, y1, x2, y2);
    for (int64_t x = x1; x <= x2; ++x) {
        for (int64_t y = y1; y <= y2; ++y) plot_wide(plot, x, y, color);
    }
}

}  // namespace veltrane::reference
