// The converter's in-memory vocabulary: what every source reader produces and
// the module writer consumes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fontconv {

enum class Format { fixed_cell, enhanced };

// How an enhanced glyph's box is chosen: the face's advance (record width =
// advance - 1, the library adds the one-pixel gap), the ink's own box, or one
// cell for every glyph.
enum class Advance { face, ink, cell };

// One glyph as coverage values, row by row from the top: 0 is no ink, 255
// full ink. The module writer turns them into the font's encoding.
struct Glyph {
    int32_t code_point = 0;
    int width = 0;
    int height = 0;
    int descent = 0;
    int reserved = 0;
    std::vector<uint8_t> coverage;  // width * height values
};

// What the module writer needs to know of the font as a whole.
struct Font {
    std::string name;  // exported C name of the record
    Format format = Format::enhanced;
    int bits_per_pixel = 1;  // 1 or 8
    int cell_width = 0;      // fixed-cell fonts only
    int cell_height = 0;
};

// An error in the input that stops the conversion; the message is complete
// (for pixel art it starts with FILE:LINE).
struct InputError {
    std::string message;
};

// Receives glyphs one at a time as a source produces them, so that nothing
// holds more than one glyph's pixels; either call may throw InputError to
// stop the conversion.
class GlyphSink {
public:
    virtual void add(const Glyph& glyph) = 0;
    virtual void report(const std::string& line) = 0;  // a glyph that was changed to fit

protected:
    ~GlyphSink() = default;
};

// The glyph record's bitmap area and what fits in it.
constexpr int record_bitmap_bytes = 200;
inline long bitmap_bytes(long width, long height, int bits_per_pixel) {
    return bits_per_pixel == 1 ? (width * height + 7) / 8 : width * height;
}

std::string code_point_name(int32_t cp);  // "U+0041"

}  // namespace fontconv
