// The workloads drawn with libgd on a truecolor image with alpha blending on
// (its default), one call per line, shape or string.
//
// Where libgd's semantics differ from ours (the rates compare the same
// inputs, not identical pixels):
// - Pixels are 4-byte ints (one int per pixel, rows of int pointers) where
//   ours are 3 bytes in a BMP row layout.
// - Alpha has 7 bits, 0 opaque to 127 transparent: our alpha a becomes
//   127 - a / 2, so alpha 128 is gd's 63.
// - gd has no clear: the clears are a filled rectangle over the whole image.
// - Ellipses and circles take a width and height, not radii or corners: the
//   semi-axes are half of them, so width 2a spans our 2a + 1 pixels; odd
//   spans cannot be asked for.
// - The filled ellipse is given by its centre and full size; ours by its
//   centre and a corner of the box. Both are fed the same centre and
//   semi-axes.
// - Thick rectangle outlines centre each band on the given edge, and in
//   2.3.3 a thickness of 3 comes out 4 pixels wide; the edges are moved one
//   pixel inwards so that the bands start at our outer edge.
// - Anti-aliased lines draw through the special colour gdAntiAliased after
//   gdImageSetAntiAliased; with a thickness above 1 gd widens them.
// - Arcs are gdImageArc in whole degrees (gd's angles also turn clockwise on
//   the screen); gd has no ring sector, rounded rectangle or alpha mask, so
//   those rows show "-". The canvas blend is gdImageCopyMerge at the
//   global alpha as a percentage.
// - Polylines are gdImageOpenPolygon, polygons and triangles
//   gdImageFilledPolygon, from gdPoint arrays converted per call (what a
//   caller holding int pairs does). gd's thick polylines join segments by
//   overlapping them.
// - Strings use gd's built-in 8 x 16 font (gdFontGetLarge), the nearest cell
//   to our 8 x 17; the enhanced-font row uses gdImageString16 with the same
//   text as 16-bit units, gd's nearest to a code-point string.
#include "../workloads.hpp"

#include <gd.h>
#include <gdfontl.h>

#include <vector>

namespace {

using namespace veltrane_bench;

int gd_colour(std::uint32_t c) {
    return gdTrueColorAlpha(static_cast<int>(red_of(c)), static_cast<int>(green_of(c)),
                            static_cast<int>(blue_of(c)), 127 - static_cast<int>(alpha_of(c) >> 1));
}

class GdCanvas {
public:
    static const char* name() { return "libgd"; }
    static bool supports(Op op) {
        return op != Op::ring_sector && op != Op::fill_rounded_rectangle && op != Op::alpha_mask;
    }

    GdCanvas(std::int32_t width, std::int32_t height)
        : image_(gdImageCreateTrueColor(width, height)), font_(gdFontGetLarge()) {
        gdImageFilledRectangle(image_, 0, 0, width - 1, height - 1, gdTrueColor(255, 255, 255));
    }
    ~GdCanvas() { gdImageDestroy(image_); }
    GdCanvas(const GdCanvas&) = delete;
    GdCanvas& operator=(const GdCanvas&) = delete;

    void prepare(const Workload& wl) {
        gdImageAlphaBlending(image_, 1);
        int thickness = 1;
        if (wl.op == Op::thick_line || wl.op == Op::thick_aa_line)
            thickness = static_cast<int>(wl.line_width);
        if (wl.op == Op::thick_rectangle) thickness = wl.thickness;
        if (wl.op == Op::thick_polyline || wl.op == Op::thick_aa_polyline)
            thickness = static_cast<int>(wl.line_width);
        gdImageSetThickness(image_, thickness);
    }

    bool ok() const { return image_ != nullptr; }

    std::int64_t changed_pixels() const {
        std::int64_t n = 0;
        for (int y = 0; y < gdImageSY(image_); ++y)
            for (int x = 0; x < gdImageSX(image_); ++x)
                n += (gdImageGetTrueColorPixel(image_, x, y) & 0xFFFFFF) != 0xFFFFFF;
        return n;
    }

    void clear(std::uint32_t colour) {
        gdImageFilledRectangle(image_, 0, 0, gdImageSX(image_) - 1, gdImageSY(image_) - 1,
                               gd_colour(colour));
    }
    void fill_rectangle(const Box& b) {
        gdImageFilledRectangle(image_, b.x1, b.y1, b.x2, b.y2, gd_colour(b.colour));
    }
    void line(const Line& l) { gdImageLine(image_, l.x1, l.y1, l.x2, l.y2, gd_colour(l.colour)); }
    void aa_line(const Line& l) {
        gdImageSetAntiAliased(image_, gd_colour(l.colour | 0xFFu));
        gdImageLine(image_, l.x1, l.y1, l.x2, l.y2, gdAntiAliased);
    }
    void thick_line(const Line& l, float) { line(l); }
    void thick_aa_line(const Line& l, float) { aa_line(l); }
    void circle(const Circle& c) {
        gdImageEllipse(image_, c.cx, c.cy, 2 * c.r, 2 * c.r, gd_colour(c.colour));
    }
    void fill_circle(const Circle& c) {
        gdImageFilledEllipse(image_, c.cx, c.cy, 2 * c.r, 2 * c.r, gd_colour(c.colour));
    }
    void ellipse(const Ellipse& e) {
        gdImageEllipse(image_, e.cx, e.cy, 2 * e.a, 2 * e.b, gd_colour(e.colour));
    }
    void fill_ellipse(const Ellipse& e) {
        gdImageFilledEllipse(image_, e.cx, e.cy, 2 * e.a, 2 * e.b, gd_colour(e.colour));
    }
    void thick_rectangle(const Box& b, std::int32_t) {
        gdImageRectangle(image_, b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1, gd_colour(b.colour));
    }
    void copy_from(const GdCanvas& from, const Copy& c) {
        gdImageCopy(image_, from.image_, c.destination_x, c.destination_y, c.source_x, c.source_y,
                    c.width, c.height);
    }
    void polyline(const Path& p) {
        gdImageOpenPolygon(image_, points(p), p.count(), gd_colour(p.colour));
    }
    void thick_polyline(const Path& p, float) { polyline(p); }
    // Anti-aliased through gdAntiAliased, as the anti-aliased lines are.
    void aa_polyline(const Path& p) {
        gdImageSetAntiAliased(image_, gd_colour(p.colour | 0xFFu));
        gdImageOpenPolygon(image_, points(p), p.count(), gdAntiAliased);
    }
    void thick_aa_polyline(const Path& p, float) { aa_polyline(p); }
    void fill_polygon(const Path& p) {
        gdImageFilledPolygon(image_, points(p), p.count(), gd_colour(p.colour));
    }
    void fill_triangle(const Path& p) { fill_polygon(p); }
    void fixed_string(const Text& t) {
        gdImageString(image_, font_, t.x, t.y,
                      reinterpret_cast<unsigned char*>(const_cast<char*>(t.bytes)),
                      gd_colour(t.colour));
    }
    void enhanced_string(const Text& t) {
        gdImageString16(image_, font_, t.x, t.y,
                        reinterpret_cast<unsigned short*>(const_cast<std::uint16_t*>(t.units16)),
                        gd_colour(t.colour));
    }

    void arc(const ArcShape& a) {
        const int start = 45 * (a.start & 7), end = 45 * (a.end & 7);
        gdImageArc(image_, a.cx, a.cy, 2 * a.outer, 2 * a.outer, start,
                   end > start ? end : end + 360, gd_colour(a.colour));
    }
    void ring_sector(const ArcShape&) {}
    void fill_rounded_rectangle(const Box&, std::int32_t) {}
    void alpha_mask(const std::uint8_t*, std::int32_t, const Box&) {}
    void blend_from(const GdCanvas& from, const Copy& c, std::int32_t alpha) {
        gdImageCopyMerge(image_, from.image_, c.destination_x, c.destination_y, c.source_x,
                         c.source_y, c.width, c.height, alpha * 100 / 255);
    }

private:
    gdPointPtr points(const Path& p) {
        points_.resize(static_cast<std::size_t>(p.count()));
        for (std::size_t i = 0; i < points_.size(); ++i)
            points_[i] = gdPoint{p.xy[2 * i], p.xy[2 * i + 1]};
        return points_.data();
    }

    gdImagePtr image_;
    std::vector<gdPoint> points_;
    gdFontPtr font_;
};

}  // namespace

int main(int argc, char** argv) { return bench_main<GdCanvas>(argc, argv); }
