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
    const ThickAaTables* tables = nullptr;
    const OverOpaqueMix* mix = nullptr;
    const uint8_t* alphas = nullptr;  // of the places first on, the errors up to last
    ErrorPlaces places;
    int64_t first = 0, last = -1;
    // Walks lay their fading pixels up to fading_end, at place
    // fading_place; with whole, straight from the tables.
    int64_t fading_end = 0, fading_place = 0;
    bool whole = false;

    // tables: filled for the line when Tabled, else unused.
    ThickAaWriter(const ThickLineSize& size, int64_t walk_on_, int64_t opaque_,
                  const PreparedColour& colour_, const ThickAaTables& t)
        : len(size.len), reach(size.reach), walk_on(walk_on_), opaque(opaque_), colour(&colour_) {
        if constexpr (Tabled) {
            tables = &t;
            mix = t.mix();
            alphas = t.alphas();
            places = t.places();
            first = t.first();
            last = t.last();
            fading_end = t.fading_end();
            fading_place = places.of(fading_end);
            whole = t.whole();
        }
    }

    // What the pixel of error n >= 0 gets: stored at 255, laid over at 1 to
    // 254, left at 0.
    uint32_t alpha_at(int64_t n) const {
        if (n <= opaque) return 255u;
        if constexpr (Tabled) {
            return n <= last ? alphas[place(n) - first] : tables->alpha_of(n);
        } else {
            return coverage_alpha(thick_line_coverage(n, len, reach));
        }
    }
    // Most lines have g = 1, whose places are the errors themselves.
    int64_t place(int64_t n) const { return Scaled ? places.of(n) : n; }
    void pixel(uint8_t* p, int64_t n) const {  // n >= 0
        if (n <= opaque) {
            colour->opaque_pixel().store(p);
        } else {
            fade(p, n);
        }
    }
    void fade(uint8_t* p, int64_t n) const {  // n > opaque, so an alpha below 255
        const uint32_t a = alpha_at(n);
        if constexpr (Tabled) {
            if (a != 0u) mix[a].apply(p);
        } else {
            colour->write(p, a);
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

// The writes of one inner step around its main pixel, for lines whose err
// never changes: along an axis (dx = 0 or dy = 0) or a diagonal (dx = dy,
// each step making both moves). Every inner step of such a line makes the
// same writes at the same offsets from its main pixel, so they are worked
// out once and laid at each main pixel in turn. The line writes no pixel
// twice, so the order of its writes leaves the bytes as they are.
struct ThickStamp {
    static constexpr int kMost = 24;
    std::ptrdiff_t solid[kMost];  // offsets of the stored pixels
    std::ptrdiff_t fading[kMost];
    OverOpaqueMix mix[kMost];  // the terms of each fading pixel's alpha
    int solids = 0, fadings = 0;
    std::ptrdiff_t move = 0;  // from one main pixel to the next

    static bool repeats(const LineDeltas& l) { return l.dx == l.dy || l.dx == 0 || l.dy == 0; }

    // False when the step writes more pixels than the stamp holds.
    template <class Writer>
    bool add(const Writer& out, std::ptrdiff_t offset, int64_t n) {
        const uint32_t a = out.alpha_at(n);
        if (a == 255u) {
            if (solids == kMost) return false;
            solid[solids++] = offset;
        } else if (a != 0u) {
            if (fadings == kMost) return false;
            fading[fadings] = offset;
            mix[fadings++] = out.colour->mix_at(a);
        }
        return true;
    }
    // A walk of errors d, d + grow, ... while at most walk_on, from offset
    // first on, stride apart. Inner walks end by their error.
    template <class Writer>
    bool walk(const Writer& out, std::ptrdiff_t first, std::ptrdiff_t stride, int64_t d,
              int64_t grow) {
        for (std::ptrdiff_t o = first; d <= out.walk_on; o += stride, d += grow) {
            if (!add(out, o, d)) return false;
        }
        return true;
    }
    // The step of a walk standing at err, as ThickLineWalk::step makes it
    // deep inside.
    template <class Writer>
    bool record(const Writer& out, const LineDeltas& l, int64_t err, std::ptrdiff_t x_stride,
                std::ptrdiff_t y_stride) {
        const int64_t e = err - l.dx + l.dy;
        if (!add(out, 0, e < 0 ? -e : e)) return false;
        const bool column = 2 * err >= -l.dx, row = 2 * err <= l.dy;
        if (column && !walk(out, y_stride, y_stride, err + l.dy, l.dx)) return false;
        if (row && !walk(out, x_stride, x_stride, l.dx - err, l.dy)) return false;
        move = (column ? x_stride : 0) + (row ? y_stride : 0);
        return true;
    }
    void lay(uint8_t* p, const OpaquePixel& ink) const {
        for (int i = 0; i < solids; ++i) ink.store(p + solid[i]);
        for (int i = 0; i < fadings; ++i) mix[i].apply(p + fading[i]);
    }
};

// The steps deep inside: the main pixel addressed once and moved a pixel or
// a row per move, each walk stepping out from it until its error passes
// walk_on; for lines along an axis or a diagonal, a stamp.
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
    bool repeat(const ThickLineWalk& w, int64_t count) {
        if (!ThickStamp::repeats(w.l)) return false;
        ThickStamp stamp;
        if (!stamp.record(out, w.l, w.err, x_stride, y_stride)) return false;
        const OpaquePixel ink = out.colour->opaque_pixel();
        for (int64_t k = 0; k < count; ++k, p += stamp.move) {
            ahead->ask(p);
            stamp.lay(p, ink);
        }
        return true;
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
    const int64_t steps = steps_across(size.l, bound);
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
    if (!tabled) {
        walk(ThickAaWriter<false>(size, walk_on, opaque, colour, tables));
    } else if (tables.places().scale == 1) {
        walk(ThickAaWriter<true>(size, walk_on, opaque, colour, tables));
    } else {
        walk(ThickAaWriter<true, true>(size, walk_on, opaque, colour, tables));
    }
}

}  // namespace veltrane
