// Writes a font as a C++ data module: its glyph table (NAME_data), its
// character table (NAME_lookup) and its record (NAME), all with C names and
// external linkage, in the formats the library reads.
//
// Glyphs are encoded as they arrive, so the writer holds the module's text
// but never the glyphs' pixels; the text is bounded by a byte limit that is
// checked with every glyph.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "glyphs.hpp"

namespace fontconv {

// The glyph's pixels in the font's encoding: a bit stream of ink (coverage
// 128 or more), most significant bit first and rows unpadded, or one byte per
// pixel holding 255 - coverage.
std::vector<uint8_t> encode_glyph(const Glyph& glyph, int bits_per_pixel);

class ModuleWriter {
public:
    ModuleWriter(const Font& font, size_t max_bytes);

    // Encodes one glyph. Throws InputError when the format cannot hold it (a
    // glyph too big for the enhanced record, a fixed-cell character outside
    // 1-255) or when the module would grow beyond the limit.
    void add(const Glyph& glyph);

    // Counts a line for the module's head against the limit as it comes.
    void count_note(const std::string& line);

    // A fixed-cell font's cell, known once its source has been read.
    void set_cell(int width, int height) {
        font_.cell_width = width;
        font_.cell_height = height;
    }

    size_t glyphs() const { return code_points_.size(); }

    // The whole module, head comment lines first, in pieces to be written
    // one after the other; the writer is spent. Throws InputError beyond
    // the limit.
    std::vector<std::string> finish(const std::vector<std::string>& notes);

private:
    void check_size(size_t extra) const;

    Font font_;
    size_t max_bytes_;
    std::vector<int32_t> code_points_;
    std::vector<std::string> data_;  // the glyph table's body, in pieces of about 1 MiB
    size_t data_bytes_ = 0;
    size_t note_bytes_ = 0;  // head lines counted so far
};

// "64 MiB", "1.5 KiB", "300 bytes": for messages.
std::string byte_size(size_t bytes);

}  // namespace fontconv
