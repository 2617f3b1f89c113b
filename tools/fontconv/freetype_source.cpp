#include "freetype_source.hpp"

#include <algorithm>
#include <memory>
#include <sstream>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H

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

std::string plural(int n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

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
            case FT_PIXEL_MODE_MONO:
                v = (row[c / 8] >> (7 - c % 8)) & 1u ? 255u : 0u;
                break;
            case FT_PIXEL_MODE_GRAY: {
                const unsigned levels = bm.num_grays > 1 ? bm.num_grays - 1u : 255u;
                v = (row[c] * 255u + levels / 2) / levels;
                break;
            }
            case FT_PIXEL_MODE_GRAY2:
                v = ((row[c / 4] >> (6 - 2 * (c % 4))) & 3u) * 85u;
                break;
            case FT_PIXEL_MODE_GRAY4:
                v = ((row[c / 2] >> (4 - 4 * (c % 2))) & 15u) * 17u;
                break;
            default:
                throw InputError{"unsupported FreeType pixel mode " + std::to_string(bm.pixel_mode)};
            }
            out[static_cast<size_t>(r * w + c)] = static_cast<uint8_t>(v > 255 ? 255 : v);
        }
    }
    return out;
}

}  // namespace

std::string fit_into_cell(const std::vector<uint8_t>& bitmap, int bw, int bh, int left, int top,
                          Glyph& cell) {
    auto ink = [&](int r, int c) { return bitmap[static_cast<size_t>(r * bw + c)] != 0; };
    auto row_has_ink = [&](int r) {
        for (int c = 0; c < bw; ++c)
            if (ink(r, c)) return true;
        return false;
    };

    int first = -1, last = -1, col_first = bw, col_last = -1;
    for (int r = 0; r < bh; ++r)
        for (int c = 0; c < bw; ++c)
            if (ink(r, c)) {
                if (first < 0) first = r;
                last = r;
                col_first = std::min(col_first, c);
                col_last = std::max(col_last, c);
            }
    if (first < 0) return {};

    std::ostringstream done;
    std::vector<int> row_shift(static_cast<size_t>(bh), 0);

    // A mark above the letter that sticks out of the top: bring it down into
    // the blank rows that separate it from the letter, never onto the letter.
    const int overflow = -(top + first);
    if (overflow > 0) {
        int mark_end = first;
        while (mark_end + 1 < bh && row_has_ink(mark_end + 1)) ++mark_end;
        int gap = 0;
        while (mark_end + 1 + gap <= last && !row_has_ink(mark_end + 1 + gap)) ++gap;
        const bool letter_below = mark_end + 1 + gap <= last;
        if (letter_below && gap > 0) {
            const int shift = std::min(overflow, gap);
            for (int r = first; r <= mark_end; ++r) row_shift[static_cast<size_t>(r)] = shift;
            done << "mark above moved down " << plural(shift, "row") << "; ";
        }
    }

    // Sticking out on one side with room on the other: slide back.
    int dx = 0;
    const int ink_left = left + col_first, ink_right = left + col_last;
    if (ink_left < 0 && ink_right < cell.width - 1) {
        dx = std::min(-ink_left, cell.width - 1 - ink_right);
        done << "moved right " << plural(dx, "column") << "; ";
    } else if (ink_right > cell.width - 1 && ink_left > 0) {
        dx = -std::min(ink_right - (cell.width - 1), ink_left);
        done << "moved left " << plural(-dx, "column") << "; ";
    }

    int clipped_above = 0, clipped_below = 0, clipped_side = 0;
    for (int r = 0; r < bh; ++r)
        for (int c = 0; c < bw; ++c) {
            if (!ink(r, c)) continue;
            const int x = left + c + dx, y = top + r + row_shift[static_cast<size_t>(r)];
            if (y < 0) {
                ++clipped_above;
            } else if (y >= cell.height) {
                ++clipped_below;
            } else if (x < 0 || x >= cell.width) {
                ++clipped_side;
            } else {
                cell.coverage[static_cast<size_t>(y * cell.width + x)] =
                    bitmap[static_cast<size_t>(r * bw + c)];
            }
        }
    if (clipped_above) done << "clipped " << plural(clipped_above, "ink pixel") << " above; ";
    if (clipped_below) done << "clipped " << plural(clipped_below, "ink pixel") << " below; ";
    if (clipped_side) done << "clipped " << plural(clipped_side, "ink pixel") << " at the sides; ";

    std::string text = done.str();
    if (!text.empty()) text.resize(text.size() - 2);
    return text;
}

RasterResult rasterise(const RasterRequest& req) {
    FT_Library raw_library = nullptr;
    if (FT_Init_FreeType(&raw_library)) throw InputError{"FreeType does not start"};
    Library library(raw_library);

    // The TrueType interpreter is pinned: each version hints to other pixels,
    // and the built-in fonts must come out the same on every machine.
    FT_UInt interpreter = static_cast<FT_UInt>(req.tt_interpreter);
    if (FT_Property_Set(library.get(), "truetype", "interpreter-version", &interpreter))
        throw InputError{"this FreeType has no TrueType interpreter version " +
                         std::to_string(req.tt_interpreter)};

    FT_Face raw_face = nullptr;
    if (FT_New_Face(library.get(), req.path.c_str(), 0, &raw_face))
        throw InputError{req.path + ": FreeType cannot read this file as a font"};
    Face face(raw_face);

    if (FT_IS_SCALABLE(face.get())) {
        if (FT_Set_Char_Size(face.get(), 0, static_cast<FT_F26Dot6>(req.pixel_size) * 64, 72, 72))
            throw InputError{req.path + ": cannot set the size to " +
                             std::to_string(req.pixel_size) + " pixels"};
    } else {
        // A bitmap font: pick the strike of the requested pixel height.
        int strike = -1;
        std::string sizes;
        for (int i = 0; i < face->num_fixed_sizes; ++i) {
            if (face->available_sizes[i].height == req.pixel_size) strike = i;
            sizes += (i ? ", " : "") + std::to_string(face->available_sizes[i].height);
        }
        if (strike < 0 || FT_Select_Size(face.get(), strike))
            throw InputError{req.path + ": no " + std::to_string(req.pixel_size) +
                             "-pixel strike (it has " + (sizes.empty() ? "none" : sizes) + ")"};
    }

    const FT_Size_Metrics& m = face->size->metrics;
    RasterResult out;
    out.cell_width = req.cell_width > 0 ? req.cell_width : static_cast<int>((m.max_advance + 63) / 64);
    out.cell_height = req.cell_height > 0 ? req.cell_height
                                          : static_cast<int>((m.ascender - m.descender + 63) / 64);
    out.baseline = req.baseline >= 0 ? req.baseline : static_cast<int>((m.ascender + 63) / 64);
    if (out.baseline > out.cell_height)
        throw InputError{"the baseline lies below the cell (" + std::to_string(out.baseline) +
                         " rows above it, cell height " + std::to_string(out.cell_height) + ")"};

    const FT_Render_Mode mode = req.bits_per_pixel == 1 ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL;
    for (int32_t cp : req.code_points) {
        FT_UInt index = FT_Get_Char_Index(face.get(), static_cast<FT_ULong>(cp));
        if (index == 0) {
            out.missing.push_back(cp);
            if (!req.fallback_notdef) continue;
        }
        // Hinted for monochrome in both encodings, so the anti-aliased glyphs
        // keep the stems and rows of the 1-bit ones.
        if (FT_Load_Glyph(face.get(), index, FT_LOAD_TARGET_MONO | FT_LOAD_NO_AUTOHINT) ||
            FT_Render_Glyph(face->glyph, mode))
            throw InputError{req.path + ": FreeType cannot render glyph " + std::to_string(index)};

        const FT_GlyphSlot slot = face->glyph;
        Glyph g;
        g.code_point = cp;
        g.width = out.cell_width;
        g.height = out.cell_height;
        g.descent = out.cell_height - out.baseline;
        g.coverage.assign(static_cast<size_t>(g.width * g.height), 0);
        const std::string change =
            fit_into_cell(coverage_of(slot->bitmap), static_cast<int>(slot->bitmap.width),
                          static_cast<int>(slot->bitmap.rows), slot->bitmap_left,
                          out.baseline - slot->bitmap_top, g);
        if (!change.empty()) {
            std::ostringstream line;
            line << "U+" << std::uppercase << std::hex;
            line.width(4);
            line.fill('0');
            line << cp << ": " << change;
            out.changes.push_back(line.str());
        }
        out.glyphs.push_back(std::move(g));
    }
    return out;
}

}  // namespace fontconv
