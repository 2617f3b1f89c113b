// Reads the input as a canvas shape and a sequence of drawing calls, makes
// every call on the fast road (the exported function) and on the reference
// road (src/reference/) on two canvases painted alike, and stops at the
// first call after which their files differ. Coordinates, sizes and widths
// are clamped to ranges in which the plain walkers stay cheap; the fast
// road's answer to the whole 32-bit range is fuzz_calls.cpp's job.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../src/reference/reference_shapes.hpp"
#include "../src/reference/reference_text.hpp"
#include "input_reader.hpp"
#include "support/canvas.hpp"
#include "support/differential_bytes.hpp"
#include "veltrane/graphics.h"

namespace {

namespace reference = veltrane::reference;
using veltrane::fuzz::InputReader;
using veltrane::test::TestCanvas;

struct Shape {
    int32_t width, height;
};

// Row paddings of 0 to 3 bytes, a single column and row, one pixel.
const Shape kShapes[] = {{24, 18}, {7, 5}, {5, 9}, {1, 13}, {13, 1}, {1, 1}, {64, 3}, {6, 6}};

const veltrane_font* const kFixedFonts[] = {&ubuntu_mono_12pt, &ubuntu_mono_16pt,
                                            &ubuntu_mono_30pt_aa};
const enhanced_font* const kEnhancedFonts[] = {&veltrane_default, &ubuntu_mono_e_12pt,
                                               &ubuntu_mono_e_16pt};

// A coordinate clamped to `reach` beyond either side of the canvas: the
// extremes of the 32-bit range land on the clamp's edges.
int32_t near(InputReader& in, int32_t reach, int32_t size) {
    return std::clamp(in.coord(), -reach, size + reach);
}

struct Quad {
    int32_t x1, y1, x2, y2;
};

Quad read_quad(InputReader& in, int32_t reach, const Shape& s) {
    Quad q;  // one value per statement: the reads must happen in this order
    q.x1 = near(in, reach, s.width);
    q.y1 = near(in, reach, s.height);
    q.x2 = near(in, reach, s.width);
    q.y2 = near(in, reach, s.height);
    return q;
}

// Widths far beyond the canvas cost the plain walk their whole band, and an
// infinite one never ends it: finite widths are clamped, NaN and -inf kept.
float read_width(InputReader& in) {
    const float w = in.width();
    if (std::isnan(w) || w == -INFINITY) return w;
    return std::clamp(w, -8.0f, 40.0f);
}

// Mostly code points the fonts list or lie near, now and then any word.
uint32_t read_code_point(InputReader& in) {
    if (in.u8() % 4 == 0) return in.u32();
    return (static_cast<uint32_t>(in.i16()) & 0xFFFFu) % 0x2200u;
}

std::vector<uint32_t> read_code_points(InputReader& in) {
    std::vector<uint32_t> s;
    const size_t n = in.u8() % 17;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t cp = read_code_point(in);
        s.push_back(cp == 0 ? 1 : cp);
    }
    s.push_back(0);
    return s;
}

// One call on both canvases; returns its name.
const char* draw(InputReader& in, const Shape& s, veltrane_bitmap* fast, veltrane_bitmap* plain,
                 const veltrane_bitmap* source) {
    const uint32_t color = in.u32();
    const int32_t w = s.width, h = s.height;
    switch (in.u8() % 26) {
        case 0: {
            const int32_t x = near(in, 2, w), y = near(in, 2, h);
            veltrane_set_pixel(fast, x, y, color);
            reference::PlainPixel{*plain}(x, y, color);
            return "set_pixel";
        }
        case 1:
            veltrane_bitmap_clear(fast, color);
            reference::bitmap_clear(plain, color);
            return "clear";
        case 2:
        case 3: {  // within the canvas, where overlap decides the order, or from another
            const bool same = in.u8() % 2 == 0;
            const int32_t sx = near(in, 40, w), sy = near(in, 40, h);
            const int32_t dx = near(in, 40, w), dy = near(in, 40, h);
            const int32_t cw = std::clamp(in.i16(), -2, 2 * w + 8);
            const int32_t ch = std::clamp(in.i16(), -2, 2 * h + 8);
            veltrane_bitmap_copy(same ? fast : source, fast, sx, sy, dx, dy, cw, ch);
            reference::bitmap_copy(same ? plain : source, plain, sx, sy, dx, dy, cw, ch);
            return "copy";
        }
        case 4: {
            const Quad q = read_quad(in, 1 << 14, s);
            veltrane_draw_line(fast, q.x1, q.y1, q.x2, q.y2, color);
            reference::draw_line(plain, q.x1, q.y1, q.x2, q.y2, color);
            return "draw_line";
        }
        case 5: {
            const Quad q = read_quad(in, 1 << 14, s);
            veltrane_draw_aa_line(fast, q.x1, q.y1, q.x2, q.y2, color);
            reference::draw_aa_line(plain, q.x1, q.y1, q.x2, q.y2, color);
            return "draw_aa_line";
        }
        case 6:
        case 7: {
            const Quad q = read_quad(in, 1 << 10, s);
            const float width = read_width(in);
            veltrane_draw_thick_line(fast, q.x1, q.y1, q.x2, q.y2, width, color);
            reference::draw_thick_line(plain, q.x1, q.y1, q.x2, q.y2, width, color);
            return "draw_thick_line";
        }
        case 8:
        case 9: {
            const Quad q = read_quad(in, 1 << 10, s);
            const float width = read_width(in);
            veltrane_draw_thick_aa_line(fast, q.x1, q.y1, q.x2, q.y2, width, color);
            reference::draw_thick_aa_line(plain, q.x1, q.y1, q.x2, q.y2, width, color);
            return "draw_thick_aa_line";
        }
        case 10: {
            const int32_t cx = near(in, 1 << 12, w), cy = near(in, 1 << 12, h);
            const int32_t r = std::clamp(in.coord(), -(1 << 13), 1 << 13);
            veltrane_draw_circle(fast, cx, cy, r, color);
            reference::draw_circle(plain, cx, cy, r, color);
            return "draw_circle";
        }
        case 11: {
            const int32_t cx = near(in, 300, w), cy = near(in, 300, h);
            const int32_t r = std::clamp(in.coord(), -8, 300);
            veltrane_fill_circle(fast, cx, cy, r, color);
            reference::fill_circle(plain, cx, cy, r, color);
            return "fill_circle";
        }
        case 12: {
            const Quad q = read_quad(in, 1 << 12, s);
            veltrane_draw_ellipse(fast, q.x1, q.y1, q.x2, q.y2, color);
            reference::draw_ellipse(plain, q.x1, q.y1, q.x2, q.y2, color);
            return "draw_ellipse";
        }
        case 13: {
            const Quad q = read_quad(in, 200, s);
            veltrane_fill_ellipse(fast, q.x1, q.y1, q.x2, q.y2, color);
            reference::fill_ellipse(plain, q.x1, q.y1, q.x2, q.y2, color);
            return "fill_ellipse";
        }
        case 14: {
            const Quad q = read_quad(in, 1 << 12, s);
            veltrane_draw_rectangle(fast, q.x1, q.y1, q.x2, q.y2, color);
            reference::draw_rectangle(plain, q.x1, q.y1, q.x2, q.y2, color);
            return "draw_rectangle";
        }
        case 15: {
            const Quad q = read_quad(in, 300, s);
            const int32_t t = std::clamp(in.i8(), -2, 80);
            veltrane_draw_thick_rectangle(fast, q.x1, q.y1, q.x2, q.y2, t, color);
            reference::draw_thick_rectangle(plain, q.x1, q.y1, q.x2, q.y2, t, color);
            return "draw_thick_rectangle";
        }
        case 16: {
            const Quad q = read_quad(in, 200, s);
            veltrane_fill_rectangle(fast, q.x1, q.y1, q.x2, q.y2, color);
            reference::fill_rectangle(plain, q.x1, q.y1, q.x2, q.y2, color);
            return "fill_rectangle";
        }
        case 17:
        case 18: {
            const veltrane_font* f = kFixedFonts[in.u8() % 3];
            const int32_t x = near(in, 1 << 12, w), y = near(in, 64, h);
            const char c = static_cast<char>(in.u8());
            veltrane_draw_char(fast, f, c, x, y, color);
            reference::draw_char(plain, f, c, x, y, color);
            return "draw_char";
        }
        case 19: {
            const veltrane_font* f = kFixedFonts[in.u8() % 3];
            const int32_t x = near(in, 1 << 12, w), y = near(in, 64, h);
            const std::string text = in.bytes(16);
            veltrane_draw_string(fast, f, text.c_str(), x, y, color);
            reference::draw_string(plain, f, text.c_str(), x, y, color);
            return "draw_string";
        }
        case 20: {
            const veltrane_font* f = kFixedFonts[in.u8() % 3];
            const Quad q = read_quad(in, 1 << 12, s);
            const int32_t ha = in.i8(), va = in.i8();
            const std::string text = in.bytes(16);
            veltrane_draw_string_aligned(fast, f, text.c_str(), q.x1, q.y1, q.x2, q.y2, ha, va,
                                         color);
            reference::draw_string_aligned(plain, f, text.c_str(), q.x1, q.y1, q.x2, q.y2, ha, va,
                                           color);
            return "draw_string_aligned";
        }
        case 21: {
            const enhanced_font* f = kEnhancedFonts[in.u8() % 3];
            const int32_t x = near(in, 1 << 12, w), y = near(in, 64, h);
            const uint32_t cp = read_code_point(in);
            enhanced_draw_char(fast, f, cp, x, y, color);
            reference::enhanced_draw_char(plain, f, cp, x, y, color);
            return "enhanced_draw_char";
        }
        case 22: {
            const enhanced_font* f = kEnhancedFonts[in.u8() % 3];
            const int32_t x = near(in, 1 << 12, w), y = near(in, 64, h);
            const std::vector<uint32_t> text = read_code_points(in);
            if (in.u8() % 2 == 0) {
                enhanced_draw_string(fast, f, text.data(), x, y, color);
                reference::enhanced_draw_string(plain, f, text.data(), x, y, color);
                return "enhanced_draw_string";
            }
            enhanced_draw_string_baseline(fast, f, text.data(), x, y, color);
            reference::enhanced_draw_string_baseline(plain, f, text.data(), x, y, color);
            return "enhanced_draw_string_baseline";
        }
        case 23: {
            const enhanced_font* f = kEnhancedFonts[in.u8() % 3];
            const Quad q = read_quad(in, 1 << 12, s);
            const int32_t ha = in.i8(), va = in.i8();
            const std::vector<uint32_t> text = read_code_points(in);
            enhanced_draw_string_aligned(fast, f, text.data(), q.x1, q.y1, q.x2, q.y2, ha, va,
                                         color);
            reference::enhanced_draw_string_aligned(plain, f, text.data(), q.x1, q.y1, q.x2, q.y2,
                                                    ha, va, color);
            return "enhanced_draw_string_aligned";
        }
        case 24: {
            const enhanced_font* f = kEnhancedFonts[in.u8() % 3];
            const int32_t x = near(in, 1 << 12, w), y = near(in, 64, h);
            const std::string text = in.bytes(24);
            if (in.u8() % 2 == 0) {
                enhanced_draw_utf8(fast, f, text.c_str(), x, y, color);
                reference::enhanced_draw_utf8(plain, f, text.c_str(), x, y, color);
                return "enhanced_draw_utf8";
            }
            enhanced_draw_utf8_baseline(fast, f, text.c_str(), x, y, color);
            reference::enhanced_draw_utf8_baseline(plain, f, text.c_str(), x, y, color);
            return "enhanced_draw_utf8_baseline";
        }
        default: {
            const enhanced_font* f = kEnhancedFonts[in.u8() % 3];
            const Quad q = read_quad(in, 1 << 12, s);
            const int32_t ha = in.i8(), va = in.i8();
            const std::string text = in.bytes(24);
            enhanced_draw_utf8_aligned(fast, f, text.c_str(), q.x1, q.y1, q.x2, q.y2, ha, va,
                                       color);
            reference::enhanced_draw_utf8_aligned(plain, f, text.c_str(), q.x1, q.y1, q.x2, q.y2,
                                                  ha, va, color);
            return "enhanced_draw_utf8_aligned";
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader in(data, size);
    const Shape s = kShapes[in.u8() % (sizeof kShapes / sizeof kShapes[0])];
    TestCanvas fast(s.width, s.height), plain(s.width, s.height), source(9, 7);
    veltrane::test::paint_background(fast);
    veltrane::test::paint_background(plain);
    veltrane::test::paint_background(source);
    for (int call = 0; call < 24 && in.more(); ++call) {
        const char* name = draw(in, s, fast.get(), plain.get(), source.get());
        const std::string where = veltrane::test::first_difference(fast, plain);
        if (!where.empty()) {
            std::fprintf(stderr, "the roads differ after call %d, %s, on the %d x %d canvas: %s\n",
                         call, name, s.width, s.height, where.c_str());
            std::abort();
        }
    }
    return 0;
}
