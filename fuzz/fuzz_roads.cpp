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

#include "../src/reference/reference_arcs.hpp"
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

// Canvas size in pixels. draw() derives its clamp ranges from these, so both must stay positive
// for the bounds given to std::clamp to remain in order.
struct Shape {
    int32_t width, height;
};

// Row paddings of 0 to 3 bytes, a single column and row, one pixel.
const Shape kShapes[] = {{24, 18}, {7, 5}, {5, 9}, {1, 13}, {13, 1}, {1, 1}, {64, 3}, {6, 6}};

// draw() picks an entry with a byte modulo 3, so the divisor there has to change together with the
// length of this array.
const veltrane_font* const kFixedFonts[] = {&ubuntu_mono_12pt, &ubuntu_mono_16pt,
                                            &ubuntu_mono_30pt_aa};
// Indexed modulo 3 in draw() as well; the literal divisors do not follow the array's length.
const enhanced_font* const kEnhancedFonts[] = {&veltrane_default, &ubuntu_mono_e_12pt,
                                               &ubuntu_mono_e_16pt};

// A coordinate clamped to `reach` beyond either side of the canvas: the
// extremes of the 32-bit range land on the clamp's edges.
int32_t near(InputReader& in, int32_t reach, int32_t size) {
    // With reach 2 on a 24-pixel side, INT32_MIN becomes -2 and INT32_MAX becomes 26. The largest
    // reach used is 1 << 14, so neither bound can overflow.
    return std::clamp(in.coord(), -reach, size + reach);
}

// Four coordinates in the order the drawing calls take them. Nothing sorts them: x1 may exceed x2
// and y1 may exceed y2, so both roads also get reversed boxes and lines that run backwards.
struct Quad {
    int32_t x1, y1, x2, y2;
};

// Clamps x values against the width and y values against the height, with the same reach on all
// four sides. The caller picks the reach by how costly its shape is on the plain road.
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
    // Must come before the clamp, which would turn -INFINITY into -8. Positive infinity is not
    // caught here and becomes 40.
    if (std::isnan(w) || w == -INFINITY) return w;
    return std::clamp(w, -8.0f, 40.0f);
}

// Mostly code points the fonts list or lie near, now and then any word.
uint32_t read_code_point(InputReader& in) {
    // A quarter of the byte values lead here. The word is unrestricted, so it can be zero or lie
    // beyond the Unicode range.
    if (in.u8() % 4 == 0) return in.u32();
    // The mask drops the sign extension: -1 becomes 0xFFFF, and modulo 0x2200 that gives 0x11FF.
    // The result is always below 0x2200.
    return (static_cast<uint32_t>(in.i16()) & 0xFFFFu) % 0x2200u;
}

// Builds the zero-terminated array that the code point string calls expect, holding 0 to 16 code
// points before the terminator.
std::vector<uint32_t> read_code_points(InputReader& in) {
    std::vector<uint32_t> s;
    const size_t n = in.u8() % 17;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t cp = read_code_point(in);
        // A zero inside the text would end it early, so it is replaced by 1 and the string keeps
        // the length that was read.
        s.push_back(cp == 0 ? 1 : cp);
    }
    // Added for empty text too, so data() points at a readable terminator even when n is 0.
    s.push_back(0);
    return s;
}

// One call on both canvases; returns its name.
const char* draw(InputReader& in, const Shape& s, veltrane_bitmap* fast, veltrane_bitmap* plain,
                 const veltrane_bitmap* source) {
    // Colour first, then the selector, then the call's own arguments. Changing the order or number
    // of reads gives saved inputs a different meaning.
    const uint32_t color = in.u32();
    const int32_t w = s.width, h = s.height;
    // Calls with several labels are chosen more often. Selector 25 has no label of its own and is
    // the one value that reaches the default branch.
    switch (in.u8() % 36) {
        case 0: {
            // Declarators separated by commas are initialised from left to right, so x is read
            // before y. The same two reads written as function arguments would have no fixed
            // order.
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
            // Read once and used for both roads, so that they agree on where the pixels come from.
            const bool same = in.u8() % 2 == 0;
            const int32_t sx = near(in, 40, w), sy = near(in, 40, h);
            const int32_t dx = near(in, 40, w), dy = near(in, 40, h);
            // For a width of 24 this gives -2 to 56: negative and zero sizes as well as blocks
            // larger than the canvas.
            const int32_t cw = std::clamp(in.i16(), -2, 2 * w + 8);
            const int32_t ch = std::clamp(in.i16(), -2, 2 * h + 8);
            // When source and destination are the same, each road reads its own canvas. Taking
            // both from one canvas would let one road's pixels leak into the other and hide or
            // invent a difference.
            veltrane_bitmap_copy(same ? fast : source, fast, sx, sy, dx, dy, cw, ch);
            reference::bitmap_copy(same ? plain : source, plain, sx, sy, dx, dy, cw, ch);
            return "copy";
        }
        case 4: {
            // The ends can lie up to 32,832 pixels apart on the widest canvas, which a walk along
            // a one-pixel line can still afford.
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
            // A shorter reach than for thin lines, because the plain walk pays for the width of
            // the band as well as for its length.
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
            // Radii this large let a distant circle still cross the canvas: centre x -4096 with
            // radius 4100 reaches column 4. Negative radii down to -8192 are passed on too.
            const int32_t r = std::clamp(in.coord(), -(1 << 13), 1 << 13);
            veltrane_draw_circle(fast, cx, cy, r, color);
            reference::draw_circle(plain, cx, cy, r, color);
            return "draw_circle";
        }
        case 11: {
            const int32_t cx = near(in, 300, w), cy = near(in, 300, h);
            // A filled circle costs its area, about 283,000 pixels at radius 300, so the bound is
            // far lower than for the outline. It matches the centre's reach: a centre at x -300
            // can just touch column 0.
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
            // Filled shapes get a reach of 200 where the outline above has 1 << 12, since the
            // plain fill's work grows with the area.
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
            // Keeps zero and slightly negative thicknesses; 127 becomes 80.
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
            // Takes all 256 byte values, including zero and those that are negative where char is
            // signed.
            const char c = static_cast<char>(in.u8());
            veltrane_draw_char(fast, f, c, x, y, color);
            reference::draw_char(plain, f, c, x, y, color);
            return "draw_char";
        }
        case 19: {
            const veltrane_font* f = kFixedFonts[in.u8() % 3];
            const int32_t x = near(in, 1 << 12, w), y = near(in, 64, h);
            // The text is passed through c_str() without a length, so a zero byte among those read
            // ends it early, for both roads alike.
            const std::string text = in.bytes(16);
            veltrane_draw_string(fast, f, text.c_str(), x, y, color);
            reference::draw_string(plain, f, text.c_str(), x, y, color);
            return "draw_string";
        }
        case 20: {
            const veltrane_font* f = kFixedFonts[in.u8() % 3];
            const Quad q = read_quad(in, 1 << 12, s);
            // Alignments go in unreduced, so the roads must also agree on values that name no
            // alignment.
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
            // Read after the text, so the plain and baseline variants consume the input in the
            // same way.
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
            // Arbitrary bytes, so malformed and truncated UTF-8 sequences occur and both roads
            // have to decode them alike.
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
        case 26:
        case 27:
        case 28:
        case 29: {  // arcs and rings; any directions
            const int32_t cx = near(in, 1 << 12, w), cy = near(in, 1 << 12, h);
            // The radii are not sorted, so r1 may be larger than r2, and either may be zero or
            // negative.
            const int32_t r1 = std::clamp(in.coord(), -4, 1 << 13),
                          r2 = std::clamp(in.coord(), -4, 1 << 13);
            // Directions keep the whole 32-bit range, unlike the centre and the radii. They are
            // read before op is known, so the four calls consume the same fields even where one
            // ignores some of them.
            const int32_t sx = in.coord(), sy = in.coord(), ex = in.coord(), ey = in.coord();
            const int op = in.u8() % 4;
            if (op == 0) {
                veltrane_draw_arc(fast, cx, cy, r1, sx, sy, ex, ey, color);
                reference::draw_arc(plain, cx, cy, r1, sx, sy, ex, ey, color);
                return "draw_arc";
            }
            if (op == 1) {
                veltrane_draw_thick_arc(fast, cx, cy, r1, r2, sx, sy, ex, ey, color);
                reference::draw_thick_arc(plain, cx, cy, r1, r2, sx, sy, ex, ey, color);
                return "draw_thick_arc";
            }
            if (op == 2) {
                veltrane_fill_ring(fast, cx, cy, r1, r2, color);
                reference::fill_ring(plain, cx, cy, r1, r2, color);
                return "fill_ring";
            }
            veltrane_fill_ring_sector(fast, cx, cy, r1, r2, sx, sy, ex, ey, color);
            reference::fill_ring_sector(plain, cx, cy, r1, r2, sx, sy, ex, ey, color);
            return "fill_ring_sector";
        }
        case 30:
        case 31: {
            const Quad q = read_quad(in, 1 << 12, s);
            // The radius is left unclamped while the thickness is held to -2 to 8192. The filled
            // variant reads the thickness too but does not use it.
            const int32_t r = in.coord(), t = std::clamp(in.coord(), -2, 1 << 13);
            if (in.u8() % 2 == 0) {
                veltrane_fill_rounded_rectangle(fast, q.x1, q.y1, q.x2, q.y2, r, color);
                reference::fill_rounded_rectangle(plain, q.x1, q.y1, q.x2, q.y2, r, color);
                return "fill_rounded_rectangle";
            }
            veltrane_draw_rounded_rectangle(fast, q.x1, q.y1, q.x2, q.y2, r, t, color);
            reference::draw_rounded_rectangle(plain, q.x1, q.y1, q.x2, q.y2, r, t, color);
            return "draw_rounded_rectangle";
        }
        case 32: {  // a mask of up to 16 x 8 bytes from the input, rows 16 apart
            uint8_t mask[16 * 8];
            const std::string bytes = in.bytes(64);
            // Fills all 128 bytes, repeating the input when it is shorter: with 64 bytes, mask[64]
            // is bytes[0] again. An empty read falls back to a pattern, which also avoids a modulo
            // by zero.
            for (size_t i = 0; i < sizeof mask; ++i)
                mask[i] = bytes.empty() ? static_cast<uint8_t>(i * 31)
                                        : static_cast<uint8_t>(bytes[i % bytes.size()]);
            // At most 16 columns and 8 rows, so with rows 16 apart the last byte is 7 * 16 + 15 =
            // 127, the end of the mask. Larger limits would need a larger array.
            const int32_t x = in.coord(), y = near(in, 12, h), mw = in.u8() % 17, mh = in.u8() % 9;
            veltrane_draw_alpha_mask(fast, x, y, mask, mw, mh, 16, color);
            reference::draw_alpha_mask(plain, x, y, mask, mw, mh, 16, color);
            return "draw_alpha_mask";
        }
        case 33: {  // within the canvas in any direction, or from another
            const bool same = in.u8() % 2 == 0;
            const Quad q = read_quad(in, 40, s);
            // Size and alpha are passed on unclamped, so negative and huge values reach both
            // roads.
            const int32_t cw = in.coord(), ch = in.coord(), alpha = in.coord();
            veltrane_bitmap_blend(same ? fast : source, fast, q.x1, q.y1, q.x2, q.y2, cw, ch,
                                  alpha);
            reference::bitmap_blend(same ? plain : source, plain, q.x1, q.y1, q.x2, q.y2, cw, ch,
                                    alpha);
            return "bitmap_blend";
        }
        case 34:
        case 35: {  // polylines and polygons
            // Up to 12 points near the canvas; the polylines' widths clamped
            // as the thick lines' are.
            const int kind = in.u8() % 6;
            // Twice the point count, so the size is even and the loop can write xy[i + 1]. With no
            // points the vector is empty and data() may be null, passed with n = 0.
            std::vector<int32_t> xy(2 * (in.u8() % 13));
            for (size_t i = 0; i < xy.size(); i += 2) {
                xy[i] = near(in, 1 << 12, w);
                xy[i + 1] = near(in, 1 << 12, h);
            }
            const int32_t n = static_cast<int32_t>(xy.size() / 2);
            // Read for all six kinds, although just the two thick polylines use it, so the fields
            // before the switch do not depend on the kind.
            const float width = read_width(in);
            switch (kind) {
                case 0:
                    veltrane_draw_polyline(fast, xy.data(), n, color);
                    reference::draw_polyline(plain, xy.data(), n, color);
                    return "polyline";
                case 1:
                    veltrane_draw_aa_polyline(fast, xy.data(), n, color);
                    reference::draw_aa_polyline(plain, xy.data(), n, color);
                    return "aa_polyline";
                case 2:
                    veltrane_draw_thick_polyline(fast, xy.data(), n, width, color);
                    reference::draw_thick_polyline(plain, xy.data(), n, width, color);
                    return "thick_polyline";
                case 3:
                    veltrane_draw_thick_aa_polyline(fast, xy.data(), n, width, color);
                    reference::draw_thick_aa_polyline(plain, xy.data(), n, width, color);
                    return "thick_aa_polyline";
                case 4: {
                    // The fill rule is passed as read, including values that name no rule.
                    const int32_t rule = in.i8();
                    veltrane_fill_polygon(fast, xy.data(), n, rule, color);
                    reference::fill_polygon(plain, xy.data(), n, rule, color);
                    return "fill_polygon";
                }
                default:
                    // The triangle needs xy[0] to xy[5]. With fewer points nothing is drawn on
                    // either canvas, so the comparison afterwards still holds; points beyond the
                    // third are ignored.
                    if (n < 3) return "fill_triangle (too few points)";
                    veltrane_fill_triangle(fast, xy[0], xy[1], xy[2], xy[3], xy[4], xy[5], color);
                    reference::fill_triangle(plain, xy[0], xy[1], xy[2], xy[3], xy[4], xy[5],
                                             color);
                    return "fill_triangle";
            }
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
    // The divisor follows the array, so a new shape is picked up by itself, though existing inputs
    // may then select other shapes.
    const Shape s = kShapes[in.u8() % (sizeof kShapes / sizeof kShapes[0])];
    // The separate source has a fixed size of 9 x 7, whatever shape is drawn on. Both roads read
    // this one canvas, which draw() takes as const.
    TestCanvas fast(s.width, s.height), plain(s.width, s.height), source(9, 7);
    veltrane::test::paint_background(fast);
    veltrane::test::paint_background(plain);
    veltrane::test::paint_background(source);
    // The canvases are not repainted between calls, so later calls blend over and copy what
    // earlier ones drew. The limit of 24 bounds the time spent on long inputs.
    for (int call = 0; call < 24 && in.more(); ++call) {
        const char* name = draw(in, s, fast.get(), plain.get(), source.get());
        // Compared after each call rather than once at the end, so the message names the call that
        // caused the difference and later drawing cannot cover it up.
        const std::string where = veltrane::test::first_difference(fast, plain);
        if (!where.empty()) {
            std::fprintf(stderr, "the roads differ after call %d, %s, on the %d x %d canvas: %s\n",
                         call, name, s.width, s.height, where.c_str());
            // Aborting is what makes libFuzzer treat the difference as a crash and keep the input
            // that led to it.
            std::abort();
        }
    }
    return 0;
}
