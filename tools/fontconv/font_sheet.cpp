// veltrane-font-sheet: draws every glyph of every built-in font with the
// library itself, one BMP file per font, so that a person can check that
// each glyph reads as its character.
//
//   veltrane-font-sheet OUT_DIR
//
// Rows hold 16 code points (row label U+XXX0, column label 0-F); each glyph
// stands on a pale box of its own width and height, on a common baseline.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <veltrane/graphics.h>

namespace {

constexpr uint32_t ink = 0x000000FFu;
constexpr uint32_t label_ink = 0x3050A0FFu;
constexpr uint32_t glyph_box = 0xDDE6F4FFu;
constexpr uint32_t background = 0xFFFFFFFFu;
constexpr int margin = 8;

// One of the two pointers is set and the other null; Face picks its drawing calls by testing
// fixed. The name serves as both the sheet's title and its file name.
struct SheetFont {
    const char* name;
    const veltrane_font* fixed;
    const enhanced_font* enhanced;
};

#ifdef VELTRANE_SHEET_CONVERTED
// The sheet of a font converted at build time (docs/fonts.md shows it).
extern "C" const enhanced_font VELTRANE_SHEET_CONVERTED;
// Two steps, so that the argument is expanded before # quotes it: the title becomes the font's own
// name, not the text VELTRANE_SHEET_CONVERTED.
#define VELTRANE_STRINGIFY(x) #x
#define VELTRANE_NAME(x) VELTRANE_STRINGIFY(x)
const SheetFont fonts[] = {
    {VELTRANE_NAME(VELTRANE_SHEET_CONVERTED), nullptr, &VELTRANE_SHEET_CONVERTED},
};
#else
const SheetFont fonts[] = {
    {"ubuntu_mono_12pt", &ubuntu_mono_12pt, nullptr},
    {"ubuntu_mono_16pt", &ubuntu_mono_16pt, nullptr},
    {"ubuntu_mono_24pt", &ubuntu_mono_24pt, nullptr},
    {"ubuntu_mono_30pt", &ubuntu_mono_30pt, nullptr},
    {"ubuntu_mono_30pt_aa", &ubuntu_mono_30pt_aa, nullptr},
    {"ubuntu_mono_e_12pt", nullptr, &ubuntu_mono_e_12pt},
    {"ubuntu_mono_e_16pt", nullptr, &ubuntu_mono_e_16pt},
    {"ubuntu_mono_e_24pt", nullptr, &ubuntu_mono_e_24pt},
    {"ubuntu_mono_e_30pt", nullptr, &ubuntu_mono_e_30pt},
#ifdef VELTRANE_HAVE_DEFAULT_FONT
    {"veltrane_default", nullptr, &veltrane_default},
#endif
};
#endif

// descent counts the rows of height that lie below the baseline, so height - descent is the part
// above it: 18 rows with a descent of 5 reach 13 rows above.
struct GlyphBox {
    int width, height, descent;
};

// What the sheet needs to know of a font, whatever its format.
struct Face {
    // A reference, not a copy: the SheetFont must outlive the Face, as the entries of the static
    // fonts table do.
    const SheetFont& font;
    std::vector<int32_t> code_points;  // ascending

    explicit Face(const SheetFont& f) : font(f) {
        if (f.fixed) {
            for (int i = 0; i < f.fixed->count; ++i) code_points.push_back(f.fixed->lookup[i]);
        } else {
            code_points.assign(f.enhanced->lookup, f.enhanced->lookup + f.enhanced->count);
        }
        std::sort(code_points.begin(), code_points.end());
    }

    GlyphBox box(int32_t cp) const {
        // A fixed cell reports no descent, which puts the baseline at its bottom edge; the cells
        // are all one size, so their glyphs still line up.
        if (font.fixed) return {font.fixed->width, font.fixed->height, 0};
        const enhanced_font_character* g =
            enhanced_get_font_character(font.enhanced, static_cast<uint32_t>(cp));
        return {g->width, g->height, g->descent};
    }

    void draw(veltrane_bitmap* bmp, int32_t cp, int x, int y, uint32_t color) const {
        if (font.fixed) {
            veltrane_draw_char(bmp, font.fixed, static_cast<char>(cp), x, y, color);
        } else {
            enhanced_draw_char(bmp, font.enhanced, static_cast<uint32_t>(cp), x, y, color);
        }
    }

    // Labels are drawn in the font itself, which every built-in font can.
    void text(veltrane_bitmap* bmp, const std::string& s, int x, int y, uint32_t color) const {
        if (font.fixed) {
            veltrane_draw_string(bmp, font.fixed, s.c_str(), x, y, color);
        } else {
            // The enhanced calls get 32-bit units ended by a zero. One char becomes one unit,
            // which suits the ASCII names and labels drawn here.
            std::vector<uint32_t> units(s.begin(), s.end());
            units.push_back(0);
            enhanced_draw_string(bmp, font.enhanced, units.data(), x, y, color);
        }
    }
    // Rows above the baseline that the string's glyphs take.
    int text_ascent(const std::string& s) const {
        if (font.fixed) return 0;  // a fixed-cell label shares the cells' baseline
        int a = 0;
        for (char c : s) {
            const GlyphBox b = box(static_cast<unsigned char>(c));
            a = std::max(a, b.height - b.descent);
        }
        return a;
    }
    int text_width(const std::string& s) const {
        if (font.fixed) return font.fixed->width * static_cast<int>(s.size());
        std::vector<uint32_t> units(s.begin(), s.end());
        units.push_back(0);
        return enhanced_get_string_width(font.enhanced, units.data());
    }
};

void fill(veltrane_bitmap* bmp, int x, int y, int w, int h, uint32_t color) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) veltrane_set_pixel(bmp, xx, yy, color);
}

// digits is a minimum, filled up with zeros: hex(0x40, 4) is 0040, while 0x1F600 keeps its five
// digits.
std::string hex(int32_t v, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, static_cast<unsigned>(v));
    return text;
}

// Works in two passes, since the bitmap must be sized before anything is drawn: the first measures
// the glyphs and collects the rows, the second draws the title, the column labels and the rows
// from top to bottom. Returns false when the file cannot be written.
bool render(const SheetFont& sheet_font, const std::string& path) {
    const Face face(sheet_font);

    int max_width = 0, ascent = 0, descent = 0;
    std::set<int32_t> rows;
    for (int32_t cp : face.code_points) {
        const GlyphBox b = face.box(cp);
        max_width = std::max(max_width, b.width);
        // Ascent and descent are taken separately, as the tallest and the deepest glyph may
        // differ: 20 rows with descent 0 and 18 rows with descent 5 need 20 above and 5 below, 25
        // in all.
        ascent = std::max(ascent, b.height - b.descent);
        descent = std::max(descent, b.descent);
        // Clears the low four bits, so 0x41 belongs to row 0x40. The set holds a row once and in
        // ascending order; a row without glyphs takes no space on the sheet.
        rows.insert(cp & ~0xF);
    }
    const int label_height = face.font.fixed ? face.font.fixed->height : [&] {
        std::vector<uint32_t> units = {'U', '+', '0', 'F', 0};
        return static_cast<int>(enhanced_get_string_height(face.font.enhanced, units.data()));
    }();
    // Wide enough for a column label as well as a glyph; of the 4 spare pixels, 2 go before the
    // glyph.
    const int pitch_x = std::max(max_width, face.text_width("F")) + 4;
    const int pitch_y = std::max(ascent + descent, label_height) + 4;
    const int label_width = face.text_width("U+0000") + 6;
    const int title_height = label_height + 4;

    const int width = 2 * margin + label_width + 16 * pitch_x;
    const int height = 2 * margin + title_height + (1 + static_cast<int>(rows.size())) * pitch_y;
    // 54 bytes of BMP headers, then rows of 3 bytes a pixel padded to a multiple of 4: a width of
    // 10 is 240 bits, rounded up to 8 words or 32 bytes.
    std::vector<uint8_t> buffer(static_cast<size_t>(54 + ((width * 24 + 31) / 32) * 4 * height));
    veltrane_bitmap bmp;
    veltrane_bitmap_init(&bmp, buffer.data(), width, height);
    veltrane_bitmap_clear(&bmp, background);

    face.text(&bmp, face.font.name, margin, margin, ink);
    const int grid_x = margin + label_width, grid_y = margin + title_height;
    for (int col = 0; col < 16; ++col)
        face.text(&bmp, hex(col, 1), grid_x + col * pitch_x + 2, grid_y, label_ink);

    int row_y = grid_y + pitch_y;
    for (int32_t base : rows) {
        // The label stands on the same baseline as the row's glyphs.
        const std::string label = "U+" + hex(base, 4);
        const int label_y = face.font.fixed ? row_y : row_y + ascent - face.text_ascent(label);
        face.text(&bmp, label, margin, label_y, label_ink);
        for (int32_t cp : face.code_points) {
            if ((cp & ~0xF) != base) continue;
            const GlyphBox b = face.box(cp);
            const int x = grid_x + (cp & 0xF) * pitch_x + 2;
            // With an ascent of 20, a glyph of height 18 and descent 5 starts 7 rows down.
            const int y = row_y + ascent - (b.height - b.descent);  // on the row's baseline
            // The box goes first, or it would cover the glyph.
            fill(&bmp, x, y, b.width, b.height, glyph_box);
            face.draw(&bmp, cp, x, y, ink);
        }
        row_y += pitch_y;
    }

    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bmp.buffer), bmp.file_size);
    // A file that did not open shows up here too, as its stream stays failed through the write.
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: veltrane-font-sheet OUT_DIR\n");
        return 2;
    }
    for (const SheetFont& f : fonts) {
        // The directory must already exist, since opening a file does not create it. The first
        // failure ends the run, and sheets written before it stay.
        const std::string path = std::string(argv[1]) + "/" + f.name + ".bmp";
        if (!render(f, path)) {
            std::fprintf(stderr, "veltrane-font-sheet: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
