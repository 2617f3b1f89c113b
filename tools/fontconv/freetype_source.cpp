#include "freetype_source.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <type_traits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_OUTLINE_H

#include "placement.hpp"

namespace fontconv {
namespace {

struct LibraryCloser {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Library = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryCloser>;
using Face = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceCloser>;

// No legitimate glyph at the sizes the converter takes (up to 1000 pixels
// per em) renders larger; a corrupted one could ask for gigabytes.
constexpr long max_render_side = 8192;
constexpr long max_render_pixels = 16L << 20;

// FreeType's own error texts, which its library may be built without.
// Laid out by hand: to a formatter the table's initializer, which comes from
// the include, is missing, and the function after it reads as its continuation.
// clang-format off
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) {v, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST {0, nullptr}};
const struct {
    int code;
    const char* text;
} freetype_errors[] =
#include FT_ERRORS_H

std::string freetype_error(FT_Error error) {
    const char* text = nullptr;
    for (const auto& e : freetype_errors)
        if (e.text && e.code == error) text = e.text;
    char code[16];
    std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(error));
    return std::string("FreeType error ") + code +
           (text ? std::string(", ") + text : std::string());
}
// clang-format on

// ceil(v / 64) of a 26.6 value, whatever its sign.
long whole_pixels_up(FT_Pos v) { return v >= 0 ? v / 64 + (v % 64 != 0) : -((-v) / 64); }

// Coverage 0-255 of every pixel of the rendered bitmap, whatever FreeType's
// pixel mode.
std::vector<uint8_t> coverage_of(const FT_Bitmap& bm) {
    const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int r = 0; r < h; ++r) {
        const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch;
        for (int c = 0; c < w; ++c) {
            unsigned v = 0;
            switch (bm.pixel_mode) {
                case FT_PIXEL_MODE_MONO: v = (row[c / 8] >> (7 - c % 8)) & 1u ? 255u : 0u; break;
                case FT_PIXEL_MODE_GRAY: {
                    const unsigned levels = bm.num_grays > 1 ? bm.num_grays - 1u : 255u;
                    v = (row[c] * 255u + levels / 2) / levels;
                    break;
                }
                case FT_PIXEL_MODE_GRAY2: v = ((row[c / 4] >> (6 - 2 * (c % 4))) & 3u) * 85u; break;
                case FT_PIXEL_MODE_GRAY4:
                    v = ((row[c / 2] >> (4 - 4 * (c % 2))) & 15u) * 17u;
                    break;
                default:
                    throw InputError{"unsupported FreeType pixel mode " +
                                     std::to_string(bm.pixel_mode)};
            }
            out[static_cast<size_t>(r) * static_cast<size_t>(w) + static_cast<size_t>(c)] =
                static_cast<uint8_t>(v > 255 ? 255 : v);
        }
    }
    return out;
}

struct Source {
    Library library;
    Face face;
    std::string name;  // how messages name the font
};

Source open_face(const RasterRequest& req) {
    Source s;
    s.name = req.data ? std::string("the font") : req.path;
    FT_Library raw_library = nullptr;
    if (FT_Init_FreeType(&raw_library)) throw InputError{"FreeType does not start"};
    s.library.reset(raw_library);

    // The TrueType interpreter is pinned: each version hints to other pixels,
    // and the built-in fonts must come out the same on every machine.
    FT_UInt interpreter = static_cast<FT_UInt>(req.tt_interpreter);
    if (FT_Property_Set(s.library.get(), "truetype", "interpreter-version", &interpreter))
        throw InputError{"this FreeType has no TrueType interpreter version " +
                         std::to_string(req.tt_interpreter)};

    FT_Face raw_face = nullptr;
    FT_Error error = 0;
    if (req.data) {
        error = FT_New_Memory_Face(s.library.get(), req.data, static_cast<FT_Long>(req.size), 0,
                                   &raw_face);
    } else {
        // Say what is wrong with the file itself before FreeType guesses.
        const int fd = ::open(req.path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            throw InputError{"cannot read the font " + req.path + ": " + std::strerror(errno)};
        struct stat st {};
        const bool directory = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
        ::close(fd);
        if (directory) throw InputError{"cannot read the font " + req.path + ": it is a directory"};
        error = FT_New_Face(s.library.get(), req.path.c_str(), 0, &raw_face);
    }
    if (error) throw InputError{"cannot read " + s.name + " as a font: " + freetype_error(error)};
    s.face.reset(raw_face);

    FT_Face face = s.face.get();
    if (FT_IS_SCALABLE(face)) {
        if ((error =
                 FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(req.pixel_size) * 64, 72, 72)))
            throw InputError{"cannot set " + s.name + " to " + std::to_string(req.pixel_size) +
                             " pixels: " + freetype_error(error)};
    } else {
        // A bitmap font: pick the strike of the requested size, in pixels per
        // em or as its line height.
        int strike = -1;
        std::string sizes;
        for (int i = 0; i < face->num_fixed_sizes; ++i) {
            const FT_Bitmap_Size& size = face->available_sizes[i];
            const long ppem = (size.y_ppem + 32) / 64;
            if (strike < 0 && (ppem == req.pixel_size || size.height == req.pixel_size)) strike = i;
            sizes +=
                (i ? ", " : "") + std::to_string(ppem) +
                (size.height != ppem ? " (line height " + std::to_string(size.height) + ")" : "");
        }
        if (strike < 0 || FT_Select_Size(face, strike))
            throw InputError{s.name + ": no " + std::to_string(req.pixel_size) +
                             "-pixel strike (it has " + (sizes.empty() ? "none" : sizes) + ")"};
    }
    if (!face->size) throw InputError{s.name + ": FreeType gives no size metrics"};
    return s;
}

// Loads glyph `index` with the converter's hinting, and renders it unless
// only its advance is wanted. The result stays in face->glyph.
void load(const Source& s, FT_UInt index, int32_t cp, int bits_per_pixel, bool render) {
    FT_Face face = s.face.get();
    const std::string what =
        code_point_name(cp) + " (glyph " + std::to_string(index) + ") of " + s.name;
    // Hinted for monochrome in both encodings, so the anti-aliased glyphs
    // keep the stems and rows of the 1-bit ones.
    if (const FT_Error error =
            FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO | FT_LOAD_NO_AUTOHINT))
        throw InputError{"cannot load " + what + ": " + freetype_error(error)};
    if (!render) return;

    const FT_GlyphSlot slot = face->glyph;
    long w = slot->bitmap.width, h = slot->bitmap.rows;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_BBox box;
        FT_Outline_Get_CBox(&slot->outline, &box);
        w = (box.xMax - box.xMin) / 64 + 2;
        h = (box.yMax - box.yMin) / 64 + 2;
    }
    if (w > max_render_side || h > max_render_side || w * h > max_render_pixels)
        throw InputError{"cannot render " + what + ": its outline spans about " +
                         std::to_string(w) + " x " + std::to_string(h) +
                         " pixels, far more than any glyph at this size"};
    const FT_Render_Mode mode = bits_per_pixel == 1 ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL;
    if (const FT_Error error = FT_Render_Glyph(slot, mode))
        throw InputError{"cannot render " + what + ": " + freetype_error(error)};
}

// The pen advance in whole pixels, as the face gives it for the hinted glyph.
long advance_of(const Source& s) { return (s.face->glyph->advance.x + 32) / 64; }

FaceMetrics face_metrics(const Source& s) {
    const FT_Size_Metrics& m = s.face->size->metrics;
    const long ascent = whole_pixels_up(m.ascender), descent = whole_pixels_up(-m.descender);
    const long line = whole_pixels_up(m.height);
    FaceMetrics out;
    out.monospace = FT_IS_FIXED_WIDTH(s.face.get());
    // Clamped only so that any damaged value stays an int; the callers check.
    out.ascent = static_cast<int>(std::clamp(ascent, -(1L << 20), 1L << 20));
    out.descent = static_cast<int>(std::clamp(descent, -(1L << 20), 1L << 20));
    out.line_height = static_cast<int>(std::clamp(line, -(1L << 20), 1L << 20));
    return out;
}

// Every size taken from the face is checked here, before anything is built
// from it.
// A value the face gives in its own right (not an option's) that is too
// large means the size is; one below the range, a damaged font.
void check_metric(const Source& s, const char* what, long value, long min, long max,
                  const char* option) {
    if (value >= min && value <= max) return;
    const std::string advice = option        ? std::string(": give ") + option
                               : value > max ? std::string(": choose a smaller --size")
                                             : std::string(" (the font is damaged)");
    throw InputError{s.name + ": the face's " + what + " at this size, " + std::to_string(value) +
                     " pixels, is outside " + std::to_string(min) + "-" + std::to_string(max) +
                     advice};
}

// The default cell width: the face's pitch for a monospace face (the most
// common advance among the requested glyphs), else their largest advance.
long default_cell_width(const Source& s, const RasterRequest& req, bool monospace) {
    std::map<long, long> seen;
    bool notdef = false;  // counted once, however many code points it stands in for
    for (int32_t cp : req.code_points) {
        const FT_UInt index = FT_Get_Char_Index(s.face.get(), static_cast<FT_ULong>(cp));
        if (index == 0 && ((cp != 0 && !req.fallback_notdef) || notdef)) continue;
        notdef = notdef || index == 0;
        load(s, index, cp, req.bits_per_pixel, false);
        ++seen[advance_of(s)];
    }
    if (seen.empty()) return 0;
    if (!monospace) return seen.rbegin()->first;
    long best = seen.begin()->first;
    for (const auto& [advance, count] : seen)
        if (advance > 0 && (best <= 0 || count > seen[best])) best = advance;
    return best;
}

}  // namespace

RasterResult rasterise(const RasterRequest& req, GlyphSink& sink) {
    const Source s = open_face(req);
    RasterResult out;
    out.metrics = face_metrics(s);
    const FT_Size_Metrics& m = s.face->size->metrics;

    const bool in_cells = req.format == Format::fixed_cell || req.advance == Advance::cell;
    AdvanceBox box;
    if (in_cells) {
        long width = req.cell_width;
        if (width == 0) width = default_cell_width(s, req, out.metrics.monospace);
        check_metric(s, "advance for the cell", width, 1, 255, "--cell WxH");
        const long height =
            req.cell_height > 0 ? req.cell_height : whole_pixels_up(m.ascender - m.descender);
        check_metric(s, "ascender + descender", height, 1, 255, "--cell WxH");
        const long baseline = req.baseline >= 0 ? req.baseline : whole_pixels_up(m.ascender);
        check_metric(s, "ascender", baseline, 0, 255, "--baseline ROWS");
        out.cell_width = static_cast<int>(width);
        out.cell_height = static_cast<int>(height);
        out.baseline = static_cast<int>(baseline);
        if (out.baseline > out.cell_height)
            throw InputError{"the baseline lies below the cell (" + std::to_string(out.baseline) +
                             " rows above it, cell height " + std::to_string(out.cell_height) +
                             ")"};
        const long bytes = bitmap_bytes(width, height, req.bits_per_pixel);
        if (req.format == Format::enhanced && bytes > record_bitmap_bytes)
            throw InputError{"a " + std::to_string(width) + " x " + std::to_string(height) +
                             " cell takes " + std::to_string(bytes) +
                             " bytes per glyph, more than the glyph record's " +
                             std::to_string(record_bitmap_bytes) +
                             ": give a smaller --cell, --bits 1, or leave out --cell for glyphs of "
                             "their own width"};
    } else {
        if (req.advance == Advance::face) {
            check_metric(s, "ascender", out.metrics.ascent, 0, 255, nullptr);
            check_metric(s, "descender", out.metrics.descent, 0, 255, nullptr);
        }
        box.advance = req.advance;
        box.keep_pitch = out.metrics.monospace;
        box.ascent = std::max(out.metrics.ascent, 0);
        box.descent = std::max(out.metrics.descent, 0);
        box.bits_per_pixel = req.bits_per_pixel;
    }

    Glyph notdef;
    notdef.code_point = -1;  // not rendered yet
    for (int32_t cp : req.code_points) {
        const FT_UInt index = FT_Get_Char_Index(s.face.get(), static_cast<FT_ULong>(cp));
        // U+0000 is the format's replacement glyph: always the .notdef one.
        if (index == 0 && cp != 0) {
            out.missing.push_back(cp);
            if (!req.fallback_notdef) continue;
        }
        // Rendered once, however many missing code points it stands in for.
        if (index == 0 && notdef.code_point >= 0) {
            notdef.code_point = cp;
            sink.add(notdef);
            continue;
        }
        load(s, index, cp, req.bits_per_pixel, true);
        const FT_GlyphSlot slot = s.face->glyph;

        Glyph g;
        g.code_point = cp;
        std::string change;
        if (in_cells) {
            g.width = out.cell_width;
            g.height = out.cell_height;
            g.descent = out.cell_height - out.baseline;
            g.coverage.assign(static_cast<size_t>(g.width * g.height), 0);
            change = fit_into_cell(coverage_of(slot->bitmap), static_cast<int>(slot->bitmap.width),
                                   static_cast<int>(slot->bitmap.rows), slot->bitmap_left,
                                   out.baseline - slot->bitmap_top, g);
        } else {
            Bitmap bm;
            bm.coverage = coverage_of(slot->bitmap);
            bm.width = static_cast<int>(slot->bitmap.width);
            bm.height = static_cast<int>(slot->bitmap.rows);
            bm.left = slot->bitmap_left;
            bm.top = slot->bitmap_top;
            const long advance = advance_of(s);
            if (advance < -1 || advance > 256)
                throw InputError{code_point_name(cp) + " of " + s.name + ": its advance, " +
                                 std::to_string(advance) +
                                 " pixels, is outside what a glyph record holds"};
            change = fit_into_advance(bm, static_cast<int>(advance), box, g);
        }
        // The .notdef glyph stands in for every missing code point alike:
        // what was done to it is said once.
        if (!change.empty())
            sink.report(code_point_name(cp) + ": " + change +
                        (index == 0 ? " (the .notdef glyph, here and wherever it stands in)" : ""));
        out.box_ascent = std::max(out.box_ascent, g.height - g.descent);
        out.box_descent = std::max(out.box_descent, g.descent);
        sink.add(g);
        if (index == 0) notdef = std::move(g);
    }
    return out;
}

}  // namespace fontconv
