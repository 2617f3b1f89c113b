// Where a rendered bitmap's ink goes in a glyph record: into a fixed cell, or
// into a box of the glyph's own advance (or ink) on the face's baseline.
//
// Bitmaps are coverage values row by row from the top, as FreeType places
// them: `left` is the ink origin's column from the pen, `top` the rows from
// the baseline up to the bitmap's top edge.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "glyphs.hpp"

namespace fontconv {

struct Bitmap {
    std::vector<uint8_t> coverage;  // width * height values, 0 = no ink
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
};

// Places the ink into the cell, whose top row is `top` rows of the bitmap's
// frame above (cell row = top_in_cell + bitmap row). Ink that overflows the
// top and forms a mark separated from the rest by blank rows moves down, by
// the overflow but at most by the gap; a glyph that sticks out on one side
// with blank columns on the other slides back; whatever is still outside is
// clipped. Returns what was done, empty when the ink fitted as it was.
std::string fit_into_cell(const std::vector<uint8_t>& bitmap, int bitmap_width, int bitmap_height,
                          int left, int top, Glyph& cell);

struct AdvanceBox {
    Advance advance = Advance::face;  // face or ink
    bool keep_pitch = false;          // a monospace face: never widen, clip instead
    int ascent = 0;                   // the face's rows above and below the baseline,
    int descent = 0;                  // the box every glyph spans in Advance::face
    int bits_per_pixel = 1;
};

// Sizes the glyph's record and places its ink. Advance::face: width is the
// advance minus the library's one-pixel gap, the ink at its bearing, rows
// from the face's ascent to its descent (trimmed to the ink's rows where that
// would not fit the record); Advance::ink: the ink's own box. Ink that does
// not fit the width slides into it; ink wider than it widens the record (or,
// keeping the pitch, is clipped). Returns what was changed, empty when
// nothing was; throws InputError when even the ink's box exceeds the record.
std::string fit_into_advance(const Bitmap& bitmap, int advance, const AdvanceBox& rules,
                             Glyph& glyph);

}  // namespace fontconv
