// veltrane-fontconv: turns a font that FreeType reads, or a pixel-art text
// file, into a C++ data module of the library's font formats.
//
// Nothing is dropped silently: every requested code point that the source
// lacks and every glyph whose ink had to be moved or clipped is reported on
// standard error.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "freetype_source.hpp"
#include "glyphs.hpp"
#include "module_writer.hpp"
#include "pixel_art.hpp"

namespace {

using fontconv::InputError;

const char usage[] =
    "usage: veltrane-fontconv (--font FILE --size PIXELS | --pixel-art FILE) --name NAME\n"
    "                         [options] [-o MODULE.cpp]\n"
    "\n"
    "Sources:\n"
    "  --font FILE          any font FreeType reads (TrueType, OpenType, BDF, PCF, ...)\n"
    "  --size PIXELS        rasterise at this size (pixels per em; for a bitmap\n"
    "                       font, the strike of this height)\n"
    "  --pixel-art FILE     glyph blocks drawn with X and . (written as an enhanced\n"
    "                       1-bit font; see docs/fonts.md)\n"
    "\n"
    "Output:\n"
    "  --name NAME          C name of the font record; NAME_data and NAME_lookup\n"
    "                       name its tables\n"
    "  --format FORMAT      fixed-cell or enhanced (default enhanced)\n"
    "  --bits N             1 (packed bits) or 8 (one byte per pixel), default 1\n"
    "  -o FILE              write the module here (default: standard output)\n"
    "  --note TEXT          a comment line for the module's head (repeatable)\n"
    "\n"
    "Rasterising (--font only):\n"
    "  --cell WxH           cell width and height in pixels (default: the face's\n"
    "                       widest advance, ascender + descender)\n"
    "  --baseline ROWS      cell rows above the baseline (default: the ascender)\n"
    "  --chars LIST         code points in table order, as ranges:\n"
    "                       U+0020-U+007E,U+00A1-U+017F (default U+0020-U+007E);\n"
    "                       0x41 and decimal numbers work too; an enhanced\n"
    "                       table is written in ascending order, which the\n"
    "                       library searches by halves\n"
    "  --fallback KIND      for code points the font lacks: notdef (draw its\n"
    "                       .notdef glyph, the default) or none (leave them out)\n"
    "  --tt-interpreter N   TrueType hinting interpreter version, 35 or 40\n"
    "                       (default 40)\n";

[[noreturn]] void fail(const std::string& message) {
    std::cerr << "veltrane-fontconv: " << message << "\n";
    std::exit(1);
}

int to_int(const std::string& option, const std::string& text, int min, int max) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < min || v > max)
        fail(option + " wants a number from " + std::to_string(min) + " to " + std::to_string(max) +
             ", not '" + text + "'");
    return static_cast<int>(v);
}

int32_t parse_code_point(const std::string& text) {
    std::string digits = text;
    int base = 10;
    if (digits.rfind("U+", 0) == 0 || digits.rfind("u+", 0) == 0 || digits.rfind("0x", 0) == 0 ||
        digits.rfind("0X", 0) == 0) {
        digits = digits.substr(2);
        base = 16;
    }
    char* end = nullptr;
    const long v = std::strtol(digits.c_str(), &end, base);
    if (digits.empty() || *end != '\0' || v < 0 || v > 0x10FFFF)
        fail("--chars: '" + text + "' is not a code point from U+0000 to U+10FFFF");
    return static_cast<int32_t>(v);
}

// "U+0020-U+007E,U+00A1" -> the code points in that order; each at most once.
std::vector<int32_t> parse_ranges(const std::string& list) {
    std::vector<int32_t> out;
    std::vector<bool> seen(0x110000, false);
    std::stringstream items(list);
    for (std::string item; std::getline(items, item, ',');) {
        std::string clean;
        for (char c : item)
            if (c != ' ' && c != '\t' && c != '\n') clean += c;
        if (clean.empty()) continue;
        const size_t dash = clean.find('-');
        const int32_t first = parse_code_point(clean.substr(0, dash));
        const int32_t last = dash == std::string::npos ? first : parse_code_point(clean.substr(dash + 1));
        if (last < first) fail("--chars: range '" + item + "' runs backwards");
        for (int32_t cp = first; cp <= last; ++cp) {
            if (seen[static_cast<size_t>(cp)]) {
                char text[16];
                std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
                fail(std::string("--chars lists ") + text + " twice");
            }
            seen[static_cast<size_t>(cp)] = true;
            out.push_back(cp);
        }
    }
    if (out.empty()) fail("--chars lists no code point");
    return out;
}

// "U+0460-U+0461, U+0464" for the report.
std::string as_ranges(const std::vector<int32_t>& cps) {
    std::string out;
    char text[32];
    for (size_t i = 0; i < cps.size();) {
        size_t j = i;
        while (j + 1 < cps.size() && cps[j + 1] == cps[j] + 1) ++j;
        if (j == i) {
            std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cps[i]));
        } else {
            std::snprintf(text, sizeof text, "U+%04X-U+%04X", static_cast<unsigned>(cps[i]),
                          static_cast<unsigned>(cps[j]));
        }
        out += (out.empty() ? "" : ", ") + std::string(text);
        i = j + 1;
    }
    return out;
}

std::string base_name(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

struct Options {
    std::string font_path, pixel_art_path, output;
    fontconv::Font font;
    fontconv::RasterRequest raster;
    std::string chars = "U+0020-U+007E";
    std::vector<std::string> notes;
    std::string command;  // the invocation as the module's head records it
};

Options parse(int argc, char** argv) {
    Options o;
    bool have_format = false;
    o.command = "veltrane-fontconv";
    for (int i = 1; i < argc; ++i) {
        const std::string opt = argv[i];
        if (opt == "--help" || opt == "-h") {
            std::cout << usage;
            std::exit(0);
        }
        if (i + 1 >= argc) fail(opt + " wants a value (see --help)");
        std::string value = argv[++i];
        // Paths go into the record as file names only, so that the module
        // does not depend on where the source was kept.
        const bool is_path = opt == "--font" || opt == "--pixel-art" || opt == "-o";
        if (opt != "--note" && opt != "-o") {
            std::string shown;
            for (char c : is_path ? base_name(value) : value)
                if (c != '\n' && c != '\r' && (c != ' ' || opt != "--chars")) shown += c;
            o.command += " " + opt + " " + (shown.find(' ') != std::string::npos ? "'" + shown + "'" : shown);
        }

        if (opt == "--font") {
            o.font_path = value;
        } else if (opt == "--pixel-art") {
            o.pixel_art_path = value;
        } else if (opt == "--size") {
            o.raster.pixel_size = to_int(opt, value, 1, 1000);
        } else if (opt == "--name") {
            o.font.name = value;
        } else if (opt == "--format") {
            have_format = true;
            if (value == "fixed-cell") {
                o.font.format = fontconv::Format::fixed_cell;
            } else if (value == "enhanced") {
                o.font.format = fontconv::Format::enhanced;
            } else {
                fail("--format is fixed-cell or enhanced, not '" + value + "'");
            }
        } else if (opt == "--bits") {
            o.font.bits_per_pixel = to_int(opt, value, 1, 8);
            if (o.font.bits_per_pixel != 1 && o.font.bits_per_pixel != 8) fail("--bits is 1 or 8");
        } else if (opt == "-o") {
            o.output = value;
        } else if (opt == "--note") {
            o.notes.push_back(value);
        } else if (opt == "--cell") {
            const size_t x = value.find('x');
            if (x == std::string::npos) fail("--cell wants WIDTHxHEIGHT, not '" + value + "'");
            o.raster.cell_width = to_int(opt, value.substr(0, x), 1, 255);
            o.raster.cell_height = to_int(opt, value.substr(x + 1), 1, 255);
        } else if (opt == "--baseline") {
            o.raster.baseline = to_int(opt, value, 0, 255);
        } else if (opt == "--chars") {
            o.chars = value;
        } else if (opt == "--fallback") {
            if (value != "notdef" && value != "none") fail("--fallback is notdef or none");
            o.raster.fallback_notdef = value == "notdef";
        } else if (opt == "--tt-interpreter") {
            o.raster.tt_interpreter = to_int(opt, value, 35, 40);
        } else {
            fail("unknown option " + opt + " (see --help)");
        }
    }

    if (o.font.name.empty()) fail("--name is required (see --help)");
    for (char c : o.font.name)
        if (!(c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            fail("--name must be a C identifier, not '" + o.font.name + "'");
    if (o.font.name[0] >= '0' && o.font.name[0] <= '9') fail("--name must not start with a digit");
    if (o.font_path.empty() == o.pixel_art_path.empty())
        fail("give one source: --font FILE or --pixel-art FILE");
    if (!o.pixel_art_path.empty() &&
        ((have_format && o.font.format != fontconv::Format::enhanced) || o.font.bits_per_pixel != 1))
        fail("a pixel-art source makes an enhanced 1-bit font");
    if (!o.font_path.empty() && o.raster.pixel_size == 0) fail("--font needs --size");
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Options o = parse(argc, argv);
    fontconv::Font& font = o.font;
    std::vector<std::string> report;

    try {
        if (!o.pixel_art_path.empty()) {
            std::ifstream in(o.pixel_art_path);
            if (!in) fail(o.pixel_art_path + ": cannot open");
            font.glyphs = fontconv::read_pixel_art(in, o.pixel_art_path);
        } else {
            o.raster.path = o.font_path;
            o.raster.bits_per_pixel = font.bits_per_pixel;
            o.raster.code_points = parse_ranges(o.chars);
            const fontconv::RasterResult r = fontconv::rasterise(o.raster);
            font.cell_width = r.cell_width;
            font.cell_height = r.cell_height;
            font.glyphs = r.glyphs;
            // Reported on standard error and recorded in the module's head.
            if (!r.missing.empty())
                report.push_back(base_name(o.font_path) + " lacks " + std::to_string(r.missing.size()) +
                                 " of the requested code points, " +
                                 (o.raster.fallback_notdef ? "drawn as its .notdef glyph: "
                                                           : "left out of the font: ") +
                                 as_ranges(r.missing));
            report.insert(report.end(), r.changes.begin(), r.changes.end());
            for (const std::string& line : report) std::cerr << font.name << ": " << line << "\n";
        }

        font.notes.push_back(font.name + ": generated by veltrane-fontconv; do not edit by hand.");
        for (const std::string& note : o.notes) font.notes.push_back(note);
        font.notes.push_back("");
        font.notes.push_back(o.command);
        if (!report.empty()) {
            font.notes.push_back("");
            for (const std::string& line : report) font.notes.push_back(line);
        }

        std::ostringstream module;
        fontconv::write_module(module, font);
        if (o.output.empty()) {
            std::cout << module.str();
        } else {
            std::ofstream out(o.output, std::ios::binary);
            out << module.str();
            out.close();
            if (!out) fail(o.output + ": cannot write");
        }
    } catch (const InputError& e) {
        fail(e.message);
    }
    return 0;
}
