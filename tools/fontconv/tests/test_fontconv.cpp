// The converter against FreeType itself: converted glyphs move the pen by the
// face's own advances (a monospace face by its pitch), land their ink where
// FreeType puts it, and every glyph that could not is in the report.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H

#include <veltrane/graphics.h>

#include "freetype_source.hpp"
#include "module_writer.hpp"

namespace {

const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
const std::string sans = dejavu + "DejaVuSans.ttf";
const std::string mono = dejavu + "DejaVuSansMono.ttf";
// A proportional bitmap font of xfonts-base, 17-pixel strike.
const std::string clearly_u = "/usr/share/fonts/X11/misc/cu12.pcf.gz";

// Lets a test skip itself when a system font is not installed.
bool exists(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

// The converted font as the library reads it, built in memory.
struct Converted : fontconv::GlyphSink {
    // The two tables grow together: entry i of each belongs to the same glyph.
    std::vector<int32_t> lookup;
    std::vector<enhanced_font_character> records;
    std::map<int32_t, std::string> reports;  // by code point
    fontconv::RasterResult result;
    // Points into lookup and records, so it is filled in only once both have stopped growing. A
    // copy of the struct would still point at the original's tables.
    enhanced_font font{};

    void add(const fontconv::Glyph& g) override {
        enhanced_font_character c{};
        const std::vector<uint8_t> bytes = fontconv::encode_glyph(g, 1);
        // EXPECT_LE lets the test run on after a failure, so the copy below limits its length
        // again.
        EXPECT_LE(bytes.size(), sizeof c.bitmap);
        c.width = static_cast<uint8_t>(g.width);
        c.height = static_cast<uint8_t>(g.height);
        c.descent = static_cast<uint8_t>(g.descent);
        c.bitmap_size = static_cast<uint32_t>(bytes.size());
        if (!bytes.empty())
            std::memcpy(c.bitmap, bytes.data(), std::min(bytes.size(), sizeof c.bitmap));
        lookup.push_back(g.code_point);
        records.push_back(c);
    }
    void report(const std::string& line) override {
        // The line has to start with "U+", hex digits and a colon: "U+0057: ..." is stored under
        // 0x57. A second report for the same code point would replace the first.
        reports[static_cast<int32_t>(std::stol(line.substr(2, line.find(':') - 2), nullptr, 16))] =
            line;
    }
    const enhanced_font_character* glyph(int32_t cp) const {
        // Uses the library's own lookup, so the converted table is tested the way a drawing
        // program reads it.
        return enhanced_get_font_character(&font, static_cast<uint32_t>(cp));
    }
};

Converted convert(const std::string& path, int size, std::vector<int32_t> cps,
                  fontconv::Advance advance = fontconv::Advance::face) {
    Converted c;
    fontconv::RasterRequest req;
    req.path = path;
    req.pixel_size = size;
    req.advance = advance;
    req.code_points = std::move(cps);
    c.result = fontconv::rasterise(req, c);
    // Must follow rasterise, since adding glyphs can reallocate the vectors. Returning c moves
    // them at most, and a moved vector keeps its storage, so these pointers stay valid.
    c.font = {1, static_cast<int32_t>(c.lookup.size()), c.lookup.data(), c.records.data()};
    return c;
}

std::vector<int32_t> ascii() {
    std::vector<int32_t> cps;
    for (int32_t cp = 0x20; cp <= 0x7E; ++cp) cps.push_back(cp);
    return cps;
}

// FreeType's own view of a glyph, loaded as the converter loads it.
struct Reference {
    // Owns both handles, so it is built in place and not copied: a copy would release them a
    // second time.
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    Reference(const std::string& path, int size) {
        FT_Init_FreeType(&library);
        // Set before the face is opened, because the interpreter version affects hinting, and with
        // it the shapes and advances being compared.
        FT_UInt interpreter = 40;
        FT_Property_Set(library, "truetype", "interpreter-version", &interpreter);
        EXPECT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0);
        if (FT_IS_SCALABLE(face)) {
            // Sizes are in 1/64 point, and at 72 dpi a point is a pixel: 14 becomes 896. A width
            // of 0 means the same as the height.
            FT_Set_Char_Size(face, 0, size * 64, 72, 72);
        } else {
            // A bitmap face cannot be scaled, so the strike with exactly the wanted height is
            // selected.
            for (int i = 0; i < face->num_fixed_sizes; ++i)
                if (face->available_sizes[i].height == size) FT_Select_Size(face, i);
        }
    }
    ~Reference() {
        // The face goes first, as closing the library would release it as well.
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    // The returned slot belongs to the face and is overwritten by the next load, so a caller must
    // finish with one glyph before loading a different one.
    FT_GlyphSlot load(int32_t cp) const {
        EXPECT_EQ(FT_Load_Char(face, static_cast<FT_ULong>(cp),
                               FT_LOAD_TARGET_MONO | FT_LOAD_NO_AUTOHINT),
                  0);
        EXPECT_EQ(FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO), 0);
        return face->glyph;
    }
    // Advances are in 1/64 pixel and are rounded to the nearest pixel: 474 (about 7.4) gives 7,
    // 480 (7.5) gives 8.
    int advance(int32_t cp) const { return static_cast<int>((load(cp)->advance.x + 32) / 64); }
    int ink_pixels(int32_t cp) const {
        const FT_Bitmap& b = load(cp)->bitmap;
        int n = 0;
        // FreeType pads each row to pitch bytes, so the byte is found by row, unlike in the
        // converted records, whose bits run on without padding.
        for (unsigned r = 0; r < b.rows; ++r)
            for (unsigned c = 0; c < b.width; ++c)
                n += (b.buffer[r * b.pitch + c / 8] >> (7 - c % 8)) & 1;
        return n;
    }
};

int pen_advance(const Converted& c, int32_t cp) {
    // The string ends with a 0 unit. The measured width includes the gap, so a record 7 wide
    // measures 8.
    const uint32_t text[] = {static_cast<uint32_t>(cp), 0};
    return enhanced_get_string_width(&c.font, text);
}

// The pen moves by FreeType's advance for every glyph but those the report
// names as widened, and those move by their ink's width plus the gap.
void expect_face_advances(const std::string& path, int size, const std::vector<int32_t>& cps) {
    const Converted c = convert(path, size, cps);
    const Reference ref(path, size);
    int widened = 0;
    for (int32_t cp : cps) {
        SCOPED_TRACE(fontconv::code_point_name(cp));
        const auto r = c.reports.find(cp);
        if (r != c.reports.end() && r->second.find("widened") != std::string::npos) {
            ++widened;
            // The report must quote both numbers exactly: the pen movement measured through the
            // library and FreeType's own advance.
            EXPECT_NE(r->second.find("the pen moves " + std::to_string(pen_advance(c, cp)) +
                                     " where the face advances " + std::to_string(ref.advance(cp))),
                      std::string::npos)
                << r->second;
        } else {
            // The gap moves the pen by 1 even for a record of width 0, so an advance of 0 is
            // expected to come out as 1.
            EXPECT_EQ(pen_advance(c, cp), std::max(ref.advance(cp), 1));
        }
    }
    // Without this bound, a converter that widened everything and reported it would pass. For the
    // 95 ASCII characters at most 46 may be widened.
    EXPECT_LT(widened, static_cast<int>(cps.size()) / 2) << "most glyphs keep the face's advance";
}

TEST(FontconvAdvances, DejaVuSansMovesThePenByEachGlyphsAdvance) {
    if (!exists(sans)) GTEST_SKIP() << sans << " is missing (Debian fonts-dejavu-core)";
    expect_face_advances(sans, 14, ascii());
    // Proportional indeed: i and W differ by far more than a pixel.
    const Converted c = convert(sans, 14, {'i', 'W'});
    // Guards against a conversion that gives every glyph the same advance.
    EXPECT_GE(pen_advance(c, 'W') - pen_advance(c, 'i'), 8);
}

TEST(FontconvAdvances, DejaVuSansMonoKeepsItsPitch) {
    if (!exists(mono)) GTEST_SKIP() << mono << " is missing (Debian fonts-dejavu-core)";
    const Converted c = convert(mono, 14, ascii());
    const Reference ref(mono, 14);
    // max_advance is in 1/64 pixel too, and is rounded in the same way as Reference::advance.
    const int pitch = static_cast<int>((ref.face->size->metrics.max_advance + 32) / 64);
    EXPECT_EQ(pitch, 8);
    EXPECT_TRUE(c.result.metrics.monospace);
    for (int32_t cp : ascii()) {
        SCOPED_TRACE(fontconv::code_point_name(cp));
        // Checks FreeType first, so that a failure shows whether the font or the conversion
        // departs from the pitch.
        EXPECT_EQ(ref.advance(cp), pitch);
        EXPECT_EQ(pen_advance(c, cp), pitch);
    }
    const uint32_t line[] = {'H', 'e', 'l', 'l', 'o', ',', ' ', 'w', 'o',
                             'r', 'l', 'd', ' ', 'i', 'l', 'W', 0};
    // The 16 characters measure 16 * 8 = 128, which includes the gap after the last one.
    EXPECT_EQ(enhanced_get_string_width(&c.font, line), 16 * pitch);
}

TEST(FontconvAdvances, ProportionalPcfKeepsItsWidths) {
    if (!exists(clearly_u)) GTEST_SKIP() << clearly_u << " is missing (Debian xfonts-base)";
    expect_face_advances(clearly_u, 17, ascii());
    const Converted c = convert(clearly_u, 17, ascii());
    EXPECT_FALSE(c.result.metrics.monospace);
    std::map<int, int> widths;
    // Counts how many characters share each advance; the test uses only the number of distinct
    // advances.
    for (int32_t cp : ascii()) ++widths[pen_advance(c, cp)];
    EXPECT_GE(widths.size(), 5u) << "a proportional font has many widths";
}

// A known string drawn with the converted font: each glyph's ink is
// FreeType's bitmap at the pen position plus its bearing, unless the report
// says that glyph was moved.
void expect_string_as_freetype_draws_it(const std::string& path) {
    const std::u32string text = U"Hello, world ilW";
    std::vector<int32_t> cps(text.begin(), text.end());
    // Sorted and without repeats, so that letters such as l and o, which occur several times in
    // the text, are converted once.
    std::sort(cps.begin(), cps.end());
    cps.erase(std::unique(cps.begin(), cps.end()), cps.end());
    const Converted c = convert(path, 14, cps);
    const Reference ref(path, 14);

    const int width = 300, height = 40, x0 = 5, y0 = 5;
    // Rows take 3 bytes per pixel, rounded up to a multiple of 4: 300 pixels need exactly 900
    // bytes, and 40 rows 36000, on top of the 54 bytes in front.
    std::vector<uint8_t> buffer(54 + static_cast<size_t>((width * 3 + 3) / 4 * 4) * height);
    veltrane_bitmap img;
    veltrane_bitmap_init(&img, buffer.data(), width, height);
    std::vector<uint32_t> units(text.begin(), text.end());
    // The drawing function takes 0-terminated 32-bit units, and a u32string's own terminator is
    // not part of the range copied above.
    units.push_back(0);
    enhanced_draw_string(&img, &c.font, units.data(), x0, y0, 0x000000FFu);

    int ascent = 0;
    for (char32_t ch : text) {
        const enhanced_font_character* g = c.glyph(static_cast<int32_t>(ch));
        // Height minus descent is the number of rows above the baseline. The tallest glyph sets
        // the line's ascent, which the next check compares with the face's.
        ascent = std::max(ascent, g->height - g->descent);
    }
    EXPECT_EQ(ascent, c.result.metrics.ascent) << "every glyph box spans the face's ascent";
    const int baseline = y0 + ascent;  // the first row below the baseline

    int pen = x0, compared = 0;
    for (char32_t ch : text) {
        const int32_t cp = static_cast<int32_t>(ch);
        const enhanced_font_character* g = c.glyph(cp);
        // A glyph with a report may have been moved or clipped, so its pixels are not compared,
        // but the pen still passes over it below.
        if (!c.reports.count(cp)) {
            ++compared;
            const FT_GlyphSlot slot = ref.load(cp);
            for (int y = 0; y < static_cast<int>(slot->bitmap.rows); ++y)
                for (int x = 0; x < static_cast<int>(slot->bitmap.width); ++x) {
                    const bool ink =
                        (slot->bitmap.buffer[y * slot->bitmap.pitch + x / 8] >> (7 - x % 8)) & 1;
                    // bitmap_left counts columns from the pen and bitmap_top rows up from the
                    // baseline, so this is the image pixel where FreeType would put bitmap pixel
                    // (x, y).
                    const uint32_t px = veltrane_get_pixel(&img, pen + slot->bitmap_left + x,
                                                           baseline - slot->bitmap_top + y);
                    // Compares blank pixels as well as ink, so stray ink inside the bitmap's box
                    // fails too.
                    EXPECT_EQ(px == 0x000000FFu, ink)
                        << fontconv::code_point_name(cp) << " pixel " << x << "," << y;
                }
        }
        pen += g->width + 1;
    }
    // Keeps the test from passing with nearly all glyphs skipped: at least 8 of the 16 characters
    // must have been compared, repeats included.
    EXPECT_GE(compared, 8);
}

TEST(FontconvAdvances, KnownStringLandsWhereFreeTypeDrawsIt) {
    if (!exists(sans) || !exists(mono)) GTEST_SKIP() << "fonts-dejavu-core is missing";
    expect_string_as_freetype_draws_it(sans);
    expect_string_as_freetype_draws_it(mono);
}

// Every glyph keeps all of FreeType's ink, or the report says how many
// pixels were clipped.
TEST(FontconvReport, NoInkIsClippedWithoutALine) {
    if (!exists(mono) || !exists(sans)) GTEST_SKIP() << "fonts-dejavu-core is missing";
    for (const std::string& path : {mono, sans}) {
        const Converted c = convert(path, 14, ascii());
        const Reference ref(path, 14);
        int clipped_glyphs = 0;
        for (int32_t cp : ascii()) {
            SCOPED_TRACE(path + " " + fontconv::code_point_name(cp));
            const enhanced_font_character* g = c.glyph(cp);
            int kept = 0;
            // The record's bits run on from row to row, so one index covers the whole glyph: in a
            // glyph 7 wide, row 1 starts at bit 7, the last bit of the first byte.
            for (int k = 0; k < g->width * g->height; ++k)
                kept += (g->bitmap[k / 8] >> (7 - k % 8)) & 1;
            const int lost = ref.ink_pixels(cp) - kept;
            // A negative loss would mean the converted glyph has ink that FreeType did not draw.
            EXPECT_GE(lost, 0);
            if (lost > 0) {
                ++clipped_glyphs;
                // An assertion rather than an expectation, because at() below would throw without
                // an entry.
                ASSERT_TRUE(c.reports.count(cp));
                // The searched text stops at "pixel", so it matches both "1 ink pixel" and "3 ink
                // pixels".
                EXPECT_NE(c.reports.at(cp).find("clipped " + std::to_string(lost) + " ink pixel"),
                          std::string::npos)
                    << c.reports.at(cp);
            }
        }
        // The monospace face loses the ink of its widest glyphs to keep the
        // pitch; the proportional one widens instead.
        if (path == mono) {
            // Also proves that the check of the clipping reports above was reached at least once.
            EXPECT_GT(clipped_glyphs, 0);
        } else {
            EXPECT_EQ(clipped_glyphs, 0);
        }
    }
}

TEST(FontconvReport, InkBoxesAreTightAndKeepEveryPixel) {
    if (!exists(sans)) GTEST_SKIP() << sans << " is missing";
    const Converted c = convert(sans, 14, ascii(), fontconv::Advance::ink);
    const Reference ref(sans, 14);
    // In ink mode the box is cut to the ink, so nothing is widened, clipped or trimmed and
    // placement has nothing to note.
    EXPECT_TRUE(c.reports.empty());
    for (int32_t cp : ascii()) {
        SCOPED_TRACE(fontconv::code_point_name(cp));
        const enhanced_font_character* g = c.glyph(cp);
        // ink_pixels below loads into this same slot, but for the same code point, so slot still
        // describes this glyph afterwards.
        const FT_GlyphSlot slot = ref.load(cp);
        int kept = 0;
        for (int k = 0; k < g->width * g->height; ++k)
            kept += (g->bitmap[k / 8] >> (7 - k % 8)) & 1;
        EXPECT_EQ(kept, ref.ink_pixels(cp));
        if (cp == ' ') {
            EXPECT_EQ(pen_advance(c, cp), ref.advance(cp)) << "a blank glyph keeps its advance";
        } else {
            // FreeType's bitmap may include blank columns at its sides, which the ink box drops,
            // so the record may be narrower but not wider.
            EXPECT_LE(g->width, static_cast<int>(slot->bitmap.width));
        }
    }
}

// The fixed-cell default cell is the largest advance of the requested
// glyphs, not of the whole face; a cell too small names what it clips.
TEST(FontconvReport, FixedCellDefaultsAndClipping) {
    if (!exists(sans) || !exists(mono)) GTEST_SKIP() << "fonts-dejavu-core is missing";
    const Reference ref(sans, 14);
    int widest = 0;
    // The expected cell width comes from the same characters that are requested below; a wider
    // glyph elsewhere in the face must not affect it.
    for (int32_t cp : ascii()) widest = std::max(widest, ref.advance(cp));
    for (const auto& [path, expected] : {std::pair<std::string, int>{sans, widest}, {mono, 8}}) {
        // A new sink for each font, since glyphs and reports accumulate in it.
        Converted c;
        fontconv::RasterRequest req;
        req.path = path;
        req.pixel_size = 14;
        // The cell size is left unset here, so the result shows the defaults.
        req.format = fontconv::Format::fixed_cell;
        req.code_points = ascii();
        c.result = fontconv::rasterise(req, c);
        EXPECT_EQ(c.result.cell_width, expected) << path;
        EXPECT_EQ(c.result.cell_height, 17) << path;
    }
    Converted small;
    fontconv::RasterRequest req;
    req.path = sans;
    req.pixel_size = 14;
    req.format = fontconv::Format::fixed_cell;
    // Chosen so that m is too wide for the cell while i fits as it is.
    req.cell_width = 9;
    req.cell_height = 17;
    req.code_points = {'m', 'i'};
    small.result = fontconv::rasterise(req, small);
    ASSERT_TRUE(small.reports.count('m'));
    EXPECT_NE(small.reports.at('m').find("clipped"), std::string::npos) << small.reports.at('m');
    // The glyph that fits must stay out of the report, so a converter that reported every glyph
    // would fail here.
    EXPECT_FALSE(small.reports.count('i'));
}

}  // namespace
