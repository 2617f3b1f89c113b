// How much of a pixel a thick line covers, and what the two thick lines make
// of it. All single precision, one rounding per operation, in this order.
#pragma once

#include "../canvas/exact_float.hpp"

#include <cstdint>

#include "line_deltas.hpp"

namespace veltrane {

// The line's length in single precision, fraction kept; 1 for a single point.
inline float thick_line_length(const LineDeltas& l) {
    if (l.dx + l.dy == 0) return 1.0f;
    return static_cast<float>(line_length_root(l));
}

// How far from the ideal line a pixel may lie and still be considered:
// (1 + width) rounded, then halved. NaN for a NaN width, so no walk starts.
inline float thick_line_reach(float width) { return (1.0f + width) / 2.0f; }

// What every pixel of one line is measured against: its deltas, its length,
// its reach and the error at which a walk ends, len * reach.
struct ThickLineSize {
    LineDeltas l;
    float len, reach, limit;
};

inline ThickLineSize thick_line_size(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float width) {
    const LineDeltas l = line_deltas(x1, y1, x2, y2);
    const float len = thick_line_length(l);
    const float reach = thick_line_reach(width);
    return {l, len, reach, len * reach};
}

// Coverage of a pixel whose error is n, |n| / len being its distance from the
// ideal line: 1 up to reach - 1, falling to 0 at reach, below 0 beyond it. A
// NaN reach gives NaN, which the callers treat as no coverage.
inline float thick_line_coverage(int64_t n, float len, float reach) {
    const float q = static_cast<float>(n < 0 ? -n : n) / len;
    const float t = (q - reach) + 1.0f;
    const float m = t < 0.0f ? 0.0f : t;
    return 1.0f - m;
}

// The anti-aliased line's alpha, 255 exactly at full coverage. The test is
// written so that NaN lands on 0 too: converting it would be undefined.
inline uint32_t coverage_alpha(float coverage) {
    if (!(coverage >= 0.0f)) return 0u;
    return static_cast<uint32_t>(255.0f * coverage);
}

// The hard-edged line keeps a pixel when its coverage, widened, reaches 0.9.
inline bool coverage_is_solid(float coverage) { return static_cast<double>(coverage) >= 0.9; }

// What the two thick lines do with a considered pixel. Each returns whether
// later pixels of the same walk may still be plotted; coverage never rises
// along a walk, so the hard-edged line can end one at its first miss.
template <class Plot>
struct ThickAaShade {
    Plot plot;
    uint32_t rgb;  // the caller's colour with alpha 0
    bool operator()(int32_t x, int32_t y, float coverage) {
        plot(x, y, rgb | coverage_alpha(coverage));
        return true;
    }
};

template <class Plot>
struct ThickSolidShade {
    Plot plot;
    uint32_t color;
    bool operator()(int32_t x, int32_t y, float coverage) {
        if (!coverage_is_solid(coverage)) return false;
        plot(x, y, color);
        return true;
    }
};

}  // namespace veltrane
