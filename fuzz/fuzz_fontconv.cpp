// The font converter's loading, rasterising and module writing over damaged
// fonts. An input either patches one of the Debian fonts at a few offsets
// (small inputs that reach deep into real tables) or is a font itself. The
// converter must turn everything into a module or an InputError: a crash,
// a sanitizer report or a huge allocation is a finding.
//
// Input: [mode] [size] [4 code points, 16 bits each] then patches
// (24-bit offset, byte) or the font's bytes.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <zlib.h>

#include "freetype_source.hpp"
#include "module_writer.hpp"

namespace {

std::vector<uint8_t> read_font(const char* path) {
    std::vector<uint8_t> bytes;
    gzFile f = gzopen(path, "rb");  // plain files read through as they are
    if (!f) return bytes;
    uint8_t chunk[65536];
    for (int n; (n = gzread(f, chunk, sizeof chunk)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + n);
    gzclose(f);
    return bytes;
}

const std::vector<std::vector<uint8_t>>& bases() {
    static const std::vector<std::vector<uint8_t>> fonts = [] {
        std::vector<std::vector<uint8_t>> out;
        for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
                                 "/usr/share/fonts/X11/misc/micro.pcf.gz",
                                 "/usr/share/fonts/X11/misc/cursor.pcf.gz"}) {
            out.push_back(read_font(path));
            if (out.back().empty()) std::fprintf(stderr, "fuzz-fontconv: %s is missing\n", path);
        }
        return out;
    }();
    return fonts;
}

struct Sink : fontconv::GlyphSink {
    fontconv::ModuleWriter& writer;
    explicit Sink(fontconv::ModuleWriter& w) : writer(w) {}
    void add(const fontconv::Glyph& g) override { writer.add(g); }
    void report(const std::string& line) override { writer.count_note(line); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 10) return 0;
    const uint8_t mode = data[0];
    std::vector<uint8_t> font;
    if (mode & 1) {
        font.assign(data + 10, data + size);
    } else {
        font = bases()[(mode >> 1) & 3];
        if (font.empty()) return 0;
        for (size_t i = 10; i + 4 <= size; i += 4) {
            const size_t at =
                (static_cast<size_t>(data[i]) << 16 | data[i + 1] << 8 | data[i + 2]) % font.size();
            font[at] = data[i + 3];
        }
    }

    fontconv::RasterRequest req;
    req.data = font.data();
    req.size = font.size();
    req.format = mode & 8 ? fontconv::Format::fixed_cell : fontconv::Format::enhanced;
    req.bits_per_pixel = mode & 16 ? 8 : 1;
    req.advance = static_cast<fontconv::Advance>((mode >> 5) % 3);
    req.fallback_notdef = (mode & 128) == 0;
    // Bitmap fonts only have their own strikes: try the ones they have.
    req.pixel_size = 1 + data[1] % 48;
    if (!(mode & 1) && ((mode >> 1) & 3) == 2) req.pixel_size = data[1] % 2 ? 5 : 4;
    if (!(mode & 1) && ((mode >> 1) & 3) == 3) req.pixel_size = 33;
    for (int k = 0; k < 4; ++k) {
        int32_t cp = data[2 + 2 * k] | data[3 + 2 * k] << 8;
        if (req.format == fontconv::Format::fixed_cell) cp = 1 + cp % 255;
        if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0x41;
        req.code_points.push_back(cp);
    }

    fontconv::Font out;
    out.name = "fuzzed";
    out.format = req.format;
    out.bits_per_pixel = req.bits_per_pixel;
    fontconv::ModuleWriter writer(out, 1u << 20);
    Sink sink(writer);
    try {
        const fontconv::RasterResult r = fontconv::rasterise(req, sink);
        writer.set_cell(r.cell_width, r.cell_height);
        writer.finish({"fuzzed"});
    } catch (const fontconv::InputError&) {
    }
    return 0;
}
