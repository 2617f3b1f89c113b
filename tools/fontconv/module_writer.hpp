// Writes a font as a C++ data module: its glyph table (NAME_data), its
// character table (NAME_lookup) and its record (NAME), all with C names and
// external linkage, in the formats the library reads.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "glyphs.hpp"

namespace fontconv {

// The glyph's pixels in the font's encoding: a bit stream of ink (coverage
// 128 or more), most significant bit first and rows unpadded, or one byte per
// pixel holding 255 - coverage.
std::vector<uint8_t> encode_glyph(const Glyph& glyph, int bits_per_pixel);

// Throws InputError when the font cannot be written in its format (a glyph
// too big for the enhanced record, a fixed-cell character outside 1-255).
void write_module(std::ostream& out, const Font& font);

}  // namespace fontconv
