/*
 * Turns glyph coverage into the text of a C++ module holding a lookup table, a glyph data table
 * and the font record. Glyphs arrive one at a time through add(), which encodes each at once and
 * keeps only its source text and code point; count_note() reserves room for report lines. finish()
 * then puts the head and the lookup before the stored text and the record after it, since the
 * array sizes are known only once the last glyph is in. A running estimate stops an oversized
 * module early, and finish() measures the real text. The cell size is read only in finish(), so it
 * may be set after the glyphs are added.
 */
#include "module_writer.hpp"

#include <cstdio>
#include <sstream>
#include <utility>

namespace fontconv {
namespace {

// A byte takes five characters plus a space between neighbours, so this line is 4 + 16 * 5 + 15 =
// 99 columns wide and the enhanced one 8 + 15 * 5 + 14 = 97; one more byte would pass 100.
constexpr size_t fixed_bytes_per_line = 16;     // 4 columns of indent
constexpr size_t enhanced_bytes_per_line = 15;  // 8 columns of indent
constexpr size_t frame_bytes = 1024;            // includes, declarations, the record

std::string hex_byte(uint8_t v) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", v);
    return text;
}

// How a character reads in a comment: itself when printable ASCII.
std::string comment_for(int32_t cp) {
    std::string text = code_point_name(cp);
    // The closing quote also keeps a backslash glyph from ending the comment line, where it would
    // splice the next source line into the comment.
    if (cp > 0x20 && cp < 0x7F) text += std::string(" '") + static_cast<char>(cp) + "'";
    return text;
}

void write_bytes(std::string& out, const std::vector<uint8_t>& bytes, const char* indent,
                 size_t bytes_per_line) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        out += i % bytes_per_line == 0 ? indent : " ";
        out += hex_byte(bytes[i]) + ",";
        // The last byte ends its line even when the row is short, so the caller can append the
        // next piece directly; an empty vector writes nothing at all.
        if (i % bytes_per_line == bytes_per_line - 1 || i + 1 == bytes.size()) out += "\n";
    }
}

// A comment line, wrapped after a space or comma to keep within the house's
// 100 columns.
void write_note(std::string& out, const std::string& note) {
    constexpr size_t columns = 98;
    std::string rest = note, lead = "// ";
    while (lead.size() + rest.size() > columns) {
        const size_t room = columns - lead.size();
        size_t cut = rest.find_last_of(" ,", room - 1);
        // With no space or comma to break at, the text is cut hard at the full width. Each pass
        // removes at least one character, so the loop ends.
        if (cut == std::string::npos || cut == 0) cut = room - 1;
        // A space at the cut is dropped, while a comma stays at the end of its line.
        out += lead + rest.substr(0, rest[cut] == ' ' ? cut : cut + 1) + "\n";
        rest = rest.substr(cut + 1);
        lead = "//     ";
    }
    // An empty note becomes a bare "//" with no trailing space, which is how callers separate
    // paragraphs in the head.
    out += (rest.empty() && lead == "// " ? "//" : lead + rest) + "\n";
}

std::string head(const std::vector<std::string>& notes) {
    std::string out;
    for (const std::string& note : notes) write_note(out, note);
    out += "\n#include <veltrane/graphics.h>\n\n";
    out +=
        "// Declared in C by the public header or by the user; defined here with C\n"
        "// names, so C callers and dlsym find them.\n";
    // This brace stays open across all the tables; finish() closes it with its last part.
    out += "extern \"C\" {\n\n";
    return out;
}

// Must agree with the size encode_glyph() gives a glyph of the cell's dimensions, because it sets
// the data array's bound. Bits are rounded up once for the whole cell, not per row: 6 x 9 is 54
// pixels, so 7 bytes.
size_t fixed_glyph_size(const Font& font) {
    const size_t pixels =
        static_cast<size_t>(font.cell_width) * static_cast<size_t>(font.cell_height);
    return font.bits_per_pixel == 1 ? (pixels + 7) / 8 : pixels;
}

// The character table is a zero-terminated string; its terminator is not a
// glyph.
std::string fixed_lookup(const Font& font, const std::vector<int32_t>& cps) {
    std::ostringstream out;
    // A const object has internal linkage in C++ by default, even inside extern "C" braces, so the
    // extern is needed to export it.
    out << "extern const uint8_t " << font.name << "_lookup[" << cps.size() + 1 << "] =\n";
    // Each 64 characters get a literal of their own, which the compiler joins; only the last one
    // carries the semicolon.
    for (size_t start = 0; start < cps.size(); start += 64) {
        out << "    \"";
        for (size_t i = start; i < cps.size() && i < start + 64; ++i) {
            const unsigned char c = static_cast<unsigned char>(cps[i]);
            if (c == '"' || c == '\\') {
                out << '\\' << c;
            } else if (c >= 0x20 && c < 0x7F) {
                out << c;
            } else {
                char esc[8];
                // Always three octal digits, the most such an escape can take, so a digit that
                // follows is not absorbed: 0xE9 then '1' gives \3511. A hex escape would swallow
                // it.
                std::snprintf(esc, sizeof esc, "\\%03o", c);
                out << esc;
            }
        }
        out << "\"" << (start + 64 >= cps.size() ? ";" : "") << "\n";
    }
    if (cps.empty()) out << "    \"\";\n";
    // Leaves the data array open for the glyph text; fixed_record() starts with the closing brace.
    // The enhanced pair splits its array the same way.
    out << "\nextern const uint8_t " << font.name << "_data[" << cps.size() * fixed_glyph_size(font)
        << "] = {\n";
    return out.str();
}

std::string fixed_record(const Font& font, size_t count) {
    std::ostringstream out;
    out << "};\n\n";
    out << "extern const veltrane_font " << font.name << " = {\n    " << font.cell_width << ", "
        << font.cell_height << ", " << font.bits_per_pixel << ", " << count << ", "
        << fixed_glyph_size(font) << ", " << font.name << "_lookup, " << font.name << "_data};\n";
    return out.str();
}

std::string enhanced_lookup(const Font& font, const std::vector<int32_t>& cps) {
    const size_t count = cps.size();
    std::string out =
        "extern const int32_t " + font.name + "_lookup[" + std::to_string(count) + "] = {\n";
    for (size_t i = 0; i < count; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%04X,", static_cast<unsigned>(cps[i]));
        out += i % 12 == 0 ? "    " : " ";
        out += text;
        if (i % 12 == 11 || i + 1 == count) out += "\n";
    }
    out += "};\n\n";
    // Every record takes the full 208 bytes; the bitmap bytes not written
    // here are zero.
    out += "extern const enhanced_font_character " + font.name + "_data[" + std::to_string(count) +
           "] = {\n";
    return out;
}

std::string enhanced_record(const Font& font, size_t count) {
    std::ostringstream out;
    out << "};\n\n";
    out << "extern const enhanced_font " << font.name << " = {\n    " << font.bits_per_pixel << ", "
        << count << ", " << font.name << "_lookup, " << font.name << "_data};\n";
    return out.str();
}

}  // namespace

std::string code_point_name(int32_t cp) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
    return text;
}

std::string byte_size(size_t bytes) {
    char text[32];
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) {
        std::snprintf(text, sizeof text, "%zu MiB", bytes >> 20);
    } else if (bytes >= (1u << 20)) {
        std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1u << 20));
    } else if (bytes >= 1024) {
        std::snprintf(text, sizeof text, "%.1f KiB", static_cast<double>(bytes) / 1024);
    } else {
        std::snprintf(text, sizeof text, "%zu bytes", bytes);
    }
    return text;
}

// For 8 bits the coverage is inverted, so full ink becomes 0 and bare background 255. For 1 bit,
// coverage of 128 or more sets a bit, highest bit first, and rows follow each other without
// padding. In a 5 x 7 glyph, row 1, column 4 is pixel 9, thus mask 0x40 of byte 1, and the 35
// pixels take 5 bytes. The coverage must hold width * height values.
std::vector<uint8_t> encode_glyph(const Glyph& g, int bits_per_pixel) {
    const size_t pixels = static_cast<size_t>(g.width) * static_cast<size_t>(g.height);
    if (bits_per_pixel != 1) {
        std::vector<uint8_t> bytes(pixels);
        for (size_t k = 0; k < pixels; ++k) bytes[k] = static_cast<uint8_t>(255 - g.coverage[k]);
        return bytes;
    }
    std::vector<uint8_t> bytes((pixels + 7) / 8, 0);
    for (size_t k = 0; k < pixels; ++k)
        if (g.coverage[k] >= 128)
            bytes[k / 8] = static_cast<uint8_t>(bytes[k / 8] | (0x80u >> (k % 8)));
    return bytes;
}

ModuleWriter::ModuleWriter(const Font& font, size_t max_bytes)
    : font_(font), max_bytes_(max_bytes) {}

// The extra is text about to be stored but not yet counted in data_bytes_.
void ModuleWriter::check_size(size_t extra) const {
    // The character table takes at most 9 bytes per glyph ("0x10FFFF," and a
    // separator), the fixed-cell one about 1.
    const size_t lookup = code_points_.size() * (font_.format == Format::enhanced ? 9 : 2);
    const size_t total = data_bytes_ + extra + lookup + note_bytes_ + frame_bytes;
    if (total > max_bytes_)
        throw InputError{
            "the module would be larger than --max-output " + byte_size(max_bytes_) +
            (code_points_.empty() ? std::string()
                                  : " after " + std::to_string(code_points_.size()) + " glyphs") +
            ": convert fewer code points (--chars, --ranges, --text) or raise --max-output"};
}

void ModuleWriter::count_note(const std::string& line) {
    // Each wrap costs 8 bytes, a newline and the seven-character lead; the 4 covers the first lead
    // and the final newline. A 200-character line counts as 200 + 2 * 8 + 4 = 220.
    note_bytes_ += line.size() + line.size() / 90 * 8 + 4;  // with the wrapping's leads
    check_size(0);
}

void ModuleWriter::add(const Glyph& g) {
    std::string text = "    // " + comment_for(g.code_point) + "\n";
    const std::vector<uint8_t> bitmap = encode_glyph(g, font_.bits_per_pixel);
    if (font_.format == Format::fixed_cell) {
        // Zero is refused because it would end the zero-terminated character table early.
        if (g.code_point < 1 || g.code_point > 0xFF)
            throw InputError{
                code_point_name(g.code_point) +
                " cannot be listed in a fixed-cell font, whose characters are bytes 1-255"};
        write_bytes(text, bitmap, "    ", fixed_bytes_per_line);
    } else {
        // At 1 bit, 40 x 40 pixels just fit in 200 bytes; at 8 bits, 14 x 14 fit but 15 x 14 need
        // 210.
        if (bitmap.size() > record_bitmap_bytes)
            throw InputError{comment_for(g.code_point) + ": " + std::to_string(g.width) + " x " +
                             std::to_string(g.height) + " pixels take " +
                             std::to_string(bitmap.size()) + " bytes, more than the record's " +
                             std::to_string(record_bitmap_bytes)};
        // A small bitmap can still have too long a side: 300 x 1 at 1 bit takes only 38 bytes.
        if (g.width > 255 || g.height > 255 || g.descent > 255 || g.descent < 0)
            throw InputError{comment_for(g.code_point) + ": metrics do not fit the glyph record"};
        text += "    {" + std::to_string(g.width) + ", " + std::to_string(g.height) + ", " +
                std::to_string(g.descent) + ", " + std::to_string(g.reserved) + ", " +
                std::to_string(bitmap.size()) + ", {";
        if (bitmap.empty()) {
            text += "}},\n";
        } else {
            text += "\n";
            write_bytes(text, bitmap, "        ", enhanced_bytes_per_line);
            text += "    }},\n";
        }
    }
    // Checked before anything is stored, so a refused glyph leaves the tables as they were; the 9
    // stands for its own lookup entry, not yet in code_points_.
    check_size(text.size() + 9);
    // Pieces, not one string, so that growing never copies the whole table.
    if (data_.empty() || data_.back().size() >= (1u << 20))
        data_.emplace_back().reserve((1u << 20) + 4096);
    // The text and the code point are appended together, which keeps entry i of the lookup matched
    // to glyph i of the data.
    data_.back() += text;
    data_bytes_ += text.size();
    code_points_.push_back(g.code_point);
}

std::vector<std::string> ModuleWriter::finish(const std::vector<std::string>& notes) {
    std::vector<std::string> parts;
    parts.push_back(head(notes));
    const size_t count = code_points_.size();
    if (font_.format == Format::fixed_cell) {
        parts.push_back(fixed_lookup(font_, code_points_));
        // The pieces are moved out, so finish() can be called only once per writer.
        for (std::string& piece : data_) parts.push_back(std::move(piece));
        parts.push_back(fixed_record(font_, count));
    } else {
        parts.push_back(enhanced_lookup(font_, code_points_));
        for (std::string& piece : data_) parts.push_back(std::move(piece));
        parts.push_back(enhanced_record(font_, count));
    }
    parts.push_back("\n}  // extern \"C\"\n");
    size_t total = 0;
    for (const std::string& p : parts) total += p.size();
    // This total is exact and includes notes that never went through count_note(), so it can fail
    // where the running estimate passed.
    if (total > max_bytes_)
        throw InputError{
            "the module would be " + byte_size(total) + ", larger than --max-output " +
            byte_size(max_bytes_) +
            ": convert fewer code points (--chars, --ranges, --text) or raise --max-output"};
    return parts;
}

}  // namespace fontconv
