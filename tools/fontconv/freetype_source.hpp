// Glyphs from any font FreeType reads (TrueType, OpenType, BDF, PCF, ...),
// rasterised one at a time into cells or boxes of their own advance on the
// face's baseline.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "glyphs.hpp"

namespace fontconv {

struct RasterRequest {
    std::string path;               // the font file, unless data is set
    const uint8_t* data = nullptr;  // or the font's bytes in memory
    size_t size = 0;
    int pixel_size = 0;
    Format format = Format::enhanced;
    Advance advance = Advance::face;  // enhanced only; fixed-cell fonts are cells
    int cell_width = 0;               // 0: the face's advance (monospace) or the largest advance
    int cell_height = 0;              // 0: the face's ascender + descender
    int baseline = -1;                // rows above the baseline; -1: the face's ascender
    int bits_per_pixel = 1;
    int tt_interpreter = 40;           // TrueType hinting interpreter version
    bool fallback_notdef = true;       // missing code points get glyph 0 (.notdef)
    std::vector<int32_t> code_points;  // in table order
};

// The face's vertical metrics at the requested size, in whole pixels.
struct FaceMetrics {
    int ascent = 0;       // rows above the baseline (ascender, rounded up)
    int descent = 0;      // rows below it (descender, rounded up)
    int line_height = 0;  // baseline to baseline
    bool monospace = false;
};

struct RasterResult {
    FaceMetrics metrics;
    int cell_width = 0;  // the cell, for fixed-cell fonts and Advance::cell
    int cell_height = 0;
    int baseline = 0;
    int box_ascent = 0;            // what the glyph records span above the baseline
    int box_descent = 0;           // and below it, at most
    std::vector<int32_t> missing;  // requested code points the face lacks
};

// Sends every glyph to the sink as soon as it is rasterised, with a report
// line for each glyph whose ink was moved, clipped or widened. Throws
// InputError when the font cannot be read, its metrics are unusable, or a
// glyph cannot be held by the format.
RasterResult rasterise(const RasterRequest& request, GlyphSink& sink);

}  // namespace fontconv
