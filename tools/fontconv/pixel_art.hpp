// The pixel-art source: a text file of glyph blocks, one per code point.
//
//   # comment lines start with '#'; blank lines separate blocks
//   U+0041 4 5 0
//   .XX.
//   X..X
//   XXXX
//   X..X
//   X..X
//
//   U+00A8 4 1 0 reserved=1
//   X..X
//
// Header: hex code point, width, height and descent in decimal, optionally
// reserved=N; then exactly height rows of exactly width characters, X for ink
// and . for none. Code points strictly ascend.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "glyphs.hpp"

namespace fontconv {

// Reads every block of the stream and hands each to the sink as soon as it
// is complete; throws InputError ("NAME:LINE: message") on the first line
// that breaks the format.
void read_pixel_art(std::istream& in, const std::string& name, GlyphSink& sink);

}  // namespace fontconv
