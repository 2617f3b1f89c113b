// The one-pixel line drawn straight into the canvas: the steps of walk_line
// that land on it, plotted in the walk's order, with the walk's state in
// locals and the main pixel tracked by its address.
//
// The clipping in closed form (LineMainPath::steps_reaching) has already
// settled which steps land on the canvas; those form one run, so inside it
// no plot tests a position. With M the major delta and N the minor one,
// walk_line's err becomes one decision term m (2 err for a line along x,
// -2 err for one along y) that starts at 2M - 2N and
//
//     moves along the major axis every step,
//     moves along the minor axis when m <= M, and then adds 2M,
//     takes 2N every step,
//
// the same tests and moves as the walk's, since a line along x makes its
// column move on every step and one along y its row move. By induction m
// stays within (M - 2N, 3M - 2N].
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "../canvas/canvas_cursor.hpp"
#include "../canvas/prepared_colour.hpp"
#include "line_deltas.hpp"
#include "line_main_path.hpp"
#include "veltrane/graphics.h"

// The value a condition mostly has, for the compiler's layout of branches.
#if defined(__GNUC__) || defined(__clang__)
#define VELTRANE_EXPECT(c, v) __builtin_expect(!!(c), (v))
#else
#define VELTRANE_EXPECT(c, v) (c)
#endif

namespace veltrane {

// The decision term and the moves of a line from its first plotted step on.
struct ThinLineState {
    uint8_t* p;                 // the main pixel's bytes
    int64_t n;                  // steps left to plot, at least 1
    int64_t m;                  // the decision term above
    int64_t major, two_minor;   // M and 2N
    std::ptrdiff_t major_move;  // bytes from a pixel to the next along the major axis
    std::ptrdiff_t minor_move;  // and along the minor axis
};

// Pixel by pixel. The minor move's test is a branch that lines of most
// slopes make follow a pattern the processor learns (a mask of all ones or
// none measured slower: its arithmetic lengthens the chain from one m to
// the next). kMostlyMinor says which move is the more frequent (N > M / 2),
// so that the compiler lays that one out as the straight path of the loop.
template <bool kMostlyMinor, class Pixel>
void thin_line_steps(ThinLineState s, Pixel pixel) {
    const int64_t two_major = 2 * s.major;
    const std::ptrdiff_t straight = s.major_move, diagonal = s.major_move + s.minor_move;
    for (;;) {
        pixel(s.p);
        if (--s.n == 0) return;
        if (VELTRANE_EXPECT(s.m <= s.major, kMostlyMinor)) {
            s.p += diagonal;
            s.m += two_major - s.two_minor;
        } else {
            s.p += straight;
            s.m -= s.two_minor;
        }
    }
}

// Run by run, each run being the steps between two minor moves: run(p, k)
// plots k pixels along the major axis from p. After a minor move at m
// (M - 2N < m <= M) the next run has q + 1 steps where
//     2M - 2N = 2N Q + S, 0 <= S < 2N,   u = M - m (0 <= u < 2N),
// and q = Q + 1 if S > u, else Q; the run's own minor move leaves u - S, or
// u - S + 2N when that is negative. So runs take no division but the two
// of the set-up. Requires N > 0.
template <class Run>
void thin_line_runs(ThinLineState s, Run run) {
    const int64_t d = s.two_minor;
    // The first run: the steps until m first reaches M or below.
    const int64_t first = s.m > s.major ? (s.m - s.major + d - 1) / d : 0;
    int64_t u = s.major - (s.m - first * d);
    const int64_t q = (2 * s.major - d) / d, r = (2 * s.major - d) % d;
    int64_t k = first + 1;
    for (;;) {
        if (k >= s.n) {
            run(s.p, s.n);
            return;
        }
        run(s.p, k);
        s.p += s.major_move * k + s.minor_move;
        s.n -= k;
        u -= r;
        if (u < 0) {
            u += d;
            k = q + 2;
        } else {
            k = q + 1;
        }
    }
}

// An opaque colour's runs along a row, copied from its prepared pattern in
// 8-byte words held in locals (a byte store may alias the pattern itself):
// word w holds the pattern from byte w of a pixel.
class OpaqueLineRun {
public:
    explicit OpaqueLineRun(const PreparedColour& colour) : pixel_(colour.opaque_pixel()) {
        for (int w = 0; w < 3; ++w) std::memcpy(&word_[w], colour.pattern() + w, 8);
    }

    // The k >= 1 pixels whose bytes start at q, and no byte beyond them:
    // 8-byte pieces every two pixels (phase 0), the last one ending with the
    // run (phase 1, since 3k - 8 leaves 1 after dividing by 3).
    void operator()(uint8_t* q, int64_t k) const {
        const std::size_t size = static_cast<std::size_t>(k) * 3;
        if (size >= 8) {
            for (std::size_t at = 0; at + 8 < size; at += 6) std::memcpy(q + at, &word_[0], 8);
            std::memcpy(q + size - 8, &word_[1], 8);
        } else if (size == 6) {
            std::memcpy(q, &word_[0], 4);
            std::memcpy(q + 2, &word_[2], 4);  // bytes 2 to 5: phase 2
        } else {
            pixel_.store(q);
        }
    }

private:
    OpaquePixel pixel_;
    uint64_t word_[3];
};

// Shallow lines take runs of at least kRunSteps pixels along a row, stored
// in pieces; below that, or on lines shorter than kRunLine steps on the
// canvas, the run form's set-up costs more than the pieces save.
inline constexpr int64_t kRunSteps = 4;
inline constexpr int64_t kRunLine = 48;

// The exported thin line on the canvas; the same bytes as walk_line through
// the pixel writer.
inline void draw_thin_line(const veltrane_bitmap& canvas, int32_t x1, int32_t y1, int32_t x2,
                           int32_t y2, uint32_t color) {
    const uint32_t alpha = alpha_of(color);
    if (alpha == 0) return;
    const CanvasCursor cursor(canvas);
    const LineDeltas l = line_deltas(x1, y1, x2, y2);
    const LineMainPath path(x1, y1, l, true);
    const Interval steps = path.steps_reaching(cursor.bounds(), 0, 0);
    if (steps.empty()) return;
    const MainPixel start = path.at_step(steps.lo);

    const std::ptrdiff_t column = cursor.step(l.xstep, 0), row = cursor.step(0, l.ystep);
    const bool along_x = path.x_major();
    ThinLineState s;
    s.p = cursor.at(start.x, start.y);
    s.n = steps.size();
    s.m = along_x ? 2 * start.err : -2 * start.err;
    s.major = along_x ? l.dx : l.dy;
    s.two_minor = 2 * (along_x ? l.dy : l.dx);
    s.major_move = along_x ? column : row;
    s.minor_move = along_x ? row : column;

    // A whole prepared colour costs more than a short line's pixels: only
    // the blend and the runs take one.
    if (alpha != 255) {
        const OverOpaqueMix mix = PreparedColour(color).mix();
        thin_line_steps<false>(s, [mix](uint8_t* p) { mix.apply(p); });
        return;
    }
    if (along_x && s.n >= kRunLine && s.major >= kRunSteps * (s.two_minor / 2)) {
        const OpaqueLineRun run{PreparedColour(color)};
        if (s.two_minor == 0) {  // one row
            run(column > 0 ? s.p : s.p + column * (s.n - 1), s.n);
            return;
        }
        thin_line_runs(s, [run, column](uint8_t* p, int64_t k) {
            run(column > 0 ? p : p + column * (k - 1), k);
        });
        return;
    }
    const OpaquePixel pixel = OpaquePixel::of(color);
    const auto store = [pixel](uint8_t* p) { pixel.store(p); };
    if (s.two_minor > s.major) {
        thin_line_steps<true>(s, store);
    } else {
        thin_line_steps<false>(s, store);
    }
}

}  // namespace veltrane
