// The anti-aliased thick line written straight into the canvas. The walks
// are bounded by the canvas, so every pixel they hand over lies on it and
// none is clipped. Along a walk the error only grows, so its alpha-255
// pixels are a prefix of it: they are addressed once and stored as a run,
// stepped a row apart for a column walk, a pixel apart for a row walk. The
// fading pixels after them are laid over the stored bytes through the colour
// prepared once per line, their alphas and the colour's terms looked up in
// the line's tables (thick_line_aa_tables.hpp) where it is long enough to
// pay for them. Same pixels, same order, same bytes as walk_thick_line with
// ThickAaShade and the pixel writer.
#pragma once

#include "../canvas/exact_float.hpp"

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "../canvas/canvas_cursor.hpp"
#include "../canvas/prepared_colour.hpp"
#include "../canvas/wide/isa.hpp"
#include "thick_line_aa_tables.hpp"
#include "thick_line_coverage.hpp"
#include "thick_line_interior.hpp"
#include "thick_line_step.hpp"
#include "thick_line_thresholds.hpp"

namespace veltrane {

// The line's writes: what every pixel gets, from its address and error.
// Tabled, through the line's tables; otherwise each fading pixel's steps on
// the spot, for lines too short to pay for the tables. Scaled, for lines
// whose g is above 1, the tables take errors at their places.
template <bool Tabled, bool Scaled = false>
struct ThickAaWriter {
    float len, reach;
    int64_t walk_on, opaque;
    const PreparedColour* colour;
    // The tables' parts, as values the stores cannot change.
    const ThickAaTables* tables;
    const OverOpaqueMix* mix;
    const uint8_t* alphas;  // of the places first on, the errors up to last
    ErrorPlaces places;
    int64_t first, last;
    // Walks lay their fading pixels up to fading_end, at place
    // fading_place; with whole, straight from the tables.
    int64_t fading_end, fading_place;
    bool whole;

    // Most lines have g = 1, whose places are the errors themselves.
    int64_t place(int64_t n) const { return Scaled ? places.of(n) : n; }
    void pixel(uint8_t* p, int64_t n) const {  // n >= 0
        if (n <= opaque) {
            colour->opaque_pixel().store(p);
        } else {
            fade(p, n);
        }
    }
    void fade(uint8_t* p, int64_t n) const {  // n > opaque
        if constexpr (Tabled) {
            const uint32_t a = n <= last ? alphas[place(n) - first] : tables->alpha_of(n);
            if (a != 0u) mix[a].apply(p);
        } else {
            colour->write(p, coverage_alpha(thick_line_coverage(n, len, reach)));
        }
    }
    // The pixels of a walk from p on, stride bytes apart, with errors d,
    // d + grow, ...: while the error passes walk_on, and, Edge, at most
    // count of them; the opaque prefix stored, then the edge laid. Edge
    // errors stop at INT64_MAX; those of inner walks stay far below it.
    template <bool Edge>
    void run(uint8_t* p, int64_t count, int64_t d, int64_t grow, std::ptrdiff_t stride) const {
        const auto more = [&count]() { return !Edge || count-- > 0; };
        const auto next = [grow](int64_t e) { return Edge ? add_saturated(e, grow) : e + grow; };
        const int64_t solid = opaque < walk_on ? opaque : walk_on;
        const OpaquePixel ink = colour->opaque_pixel();  // a local, kept in registers
        for (; d <= solid && more(); p += stride, d = next(d)) ink.store(p);
        if (Tabled && whole) {
            if (d > fading_end) return;
            // Along the table by places: from here no error nears INT64_MAX.
            const int64_t on = place(grow);
            for (int64_t k = place(d); k <= fading_place && more(); p += stride, k += on)
                mix[alphas[k - first]].apply(p);
        } else {
            for (; d <= walk_on && more(); p += stride, d = next(d)) fade(p, d);
        }
    }
};

// The steps near the canvas edges: each write addressed from its position.
template <class Writer>
struct ThickAaEdgePen {
    const Writer& out;
    CanvasCursor canvas;
    Box bound;

    void main(int32_t x, int32_t y, int64_t e) { out.pixel(canvas.at(x, y), e < 0 ? -e : e); }
    void column(const ThickLineWalk& w, int32_t x, int32_t y, int64_t d) {
        const Across a = w.column_walk(y, d, bound);
        const WalkRun r = walk_run(a, out.walk_on);
        if (r.count == 0) return;
        out.template run<true>(canvas.at(x, r.first), r.count, r.d_first, a.grow,
                               canvas.step(0, a.step));
    }
    void row(const ThickLineWalk& w, int32_t xold, int32_t y, int64_t d, bool) {
        const Across a = w.row_walk(xold, d, bound);
        const WalkRun r = walk_run(a, out.walk_on);
        if (r.count == 0) return;
        out.template run<true>(canvas.at(r.first, y), r.count, r.d_first, a.grow,
                               canvas.step(a.step, 0));
    }
    void move_x() {}
    void move_y() {}
};

// Over a large canvas the walks would wait for the rows a line reaches
// first: a step asks the cache for the band about kSteps steps on (kSteps
// major moves and their share of minor ones), across its width. A prefetch
// never faults, and its address is a number, so it may lie past the canvas.
struct BandAhead {
    static constexpr int64_t kSteps = 16;
    static constexpr int kMost = 3;
    uintptr_t offset[kMost];
    int count = 0;

    BandAhead(const LineDeltas& l, int64_t walk_on, std::ptrdiff_t x_stride,
              std::ptrdiff_t y_stride, int64_t steps) {
        if (steps < 2 * kSteps) return;
        const bool x_major = l.dx >= l.dy;
        const int64_t major = x_major ? l.dx : l.dy, minor = x_major ? l.dy : l.dx;
        const int64_t minor_moves = (kSteps * minor + major / 2) / major;
        const std::ptrdiff_t on = kSteps * (x_major ? x_stride : y_stride) +
                                  minor_moves * (x_major ? y_stride : x_stride);
        // Across: the walks along the minor axis, from the main pixel on.
        const int64_t across = longest_walk(walk_on, x_major ? l.dx : l.dy);
        const std::ptrdiff_t side = x_major ? y_stride : x_stride;
        offset[count++] = static_cast<uintptr_t>(on);
        if (across >= 2 && across <= 64) {
            offset[count++] = static_cast<uintptr_t>(on + across / 2 * side);
            offset[count++] = static_cast<uintptr_t>(on + across * side);
        }
    }
    void ask(const uint8_t* p) const {
#if defined(__GNUC__)
        const auto at = reinterpret_cast<uintptr_t>(p);
        for (int i = 0; i < count; ++i)
            __builtin_prefetch(reinterpret_cast<const void*>(at + offset[i]), 1);
#else
        (void)p;
#endif
    }
};

// The steps deep inside: the main pixel addressed once and moved a pixel or
// a row per move, each walk stepping out from it until its error passes
// walk_on.
template <class Writer>
struct ThickAaInnerPen : InnerMainPixel {
    Writer out;
    const BandAhead* ahead;

    void main(int32_t, int32_t, int64_t e) {
        ahead->ask(p);
        out.pixel(p, e < 0 ? -e : e);
    }
    void column(const ThickLineWalk& w, int32_t, int32_t, int64_t d) {
        out.template run<false>(column_start(), 0, d, w.l.dx, y_stride);
    }
    void row(const ThickLineWalk& w, int32_t, int32_t, int64_t d, bool moved) {
        out.template run<false>(row_start(moved), 0, d, w.l.dy, x_stride);
    }
};

// rgb: the caller's colour with alpha 0.
inline void walk_thick_aa_canvas(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float width,
                                 uint32_t rgb, const CanvasCursor& canvas) {
    const ThickLineSize size = thick_line_size(x1, y1, x2, y2, width);
    const PreparedColour colour(rgb | 0xFFu);
    const int64_t walk_on = walk_threshold(size.limit);
    const int64_t opaque = opaque_threshold(size.len, size.reach);
    const Box bound = canvas.bounds();
    // About how many steps the line takes across the canvas: those of its
    // major axis, at most the canvas's longer side.
    const int64_t major = size.l.dx > size.l.dy ? size.l.dx : size.l.dy;
    const int64_t side =
        bound.columns.size() > bound.rows.size() ? bound.columns.size() : bound.rows.size();
    const int64_t steps = major < side ? major : side;
    ThickAaTables tables;
    // Walks whose errors may near INT64_MAX, from absurd widths, go
    // untabled.
    const bool tabled =
        opaque < walk_on && walk_on < (int64_t{1} << 62) && ThickAaTables::pay(steps);
    if (tabled)
        tables.fill(colour, size.l, size.len, size.reach, opaque, walk_on, steps,
                    wide::chosen_isa());
    const BandAhead ahead(size.l, walk_on, canvas.step(size.l.xstep, 0),
                          canvas.step(0, size.l.ystep), steps);
    const auto walk = [&](const auto& out) {
        using Writer = std::decay_t<decltype(out)>;
        ThickAaEdgePen<Writer> edge{out, canvas, bound};
        walk_thick_steps(x1, y1, x2, y2, size.limit, walk_on, bound, edge,
                         [&](int32_t x, int32_t y) {
                             return ThickAaInnerPen<Writer>{
                                 InnerMainPixel::at(canvas, x, y, size.l), out, &ahead};
                         });
    };
    if (tabled) {
        const auto tabled_walk = [&](auto writer) {
            writer = {size.len,
                      size.reach,
                      walk_on,
                      opaque,
                      &colour,
                      &tables,
                      tables.mix(),
                      tables.alphas(),
                      tables.places(),
                      tables.first(),
                      tables.last(),
                      tables.fading_end(),
                      tables.places().of(tables.fading_end()),
                      tables.whole()};
            walk(writer);
        };
        if (tables.places().scale == 1) {
            tabled_walk(ThickAaWriter<true>{});
        } else {
            tabled_walk(ThickAaWriter<true, true>{});
        }
    } else {
        walk(ThickAaWriter<false>{size.len,
                                  size.reach,
                                  walk_on,
                                  opaque,
                                  &colour,
                                  nullptr,
                                  nullptr,
                                  nullptr,
                                  {},
                                  0,
                                  -1,
                                  0,
                                  0,
                                  false});
    }
}

}  // namespace veltrane
