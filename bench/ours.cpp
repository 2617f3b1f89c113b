// The workloads drawn with this library, through its public C interface
// only, exactly as a caller would: one exported call per line, shape or
// string, on a canvas in a caller-owned BMP buffer.
#include "workloads.hpp"

#include <veltrane/graphics.h>

#include <vector>

namespace {

using namespace veltrane_bench;

// Adapts the shared workload records to the library: each drawing method unpacks one record into
// one exported call on bitmap_, whose pixels live in buffer_. bench_main registers the workloads,
// and run_workload then builds a canvas and a second one as copy source. It draws one untimed
// pass, checks ok() and changed_pixels(), and only then times further passes over the same canvas.
class OursCanvas {
public:
    static const char* name() { return "veltrane"; }
    static bool supports(Op) { return true; }

    // Rows are 24-bit pixels rounded up to 4 bytes, after 54 bytes of BMP headers: width 1920
    // gives (46080 + 31) / 32 = 1440 words, so 5760 bytes a row. Drawing calls receive only
    // bitmap_, so buffer_ must not be resized once its pointer is handed over here.
    OursCanvas(std::int32_t width, std::int32_t height)
        : buffer_(54 + static_cast<std::size_t>((width * 24 + 31) / 32) * 4 * height) {
        veltrane_bitmap_init(&bitmap_, buffer_.data(), width, height);
    }

    // Nothing to set up: line widths and thicknesses travel with each call rather than as canvas
    // state.
    void prepare(const Workload&) {}
    bool ok() const { return true; }

    // Pixels no longer white; padding bytes are not pixels.
    std::int64_t changed_pixels() const {
        // The constructor paints nothing itself, so this count relies on veltrane_bitmap_init
        // leaving the pixels white.
        std::int64_t n = 0;
        for (std::int32_t y = 0; y < bitmap_.height; ++y)
            for (std::int32_t x = 0; x < bitmap_.width; ++x)
                n += veltrane_get_pixel(&bitmap_, x, y) != 0xFFFFFFFFu;
        return n;
    }

    void clear(std::uint32_t colour) { veltrane_bitmap_clear(&bitmap_, colour); }
    void fill_rectangle(const Box& b) {
        veltrane_fill_rectangle(&bitmap_, b.x1, b.y1, b.x2, b.y2, b.colour);
    }
    void line(const Line& l) { veltrane_draw_line(&bitmap_, l.x1, l.y1, l.x2, l.y2, l.colour); }
    void aa_line(const Line& l) {
        veltrane_draw_aa_line(&bitmap_, l.x1, l.y1, l.x2, l.y2, l.colour);
    }
    void thick_line(const Line& l, float width) {
        veltrane_draw_thick_line(&bitmap_, l.x1, l.y1, l.x2, l.y2, width, l.colour);
    }
    void thick_aa_line(const Line& l, float width) {
        veltrane_draw_thick_aa_line(&bitmap_, l.x1, l.y1, l.x2, l.y2, width, l.colour);
    }
    void circle(const Circle& c) { veltrane_draw_circle(&bitmap_, c.cx, c.cy, c.r, c.colour); }
    void fill_circle(const Circle& c) { veltrane_fill_circle(&bitmap_, c.cx, c.cy, c.r, c.colour); }
    // The outline takes its box's corners; 2a + 1 by 2b + 1 pixels.
    void ellipse(const Ellipse& e) {
        // With cx = 100 and a = 20 the box runs from x = 80 to 120, which is 41 pixels.
        veltrane_draw_ellipse(&bitmap_, e.cx - e.a, e.cy - e.b, e.cx + e.a, e.cy + e.b, e.colour);
    }
    // The fill takes its centre and the lower right corner of its box.
    void fill_ellipse(const Ellipse& e) {
        veltrane_fill_ellipse(&bitmap_, e.cx, e.cy, e.cx + e.a, e.cy + e.b, e.colour);
    }
    void thick_rectangle(const Box& b, std::int32_t thickness) {
        veltrane_draw_thick_rectangle(&bitmap_, b.x1, b.y1, b.x2, b.y2, thickness, b.colour);
    }
    void copy_from(const OursCanvas& source, const Copy& c) {
        veltrane_bitmap_copy(&source.bitmap_, &bitmap_, c.source_x, c.source_y, c.destination_x,
                             c.destination_y, c.width, c.height);
    }
    // No length is passed: the string ends at the zero that text_workload leaves after the last
    // character.
    void fixed_string(const Text& t) {
        veltrane_draw_string(&bitmap_, &ubuntu_mono_16pt, t.bytes, t.x, t.y, t.colour);
    }
    void enhanced_string(const Text& t) {
        enhanced_draw_string(&bitmap_, &ubuntu_mono_e_16pt, t.code_points, t.x, t.y, t.colour);
    }
    void polyline(const Path& p) {
        // count() is in points, not integers: a 64-point chart holds 128 values.
        veltrane_draw_polyline(&bitmap_, p.xy.data(), p.count(), p.colour);
    }
    void thick_polyline(const Path& p, float width) {
        veltrane_draw_thick_polyline(&bitmap_, p.xy.data(), p.count(), width, p.colour);
    }
    void aa_polyline(const Path& p) {
        veltrane_draw_aa_polyline(&bitmap_, p.xy.data(), p.count(), p.colour);
    }
    void thick_aa_polyline(const Path& p, float width) {
        veltrane_draw_thick_aa_polyline(&bitmap_, p.xy.data(), p.count(), width, p.colour);
    }
    void fill_polygon(const Path& p) {
        // Most of these polygons cross themselves, so the fill rule affects which areas are
        // painted.
        veltrane_fill_polygon(&bitmap_, p.xy.data(), p.count(), VELTRANE_FILL_NON_ZERO, p.colour);
    }
    void fill_triangle(const Path& p) {
        // Reads six values unchecked, so the path must hold at least three points.
        const std::int32_t* c = p.xy.data();
        veltrane_fill_triangle(&bitmap_, c[0], c[1], c[2], c[3], c[4], c[5], p.colour);
    }

    void arc(const ArcShape& a) {
        // The ends are passed as direction vectors, not angles: start 1 becomes (1, 1), right and
        // down on the screen.
        std::int32_t sx, sy, ex, ey;
        compass(a.start, sx, sy);
        compass(a.end, ex, ey);
        veltrane_draw_arc(&bitmap_, a.cx, a.cy, a.outer, sx, sy, ex, ey, a.colour);
    }
    void ring_sector(const ArcShape& a) {
        std::int32_t sx, sy, ex, ey;
        compass(a.start, sx, sy);
        compass(a.end, ex, ey);
        veltrane_fill_ring_sector(&bitmap_, a.cx, a.cy, a.inner, a.outer, sx, sy, ex, ey, a.colour);
    }
    // The radius arrives from the workload's thickness field, 12 in the registered case.
    void fill_rounded_rectangle(const Box& b, std::int32_t radius) {
        veltrane_fill_rounded_rectangle(&bitmap_, b.x1, b.y1, b.x2, b.y2, radius, b.colour);
    }
    void alpha_mask(const std::uint8_t* mask, std::int32_t side, const Box& b) {
        // The mask is square and tightly packed, so side serves for all three size arguments; b.x2
        // and b.y2 are not needed.
        veltrane_draw_alpha_mask(&bitmap_, b.x1, b.y1, mask, side, side, side, b.colour);
    }
    void blend_from(const OursCanvas& source, const Copy& c, std::int32_t alpha) {
        veltrane_bitmap_blend(&source.bitmap_, &bitmap_, c.source_x, c.source_y, c.destination_x,
                              c.destination_y, c.width, c.height, alpha);
    }

private:
    // Owns the memory bitmap_ draws into, so both must live equally long.
    std::vector<std::uint8_t> buffer_;
    veltrane_bitmap bitmap_{};
};

}  // namespace

int main(int argc, char** argv) { return bench_main<OursCanvas>(argc, argv); }
