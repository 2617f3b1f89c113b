// What the anti-aliased thick line works out once per line instead of once
// per fading pixel. A fading pixel (alpha below 255) costs a division and
// some twenty float steps, most of them spent on its alpha and on the
// colour's terms at that alpha; both depend on nothing but the pixel's
// error, and the error of a fading pixel lies in (opaque, walk_on], a range
// about len long. So a line that crosses enough of the canvas fills in the
// terms at each alpha and, when the range is short enough, the alpha of
// every error in it, before the walk and by the very steps the pixel would
// take: a pixel then looks its alpha and its terms up and does only the
// per-channel steps, which depend on its stored bytes. Same steps, same
// bytes; the tables live on the stack for the one call.
//
// Every error a line meets is a multiple of g = gcd(dx, dy): err starts at
// dx - dy and moves by dy or dx, and a walk adds dx or dy to err and to its
// own error. So the tables hold only those multiples, error n at place
// n / g: a far line, whose g is about as large as its length, fades over a
// few places although its fading range is millions of errors long.
#pragma once

#include "../canvas/exact_float.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numeric>

#include "../canvas/prepared_colour.hpp"
#include "../canvas/wide/isa.hpp"
#include "line_deltas.hpp"
#include "thick_line_coverage.hpp"

#if defined(VELTRANE_WIDE_X86)
#include <emmintrin.h>
#endif

namespace veltrane {

// The places of a line's errors: n / g for an error n >= 0, which is a
// multiple of g. With g = 2^shift * odd, n >> shift is odd * (n / g)
// exactly, and multiplying by the inverse of odd modulo 2^64 leaves n / g:
// a shift and a product instead of a division.
struct ErrorPlaces {
    int64_t scale = 1;  // g
    unsigned shift = 0;
    uint64_t inverse = 1;

    ErrorPlaces() = default;
    explicit ErrorPlaces(const LineDeltas& l) {
        const int64_t g = std::gcd(l.dx, l.dy);
        scale = g == 0 ? 1 : g;  // a single point meets the error 0 alone
        auto odd = static_cast<uint64_t>(scale);
        for (; (odd & 1u) == 0; odd >>= 1) ++shift;
        // Newton's steps double the correct low bits: 3, 6, ..., 96.
        inverse = odd;
        for (int i = 0; i < 5; ++i) inverse *= 2u - odd * inverse;
    }

    int64_t of(int64_t n) const {
        return static_cast<int64_t>((static_cast<uint64_t>(n) >> shift) * inverse);
    }
    // The place of the last multiple of g at or below n.
    int64_t at_or_below(int64_t n) const {
        const int64_t q = n / scale;
        return q * scale > n ? q - 1 : q;
    }
};

// alpha[i] = the alpha of the error first + i * step, for i below count.
// The SSE2 form takes four errors at a time, each lane through the steps of
// thick_line_coverage and coverage_alpha (cvtdq2ps converts an int32_t as
// cvtsi2ss does; maxps(0, t) is t < 0 ? 0 : t, NaN passed through), for
// errors below 2^31.
inline void fill_alphas(uint8_t* alpha, int64_t first, int64_t step, int32_t count, float len,
                        float reach, wide::Isa isa) {
    int32_t i = 0;
#if defined(VELTRANE_WIDE_X86)
    if (isa != wide::Isa::portable && first + step * (int64_t{count} + 3) <= INT32_MAX) {
        const __m128 one = _mm_set1_ps(1.0f), zero = _mm_setzero_ps();
        const __m128 lens = _mm_set1_ps(len), reaches = _mm_set1_ps(reach);
        const __m128 b255 = _mm_set1_ps(255.0f);
        const auto s = static_cast<int32_t>(step);
        __m128i n = _mm_add_epi32(_mm_set1_epi32(static_cast<int32_t>(first)),
                                  _mm_setr_epi32(0, s, 2 * s, 3 * s));
        for (; i + 4 <= count; i += 4, n = _mm_add_epi32(n, _mm_set1_epi32(4 * s))) {
            const __m128 q = _mm_div_ps(_mm_cvtepi32_ps(n), lens);
            const __m128 t = _mm_add_ps(_mm_sub_ps(q, reaches), one);
            const __m128 coverage = _mm_sub_ps(one, _mm_max_ps(zero, t));
            // No coverage below 0, nor NaN, reaches the conversion: alpha 0.
            const __m128 kept = _mm_and_ps(_mm_cmpge_ps(coverage, zero), coverage);
            const __m128i a = _mm_cvttps_epi32(_mm_mul_ps(b255, kept));
            const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(a, a), a);
            const int32_t four = _mm_cvtsi128_si32(bytes);
            std::memcpy(alpha + i, &four, 4);
        }
    }
#else
    (void)isa;
#endif
    for (; i < count; ++i) {
        alpha[i] =
            static_cast<uint8_t>(coverage_alpha(thick_line_coverage(first + i * step, len, reach)));
    }
}

class ThickAaTables {
public:
    // The tables take 8,704 bytes of stack: only 64-bit machines, whose
    // stacks are roomy, have them; on others, microcontrollers among them,
    // no line pays for them and they shrink to a few bytes.
    static constexpr bool kRoomy = sizeof(void*) >= 8;
    // The most places of fading errors given alphas of their own.
    static constexpr int64_t kMostErrors = kRoomy ? 4096 : 1;
    // The terms of alphas 1 to 254, at their own places.
    static constexpr uint32_t kMixes = kRoomy ? 255 : 1;

    // Unfilled, left as they are until fill().
    ThickAaTables() {}

    // For the fading errors (opaque, walk_on] of a line that takes about
    // steps steps across the canvas.
    void fill(const PreparedColour& colour, const LineDeltas& l, float len, float reach,
              int64_t opaque, int64_t walk_on, int64_t steps, wide::Isa isa) {
        if constexpr (!kRoomy) return;
        len_ = len;
        reach_ = reach;
        places_ = ErrorPlaces(l);
        const int64_t g = places_.scale;
        first_ = places_.at_or_below(opaque) + 1;
        for (uint32_t a = 1; a < kMixes; ++a) mix_[a] = colour.mix_at(a);
        // Each step has a fading pixel or two in each of its walks; filling
        // an error's alpha costs about what looking it up saves once.
        const int64_t errors = places_.at_or_below(walk_on) - first_ + 1;
        errors_ = errors <= kMostErrors && errors <= 2 * steps ? static_cast<int32_t>(errors) : 0;
        fill_alphas(alpha_, first_ * g, g, errors_, len, reach, isa);
        last_ = (first_ + errors_ - 1) * g;
        // Alphas fall along the range, so those of 0 are its tail: a walk
        // may end at the last error above it, as what it leaves has no
        // effect. With the whole range in the table, what a walk lays has
        // an alpha of 1 to 254 and needs no test.
        fading_end_ = walk_on;
        whole_ = errors_ == errors;
        if (whole_) {
            int64_t i = errors_;
            while (i > 0 && alpha_[i - 1] == 0) --i;
            fading_end_ = (first_ + i - 1) * g;
        }
    }

    // Whether the tables pay for a line that takes about steps steps across
    // the canvas: the terms of 254 alphas against a few lookups per step.
    static bool pay(int64_t steps) { return kRoomy && steps >= 96; }

    // A fading pixel, error n > opaque, has the alpha
    // alphas()[places().of(n) - first()] when n <= last(), else
    // alpha_of(n), and gets the terms mix()[alpha] unless its alpha is 0.
    const OverOpaqueMix* mix() const { return mix_; }
    const uint8_t* alphas() const { return alpha_; }
    const ErrorPlaces& places() const { return places_; }
    int64_t first() const { return first_; }
    int64_t last() const { return last_; }
    // The table holds every error a walk lays (the multiples of g from
    // first() on, up to fading_end(), each of alpha 1 to 254), or not.
    bool whole() const { return whole_; }
    int64_t fading_end() const { return fading_end_; }
    uint32_t alpha_of(int64_t n) const {
        return coverage_alpha(thick_line_coverage(n, len_, reach_));
    }

private:
    float len_ = 0.0f, reach_ = 0.0f;
    ErrorPlaces places_;
    int64_t first_ = 0;  // a place
    int32_t errors_ = 0;
    int64_t last_ = -1, fading_end_ = 0;  // errors
    bool whole_ = false;
    OverOpaqueMix mix_[kMixes];
    uint8_t alpha_[kMostErrors];
};

}  // namespace veltrane
