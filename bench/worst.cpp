// The slowest calls known for each drawing function, whatever their
// arguments, on a 64 x 64 and a 1920 x 1080 canvas: huge outlines tangent
// to the canvas or wholly beside it, lines and widths from the far corner
// of the plane, strings of 100,000 units in the built-in fonts and in
// caller's fonts of 65,536 and 21,000 glyphs. Each benchmark is one call;
// a regression in any of them shows as a time far above the others.
#include <benchmark/benchmark.h>
#include <veltrane/graphics.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// The distance between these two ends is 2^32 - 1, so a span from one to the other does not fit in
// 32 bits.
constexpr int32_t kMin = INT32_MIN, kMax = INT32_MAX;
constexpr uint32_t kInk = 0x30609080u;  // translucent: every plot blends

class Canvas {
public:
    // Each row is rounded up to a multiple of 4 bytes: at w = 64 that is (1536 + 31) / 32 * 4 =
    // 192, at w = 1920 it is 5760. The product with h is taken in size_t, but w * 24 is still an
    // int32_t product.
    Canvas(int32_t w, int32_t h) : buffer_(54 + static_cast<size_t>((w * 24 + 31) / 32) * 4 * h) {
        veltrane_bitmap_init(&bitmap_, buffer_.data(), w, h);
    }
    veltrane_bitmap* get() { return &bitmap_; }

private:
    std::vector<uint8_t> buffer_;
    veltrane_bitmap bitmap_{};
};

// A caller's font listing the given code points in table order, glyphs of
// a few pixels.
struct TableFont {
    std::vector<int32_t> lookup;
    std::vector<enhanced_font_character> glyphs;
    enhanced_font font{};
    // The pointers in font lead into this object's own vectors. A copy would still point at the
    // vectors of the original, so the fonts below are built in place as statics and handed out by
    // reference.
    explicit TableFont(const std::vector<uint32_t>& cps) {
        for (size_t i = 0; i < cps.size(); ++i) {
            lookup.push_back(static_cast<int32_t>(cps[i]));
            enhanced_font_character g;
            std::memset(&g, 0, sizeof g);
            // Widths cycle from 2 to 8 with the index: glyph 0 is 2 wide, glyph 6 is 8, glyph 7 is
            // 2 again.
            g.width = static_cast<uint8_t>(i % 7 + 2);
            g.height = 9;
            g.descent = 2;
            std::memset(g.bitmap, 0xA5, 8);
            glyphs.push_back(g);
        }
        // Set only after the loop, because push_back may move the storage and leave earlier data()
        // pointers dangling.
        font = {1, static_cast<int32_t>(glyphs.size()), lookup.data(), glyphs.data()};
    }
};

std::vector<uint32_t> code_points(uint32_t from, uint32_t count) {
    std::vector<uint32_t> v(count);
    for (uint32_t i = 0; i < count; ++i) v[i] = from + i;
    return v;
}

const TableFont& converter_font() {  // U+0000 to U+FFFF, ascending
    static const TableFont f(code_points(0, 65536));
    return f;
}

const TableFont& cjk_font() {  // 21,000 ideographs, two out of order
    static const TableFont f = [] {
        std::vector<uint32_t> cps = code_points(0x4E00, 21000);
        // U+4E0A and U+9FFE trade places. Both stay in the table, but it is no longer ascending,
        // so a search that relies on sorted order cannot be used on it.
        std::swap(cps[10], cps[20990]);
        return TableFont(cps);
    }();
    return f;
}

// 100,000 units spread over the plane's code points, or a paragraph of a
// few ideographs repeated.
const std::vector<uint32_t>& long_text() {
    static const std::vector<uint32_t> t = [] {
        std::vector<uint32_t> v;
        // The product wraps modulo 2^32, and the remainder plus 1 lies in 1 to 0x10FFFF. No unit
        // is therefore 0, which would end the string early. For example, i = 0 gives 1 and i = 1
        // gives 623359 + 1 = 0x98300.
        for (uint32_t i = 0; i < 100000; ++i) v.push_back(i * 2654435761u % 0x10FFFF + 1);
        v.push_back(0);
        return v;
    }();
    return t;
}
const std::vector<uint32_t>& paragraph() {
    static const std::vector<uint32_t> t = [] {
        const uint32_t some[] = {0x4E00, 0x4E8C, 0x9FA0, 0x20, 0x4E09, 0x3002, 0x4F60, 0x597D};
        std::vector<uint32_t> v;
        // The indices start 0, 7, 6, 6, 5 and repeat every 12 units. Of the eight code points,
        // 0x20 and 0x3002 lie below 0x4E00 and so are absent from cjk_font(), which makes the text
        // mix hits with misses.
        for (int i = 0; i < 100000; ++i) v.push_back(some[(i * 7 + i / 3) % 8]);
        v.push_back(0);
        return v;
    }();
    return t;
}
const std::string& long_bytes() {
    static const std::string s = [] {
        std::string v;
        // Runs through 0x21 to 0x7E, so the string holds no space and no zero byte before its end.
        for (int i = 0; i < 100000; ++i) v += static_cast<char>(0x21 + i % 94);
        return v;
    }();
    return s;
}

// The corner of a box w x h wide whose ellipse passes through (x, y) at
// 45 degrees (the part of the curve where neither rows nor columns are long).
void box_through(int64_t x, int64_t y, int64_t sx, int64_t sy, int32_t box[4]) {
    const double c = std::sqrt(0.5);
    const int64_t x1 =
        x - std::llround(static_cast<double>(sx) / 2.0 + static_cast<double>(sx) / 2.0 * c);
    const int64_t y1 =
        y - std::llround(static_cast<double>(sy) / 2.0 + static_cast<double>(sy) / 2.0 * c);
    box[0] = static_cast<int32_t>(x1);
    box[1] = static_cast<int32_t>(y1);
    box[2] = static_cast<int32_t>(x1 + sx);
    box[3] = static_cast<int32_t>(y1 + sy);
}

using Call = std::function<void(veltrane_bitmap*)>;

struct Worst {
    const char* name;
    Call call;
};

// The canvas size only moves the box in diag; the other arguments are fixed and mostly fitted to
// 64 x 64. The calls run after this function has returned, so the text they refer to must live in
// the function-local statics above.
std::vector<Worst> worst_calls(int32_t w, int32_t h) {
    const float inf = std::numeric_limits<float>::infinity();
    int32_t diag[4];
    box_through(w / 2, h / 2, (int64_t{1} << 31) - 1, (int64_t{1} << 31) - 1, diag);
    const std::string& bytes = long_bytes();
    const uint32_t* text = long_text().data();
    const uint32_t* para = paragraph().data();
    // Several circles only graze the canvas: in the tangent case -2147483615 + 2147483621 = 6, so
    // the curve just reaches row 6, and with centre and radius both kMax the leftmost point falls
    // on column 0.
    return {
        {"clear", [](veltrane_bitmap* b) { veltrane_bitmap_clear(b, kInk); }},
        {"copy/whole-range",
         [](veltrane_bitmap* b) { veltrane_bitmap_copy(b, b, kMin, 0, 1, 1, kMax, kMax); }},
        {"line/corner-to-corner",
         [](veltrane_bitmap* b) { veltrane_draw_line(b, kMin, kMin, kMax, kMax, kInk); }},
        {"aa_line/corner-to-corner",
         [](veltrane_bitmap* b) { veltrane_draw_aa_line(b, kMin, kMin, kMax, kMax, kInk); }},
        {"thick_line/infinite-width-far-corner",
         [inf](veltrane_bitmap* b) { veltrane_draw_thick_line(b, kMin, kMin, 20, 20, inf, kInk); }},
        {"thick_aa_line/1e30-width-far-corner",
         [](veltrane_bitmap* b) { veltrane_draw_thick_aa_line(b, kMin, 40, 20, 20, 1e30f, kInk); }},
        {"circle/tangent-2^31",
         [](veltrane_bitmap* b) { veltrane_draw_circle(b, 62, -2147483615, 2147483621, kInk); }},
        {"circle/both-ends-of-the-quarter",
         [](veltrane_bitmap* b) { veltrane_draw_circle(b, kMax, 32, kMax, kInk); }},
        {"circle/near-the-walk's-end",
         [](veltrane_bitmap* b) {
             // The circle touches the axes 2^30 away from the origin, while the canvas corner lies
             // about 0.41 * 2^30 outside the curve.
             veltrane_draw_circle(b, -(1 << 30), -(1 << 30), 1 << 30, kInk);
         }},
        {"fill_circle/radius-INT32_MAX",
         [](veltrane_bitmap* b) { veltrane_fill_circle(b, 32, 32, kMax, kInk); }},
        {"ellipse/wholly-below",
         [](veltrane_bitmap* b) { veltrane_draw_ellipse(b, 60, 176, 32, kMax, kInk); }},
        {"ellipse/through-the-top-row",
         [](veltrane_bitmap* b) { veltrane_draw_ellipse(b, 0, kMin, kMax, 63, kInk); }},
        {"ellipse/whole-plane",
         [](veltrane_bitmap* b) { veltrane_draw_ellipse(b, kMin, kMin, kMax, kMax, kInk); }},
        {"ellipse/2^31-box-at-45-degrees",
         [diag](veltrane_bitmap* b) {
             veltrane_draw_ellipse(b, diag[0], diag[1], diag[2], diag[3], kInk);
         }},
        {"fill_ellipse/whole-plane",
         [](veltrane_bitmap* b) { veltrane_fill_ellipse(b, 0, 0, kMax, kMax, kInk); }},
        {"rectangle/whole-plane",
         [](veltrane_bitmap* b) { veltrane_draw_rectangle(b, kMin, kMin, kMax, kMax, kInk); }},
        {"thick_rectangle/2^30-thick",
         [](veltrane_bitmap* b) {
             // 2^30 still fits in int32_t, but twice that does not.
             veltrane_draw_thick_rectangle(b, kMin, kMin, kMax, kMax, 1 << 30, kInk);
         }},
        {"fill_rectangle/whole-plane",
         [](veltrane_bitmap* b) { veltrane_fill_rectangle(b, kMin, kMin, kMax, kMax, kInk); }},
        {"string/100k-bytes-aligned",
         [&bytes](veltrane_bitmap* b) {
             veltrane_draw_string_aligned(b, &ubuntu_mono_16pt, bytes.c_str(), 0, 0, 63, 63, 1, 1,
                                          kInk);
         }},
        {"enhanced_string/100k-units-builtin",
         [text](veltrane_bitmap* b) {
             // Starting 400,000 pixels to the left, 4 for each unit, puts the beginning of the
             // text far outside the canvas.
             enhanced_draw_string(b, &veltrane_default, text, -400000, 20, kInk);
         }},
        {"enhanced_aligned/100k-units-builtin",
         [text](veltrane_bitmap* b) {
             enhanced_draw_string_aligned(b, &ubuntu_mono_e_30pt, text, 0, 0, 63, 63, 1, 1, kInk);
         }},
        {"enhanced_aligned/100k-units-65536-glyph-font",
         [text](veltrane_bitmap* b) {
             const enhanced_font* f = &converter_font().font;
             enhanced_draw_string_aligned(b, f, text, 0, 0, 63, 63, 1, 1, kInk);
         }},
        {"enhanced_width/100k-units-65536-glyph-font",
         [text](veltrane_bitmap*) {
             // The width would otherwise be unused; this keeps the compiler from discarding it. No
             // canvas is involved, so both sizes time the same work.
             benchmark::DoNotOptimize(enhanced_get_string_width(&converter_font().font, text));
         }},
        {"enhanced_aligned/100k-paragraph-21000-glyph-unsorted",
         [para](veltrane_bitmap* b) {
             enhanced_draw_string_aligned(b, &cjk_font().font, para, 0, 0, 63, 63, 2, 2, kInk);
         }},
    };
}

void register_all() {
    for (const auto& [w, h] : {std::pair<int32_t, int32_t>{64, 64}, {1920, 1080}}) {
        for (const Worst& c : worst_calls(w, h)) {
            const std::string name =
                std::string(c.name) + "/" + std::to_string(w) + "x" + std::to_string(h);
            // The call is copied because the vector from worst_calls is gone before any benchmark
            // runs. The size is captured by initialisers since structured bindings cannot be
            // captured by name before C++20.
            const auto run = [w = w, h = h, call = c.call](benchmark::State& s) {
                // Built outside the timed loop, so allocation is not measured. Iterations share
                // the canvas, each blending over what the last one left.
                Canvas canvas(w, h);
                for (auto _ : s) call(canvas.get());
            };
            benchmark::RegisterBenchmark(name.c_str(), run)->Unit(benchmark::kMillisecond);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The two fonts are otherwise first reached inside a timed call, which would then pay for
    // building them. The texts need no such step, since register_all builds them.
    converter_font();
    cjk_font();
    register_all();
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argv; anything left over stops the program before
    // a benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
