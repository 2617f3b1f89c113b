// Per-line integer thresholds that stand in for the per-pixel single
// precision tests of the thick lines.
//
// Every test on a pixel's error n >= 0 is a chain of steps each of which is
// monotonic in n:
//   - converting n to float rounds to nearest, which never reverses order;
//   - q = float(n) / len with len >= 1 is a correctly rounded quotient by a
//     positive constant, non-decreasing in n;
//   - t = (q - reach) + 1: each correctly rounded sum with a constant is
//     non-decreasing; m = max(0, t) too; coverage = 1 - m non-increasing;
//   - widening to double is exact, 255 * coverage is non-decreasing in
//     coverage and truncation to an integer keeps the order.
// So "the walk goes on" (float(d) < len * reach), "the pixel is solid"
// (coverage >= 0.9) and "the alpha is 255" each hold for n = 0 up to one
// threshold and fail beyond it: a property that is true on a prefix of the
// integers. A NaN reach makes every step NaN, every comparison false, and
// the prefix empty. That threshold is found once per line by searching with
// the exact test itself, so comparing n against it decides exactly what the
// float test decides, for every n, saturated errors included.
#pragma once

#include "../canvas/exact_float.hpp"
#include "../canvas/speed_paths.hpp"

#include <cstdint>
#include <type_traits>

#include "thick_line_coverage.hpp"

namespace veltrane {

// A non-negative integer near v, to start a search from: any value does,
// a good one makes the search short.
inline int64_t search_start(double v) {
    if (!(v > 0.0)) return 0;                    // NaN and negatives
    if (!(v < 0x1p62)) return int64_t{1} << 62;  // far beyond any walk error
    return static_cast<int64_t>(v);
}

// The largest n in [0, INT64_MAX] for which holds(n) is true, given that
// holds is true on a prefix of them; -1 when it is false at 0. The search
// gallops outward from guess to bracket the answer, then halves the bracket,
// so a guess within a few units of the threshold costs a handful of tests.
template <class Holds>
int64_t last_holding_search(Holds&& holds, int64_t guess) {
    if (!holds(int64_t{0})) return -1;
    if (holds(INT64_MAX)) return INT64_MAX;
    int64_t lo, hi;  // holds(lo), !holds(hi)
    int64_t gap = 1;
    if (holds(guess)) {
        lo = guess;
        for (;;) {
            hi = lo > INT64_MAX - gap ? INT64_MAX : lo + gap;
            if (!holds(hi)) break;
            lo = hi;
            if (gap < (int64_t{1} << 61)) gap *= 2;
        }
    } else {
        hi = guess;
        for (;;) {
            lo = hi < gap ? 0 : hi - gap;
            if (holds(lo)) break;
            hi = lo;
            if (gap < (int64_t{1} << 61)) gap *= 2;
        }
    }
    while (hi - lo > 1) {
        const int64_t mid = lo + (hi - lo) / 2;
        (holds(mid) ? lo : hi) = mid;
    }
    return lo;
}

// A test called through a pointer, so the size build holds one search.
struct HoldsByPointer {
    bool (*test)(const void*, int64_t);
    const void* context;
    bool operator()(int64_t n) const { return test(context, n); }
};

template <class Holds>
int64_t last_holding(Holds&& holds, int64_t guess) {
    if constexpr (kSpeedPaths) {
        return last_holding_search(holds, guess);
    } else {
        using Test = std::remove_reference_t<Holds>;
        const HoldsByPointer by_pointer{
            [](const void* c, int64_t n) { return (*static_cast<const Test*>(c))(n); }, &holds};
        return last_holding_search(by_pointer, guess);
    }
}

// The thresholds of one thick line, each -1 when no error passes and
// INT64_MAX when every error does: walk_threshold the largest d with
// float(d) < len * reach, solid_threshold the largest |n| whose coverage
// reaches 0.9, opaque_threshold the largest |n| whose alpha is 255.
inline int64_t walk_threshold(float limit) {
    return last_holding([limit](int64_t d) { return static_cast<float>(d) < limit; },
                        search_start(static_cast<double>(limit)));
}

// Coverage reaches 0.9 about where |n| / len = reach - 0.9, and is 1 up to
// about reach - 1: good places to start the searches.
inline int64_t solid_threshold(float len, float reach) {
    return last_holding(
        [len, reach](int64_t n) { return coverage_is_solid(thick_line_coverage(n, len, reach)); },
        search_start(static_cast<double>(len) * (static_cast<double>(reach) - 0.9)));
}

inline int64_t opaque_threshold(float len, float reach) {
    return last_holding(
        [len, reach](int64_t n) {
            return coverage_alpha(thick_line_coverage(n, len, reach)) == 255u;
        },
        search_start(static_cast<double>(len) * (static_cast<double>(reach) - 1.0)));
}

// The hard-edged line plots a walk pixel while its error is at most both
// walk_on and solid: pass, the lower of the two.
struct SolidThresholds {
    int64_t walk_on, solid, pass;
};

inline SolidThresholds solid_thresholds(float len, float reach) {
    const int64_t walk_on = walk_threshold(len * reach), solid = solid_threshold(len, reach);
    return {walk_on, solid, walk_on < solid ? walk_on : solid};
}

}  // namespace veltrane
