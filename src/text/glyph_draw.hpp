// Where the text walkers hand over a glyph. Drawing on a canvas, the whole
// glyph goes to the blitter, which writes the bytes that plotting it pixel by
// pixel would; any other plot function, such as the tests' recorder, is
// called once per inked pixel in walk order.
#pragma once

#include <cstdint>
#include <type_traits>

#include "../canvas/plot.hpp"
#include "glyph_blit.hpp"
#include "glyph_walk.hpp"

namespace veltrane {

// Hands glyphs to a plot function one inked pixel at a time.
template <typename Plot>
class GlyphPlotter {
public:
    GlyphPlotter(Plot& plot, uint32_t color) : plot_(plot), color_(color) {}

    // Every pixel that fits in 32 bits is plotted, wherever it lies.
    bool reaches(int64_t) const { return true; }
    bool reaches_rows(int64_t, int64_t) const { return true; }

    void operator()(const GlyphImage& g, int64_t x, int64_t y) const {
        walk_glyph(g, x, y, color_, plot_);
    }

private:
    Plot& plot_;
    uint32_t color_;
};

// The glyph drawer for a plot function and a colour, made once per string.
template <typename Plot>
auto glyph_drawer(Plot& plot, uint32_t color) {
    if constexpr (std::is_same_v<std::remove_cv_t<Plot>, CanvasPlot>)
        return GlyphBlitter(plot.canvas, color);
    else
        return GlyphPlotter<Plot>(plot, color);
}

}  // namespace veltrane
