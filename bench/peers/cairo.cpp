// The workloads drawn with cairo on an image surface, the way a cairo user
// would draw them: one path and one stroke or fill per line or shape.
//
// Where cairo's semantics differ from ours (the rates compare the same
// inputs, not identical pixels):
// - Pixels are 4 bytes (CAIRO_FORMAT_RGB24, the opaque format) where ours
//   are 3, so cairo moves a third more memory per pixel but never has to
//   split a pixel across words.
// - Coordinates address pixel corners; pixel centres are at +0.5, so every
//   integer point is shifted by half a pixel to hit the same pixels.
// - Strokes have butt caps (cairo's default): a line stops at its end points'
//   centres, half a pixel short of ours at each end, and a zero-length line
//   draws nothing.
// - Plain workloads run with CAIRO_ANTIALIAS_NONE (pixel-centre sampling,
//   hard edges like ours); the anti-aliased lines with cairo's default
//   anti-aliasing, which computes area coverage rather than our distance
//   ramp.
// - A translucent thick rectangle outline is one stroke, so its corners are
//   blended once; ours blends the corners where two bands overlap twice.
// - Polylines are one path and one stroke, so cairo too lays each pixel
//   once; the thick ones with round joins and caps, like ours. Polygons and
//   triangles are filled with the winding (non-zero) rule.
// - cairo has no bitmap fonts: its text goes through a scalable font back-end,
//   which is not the same job, so the string rows show "-".
#include "../workloads.hpp"

#include <cairo.h>

namespace {

using namespace veltrane_bench;

constexpr double kTurn = 6.283185307179586;  // a full circle in radians

class CairoCanvas {
public:
    static const char* name() { return "cairo"; }
    static bool supports(Op op) { return op != Op::fixed_string && op != Op::enhanced_string; }

    CairoCanvas(std::int32_t width, std::int32_t height)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)),
          cr_(cairo_create(surface_)) {
        cairo_set_source_rgb(cr_, 1.0, 1.0, 1.0);
        cairo_paint(cr_);
    }
    ~CairoCanvas() {
        if (mask_) cairo_surface_destroy(mask_);
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    void prepare(const Workload& wl) {
        const bool smooth = wl.op == Op::aa_line || wl.op == Op::thick_aa_line ||
                            wl.op == Op::aa_polyline || wl.op == Op::thick_aa_polyline;
        cairo_set_antialias(cr_, smooth ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
        double width = 1.0;
        if (wl.op == Op::thick_line || wl.op == Op::thick_aa_line)
            width = static_cast<double>(wl.line_width);
        if (wl.op == Op::thick_rectangle) width = wl.thickness;
        if (wl.op == Op::thick_polyline || wl.op == Op::thick_aa_polyline) {
            width = wl.line_width;
            cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
        }
        cairo_set_line_width(cr_, width);
        cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    }

    bool ok() const {
        return cairo_status(cr_) == CAIRO_STATUS_SUCCESS &&
               cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
    }

    std::int64_t changed_pixels() const {
        cairo_surface_flush(surface_);
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        const int stride = cairo_image_surface_get_stride(surface_);
        const int w = cairo_image_surface_get_width(surface_);
        const int h = cairo_image_surface_get_height(surface_);
        std::int64_t n = 0;
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            for (int x = 0; x < w; ++x) n += (row[x] & 0xFFFFFFu) != 0xFFFFFFu;
        }
        return n;
    }

    void clear(std::uint32_t colour) {
        source(colour);
        cairo_paint(cr_);
    }
    void fill_rectangle(const Box& b) {
        source(b.colour);
        cairo_rectangle(cr_, b.x1, b.y1, b.x2 - b.x1 + 1.0, b.y2 - b.y1 + 1.0);
        cairo_fill(cr_);
    }
    void line(const Line& l) { stroke_line(l); }
    void aa_line(const Line& l) { stroke_line(l); }
    void thick_line(const Line& l, float) { stroke_line(l); }
    void thick_aa_line(const Line& l, float) { stroke_line(l); }
    void circle(const Circle& c) {
        source(c.colour);
        cairo_arc(cr_, c.cx + 0.5, c.cy + 0.5, c.r, 0.0, kTurn);
        cairo_stroke(cr_);
    }
    void fill_circle(const Circle& c) {
        source(c.colour);
        cairo_arc(cr_, c.cx + 0.5, c.cy + 0.5, c.r, 0.0, kTurn);
        cairo_fill(cr_);
    }
    // A unit circle scaled to the semi-axes; the transformation is undone
    // before stroking so that the pen stays one pixel round.
    void ellipse(const Ellipse& e) {
        source(e.colour);
        ellipse_path(e);
        cairo_stroke(cr_);
    }
    void fill_ellipse(const Ellipse& e) {
        source(e.colour);
        ellipse_path(e);
        cairo_fill(cr_);
    }
    // Our bands grow inwards from the edges; a stroke is centred on its
    // path, so the path runs half the thickness inside the box.
    void thick_rectangle(const Box& b, std::int32_t thickness) {
        source(b.colour);
        const double half = thickness / 2.0;
        cairo_rectangle(cr_, b.x1 + half, b.y1 + half, b.x2 - b.x1 + 1.0 - thickness,
                        b.y2 - b.y1 + 1.0 - thickness);
        cairo_stroke(cr_);
    }
    void copy_from(const CairoCanvas& from, const Copy& c) {
        cairo_save(cr_);
        cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr_, from.surface_, c.destination_x - c.source_x,
                                 c.destination_y - c.source_y);
        cairo_rectangle(cr_, c.destination_x, c.destination_y, c.width, c.height);
        cairo_fill(cr_);
        cairo_restore(cr_);
    }
    void polyline(const Path& p) {
        path(p);
        cairo_stroke(cr_);
    }
    void thick_polyline(const Path& p, float) { polyline(p); }
    void aa_polyline(const Path& p) { polyline(p); }
    void thick_aa_polyline(const Path& p, float) { polyline(p); }
    void fill_polygon(const Path& p) {
        path(p);
        cairo_close_path(cr_);
        cairo_fill(cr_);
    }
    void fill_triangle(const Path& p) { fill_polygon(p); }
    void fixed_string(const Text&) {}
    void enhanced_string(const Text&) {}

    void arc(const ArcShape& a) {
        source(a.colour);
        cairo_new_path(cr_);
        cairo_arc(cr_, a.cx + 0.5, a.cy + 0.5, a.outer, compass_radians(a.start), end_radians(a));
        cairo_stroke(cr_);
    }
    void ring_sector(const ArcShape& a) {
        source(a.colour);
        cairo_new_path(cr_);
        // Our ring covers radii inner to outer inclusive: edges half a pixel out.
        cairo_arc(cr_, a.cx + 0.5, a.cy + 0.5, a.outer + 0.5, compass_radians(a.start),
                  end_radians(a));
        cairo_arc_negative(cr_, a.cx + 0.5, a.cy + 0.5, a.inner - 0.5, end_radians(a),
                           compass_radians(a.start));
        cairo_close_path(cr_);
        cairo_fill(cr_);
    }
    void fill_rounded_rectangle(const Box& b, std::int32_t radius) {
        source(b.colour);
        const double x1 = b.x1, y1 = b.y1, x2 = b.x2 + 1.0, y2 = b.y2 + 1.0, r = radius + 0.5;
        cairo_new_path(cr_);
        cairo_arc(cr_, x2 - r, y1 + r, r, -kTurn / 4, 0.0);
        cairo_arc(cr_, x2 - r, y2 - r, r, 0.0, kTurn / 4);
        cairo_arc(cr_, x1 + r, y2 - r, r, kTurn / 4, kTurn / 2);
        cairo_arc(cr_, x1 + r, y1 + r, r, kTurn / 2, 3 * kTurn / 4);
        cairo_close_path(cr_);
        cairo_fill(cr_);
    }
    void alpha_mask(const std::uint8_t* mask, std::int32_t side, const Box& b) {
        if (!mask_) {
            mask_ = cairo_image_surface_create(CAIRO_FORMAT_A8, side, side);
            unsigned char* data = cairo_image_surface_get_data(mask_);
            const int stride = cairo_image_surface_get_stride(mask_);
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) data[y * stride + x] = mask[y * side + x];
            cairo_surface_mark_dirty(mask_);
        }
        source(b.colour);
        cairo_mask_surface(cr_, mask_, b.x1, b.y1);
    }
    void blend_from(const CairoCanvas& from, const Copy& c, std::int32_t alpha) {
        cairo_save(cr_);
        cairo_set_source_surface(cr_, from.surface_, c.destination_x - c.source_x,
                                 c.destination_y - c.source_y);
        cairo_rectangle(cr_, c.destination_x, c.destination_y, c.width, c.height);
        cairo_clip(cr_);
        cairo_paint_with_alpha(cr_, alpha / 255.0);
        cairo_restore(cr_);
    }

private:
    void source(std::uint32_t c) {
        cairo_set_source_rgba(cr_, red_of(c) / 255.0, green_of(c) / 255.0, blue_of(c) / 255.0,
                              alpha_of(c) / 255.0);
    }
    void stroke_line(const Line& l) {
        source(l.colour | 0xFFu);
        cairo_move_to(cr_, l.x1 + 0.5, l.y1 + 0.5);
        cairo_line_to(cr_, l.x2 + 0.5, l.y2 + 0.5);
        cairo_stroke(cr_);
    }
    void path(const Path& p) {
        source(p.colour);
        cairo_move_to(cr_, p.xy[0] + 0.5, p.xy[1] + 0.5);
        for (std::size_t i = 2; i + 1 < p.xy.size(); i += 2)
            cairo_line_to(cr_, p.xy[i] + 0.5, p.xy[i + 1] + 0.5);
    }
    void ellipse_path(const Ellipse& e) {
        cairo_save(cr_);
        cairo_translate(cr_, e.cx + 0.5, e.cy + 0.5);
        cairo_scale(cr_, e.a, e.b);
        cairo_arc(cr_, 0.0, 0.0, 1.0, 0.0, kTurn);
        cairo_restore(cr_);
    }

    // The end angle, a turn on when it would not lie after the start.
    static double end_radians(const ArcShape& a) {
        const double s = compass_radians(a.start), e = compass_radians(a.end);
        return e > s ? e : e + kTurn;
    }

    cairo_surface_t* surface_;
    cairo_t* cr_;
    cairo_surface_t* mask_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) { return bench_main<CairoCanvas>(argc, argv); }
