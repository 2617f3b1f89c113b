// veltrane-fontconv: turns a font that FreeType reads, or a pixel-art text
// file, into a C++ data module of the library's font formats.
//
// Nothing is dropped silently: every requested code point that the source
// lacks and every glyph whose ink had to be moved, clipped or widened is
// reported on standard error and in the module's head. Every failure ends in
// one message, "veltrane-fontconv: what went wrong: why", and exit status 1.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "code_points.hpp"
#include "freetype_source.hpp"
#include "glyphs.hpp"
#include "module_writer.hpp"
#include "output_file.hpp"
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
    "  -o FILE              write the module here (default, or -: standard output);\n"
    "                       an existing file is replaced only by a complete module\n"
    "  --max-output BYTES   refuse to write a larger module (default 64M; K, M and G\n"
    "                       suffixes are binary)\n"
    "  --note TEXT          a comment line for the module's head (repeatable)\n"
    "\n"
    "Code points (--font only; the default is U+0020-U+007E):\n"
    "  --chars LIST         code points in table order, as ranges:\n"
    "                       U+0020-U+007E,U+00A1-U+017F; 0x41 and decimal numbers\n"
    "                       work too\n"
    "  --ranges LIST        named blocks and ranges, e.g. ascii,latin-1,U+20AC\n"
    "                       (see below)\n"
    "  --text FILE          every character of this UTF-8 file, such as a\n"
    "                       program's strings (line ends are not characters)\n"
    "                       The three combine: --chars in its order, then the\n"
    "                       others ascending, each code point once. An enhanced\n"
    "                       table in ascending order (--chars ascending or not\n"
    "                       given) is searched by halves instead of scanned.\n"
    "  --fallback KIND      for code points the font lacks: notdef (draw its\n"
    "                       .notdef glyph, the default) or none (leave them out);\n"
    "                       a listed U+0000 is always the .notdef glyph, which the\n"
    "                       library draws for every code point a font lacks\n"
    "\n"
    "Glyph boxes (--font only):\n"
    "  --advance KIND       enhanced fonts: face (default: each glyph as wide as\n"
    "                       its advance less the one-pixel gap the library adds,\n"
    "                       rows from the face's ascent to its descent), ink (the\n"
    "                       ink's own box, the smallest records) or cell (every\n"
    "                       glyph one cell, as --cell gives or defaults)\n"
    "  --cell WxH           the cell of a fixed-cell font, or of --advance cell\n"
    "                       (implied by --cell for enhanced fonts); default: the\n"
    "                       face's advance (monospace) or the largest advance of\n"
    "                       the requested glyphs, by ascender + descender\n"
    "  --baseline ROWS      cell rows above the baseline (default: the ascender)\n"
    "  --tt-interpreter N   TrueType hinting interpreter version, 35 or 40\n"
    "                       (default 40)\n";

constexpr size_t default_max_output = 64u << 20;

[[noreturn]] void fail(const std::string& message) {
    std::cerr << "veltrane-fontconv: " << message << "\n";
    std::exit(1);
}

int to_int(const std::string& option, const std::string& text, int min, int max) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < min || v > max)
        throw InputError{option + " wants a number from " + std::to_string(min) + " to " +
                         std::to_string(max) + ", not '" + text + "'"};
    return static_cast<int>(v);
}

// "65536", "64K", "64M", "1G".
size_t to_bytes(const std::string& option, const std::string& text) {
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    int shift = 0;
    const std::string unit = end ? end : "";
    if (unit == "K" || unit == "k")
        shift = 10;
    else if (unit == "M" || unit == "m")
        shift = 20;
    else if (unit == "G" || unit == "g")
        shift = 30;
    else if (!unit.empty())
        shift = -1;
    if (text.empty() || text[0] < '0' || text[0] > '9' || shift < 0 || v == 0 ||
        v > (1ull << 40) >> shift)
        throw InputError{option +
                         " wants a size in bytes from 1 to 1T (such as 65536, 512K or 64M), not '" +
                         text + "'"};
    return static_cast<size_t>(v << shift);
}

// "U+0460-U+0461, U+0464" for the report.
std::string as_ranges(const std::vector<int32_t>& cps) {
    std::string out;
    for (size_t i = 0; i < cps.size();) {
        size_t j = i;
        while (j + 1 < cps.size() && cps[j + 1] == cps[j] + 1) ++j;
        const std::string text =
            j == i ? fontconv::code_point_name(cps[i])
                   : fontconv::code_point_name(cps[i]) + "-" + fontconv::code_point_name(cps[j]);
        out += (out.empty() ? "" : ", ") + text;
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
    std::string chars, ranges, text_path;
    bool have_advance = false, have_cell = false, have_baseline = false;
    size_t max_output = default_max_output;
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
            const std::string error = fontconv::write_output(
                "", {usage, "\nNamed ranges for --ranges:\n", fontconv::range_names()});
            if (!error.empty()) fail(error);
            std::exit(0);
        }
        if (i + 1 >= argc) throw InputError{opt + " wants a value (see --help)"};
        std::string value = argv[++i];
        // Paths go into the record as file names only, so that the module
        // does not depend on where the source was kept.
        const bool is_path = opt == "--font" || opt == "--pixel-art" || opt == "--text";
        if (opt != "--note" && opt != "-o" && opt != "--max-output") {
            std::string shown;
            for (char c : is_path ? base_name(value) : value)
                if (c != '\n' && c != '\r' && (c != ' ' || (opt != "--chars" && opt != "--ranges")))
                    shown += c;
            o.command += " " + opt + " " +
                         (shown.find(' ') != std::string::npos ? "'" + shown + "'" : shown);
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
                throw InputError{"--format is fixed-cell or enhanced, not '" + value + "'"};
            }
        } else if (opt == "--bits") {
            o.font.bits_per_pixel = to_int(opt, value, 1, 8);
            if (o.font.bits_per_pixel != 1 && o.font.bits_per_pixel != 8)
                throw InputError{"--bits is 1 or 8"};
        } else if (opt == "-o") {
            o.output = value;
        } else if (opt == "--max-output") {
            o.max_output = to_bytes(opt, value);
        } else if (opt == "--note") {
            o.notes.push_back(value);
        } else if (opt == "--cell") {
            const size_t x = value.find('x');
            if (x == std::string::npos)
                throw InputError{"--cell wants WIDTHxHEIGHT, not '" + value + "'"};
            o.raster.cell_width = to_int(opt, value.substr(0, x), 1, 255);
            o.raster.cell_height = to_int(opt, value.substr(x + 1), 1, 255);
            o.have_cell = true;
        } else if (opt == "--baseline") {
            o.raster.baseline = to_int(opt, value, 0, 255);
            o.have_baseline = true;
        } else if (opt == "--advance") {
            if (value == "face")
                o.raster.advance = fontconv::Advance::face;
            else if (value == "ink")
                o.raster.advance = fontconv::Advance::ink;
            else if (value == "cell")
                o.raster.advance = fontconv::Advance::cell;
            else
                throw InputError{"--advance is face, ink or cell, not '" + value + "'"};
            o.have_advance = true;
        } else if (opt == "--chars") {
            o.chars = value;
        } else if (opt == "--ranges") {
            o.ranges = value;
        } else if (opt == "--text") {
            o.text_path = value;
        } else if (opt == "--fallback") {
            if (value != "notdef" && value != "none")
                throw InputError{"--fallback is notdef or none"};
            o.raster.fallback_notdef = value == "notdef";
        } else if (opt == "--tt-interpreter") {
            o.raster.tt_interpreter = to_int(opt, value, 35, 40);
        } else {
            throw InputError{"unknown option " + opt + " (see --help)"};
        }
    }

    if (o.font.name.empty()) throw InputError{"--name is required (see --help)"};
    for (char c : o.font.name)
        if (!(c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
              (c >= '0' && c <= '9')))
            throw InputError{"--name must be a C identifier, not '" + o.font.name + "'"};
    if (o.font.name[0] >= '0' && o.font.name[0] <= '9')
        throw InputError{"--name must not start with a digit"};
    if (o.font_path.empty() == o.pixel_art_path.empty())
        throw InputError{"give one source: --font FILE or --pixel-art FILE"};
    if (!o.pixel_art_path.empty() &&
        ((have_format && o.font.format != fontconv::Format::enhanced) ||
         o.font.bits_per_pixel != 1))
        throw InputError{"a pixel-art source makes an enhanced 1-bit font"};
    if (!o.font_path.empty() && o.raster.pixel_size == 0) throw InputError{"--font needs --size"};

    // An enhanced font given a cell puts every glyph in it, as the built-in
    // Ubuntu Mono fonts do; otherwise each glyph gets its own box.
    const bool enhanced = o.font.format == fontconv::Format::enhanced;
    if (o.have_advance && !enhanced && o.raster.advance != fontconv::Advance::cell)
        throw InputError{
            "--advance face and ink are for the enhanced format; fixed-cell glyphs are cells"};
    if (enhanced && o.have_cell && !o.have_advance) o.raster.advance = fontconv::Advance::cell;
    const bool in_cells = !enhanced || o.raster.advance == fontconv::Advance::cell;
    if (!in_cells && (o.have_cell || o.have_baseline))
        throw InputError{std::string(o.have_cell ? "--cell" : "--baseline") +
                         " sets one cell for every glyph, and --advance " +
                         (o.raster.advance == fontconv::Advance::ink ? "ink" : "face") +
                         " gives each glyph a box of its own: choose one"};
    return o;
}

// Every code point requested: --chars in its order, then --ranges and
// --text ascending, each once.
std::vector<int32_t> requested(const Options& o) {
    if (o.chars.empty() && o.ranges.empty() && o.text_path.empty())
        return fontconv::parse_list("U+0020-U+007E", "--chars");
    std::vector<int32_t> out;
    if (!o.chars.empty()) out = fontconv::parse_list(o.chars, "--chars");
    std::vector<bool> more(0x110000, false);
    if (!o.ranges.empty()) fontconv::mark_ranges(o.ranges, more);
    if (!o.text_path.empty()) fontconv::mark_text(o.text_path, more);
    for (int32_t cp : out) more[static_cast<size_t>(cp)] = false;
    for (size_t cp = 0; cp < more.size(); ++cp)
        if (more[cp]) out.push_back(static_cast<int32_t>(cp));
    if (out.empty()) throw InputError{"--ranges and --text give no code point"};
    return out;
}

// Glyphs go to the module writer as they come; the changes are kept for the
// report, and counted against the output limit with it.
struct Collector : fontconv::GlyphSink {
    fontconv::ModuleWriter& writer;
    std::vector<std::string> changes;
    explicit Collector(fontconv::ModuleWriter& w) : writer(w) {}
    void add(const fontconv::Glyph& glyph) override { writer.add(glyph); }
    void report(const std::string& line) override {
        writer.count_note(line);
        changes.push_back(line);
    }
};

std::string metrics_note(const Options& o, const fontconv::RasterResult& r) {
    const fontconv::FaceMetrics& m = r.metrics;
    const std::string face = "the face's ascent " + std::to_string(m.ascent) + ", descent " +
                             std::to_string(m.descent) + " and line height " +
                             std::to_string(m.line_height) + " pixels";
    if (o.font.format == fontconv::Format::fixed_cell ||
        o.raster.advance == fontconv::Advance::cell)
        return "Metrics: " + std::to_string(r.cell_width) + " x " + std::to_string(r.cell_height) +
               " cells, " + std::to_string(r.baseline) + " rows above the baseline; " + face + ".";
    return std::string("Metrics: ") + (m.monospace ? "monospace, " : "proportional, ") + face +
           "; the glyph boxes reach " + std::to_string(r.box_ascent) +
           " rows above the baseline and " + std::to_string(r.box_descent) + " below it.";
}

// What the font costs in a program, for the report.
std::string cost_line(const fontconv::Font& font, size_t glyphs, size_t text_bytes) {
    size_t bytes = 0;
    std::string how;
    if (font.format == fontconv::Format::enhanced) {
        bytes = glyphs * (208 + 4) + 24;
        how = "208-byte records and 4-byte lookup entries";
    } else {
        const size_t pixels =
            static_cast<size_t>(font.cell_width) * static_cast<size_t>(font.cell_height);
        const size_t glyph = font.bits_per_pixel == 1 ? (pixels + 7) / 8 : pixels;
        bytes = glyphs * (glyph + 1) + 1 + 40;
        how = std::to_string(glyph) + "-byte glyphs and 1-byte lookup entries";
    }
    return std::to_string(glyphs) + " glyphs, " + std::to_string(bytes) + " bytes of font data (" +
           how + "); the module's text is " + fontconv::byte_size(text_bytes);
}

int run(int argc, char** argv) {
    Options o = parse(argc, argv);
    fontconv::Font& font = o.font;
    fontconv::ModuleWriter writer(font, o.max_output);
    std::vector<std::string> report;
    std::string metrics;

    if (!o.pixel_art_path.empty()) {
        std::ifstream in(o.pixel_art_path);
        if (!in)
            throw InputError{"cannot read the pixel art " + o.pixel_art_path + ": " +
                             std::strerror(errno)};
        Collector sink(writer);
        fontconv::read_pixel_art(in, o.pixel_art_path, sink);
    } else {
        o.raster.path = o.font_path;
        o.raster.format = font.format;
        o.raster.bits_per_pixel = font.bits_per_pixel;
        o.raster.code_points = requested(o);
        Collector sink(writer);
        const fontconv::RasterResult r = fontconv::rasterise(o.raster, sink);
        font.cell_width = r.cell_width;
        font.cell_height = r.cell_height;
        writer.set_cell(r.cell_width, r.cell_height);
        // Reported on standard error and recorded in the module's head.
        if (!r.missing.empty())
            report.push_back(base_name(o.font_path) + " lacks " + std::to_string(r.missing.size()) +
                             " of the requested code points, " +
                             (o.raster.fallback_notdef ? "drawn as its .notdef glyph: "
                                                       : "left out of the font: ") +
                             as_ranges(r.missing));
        report.insert(report.end(), std::make_move_iterator(sink.changes.begin()),
                      std::make_move_iterator(sink.changes.end()));
        // A cell and baseline given on the command line state the metrics
        // already; anything the converter chose is stated.
        const bool in_cells = font.format == fontconv::Format::fixed_cell ||
                              o.raster.advance == fontconv::Advance::cell;
        if (!(in_cells && o.have_cell && o.have_baseline)) metrics = metrics_note(o, r);
    }
    if (writer.glyphs() == 0)
        throw InputError{"no glyph to write: the font has none of the requested code points"};

    std::vector<std::string> notes;
    notes.push_back(font.name + ": generated by veltrane-fontconv; do not edit by hand.");
    for (const std::string& note : o.notes) notes.push_back(note);
    notes.push_back("");
    notes.push_back(o.command);
    if (!metrics.empty()) {
        notes.push_back("");
        notes.push_back(metrics);
    }
    if (!report.empty()) {
        notes.push_back("");
        for (const std::string& line : report) notes.push_back(line);
    }

    const size_t glyphs = writer.glyphs();
    const std::vector<std::string> module = writer.finish(notes);
    size_t text_bytes = 0;
    for (const std::string& part : module) text_bytes += part.size();
    for (const std::string& line : report) std::cerr << font.name << ": " << line << "\n";
    if (!metrics.empty()) std::cerr << font.name << ": " << metrics << "\n";
    std::cerr << font.name << ": " << cost_line(font, glyphs, text_bytes) << "\n";

    const std::string error = fontconv::write_output(o.output, module);
    if (!error.empty()) fail(error);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A reader that goes away is a write error to report, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        return run(argc, argv);
    } catch (const InputError& e) {
        fail(e.message);
    } catch (const std::bad_alloc&) {
        fail("out of memory: the request needs more memory than this machine gives it");
    } catch (const std::exception& e) {
        fail(std::string("internal error: ") + e.what());
    }
}
