// Reads the input as a sequence of library calls with arbitrary arguments on
// a small guarded canvas, and checks after every call that nothing outside
// the pixels changed: the guard bytes around the buffer, the BMP header and
// the row padding. The encoding is that of input_reader.hpp; make_seeds.py
// writes seeds in it.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "input_reader.hpp"
#include "support/export_reference.hpp"
#include "support/guarded_canvas.hpp"
#include "veltrane/graphics.h"

namespace {

using veltrane::fuzz::InputReader;
using veltrane::test::GuardedCanvas;

// The operations pick a font with u8() % 5, so that literal has to follow the number of entries
// here.
const veltrane_font* const kFixedFonts[] = {&ubuntu_mono_12pt, &ubuntu_mono_16pt, &ubuntu_mono_24pt,
                                            &ubuntu_mono_30pt, &ubuntu_mono_30pt_aa};
// Indexed with % 5 as well, in the code point and the UTF-8 operations.
const enhanced_font* const kEnhancedFonts[] = {&veltrane_default, &ubuntu_mono_e_12pt,
                                               &ubuntu_mono_e_16pt, &ubuntu_mono_e_24pt,
                                               &ubuntu_mono_e_30pt};

// Four coordinates, each from the whole 32-bit range: every call costs only
// what it shows on the canvas, outlines of any size included.
struct Quad {
    // What the pairs mean depends on the call: two corners or end points for shapes, source and
    // then destination for copy and blend, two directions for arcs and ring sectors.
    int32_t x1, y1, x2, y2;
};

Quad read_quad(InputReader& in) {
    Quad q;  // one value per statement: the reads must happen in this order
    q.x1 = in.coord();
    q.y1 = in.coord();
    q.x2 = in.coord();
    q.y2 = in.coord();
    return q;
}

// Export and import take any rectangle and a caller's rows described by a
// stride; the rows are given a real buffer with guard bytes around it when
// their span is small, which any height allows with stride 0.
struct Rows {
    // The limit applies to one row and to the distance between the first and last row separately,
    // so a buffer holds at most 2 * 65536 bytes plus the two guards.
    static constexpr size_t kGuard = 32, kMostBytes = 1 << 16;
    // Fills the whole buffer at first, the gaps between rows included, so a stray write there
    // shows up as well as one in the guards.
    static constexpr uint8_t kGuardByte = 0x3C;
    std::vector<uint8_t> bytes;
    size_t first = kGuard;  // the byte of rectangle pixel (0, 0)

    // False when the rows would span more than kMostBytes.
    bool reserve(int32_t format, int32_t width, int32_t height, int32_t stride) {
        // Worked out here rather than by veltrane_export_row_size, which
        // answers 0 for rows longer than INT32_MAX bytes.
        static const int64_t bits[] = {0, 16, 16, 24, 24, 32, 32, 32, 1, 0};
        // The table is indexed by format, so callers must pass 0 to 9. Bits are rounded up to
        // whole bytes: 10 pixels at 1 bit take (10 + 7) / 8 = 2 bytes. The 64-bit product cannot
        // overflow for any 32-bit width.
        const int64_t row = width <= 0 || height <= 0 ? 0 : (int64_t{width} * bits[format] + 7) / 8;
        const int64_t magnitude = stride < 0 ? -int64_t{stride} : stride;
        // The distance in bytes between the starts of the first and last rows. One row has none,
        // and with stride 0 all rows lie on the same bytes, which is why a huge height can still
        // fit.
        const int64_t gaps = height <= 1 ? 0 : (int64_t{height} - 1) * magnitude;
        // This has to come before the allocation, because the sizes are arbitrary input and may
        // run to many gigabytes.
        if (row > int64_t{kMostBytes} || gaps > int64_t{kMostBytes}) return false;
        bytes.assign(static_cast<size_t>(gaps + row) + 2 * kGuard, kGuardByte);
        // With a negative stride the rows run backwards, so row 0 starts at the far end. For
        // 24-bit pixels, 4 wide and 3 high at stride -16, row is 12 and gaps is 32: the buffer has
        // 44 + 64 = 108 bytes, row 0 starts at 64 and row 2 at 32, just after the front guard.
        first = kGuard + static_cast<size_t>(stride < 0 ? gaps : 0);
        return true;
    }
};

// Returns the pixels row by row from the top, left to right. The import check walks the canvas in
// the same order and indexes the result with a running counter, so the two loops must stay alike.
std::vector<uint32_t> snapshot(const veltrane_bitmap* b) {
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < b->height; ++y)
        for (int32_t x = 0; x < b->width; ++x) pixels.push_back(veltrane_get_pixel(b, x, y));
    return pixels;
}

// Aborting is what makes the fuzzing engine record the input as a failure; a plain return would
// let the run go on.
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// The export must leave the canvas alone and write exactly the reference's
// bytes; the import must store exactly the rectangle's on-canvas pixels.
const char* export_or_import(InputReader& in, veltrane_bitmap* b, bool import) {
    // An import has one format only and takes no byte for it, so the two operations lay out their
    // input differently from here on.
    const int32_t format = import ? VELTRANE_FORMAT_RGB888 : static_cast<int32_t>(in.u8() % 10);
    // Declarators in one declaration are evaluated left to right, so these reads have a fixed
    // order. As arguments of a single call they would not.
    const int32_t x = in.coord(), y = in.coord(), w = in.coord(), h = in.coord();
    // A byte divisible by 4 gives stride 0 and reads nothing more; otherwise two further bytes
    // give a signed stride, so bottom-up rows and overlapping rows both occur.
    const int32_t stride = in.u8() % 4 == 0 ? 0 : in.i16();
    Rows rows;
    // No library call is made in this case. The arguments are used up all the same, and the next
    // call is read from where they end.
    if (!rows.reserve(format, w, h, stride)) return "export or import too large to describe";
    const std::vector<uint32_t> before = snapshot(b);
    if (!import) {
        // Copied before the export, so both buffers start from the same fill. The library writes
        // to one and the reference to the other, and comparing them whole covers the pixels, the
        // gaps, the guards and the bytes that neither should touch.
        std::vector<uint8_t> want = rows.bytes;
        veltrane_bitmap_export(b, x, y, w, h, format, rows.bytes.data() + rows.first, stride);
        veltrane::test::reference_export(b, x, y, w, h, format, want.data() + rows.first, stride);
        if (rows.bytes != want) fail("export differs from the per-pixel reference");
        // Compared by pixel value here; the header, padding and canvas guards are checked by the
        // caller after the operation returns.
        if (snapshot(b) != before) fail("export changed the canvas");
        return "export";
    }
    // The pattern covers the guards too. As 37 is odd, the values repeat only after 256 bytes, so
    // a pixel taken from a nearby wrong offset gets a different colour.
    for (size_t i = 0; i < rows.bytes.size(); ++i)
        rows.bytes[i] = static_cast<uint8_t>(i * 37 + 11);
    veltrane_bitmap_import_rgb888(b, x, y, w, h, rows.bytes.data() + rows.first, stride);
    // Index into before, advanced once for each canvas pixel, inside the rectangle or not.
    size_t k = 0;
    for (int32_t cy = 0; cy < b->height; ++cy)
        for (int32_t cx = 0; cx < b->width; ++cx, ++k) {
            // Position within the rectangle. It is computed in 64 bits because x and y may be near
            // the ends of the 32-bit range, where the difference would overflow.
            const int64_t i = int64_t{cx} - x, j = int64_t{cy} - y;
            // A pixel outside the rectangle has to keep its old value. With a width or height of
            // zero or less no pixel is inside, so the whole canvas must stay as it was.
            uint32_t want = before[k];
            if (i >= 0 && i < w && j >= 0 && j < h) {
                // The product is 64-bit because j is. A negative stride steps back from first,
                // matching the layout that reserve prepared.
                const uint8_t* p = rows.bytes.data() + rows.first + j * stride + 3 * i;
                // Packs red, green and blue from the top byte down with alpha 255. With first at
                // 32, rectangle pixel (0, 0) reads the pattern values 171, 208 and 245, so the
                // canvas must hold 0xABD0F5FF.
                want =
                    (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | 0xFFu;
            }
            if (veltrane_get_pixel(b, cx, cy) != want) fail("import stored the wrong pixel");
        }
    return "import_rgb888";
}

// An empty string from damage() means the canvas is intact; otherwise the text says what changed,
// and the message pairs it with the name of the call just made.
void check(const GuardedCanvas& c, const char* what) {
    const std::string damage = c.damage();
    if (!damage.empty()) {
        std::fprintf(stderr, "%s changed the %s\n", what, damage.c_str());
        std::abort();
    }
}

// Reads one call's operation and arguments, makes the call and names it.
const char* one_call(InputReader& in, veltrane_bitmap* b, GuardedCanvas& other) {
    // The numbers 0 to 44 are part of the input encoding: renumbering a case changes what existing
    // inputs do, and a new one needs a larger modulus. Number 26 has no case of its own and lands
    // in default. No library call below has two reads among its arguments, since their order would
    // be up to the compiler.
    const int op = in.u8() % 45;
    switch (op) {
        case 0: {
            const int32_t x = in.coord(), y = in.coord();
            const uint32_t c = in.u32();
            veltrane_set_pixel(b, x, y, c);
            return "set_pixel";
        }
        case 1: {
            const int32_t x = in.coord(), y = in.coord();
            (void)veltrane_get_pixel(b, x, y);
            return "get_pixel";
        }
        case 2: veltrane_bitmap_clear(b, in.u32()); return "clear";
        case 3:
        case 4: {
            const Quad q = read_quad(in);
            const int32_t w = in.coord(), h = in.coord();
            // Number 3 copies the canvas onto itself, so source and destination may overlap;
            // number 4 reads from the second canvas. The first pair is the source corner, the
            // second the destination corner.
            veltrane_bitmap_copy(op == 3 ? b : other.get(), b, q.x1, q.y1, q.x2, q.y2, w, h);
            return op == 3 ? "copy" : "copy between canvases";
        }
        case 5:
        case 6: {
            const Quad q = read_quad(in);
            const uint32_t c = in.u32();
            (op == 5 ? veltrane_draw_line : veltrane_draw_aa_line)(b, q.x1, q.y1, q.x2, q.y2, c);
            return op == 5 ? "line" : "aa_line";
        }
        case 7:
        case 8: {
            const Quad q = read_quad(in);
            const float w = in.width();
            const uint32_t c = in.u32();
            (op == 7 ? veltrane_draw_thick_line : veltrane_draw_thick_aa_line)(b, q.x1, q.y1, q.x2,
                                                                               q.y2, w, c);
            return op == 7 ? "thick_line" : "thick_aa_line";
        }
        case 9:
        case 10: {
            const int32_t cx = in.coord(), cy = in.coord();
            // Taken like a coordinate, so negative and enormous radii reach the library too.
            const int32_t r = in.coord();
            const uint32_t c = in.u32();
            (op == 9 ? veltrane_draw_circle : veltrane_fill_circle)(b, cx, cy, r, c);
            return op == 9 ? "circle" : "fill_circle";
        }
        case 11:
        case 12:
        case 13:
        case 15: {
            const Quad q = read_quad(in);
            const uint32_t c = in.u32();
            // These four functions share one signature, so one pointer serves them all. The thick
            // rectangle has an extra argument and needs its own case.
            auto* f = op == 11   ? veltrane_draw_ellipse
                      : op == 12 ? veltrane_fill_ellipse
                      : op == 13 ? veltrane_draw_rectangle
                                 : veltrane_fill_rectangle;
            f(b, q.x1, q.y1, q.x2, q.y2, c);
            return op == 11   ? "ellipse"
                   : op == 12 ? "fill_ellipse"
                   : op == 13 ? "rectangle"
                              : "fill_rectangle";
        }
        case 14: {
            const Quad q = read_quad(in);
            const int32_t t = in.coord();
            const uint32_t c = in.u32();
            veltrane_draw_thick_rectangle(b, q.x1, q.y1, q.x2, q.y2, t, c);
            return "thick_rectangle";
        }
        case 16:
        case 17:
        case 18:
        case 19: {
            const veltrane_font* f = kFixedFonts[in.u8() % 5];
            // The bytes may include zeros. The drawing calls get c_str() and stop at the first
            // one, while the lookup loop below goes through the bytes after it as well.
            const std::string s = in.bytes(40);
            if (op == 16) {
                for (char ch : s) (void)veltrane_font_char_lookup(f, ch);
                return "font_char_lookup";
            }
            if (op == 19) {
                const Quad q = read_quad(in);
                // The remainder keeps the sign of the byte, so the alignments run from -3 to 3 and
                // include values that name no alignment.
                const int32_t h = in.i8() % 4, v = in.i8() % 4;
                const uint32_t c = in.u32();
                veltrane_draw_string_aligned(b, f, s.c_str(), q.x1, q.y1, q.x2, q.y2, h, v, c);
                return "draw_string_aligned";
            }
            const int32_t x = in.coord(), y = in.coord();
            const uint32_t c = in.u32();
            if (op == 17) {
                // An empty string would give a zero character here, so 'A' stands in for it.
                veltrane_draw_char(b, f, s.empty() ? 'A' : s[0], x, y, c);
                return "draw_char";
            }
            veltrane_draw_string(b, f, s.c_str(), x, y, c);
            return "draw_string";
        }
        case 21: {
            const std::vector<uint32_t> s = in.code_points(24);
            // Relies on code_points ending its result with a 0 and placing none earlier: a vector
            // of 5 elements must measure 4.
            if (u_strlen32(s.data()) != static_cast<int32_t>(s.size() - 1)) {
                std::fprintf(stderr, "u_strlen32 miscounted\n");
                std::abort();
            }
            return "u_strlen32";
        }
        case 20:
        case 22:
        case 23:
        case 24:
        case 25: {
            const enhanced_font* f = kEnhancedFonts[in.u8() % 5];
            const std::vector<uint32_t> s = in.code_points(24);
            if (op == 20) {
                // The loop includes the closing 0, so the lookup of code point 0 is tried as well.
                for (uint32_t cp : s) (void)enhanced_get_font_character(f, cp);
                return "enhanced_get_font_character";
            }
            if (op == 22) {
                (void)enhanced_get_string_width(f, s.data());
                (void)enhanced_get_string_height(f, s.data());
                return "enhanced measuring";
            }
            if (op == 25) {
                const Quad q = read_quad(in);
                const int32_t h = in.i8() % 4, v = in.i8() % 4;
                const uint32_t c = in.u32();
                enhanced_draw_string_aligned(b, f, s.data(), q.x1, q.y1, q.x2, q.y2, h, v, c);
                return "enhanced_draw_string_aligned";
            }
            const int32_t x = in.coord(), y = in.coord();
            const uint32_t c = in.u32();
            if (op == 23) {
                // The first element exists even when no code points were read, as it is then the
                // terminator.
                enhanced_draw_char(b, f, s[0], x, y, c);
                return "enhanced_draw_char";
            }
            enhanced_draw_string(b, f, s.data(), x, y, c);
            return "enhanced_draw_string";
        }
        case 27:
        case 28: return export_or_import(in, b, op == 28);
        case 29: {
            const int32_t w = in.coord(), h = in.coord();
            const size_t size = veltrane_bitmap_size(w, h);
            // A size is a 54-byte header plus rows padded to 4 bytes; 1 x 1 gives 54 + 4 = 58. The
            // first test must stay first, because size - 54 is unsigned and would wrap for
            // anything smaller. The upper bound keeps the result within a signed 32-bit size,
            // whatever width and height were asked for.
            if (size < 54 || (size - 54) % 4 != 0 || size > INT32_MAX) {
                std::fprintf(stderr, "veltrane_bitmap_size gave %zu\n", size);
                std::abort();
            }
            return "bitmap_size";
        }
        case 30: {
            const veltrane_font* f = kFixedFonts[in.u8() % 5];
            const std::string s = in.bytes(40);
            // Counted up to the first zero byte, as the library sees the string, and not with
            // s.size(). Each of these bytes must add one cell, whether or not the font has a glyph
            // for it.
            const int32_t cells = static_cast<int32_t>(std::strlen(s.c_str()));
            if (veltrane_get_string_width(f, s.c_str()) != cells * f->width) {
                std::fprintf(stderr, "veltrane_get_string_width miscounted\n");
                std::abort();
            }
            return "get_string_width";
        }
        case 31:
        case 32:
        case 33:
        case 34: {
            // UTF-8 from any bytes: malformed sequences, cut short at the end.
            const enhanced_font* f = kEnhancedFonts[in.u8() % 5];
            // c_str() adds a zero after the last byte, so a multi-byte sequence cut off there is
            // followed directly by the end of the string.
            const std::string s = in.bytes(40);
            if (op == 31) {
                (void)enhanced_get_font_metrics(f);
                (void)enhanced_get_utf8_width(f, s.c_str());
                (void)enhanced_get_utf8_height(f, s.c_str());
                return "enhanced utf8 measuring";
            }
            if (op == 33) {
                const Quad q = read_quad(in);
                const int32_t h = in.i8() % 4, v = in.i8() % 4;
                const uint32_t c = in.u32();
                enhanced_draw_utf8_aligned(b, f, s.c_str(), q.x1, q.y1, q.x2, q.y2, h, v, c);
                return "enhanced_draw_utf8_aligned";
            }
            const int32_t x = in.coord(), y = in.coord();
            const uint32_t c = in.u32();
            if (op == 34) {
                enhanced_draw_utf8_baseline(b, f, s.c_str(), x, y, c);
                // The same bytes' values as code points, on the baseline.
                std::vector<uint32_t> units(s.begin(), s.end());
                // The array needs its own terminator, as the range copied from s leaves out the
                // one c_str() supplies. Where char is signed, a byte such as 0xC3 widens to
                // 0xFFFFFFC3, so values far beyond Unicode are drawn too.
                units.push_back(0);
                enhanced_draw_string_baseline(b, f, units.data(), x, y, c);
                return "enhanced baseline";
            }
            enhanced_draw_utf8(b, f, s.c_str(), x, y, c);
            return "enhanced_draw_utf8";
        }
        case 35:
        case 36: {
            // Up to 24 points from the whole 32-bit range; now and then a
            // count the calls must refuse (negative or above the limit)
            // over the same short array, and no array at all.
            const int kind = in.u8();
            // Doubling the number of points keeps the array even, so it holds only whole x, y
            // pairs, from none up to 24.
            std::vector<int32_t> xy(2 * (in.u8() % 25));
            for (int32_t& v : xy) v = in.coord();
            int32_t count = static_cast<int32_t>(xy.size() / 2);
            const int32_t* points = xy.data();
            switch (in.u8() % 16) {
                // Below zero for any real count: 0 becomes -1 and 24 becomes -25.
                case 0: count = -count - 1; break;
                // Above the limit for any real count, even 0. The array stays short, so the call
                // must refuse before it reads a point that is not there.
                case 1: count = VELTRANE_MAX_POINTS + 1 + count; break;
                // The count is left as it was, so a null array arrives together with a count that
                // may be positive.
                case 2: points = nullptr; break;
                default: break;
            }
            const uint32_t c = in.u32();
            if (op == 36) {
                // A triangle takes its corners straight from the array, so it needs three real
                // points and is unaffected by a count or pointer altered above.
                if (kind % 3 == 2 && xy.size() >= 6) {
                    veltrane_fill_triangle(b, xy[0], xy[1], xy[2], xy[3], xy[4], xy[5], c);
                    return "fill_triangle";
                }
                // The remainder runs from -2 to 2, so this argument is negative at times.
                veltrane_fill_polygon(b, points, count, in.i8() % 3, c);
                return "fill_polygon";
            }
            if (kind % 4 == 0) {
                veltrane_draw_polyline(b, points, count, c);
                return "polyline";
            }
            if (kind % 4 == 1) {
                veltrane_draw_aa_polyline(b, points, count, c);
                return "aa_polyline";
            }
            if (kind % 4 == 3) {
                veltrane_draw_thick_aa_polyline(b, points, count, in.width(), c);
                return "thick_aa_polyline";
            }
            // Reached when kind % 4 is 2, the one remainder not tested above. The width is read
            // after the colour in both thick variants.
            veltrane_draw_thick_polyline(b, points, count, in.width(), c);
            return "thick_polyline";
        }
        case 37:
        case 38:
        case 39:
        case 40: {
            // Arcs and rings: centres, radii and directions from the whole
            // 32-bit range, zero and opposite directions included.
            const int32_t cx = in.coord(), cy = in.coord(), r1 = in.coord(), r2 = in.coord();
            // Read for all four operations, though the full ring has no use for directions and the
            // plain arc none for r2. This gives them one common argument layout.
            const Quad d = read_quad(in);
            const uint32_t c = in.u32();
            if (op == 37) veltrane_draw_arc(b, cx, cy, r1, d.x1, d.y1, d.x2, d.y2, c);
            if (op == 38) veltrane_draw_thick_arc(b, cx, cy, r1, r2, d.x1, d.y1, d.x2, d.y2, c);
            if (op == 39) veltrane_fill_ring(b, cx, cy, r1, r2, c);
            if (op == 40) veltrane_fill_ring_sector(b, cx, cy, r1, r2, d.x1, d.y1, d.x2, d.y2, c);
            return op == 37   ? "arc"
                   : op == 38 ? "thick_arc"
                   : op == 39 ? "fill_ring"
                              : "fill_ring_sector";
        }
        case 41:
        case 42: {
            const Quad q = read_quad(in);
            // The thickness is read for the filled form too, which ignores it, so both operations
            // take the same arguments.
            const int32_t r = in.coord(), t = in.coord();
            const uint32_t c = in.u32();
            if (op == 41)
                veltrane_draw_rounded_rectangle(b, q.x1, q.y1, q.x2, q.y2, r, t, c);
            else
                veltrane_fill_rounded_rectangle(b, q.x1, q.y1, q.x2, q.y2, r, c);
            return op == 41 ? "rounded_rectangle" : "fill_rounded_rectangle";
        }
        case 43: {
            // A mask of up to 8 x 8 bytes at any position, its rows any
            // stride apart (negative: bottom-up), in a buffer that holds
            // exactly the rows it describes.
            const int32_t x = in.coord(), y = in.coord();
            const int32_t w = in.u8() % 9, h = in.u8() % 9;
            // The distance between rows is the width plus 0 to 3 spare bytes, with either sign.
            const int32_t stride = (w + in.u8() % 4) * (in.u8() % 2 ? -1 : 1);
            const uint32_t c = in.u32();
            const int64_t span = stride < 0 ? -int64_t{stride} : stride;
            // The last row has no spare bytes after it. A mask 5 wide and 3 high at stride -7 has
            // 2 * 7 + 5 = 19 bytes.
            const size_t size = w > 0 && h > 0 ? static_cast<size_t>((h - 1) * span + w) : 0;
            const std::string fill = in.bytes(64);
            // The one extra byte keeps the vector from being empty when the mask has no pixels.
            std::vector<uint8_t> mask(size + 1);
            // The input's bytes are repeated to fill the mask. If there are none left, a computed
            // pattern takes over, because the remainder by a size of zero would be undefined.
            for (size_t i = 0; i < mask.size(); ++i)
                mask[i] = fill.empty() ? static_cast<uint8_t>(i * 29)
                                       : static_cast<uint8_t>(fill[i % fill.size()]);
            // For bottom-up rows the top row is the last one in memory: in the example of 19 bytes
            // it starts at byte 14.
            const uint8_t* first = mask.data() + (stride < 0 && h > 0 ? (h - 1) * span : 0);
            // A mask with no width or no height is passed as a null pointer, so the call has to
            // cope with one in that case.
            veltrane_draw_alpha_mask(b, x, y, size ? first : nullptr, w, h, stride, c);
            return "draw_alpha_mask";
        }
        case 44: {
            const Quad q = read_quad(in);
            const int32_t w = in.coord(), h = in.coord(), alpha = in.coord();
            // An odd byte blends the canvas onto itself, where the areas may overlap. The alpha
            // comes from the same wide range as a coordinate, so values outside 0 to 255 are
            // tried.
            veltrane_bitmap_blend(in.u8() % 2 ? b : other.get(), b, q.x1, q.y1, q.x2, q.y2, w, h,
                                  alpha);
            return "bitmap_blend";
        }
        default: {
            // Blends two arbitrary colours without touching a canvas; the result is dropped, so
            // only a crash or a sanitizer report would show here.
            const uint32_t fg = in.u32(), bg = in.u32();
            (void)veltrane_color_blend(fg, bg);
            return "color_blend";
        }
    }
}

}  // namespace

// The entry point that libFuzzer calls once per input. Both canvases are built anew each time, so
// a result depends on this input alone and a failure can be replayed from it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader in(data, size);
    // Four bytes of canvas sizes: the drawn canvas up to 40 x 40, and a
    // second one up to 12 x 12 to copy from.
    const int32_t w = in.u8() % 41, h = in.u8() % 41;
    // Width and height may each be 0, so calls on a canvas without pixels are covered as well.
    GuardedCanvas canvas(w, h);
    const int32_t ow = in.u8() % 13, oh = in.u8() % 13;
    GuardedCanvas other(ow, oh);
    // The cap of 64 calls bounds the time spent on a long input; a short one ends when the reader
    // has no more bytes.
    for (int calls = 0; in.more() && calls < 64; ++calls) {
        const char* what = one_call(in, canvas.get(), other);
        check(canvas, what);
        // The second canvas is only ever passed as a source, yet it is checked too, since a copy
        // or blend must not write around it either.
        check(other, what);
    }
    return 0;
}
