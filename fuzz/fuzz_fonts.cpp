// Builds fonts of both formats from the input, valid and broken (metrics
// larger than the glyph record, counts of zero or below, glyph sizes too
// small for the cell), and draws and measures text with them. Every table
// is allocated at exactly the size the font record promises, so a read past
// it is caught by AddressSanitizer; the canvas check catches stray writes.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "input_reader.hpp"
#include "support/guarded_canvas.hpp"
#include "veltrane/graphics.h"

namespace {

void check(const veltrane::test::GuardedCanvas& c, const char* what) {
    const std::string damage = c.damage();
    if (!damage.empty()) {
        std::fprintf(stderr, "%s changed the %s\n", what, damage.c_str());
        std::abort();
    }
}

// A cell metric: tagged like a coordinate, so small, huge and negative
// values all occur.
int32_t metric(veltrane::fuzz::InputReader& in) { return in.coord(); }
int32_t coord(veltrane::fuzz::InputReader& in) { return in.coord(); }
int32_t align(veltrane::fuzz::InputReader& in) { return in.i8() % 4; }

// The arguments of the drawing calls, read one per statement: the reads
// must happen in this order, and a call's arguments are evaluated in an
// unspecified one.
struct At {
    int32_t x, y;
    uint32_t color;
};
At read_at(veltrane::fuzz::InputReader& in) {
    At a;
    a.x = coord(in);
    a.y = coord(in);
    a.color = in.u32();
    return a;
}
struct Box {
    int32_t x1, y1, x2, y2, halign, valign;
    uint32_t color;
};
Box read_box(veltrane::fuzz::InputReader& in) {
    Box b;
    b.x1 = coord(in);
    b.y1 = coord(in);
    b.x2 = coord(in);
    b.y2 = coord(in);
    b.halign = align(in);
    b.valign = align(in);
    b.color = in.u32();
    return b;
}

void fixed_cell(veltrane::fuzz::InputReader& in, veltrane::test::GuardedCanvas& canvas) {
    veltrane_font f{};
    f.width = metric(in);
    f.height = metric(in);
    f.bits_per_pixel = (in.u8() & 1) ? 1u : in.u32();
    f.count = static_cast<int32_t>(in.u8() % 16) - 3;
    f.glyph_size = metric(in);
    const size_t count = f.count > 0 ? static_cast<size_t>(f.count) : 0;
    if (f.glyph_size > 4096) f.glyph_size = 4096;  // keep the tables small
    const size_t glyph = f.glyph_size > 0 ? static_cast<size_t>(f.glyph_size) : 0;
    std::unique_ptr<uint8_t[]> lookup(new uint8_t[count]);
    std::unique_ptr<uint8_t[]> data(new uint8_t[count * glyph]);
    for (size_t i = 0; i < count; ++i) lookup[i] = in.u8();
    for (size_t i = 0; i < count * glyph; ++i) data[i] = in.u8();
    f.lookup = lookup.get();
    f.data = data.get();

    const std::string text = in.bytes(16);
    veltrane_bitmap* b = canvas.get();
    for (char c : text) (void)veltrane_font_char_lookup(&f, c);
    const At c = read_at(in);
    veltrane_draw_char(b, &f, text.empty() ? '\0' : text[0], c.x, c.y, c.color);
    check(canvas, "draw_char");
    const At s = read_at(in);
    veltrane_draw_string(b, &f, text.c_str(), s.x, s.y, s.color);
    check(canvas, "draw_string");
    const Box x = read_box(in);
    veltrane_draw_string_aligned(b, &f, text.c_str(), x.x1, x.y1, x.x2, x.y2, x.halign, x.valign,
                                 x.color);
    check(canvas, "draw_string_aligned");
    (void)veltrane_get_string_width(&f, text.c_str());
}

void enhanced(veltrane::fuzz::InputReader& in, veltrane::test::GuardedCanvas& canvas) {
    enhanced_font f{};
    f.bits_per_pixel = (in.u8() & 1) ? 1u : in.u32();
    f.count = static_cast<int32_t>(in.u8() % 14) - 3;
    const size_t count = f.count > 0 ? static_cast<size_t>(f.count) : 0;
    std::unique_ptr<int32_t[]> lookup(new int32_t[count]);
    std::unique_ptr<enhanced_font_character[]> chars(new enhanced_font_character[count]);
    for (size_t i = 0; i < count; ++i) {
        lookup[i] = in.coord();
        enhanced_font_character& g = chars[i];
        g.width = in.u8();
        g.height = in.u8();
        g.descent = in.u8();
        g.reserved = 0;
        g.bitmap_size = in.u32();
        for (uint8_t& byte : g.bitmap) byte = in.u8();
    }
    f.lookup = lookup.get();
    f.characters = chars.get();

    const std::vector<uint32_t> text = in.code_points(12);
    veltrane_bitmap* b = canvas.get();
    for (uint32_t cp : text) (void)enhanced_get_font_character(&f, cp);
    (void)enhanced_get_string_width(&f, text.data());
    (void)enhanced_get_string_height(&f, text.data());
    const uint32_t cp = in.u32();
    const At c = read_at(in);
    enhanced_draw_char(b, &f, cp, c.x, c.y, c.color);
    check(canvas, "enhanced_draw_char");
    const At s = read_at(in);
    enhanced_draw_string(b, &f, text.data(), s.x, s.y, s.color);
    check(canvas, "enhanced_draw_string");
    const Box x = read_box(in);
    enhanced_draw_string_aligned(b, &f, text.data(), x.x1, x.y1, x.x2, x.y2, x.halign, x.valign,
                                 x.color);
    check(canvas, "enhanced_draw_string_aligned");

    // The same font through the metrics, the baseline and the UTF-8 entry
    // points, the latter with any bytes.
    (void)enhanced_get_font_metrics(&f);
    const At base = read_at(in);
    enhanced_draw_string_baseline(b, &f, text.data(), base.x, base.y, base.color);
    check(canvas, "enhanced_draw_string_baseline");
    const std::string utf8 = in.bytes(16);
    (void)enhanced_get_utf8_width(&f, utf8.c_str());
    (void)enhanced_get_utf8_height(&f, utf8.c_str());
    const At u = read_at(in);
    enhanced_draw_utf8(b, &f, utf8.c_str(), u.x, u.y, u.color);
    check(canvas, "enhanced_draw_utf8");
    enhanced_draw_utf8_baseline(b, &f, utf8.c_str(), u.x, u.y, u.color);
    check(canvas, "enhanced_draw_utf8_baseline");
    const Box ux = read_box(in);
    enhanced_draw_utf8_aligned(b, &f, utf8.c_str(), ux.x1, ux.y1, ux.x2, ux.y2, ux.halign,
                               ux.valign, ux.color);
    check(canvas, "enhanced_draw_utf8_aligned");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    veltrane::fuzz::InputReader in(data, size);
    const int32_t w = in.u8() % 49, h = in.u8() % 49;
    veltrane::test::GuardedCanvas canvas(w, h);
    if (in.u8() & 1)
        fixed_cell(in, canvas);
    else
        enhanced(in, canvas);
    return 0;
}
