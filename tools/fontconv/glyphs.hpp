// The converter's in-memory font: what every source reader produces and the
// module writer consumes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fontconv {

enum class Format { fixed_cell, enhanced };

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

struct Font {
    std::string name;                // exported C name of the record
    Format format = Format::enhanced;
    int bits_per_pixel = 1;          // 1 or 8
    int cell_width = 0;              // fixed-cell fonts only
    int cell_height = 0;
    std::vector<Glyph> glyphs;       // in table order
    std::vector<std::string> notes;  // comment lines for the module's head
};

// An error in the input that stops the conversion; the message is complete
// (for pixel art it starts with FILE:LINE).
struct InputError {
    std::string message;
};

}  // namespace fontconv
