#include "module_writer.hpp"

#include <algorithm>
#include <cstdio>

namespace fontconv {
namespace {

constexpr size_t record_bitmap_bytes = 200;
constexpr size_t fixed_bytes_per_line = 16;     // 4 columns of indent
constexpr size_t enhanced_bytes_per_line = 15;  // 8 columns of indent

std::string hex_byte(uint8_t v) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", v);
    return text;
}

std::string code_point_name(int32_t cp) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
    return text;
}

// How a character reads in a comment: itself when printable ASCII.
std::string comment_for(int32_t cp) {
    std::string text = code_point_name(cp);
    if (cp > 0x20 && cp < 0x7F) text += std::string(" '") + static_cast<char>(cp) + "'";
    return text;
}

void write_bytes(std::ostream& out, const std::vector<uint8_t>& bytes, const char* indent,
                 size_t bytes_per_line) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        out << (i % bytes_per_line == 0 ? indent : " ") << hex_byte(bytes[i]) << ",";
        if (i % bytes_per_line == bytes_per_line - 1 || i + 1 == bytes.size()) out << "\n";
    }
}

// A comment line, wrapped after a space or comma to keep within the house's
// 100 columns.
void write_note(std::ostream& out, const std::string& note) {
    constexpr size_t columns = 98;
    std::string rest = note, lead = "// ";
    while (lead.size() + rest.size() > columns) {
        const size_t room = columns - lead.size();
        size_t cut = rest.find_last_of(" ,", room - 1);
        if (cut == std::string::npos || cut == 0) cut = room - 1;
        out << lead << rest.substr(0, rest[cut] == ' ' ? cut : cut + 1) << "\n";
        rest = rest.substr(cut + 1);
        lead = "//     ";
    }
    out << (rest.empty() && lead == "// " ? "//" : lead + rest) << "\n";
}

void write_head(std::ostream& out, const Font& font) {
    for (const std::string& note : font.notes) write_note(out, note);
    out << "\n#include <veltrane/graphics.h>\n\n";
    out << "// Declared in C by the public header or by the user; defined here with C\n"
           "// names, so C callers and dlsym find them.\n";
    out << "extern \"C\" {\n\n";
}

void write_fixed_cell(std::ostream& out, const Font& font) {
    const size_t count = font.glyphs.size();
    const int pixels = font.cell_width * font.cell_height;
    const size_t glyph_size =
        static_cast<size_t>(font.bits_per_pixel == 1 ? (pixels + 7) / 8 : pixels);

    std::string chars;
    for (const Glyph& g : font.glyphs) {
        if (g.code_point < 1 || g.code_point > 0xFF)
            throw InputError{code_point_name(g.code_point) +
                             " cannot be listed in a fixed-cell font, whose characters are bytes 1-255"};
        chars += static_cast<char>(g.code_point);
    }

    // The character table is a zero-terminated string; its terminator is not
    // a glyph.
    out << "extern const uint8_t " << font.name << "_lookup[" << count + 1 << "] =\n";
    for (size_t start = 0; start < chars.size(); start += 64) {
        out << "    \"";
        for (size_t i = start; i < chars.size() && i < start + 64; ++i) {
            const unsigned char c = static_cast<unsigned char>(chars[i]);
            if (c == '"' || c == '\\') {
                out << '\\' << c;
            } else if (c >= 0x20 && c < 0x7F) {
                out << c;
            } else {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\%03o", c);
                out << esc;
            }
        }
        out << "\"" << (start + 64 >= chars.size() ? ";" : "") << "\n";
    }
    if (chars.empty()) out << "    \"\";\n";

    out << "\nextern const uint8_t " << font.name << "_data[" << count * glyph_size << "] = {\n";
    for (const Glyph& g : font.glyphs) {
        out << "    // " << comment_for(g.code_point) << "\n";
        write_bytes(out, encode_glyph(g, font.bits_per_pixel), "    ", fixed_bytes_per_line);
    }
    out << "};\n\n";

    out << "extern const veltrane_font " << font.name << " = {\n    " << font.cell_width << ", "
        << font.cell_height << ", " << font.bits_per_pixel << ", " << count << ", " << glyph_size
        << ", " << font.name << "_lookup, " << font.name << "_data};\n";
}

// Enhanced tables are written in ascending code point order, whatever the
// order asked for: the library searches a strictly ascending table by halves
// instead of scanning it for every character.
void write_enhanced(std::ostream& out, const Font& unsorted) {
    Font font = unsorted;
    std::stable_sort(font.glyphs.begin(), font.glyphs.end(),
                     [](const Glyph& a, const Glyph& b) { return a.code_point < b.code_point; });
    const size_t count = font.glyphs.size();

    out << "extern const int32_t " << font.name << "_lookup[" << count << "] = {\n";
    for (size_t i = 0; i < count; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%04X,", static_cast<unsigned>(font.glyphs[i].code_point));
        out << (i % 12 == 0 ? "    " : " ") << text;
        if (i % 12 == 11 || i + 1 == count) out << "\n";
    }
    out << "};\n\n";

    // Every record takes the full 208 bytes; the bitmap bytes not written
    // here are zero.
    out << "extern const enhanced_font_character " << font.name << "_data[" << count << "] = {\n";
    for (const Glyph& g : font.glyphs) {
        const std::vector<uint8_t> bitmap = encode_glyph(g, font.bits_per_pixel);
        if (bitmap.size() > record_bitmap_bytes)
            throw InputError{comment_for(g.code_point) + ": " + std::to_string(g.width) + " x " +
                             std::to_string(g.height) + " pixels take " +
                             std::to_string(bitmap.size()) + " bytes, more than the record's " +
                             std::to_string(record_bitmap_bytes)};
        if (g.width > 255 || g.height > 255 || g.descent > 255 || g.descent < 0)
            throw InputError{comment_for(g.code_point) + ": metrics do not fit the glyph record"};
        out << "    // " << comment_for(g.code_point) << "\n";
        out << "    {" << g.width << ", " << g.height << ", " << g.descent << ", " << g.reserved
            << ", " << bitmap.size() << ", {";
        if (bitmap.empty()) {
            out << "}},\n";
            continue;
        }
        out << "\n";
        write_bytes(out, bitmap, "        ", enhanced_bytes_per_line);
        out << "    }},\n";
    }
    out << "};\n\n";

    out << "extern const enhanced_font " << font.name << " = {\n    " << font.bits_per_pixel << ", "
        << count << ", " << font.name << "_lookup, " << font.name << "_data};\n";
}

}  // namespace

std::vector<uint8_t> encode_glyph(const Glyph& g, int bits_per_pixel) {
    const size_t pixels = static_cast<size_t>(g.width) * static_cast<size_t>(g.height);
    if (bits_per_pixel != 1) {
        std::vector<uint8_t> bytes(pixels);
        for (size_t k = 0; k < pixels; ++k) bytes[k] = static_cast<uint8_t>(255 - g.coverage[k]);
        return bytes;
    }
    std::vector<uint8_t> bytes((pixels + 7) / 8, 0);
    for (size_t k = 0; k < pixels; ++k)
        if (g.coverage[k] >= 128) bytes[k / 8] = static_cast<uint8_t>(bytes[k / 8] | (0x80u >> (k % 8)));
    return bytes;
}

void write_module(std::ostream& out, const Font& font) {
    write_head(out, font);
    if (font.format == Format::fixed_cell) {
        write_fixed_cell(out, font);
    } else {
        write_enhanced(out, font);
    }
    out << "\n}  // extern \"C\"\n";
}

}  // namespace fontconv
