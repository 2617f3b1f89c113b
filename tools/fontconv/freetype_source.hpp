// Glyphs from any font FreeType reads (TrueType, OpenType, BDF, PCF, ...),
// rasterised into a fixed cell on one baseline.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "glyphs.hpp"

namespace fontconv {

struct RasterRequest {
    std::string path;
    int pixel_size = 0;
    int cell_width = 0;   // 0: the face's widest advance
    int cell_height = 0;  // 0: the face's ascender + descender
    int baseline = -1;    // rows above the baseline; -1: the face's ascender
    int bits_per_pixel = 1;
    int tt_interpreter = 40;          // TrueType hinting interpreter version
    bool fallback_notdef = true;      // missing code points get glyph 0 (.notdef)
    std::vector<int32_t> code_points;  // in table order
};

struct RasterResult {
    int cell_width = 0;
    int cell_height = 0;
    int baseline = 0;
    std::vector<Glyph> glyphs;
    std::vector<int32_t> missing;      // requested code points the face lacks
    std::vector<std::string> changes;  // every glyph whose ink was moved or clipped
};

// Throws InputError when the file cannot be read or the size not set.
RasterResult rasterise(const RasterRequest& request);

// Places a rendered bitmap's ink into the cell. Ink that overflows the top
// and forms a mark separated from the rest by blank rows moves down, by the
// overflow but at most by the gap; a glyph that sticks out on one side with
// blank columns on the other slides back; whatever is still outside is
// clipped. Returns what was done, empty when the ink fitted as it was.
std::string fit_into_cell(const std::vector<uint8_t>& bitmap, int bitmap_width, int bitmap_height,
                          int left, int top, Glyph& cell);

}  // namespace fontconv
