// Where the text walkers hand over a glyph. Drawing on a canvas, the whole
// glyph goes to the blitter, which writes the bytes that plotting it pixel by
// pixel would; any other plot function, such as the tests' recorder, is
// called once per inked pixel in walk order.
#pragma once

#include <cstdint>
#include <type_traits>

#include "../primitives/plot.hpp"
#include "glyph_blit.hpp"
#include "glyph_walk.hpp"

namespace veltrane {

template <typename Plot>
void draw_glyph(const GlyphImage& g, int64_t x, int64_t y, uint32_t color, Plot&& plot) {
    if constexpr (std::is_same_v<std::decay_t<Plot>, CanvasPlot>)
        blit_glyph(plot.canvas, g, x, y, color);
    else
        walk_glyph(g, x, y, color, plot);
}

}  // namespace veltrane
