// The drawing workloads every back-end runs: described once here, with
// fixed-seed inputs, and registered as Google Benchmark cases over any
// back-end class (ours, cairo, libgd, the limit loops).
//
// A back-end is a class that owns one canvas and offers one method per
// drawing operation (see `OursCanvas` in ours.cpp for the full list).
// `supports(Op)` says which operations it has an equivalent for; the
// workloads it lacks are simply not registered, and the table prints "-".
//
// Rates: fills, clears and copies count pixels that land on the canvas, so a
// shape that overhangs the edges is not credited for what was clipped; every
// other workload counts the items it draws (lines, shapes, strings).
#ifndef VELTRANE_BENCH_WORKLOADS_HPP
#define VELTRANE_BENCH_WORKLOADS_HPP

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace veltrane_bench {

// ---- inputs ----------------------------------------------------------------

// SplitMix64: tiny, fast, and the same stream on every platform and standard
// library (std::uniform_int_distribution is not, which would make the
// workloads differ between machines).
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [lo, hi], both included.
    std::int32_t range(std::int32_t lo, std::int32_t hi) {
        const std::uint64_t span =
            static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo + 1);
        return static_cast<std::int32_t>(lo + static_cast<std::int64_t>(next() % span));
    }

    // An opaque-or-given-alpha colour word 0xRRGGBBAA with random red, green
    // and blue.
    std::uint32_t colour(std::uint32_t alpha) {
        return (static_cast<std::uint32_t>(next() >> 40) << 8) | (alpha & 0xFFu);
    }

private:
    std::uint64_t state_;
};

// Colour words are the library's 0xRRGGBBAA; the peers convert them.
inline std::uint32_t red_of(std::uint32_t c) { return c >> 24; }
inline std::uint32_t green_of(std::uint32_t c) { return (c >> 16) & 0xFFu; }
inline std::uint32_t blue_of(std::uint32_t c) { return (c >> 8) & 0xFFu; }
inline std::uint32_t alpha_of(std::uint32_t c) { return c & 0xFFu; }

struct Line {
    std::int32_t x1, y1, x2, y2;
    std::uint32_t colour;
};

// A rectangle by its corners, both included, x1 <= x2 and y1 <= y2.
struct Box {
    std::int32_t x1, y1, x2, y2;
    std::uint32_t colour;
};

struct Circle {
    std::int32_t cx, cy, r;
    std::uint32_t colour;
};

// An ellipse by its centre and its semi-axes a (across) and b (down), both
// at least 1: the outline spans 2a + 1 by 2b + 1 pixels.
struct Ellipse {
    std::int32_t cx, cy, a, b;
    std::uint32_t colour;
};

constexpr int kTextLength = 24;

// One string, as bytes for the fixed-cell fonts and as code points for the
// enhanced ones; both spell the same printable ASCII text.
struct Text {
    std::int32_t x, y;
    std::uint32_t colour;
    char bytes[kTextLength + 1];
    std::uint32_t code_points[kTextLength + 1];
    std::uint16_t units16[kTextLength + 1];  // for peers with 16-bit strings
};

// A polyline or polygon: x/y pairs one after the other, as the library takes
// them.
struct Path {
    std::vector<std::int32_t> xy;
    std::uint32_t colour;
    std::int32_t count() const { return static_cast<std::int32_t>(xy.size() / 2); }
};

// A region copy between two canvases of the workload's size.
struct Copy {
    std::int32_t source_x, source_y, destination_x, destination_y, width, height;
};

// A ring sector, or with inner == outer the one-pixel arc of that radius,
// from compass direction `start` to `end` (0 = +x, each step an eighth of a
// turn clockwise on the screen; start != end).
struct ArcShape {
    std::int32_t cx, cy, inner, outer, start, end;
    std::uint32_t colour;
};

// The eight compass directions as integer vectors, and their angles.
inline void compass(std::int32_t k, std::int32_t& dx, std::int32_t& dy) {
    static const std::int32_t v[8][2] = {{1, 0},  {1, 1},   {0, 1},  {-1, 1},
                                         {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    dx = v[k & 7][0];
    dy = v[k & 7][1];
}
inline double compass_radians(std::int32_t k) { return (k & 7) * 0.7853981633974483; }

// ---- workloads -------------------------------------------------------------

enum class Op {
    clear,
    fill_rectangle,
    line,
    aa_line,
    thick_line,
    thick_aa_line,
    circle,
    fill_circle,
    ellipse,
    fill_ellipse,
    thick_rectangle,
    copy,
    fixed_string,
    enhanced_string,
    arc,
    ring_sector,
    fill_rounded_rectangle,
    alpha_mask,
    blend,
    polyline,
    thick_polyline,
    aa_polyline,
    thick_aa_polyline,
    fill_polygon,
    fill_triangle,
};

enum class Unit { pixels, lines, shapes, strings, paths };

inline const char* unit_name(Unit u) {
    switch (u) {
        case Unit::pixels: return "pixels";
        case Unit::lines: return "lines";
        case Unit::shapes: return "shapes";
        case Unit::strings: return "strings";
        case Unit::paths: return "paths";
    }
    return "items";
}

struct Workload {
    std::string name;  // e.g. "lines/thin/1920x1080"
    Op op;
    Unit unit;
    std::int32_t width, height;
    // Units of work credited per pass over the inputs.
    std::int64_t units_per_pass = 0;
    std::uint32_t colour = 0;    // clears
    float line_width = 1.0f;     // thick lines
    std::int32_t thickness = 1;  // thick rectangle outlines
    std::vector<Line> lines;
    std::vector<Box> boxes;
    std::vector<Circle> circles;
    std::vector<Ellipse> ellipses;
    std::vector<Text> texts;
    std::vector<Path> paths;  // polylines, polygons, triangles
    Copy copy{};
    bool lines_on_canvas = false;  // every line's end points lie on the canvas
    std::vector<ArcShape> arcs;
    // Alpha masks: one mask_side x mask_side mask, drawn at each box's
    // top-left corner in its colour.
    std::int32_t mask_side = 0;
    std::vector<std::uint8_t> mask;
    std::int32_t alpha = 255;  // canvas blend
};

constexpr std::int32_t kWidth = 1920;
constexpr std::int32_t kHeight = 1080;
constexpr std::int32_t kHuge = 8192;  // both sides of the largest canvas

inline std::string size_suffix(std::int32_t w, std::int32_t h) {
    return "/" + std::to_string(w) + "x" + std::to_string(h);
}

// Pixels of the box that lie on a w x h canvas.
inline std::int64_t pixels_on_canvas(const Box& b, std::int32_t w, std::int32_t h) {
    const std::int64_t x1 = std::max<std::int64_t>(b.x1, 0);
    const std::int64_t y1 = std::max<std::int64_t>(b.y1, 0);
    const std::int64_t x2 = std::min<std::int64_t>(b.x2, w - 1);
    const std::int64_t y2 = std::min<std::int64_t>(b.y2, h - 1);
    if (x2 < x1 || y2 < y1) return 0;
    return (x2 - x1 + 1) * (y2 - y1 + 1);
}

// A workload with its name, operation, unit and canvas; the callers add
// the inputs.
inline Workload new_workload(std::string name, Op op, Unit unit, std::int32_t w, std::int32_t h) {
    Workload wl;
    wl.name = std::move(name);
    wl.op = op;
    wl.unit = unit;
    wl.width = w;
    wl.height = h;
    return wl;
}

inline Workload clear_workload(std::int32_t w, std::int32_t h, std::uint32_t alpha) {
    const std::string name = std::string("clear/") + (alpha == 255 ? "opaque" : "alpha128");
    Workload wl = new_workload(name + size_suffix(w, h), Op::clear, Unit::pixels, w, h);
    wl.colour = 0x3A6EA500u | alpha;
    wl.units_per_pass = static_cast<std::int64_t>(w) * h;
    return wl;
}

// One rectangle that overhangs every edge of the canvas: it measures the
// filling of long runs and the clipping at the edges, credited only for the
// pixels on the canvas.
inline Workload fill_workload(std::int32_t w, std::int32_t h, std::uint32_t alpha) {
    const std::string name = std::string("fill/") + (alpha == 255 ? "opaque" : "alpha128");
    Workload wl = new_workload(name + size_suffix(w, h), Op::fill_rectangle, Unit::pixels, w, h);
    const std::int32_t over = std::max(2, std::min(w, h) / 8);
    wl.boxes.push_back(Box{-over, -over, w - 1 + over, h - 1 + over, 0xC0502800u | alpha});
    wl.units_per_pass = pixels_on_canvas(wl.boxes[0], w, h);
    return wl;
}

// Random lines with both end points on the canvas.
inline Workload line_workload(const std::string& family, Op op, std::int32_t w, std::int32_t h,
                              int count, float line_width, std::uint64_t seed) {
    Workload wl = new_workload(family + size_suffix(w, h), op, Unit::lines, w, h);
    wl.line_width = line_width;
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        Line l;
        l.x1 = rng.range(0, w - 1);
        l.y1 = rng.range(0, h - 1);
        l.x2 = rng.range(0, w - 1);
        l.y2 = rng.range(0, h - 1);
        l.colour = rng.colour(255);
        wl.lines.push_back(l);
    }
    wl.units_per_pass = count;
    wl.lines_on_canvas = true;
    return wl;
}

// Lines whose end points lie a million pixels off the canvas on either side:
// a walk that does not skip to the canvas takes two million steps for the
// thousand or so pixels it can show.
inline Workload far_line_workload(const std::string& family, Op op, float line_width) {
    Workload wl =
        new_workload(family + size_suffix(kWidth, kHeight), op, Unit::lines, kWidth, kHeight);
    wl.line_width = line_width;
    Rng rng(0xFA12);
    for (int i = 0; i < 100; ++i)
        wl.lines.push_back(Line{-1000000, -1000000, 1000000, 1000000, rng.colour(255)});
    wl.units_per_pass = 100;
    return wl;
}

// Centres on the canvas, radii up to 150: some shapes reach over the edges.
inline Workload circle_workload(const std::string& family, Op op, int count, std::uint64_t seed) {
    Workload wl =
        new_workload(family + size_suffix(kWidth, kHeight), op, Unit::shapes, kWidth, kHeight);
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        Circle c;
        c.cx = rng.range(0, kWidth - 1);
        c.cy = rng.range(0, kHeight - 1);
        c.r = rng.range(1, 150);
        c.colour = rng.colour(255);
        wl.circles.push_back(c);
    }
    wl.units_per_pass = count;
    return wl;
}

inline Workload ellipse_workload(const std::string& family, Op op, int count, std::uint64_t seed) {
    Workload wl =
        new_workload(family + size_suffix(kWidth, kHeight), op, Unit::shapes, kWidth, kHeight);
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        Ellipse e;
        e.cx = rng.range(0, kWidth - 1);
        e.cy = rng.range(0, kHeight - 1);
        e.a = rng.range(1, 200);
        e.b = rng.range(1, 120);
        e.colour = rng.colour(255);
        wl.ellipses.push_back(e);
    }
    wl.units_per_pass = count;
    return wl;
}

// Rectangles of 8 to 300 pixels a side anywhere on the canvas (some cross
// its right and bottom edges).
inline Workload rectangle_workload(const std::string& family, Op op, std::uint32_t alpha,
                                   std::int32_t thickness, int count, std::uint64_t seed) {
    Workload wl =
        new_workload(family + size_suffix(kWidth, kHeight), op, Unit::shapes, kWidth, kHeight);
    wl.thickness = thickness;
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        Box b;
        b.x1 = rng.range(0, kWidth - 1);
        b.y1 = rng.range(0, kHeight - 1);
        b.x2 = b.x1 + rng.range(7, 299);
        b.y2 = b.y1 + rng.range(7, 299);
        b.colour = rng.colour(alpha);
        wl.boxes.push_back(b);
    }
    wl.units_per_pass = count;
    return wl;
}

// Strings of printable ASCII placed wholly on the canvas (the cell is at most
// 9 pixels wide with the enhanced font's advance, and 17 high). On canvases
// too narrow for 24 characters the strings are as long as fits.
inline Workload text_workload(const std::string& family, Op op, std::int32_t w, std::int32_t h,
                              int count, std::uint64_t seed) {
    Workload wl = new_workload(family + size_suffix(w, h), op, Unit::strings, w, h);
    const int length = std::min(kTextLength, static_cast<int>(w / 9));
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        Text t{};
        t.x = rng.range(0, w - length * 9);
        t.y = rng.range(0, h - 17);
        t.colour = rng.colour(255);
        for (int k = 0; k < length; ++k) {
            const char c = static_cast<char>(rng.range(0x21, 0x7E));
            t.bytes[k] = c;
            t.code_points[k] = static_cast<std::uint32_t>(c);
            t.units16[k] = static_cast<std::uint16_t>(c);
        }
        wl.texts.push_back(t);
    }
    wl.units_per_pass = count;
    return wl;
}

// Line charts: 64 points across the canvas at random heights, the thick
// ones at the given width (ours with round joins).
inline Workload chart_workload(const std::string& family, Op op, float line_width, int count,
                               std::uint64_t seed) {
    Workload wl =
        new_workload(family + size_suffix(kWidth, kHeight), op, Unit::paths, kWidth, kHeight);
    wl.line_width = line_width;
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        Path p;
        for (int k = 0; k < 64; ++k) {
            p.xy.push_back(k * (kWidth - 1) / 63);
            p.xy.push_back(rng.range(0, kHeight - 1));
        }
        p.colour = rng.colour(255);
        wl.paths.push_back(p);
    }
    wl.units_per_pass = count;
    return wl;
}

// Polygons of `corners` points in random order within 150 pixels of a
// centre on the canvas (so most cross themselves), filled by the non-zero
// rule; three corners make the triangles.
inline Workload polygon_workload(const std::string& family, Op op, int corners, int count,
                                 std::uint64_t seed) {
    Workload wl =
        new_workload(family + size_suffix(kWidth, kHeight), op, Unit::shapes, kWidth, kHeight);
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        Path p;
        const std::int32_t cx = rng.range(0, kWidth - 1), cy = rng.range(0, kHeight - 1);
        for (int k = 0; k < corners; ++k) {
            p.xy.push_back(cx + rng.range(-150, 150));
            p.xy.push_back(cy + rng.range(-150, 150));
        }
        p.colour = rng.colour(255);
        wl.paths.push_back(p);
    }
    wl.units_per_pass = count;
    return wl;
}

inline Workload copy_workload() {
    Workload wl = new_workload("copy/region" + size_suffix(kWidth, kHeight), Op::copy, Unit::pixels,
                               kWidth, kHeight);
    wl.copy = Copy{64, 32, 800, 480, 1024, 512};
    wl.units_per_pass = static_cast<std::int64_t>(wl.copy.width) * wl.copy.height;
    return wl;
}

// Sectors with centres on the canvas, outer radii up to 150 and a quarter to
// seven eighths of a turn; arcs are the one-pixel sectors (inner == outer).
inline Workload arc_workload(const std::string& family, Op op, int count, std::uint64_t seed) {
    Workload wl =
        new_workload(family + size_suffix(kWidth, kHeight), op, Unit::shapes, kWidth, kHeight);
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        ArcShape a;
        a.cx = rng.range(0, kWidth - 1);
        a.cy = rng.range(0, kHeight - 1);
        a.outer = rng.range(8, 150);
        a.inner = op == Op::arc ? a.outer : rng.range(a.outer / 2, a.outer - 4);
        a.start = rng.range(0, 7);
        a.end = (a.start + rng.range(2, 7)) & 7;
        a.colour = rng.colour(255);
        wl.arcs.push_back(a);
    }
    wl.units_per_pass = count;
    return wl;
}

// 32 x 32 masks of a soft disc (an icon's anti-aliased edge) at random places.
inline Workload mask_workload(std::uint32_t alpha, int count, std::uint64_t seed) {
    Workload wl = new_workload(std::string("icons/mask_") + (alpha == 255 ? "opaque" : "alpha128") +
                                   size_suffix(kWidth, kHeight),
                               Op::alpha_mask, Unit::shapes, kWidth, kHeight);
    wl.mask_side = 32;
    for (std::int32_t y = 0; y < 32; ++y)
        for (std::int32_t x = 0; x < 32; ++x) {
            const std::int32_t d2 = (2 * x - 31) * (2 * x - 31) + (2 * y - 31) * (2 * y - 31);
            const std::int32_t v = (34 * 34 - d2) / 8;  // 255 well inside, falling to 0 at the rim
            wl.mask.push_back(static_cast<std::uint8_t>(std::max(0, std::min(255, v))));
        }
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        Box b;
        b.x1 = rng.range(-16, kWidth - 16);
        b.y1 = rng.range(-16, kHeight - 16);
        b.x2 = b.x1 + 31;
        b.y2 = b.y1 + 31;
        b.colour = rng.colour(alpha);
        wl.boxes.push_back(b);
    }
    wl.units_per_pass = count;
    return wl;
}

inline Workload blend_workload() {
    Workload wl = new_workload("icons/blend_alpha128" + size_suffix(kWidth, kHeight), Op::blend,
                               Unit::pixels, kWidth, kHeight);
    wl.copy = Copy{64, 32, 800, 480, 1024, 512};
    wl.alpha = 128;
    wl.units_per_pass = static_cast<std::int64_t>(wl.copy.width) * wl.copy.height;
    return wl;
}

// Every workload, in the order of the table.
inline std::vector<Workload> all_workloads() {
    std::vector<Workload> all;
    all.push_back(clear_workload(kWidth, kHeight, 255));
    all.push_back(clear_workload(kWidth, kHeight, 128));
    all.push_back(fill_workload(kWidth, kHeight, 255));
    all.push_back(fill_workload(kWidth, kHeight, 128));

    all.push_back(line_workload("lines/thin", Op::line, kWidth, kHeight, 10000, 1.0f, 0x11));
    all.push_back(line_workload("lines/thin_aa", Op::aa_line, kWidth, kHeight, 10000, 1.0f, 0x12));
    all.push_back(line_workload("lines/width5", Op::thick_line, kWidth, kHeight, 2000, 5.0f, 0x13));
    all.push_back(
        line_workload("lines/width5_aa", Op::thick_aa_line, kWidth, kHeight, 2000, 5.0f, 0x14));

    all.push_back(circle_workload("circles/outline", Op::circle, 2000, 0x21));
    all.push_back(circle_workload("circles/fill", Op::fill_circle, 2000, 0x22));
    all.push_back(ellipse_workload("ellipses/outline", Op::ellipse, 2000, 0x23));
    all.push_back(ellipse_workload("ellipses/fill", Op::fill_ellipse, 2000, 0x24));

    all.push_back(
        rectangle_workload("rectangles/outline3_opaque", Op::thick_rectangle, 255, 3, 2000, 0x31));
    all.push_back(rectangle_workload("rectangles/outline3_alpha128", Op::thick_rectangle, 128, 3,
                                     2000, 0x32));
    all.push_back(
        rectangle_workload("rectangles/fill_opaque", Op::fill_rectangle, 255, 1, 2000, 0x33));
    all.push_back(
        rectangle_workload("rectangles/fill_alpha128", Op::fill_rectangle, 128, 1, 2000, 0x34));

    all.push_back(text_workload("strings/fixed16", Op::fixed_string, kWidth, kHeight, 5000, 0x41));
    all.push_back(
        text_workload("strings/enhanced16", Op::enhanced_string, kWidth, kHeight, 5000, 0x42));

    all.push_back(copy_workload());

    all.push_back(arc_workload("arcs/outline", Op::arc, 2000, 0x61));
    all.push_back(arc_workload("arcs/ring_sector", Op::ring_sector, 2000, 0x62));
    all.push_back(rectangle_workload("rectangles/rounded_fill", Op::fill_rounded_rectangle, 255, 12,
                                     2000, 0x63));
    all.push_back(mask_workload(255, 5000, 0x64));
    all.push_back(mask_workload(128, 5000, 0x65));
    all.push_back(blend_workload());
    all.push_back(chart_workload("polylines/chart64", Op::polyline, 1.0f, 200, 0x61));
    all.push_back(chart_workload("polylines/chart64_width3", Op::thick_polyline, 3.0f, 100, 0x62));
    all.push_back(chart_workload("polylines/chart64_aa", Op::aa_polyline, 1.0f, 100, 0x65));
    all.push_back(
        chart_workload("polylines/chart64_width3_aa", Op::thick_aa_polyline, 3.0f, 100, 0x66));
    all.push_back(polygon_workload("polygons/fill8", Op::fill_polygon, 8, 2000, 0x63));
    all.push_back(polygon_workload("polygons/triangle", Op::fill_triangle, 3, 5000, 0x64));

    all.push_back(far_line_workload("far_lines/thin", Op::line, 1.0f));
    all.push_back(far_line_workload("far_lines/thin_aa", Op::aa_line, 1.0f));
    all.push_back(far_line_workload("far_lines/width5", Op::thick_line, 5.0f));
    all.push_back(far_line_workload("far_lines/width5_aa", Op::thick_aa_line, 5.0f));

    // Canvases that stay in L1 (64 x 64 x 3 = 12 KiB) and in L2 (192 KiB),
    // where the drawing itself, not memory traffic, sets the pace.
    for (std::int32_t side : {64, 256}) {
        all.push_back(clear_workload(side, side, 255));
        all.push_back(clear_workload(side, side, 128));
        all.push_back(fill_workload(side, side, 255));
        all.push_back(fill_workload(side, side, 128));
        all.push_back(line_workload("lines/thin", Op::line, side, side, 1000, 1.0f, 0x51));
        all.push_back(line_workload("lines/thin_aa", Op::aa_line, side, side, 1000, 1.0f, 0x52));
        all.push_back(
            line_workload("lines/width5_aa", Op::thick_aa_line, side, side, 1000, 5.0f, 0x55));
        all.push_back(text_workload("strings/fixed16", Op::fixed_string, side, side, 500, 0x53));
        all.push_back(
            text_workload("strings/enhanced16", Op::enhanced_string, side, side, 500, 0x54));
    }

    // A canvas of 192 MiB, beyond any last-level cache: memory sets the
    // pace, and stores that bypass the caches can pay.
    all.push_back(clear_workload(kHuge, kHuge, 255));
    all.push_back(fill_workload(kHuge, kHuge, 255));
    all.push_back(fill_workload(kHuge, kHuge, 128));
    all.push_back(line_workload("lines/thin", Op::line, kHuge, kHuge, 10000, 1.0f, 0x61));
    all.push_back(line_workload("lines/thin_aa", Op::aa_line, kHuge, kHuge, 10000, 1.0f, 0x62));
    all.push_back(text_workload("strings/fixed16", Op::fixed_string, kHuge, kHuge, 5000, 0x63));
    all.push_back(
        text_workload("strings/enhanced16", Op::enhanced_string, kHuge, kHuge, 5000, 0x64));
    return all;
}

// ---- running -----------------------------------------------------------------

template <class Canvas>
inline void draw_pass(Canvas& canvas, const Canvas& source, const Workload& wl) {
    switch (wl.op) {
        case Op::clear: canvas.clear(wl.colour); break;
        case Op::fill_rectangle:
            for (const Box& b : wl.boxes) canvas.fill_rectangle(b);
            break;
        case Op::line:
            for (const Line& l : wl.lines) canvas.line(l);
            break;
        case Op::aa_line:
            for (const Line& l : wl.lines) canvas.aa_line(l);
            break;
        case Op::thick_line:
            for (const Line& l : wl.lines) canvas.thick_line(l, wl.line_width);
            break;
        case Op::thick_aa_line:
            for (const Line& l : wl.lines) canvas.thick_aa_line(l, wl.line_width);
            break;
        case Op::circle:
            for (const Circle& c : wl.circles) canvas.circle(c);
            break;
        case Op::fill_circle:
            for (const Circle& c : wl.circles) canvas.fill_circle(c);
            break;
        case Op::ellipse:
            for (const Ellipse& e : wl.ellipses) canvas.ellipse(e);
            break;
        case Op::fill_ellipse:
            for (const Ellipse& e : wl.ellipses) canvas.fill_ellipse(e);
            break;
        case Op::thick_rectangle:
            for (const Box& b : wl.boxes) canvas.thick_rectangle(b, wl.thickness);
            break;
        case Op::copy: canvas.copy_from(source, wl.copy); break;
        case Op::fixed_string:
            for (const Text& t : wl.texts) canvas.fixed_string(t);
            break;
        case Op::enhanced_string:
            for (const Text& t : wl.texts) canvas.enhanced_string(t);
            break;
        case Op::arc:
            for (const ArcShape& a : wl.arcs) canvas.arc(a);
            break;
        case Op::ring_sector:
            for (const ArcShape& a : wl.arcs) canvas.ring_sector(a);
            break;
        case Op::fill_rounded_rectangle:
            for (const Box& b : wl.boxes) canvas.fill_rounded_rectangle(b, wl.thickness);
            break;
        case Op::alpha_mask:
            for (const Box& b : wl.boxes) canvas.alpha_mask(wl.mask.data(), wl.mask_side, b);
            break;
        case Op::blend: canvas.blend_from(source, wl.copy, wl.alpha); break;
        case Op::polyline:
            for (const Path& p : wl.paths) canvas.polyline(p);
            break;
        case Op::thick_polyline:
            for (const Path& p : wl.paths) canvas.thick_polyline(p, wl.line_width);
            break;
        case Op::aa_polyline:
            for (const Path& p : wl.paths) canvas.aa_polyline(p);
            break;
        case Op::thick_aa_polyline:
            for (const Path& p : wl.paths) canvas.thick_aa_polyline(p, wl.line_width);
            break;
        case Op::fill_polygon:
            for (const Path& p : wl.paths) canvas.fill_polygon(p);
            break;
        case Op::fill_triangle:
            for (const Path& p : wl.paths) canvas.fill_triangle(p);
            break;
    }
}

// Paints the copy source with a pattern, through the back-end itself, so
// that a copy moves varied pixels.
template <class Canvas>
inline void paint_copy_source(Canvas& source) {
    Rng rng(0xC0);
    for (int i = 0; i < 400; ++i) {
        Box b;
        b.x1 = rng.range(0, kWidth - 1);
        b.y1 = rng.range(0, kHeight - 1);
        b.x2 = b.x1 + rng.range(0, 200);
        b.y2 = b.y1 + rng.range(0, 200);
        b.colour = rng.colour(255);
        source.fill_rectangle(b);
    }
}

template <class Canvas>
inline void run_workload(benchmark::State& state, const Workload& wl) {
    Canvas canvas(wl.width, wl.height);
    const bool copies = wl.op == Op::copy || wl.op == Op::blend;
    Canvas source(copies ? wl.width : 1, copies ? wl.height : 1);
    canvas.prepare(wl);
    source.prepare(wl);
    if (copies) paint_copy_source(source);

    // One untimed pass, which must change the canvas: a peer whose call
    // silently did nothing would otherwise win every race.
    draw_pass(canvas, source, wl);
    if (!canvas.ok()) {
        state.SkipWithError("the back-end reported an error");
        return;
    }
    // Reported with the rates, so that the back-ends can be seen to cover
    // comparable pixels for the same inputs.
    const std::int64_t changed = canvas.changed_pixels();
    if (changed == 0) {
        state.SkipWithError("the workload left the canvas unchanged");
        return;
    }

    for (auto _ : state) {
        draw_pass(canvas, source, wl);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * wl.units_per_pass);
    state.SetLabel(unit_name(wl.unit));
    state.counters["changed_pixels"] = static_cast<double>(changed);
}

// A back-end that does not clip lines declares `static constexpr bool
// kClips = false`; it gets only the line workloads whose end points lie on
// the canvas.
template <class Canvas, class = void>
struct clips_lines : std::true_type {};
template <class Canvas>
struct clips_lines<Canvas, std::void_t<decltype(Canvas::kClips)>>
    : std::bool_constant<Canvas::kClips> {};

// Registers every workload the back-end supports. The workload list lives as
// long as the program, so the benchmarks may refer to its elements.
template <class Canvas>
inline void register_workloads() {
    static const std::vector<Workload> workloads = all_workloads();
    for (const Workload& wl : workloads) {
        if (!Canvas::supports(wl.op)) continue;
        if (!clips_lines<Canvas>::value && !wl.lines.empty() && !wl.lines_on_canvas) continue;
        const Workload* p = &wl;
        benchmark::RegisterBenchmark(wl.name.c_str(), [p](benchmark::State& state) {
            run_workload<Canvas>(state, *p);
        })->Unit(benchmark::kMillisecond);
    }
}

// The processor's name as the kernel reports it, so that a saved report says
// which machine it was measured on.
inline std::string cpu_model() {
    std::ifstream info("/proc/cpuinfo");
    std::string line;
    while (std::getline(info, line))
        if (line.rfind("model name", 0) == 0) {
            const std::size_t colon = line.find(':');
            if (colon != std::string::npos)
                return line.substr(line.find_first_not_of(" \t", colon + 1));
        }
    return "unknown";
}

// The vector features of the processor that the wide loops can use, as the
// kernel names them, in a fixed order; "unknown" off Linux.
inline std::string cpu_vector_features() {
    std::ifstream info("/proc/cpuinfo");
    std::string line;
    while (std::getline(info, line)) {
        if (line.rfind("flags", 0) != 0) continue;
        const std::string flags = " " + line.substr(line.find(':') + 1) + " ";
        std::string found;
        for (const char* f :
             {"sse2", "ssse3", "sse4_1", "sse4_2", "avx", "avx2", "fma", "bmi2", "avx512f",
              "avx512bw", "avx512dq", "avx512vl", "avx512_vnni", "asimd", "sve"}) {
            if (flags.find(" " + std::string(f) + " ") == std::string::npos) continue;
            found += (found.empty() ? "" : " ") + std::string(f);
        }
        return found.empty() ? "none" : found;
    }
    return "unknown";
}

// The main of every back-end binary.
template <class Canvas>
inline int bench_main(int argc, char** argv) {
    register_workloads<Canvas>();
    benchmark::AddCustomContext("backend", Canvas::name());
    benchmark::AddCustomContext("cpu_model", cpu_model());
    benchmark::AddCustomContext("cpu_vector_features", cpu_vector_features());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace veltrane_bench

#endif
