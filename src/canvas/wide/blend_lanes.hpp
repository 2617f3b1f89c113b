// The integer form of a translucent colour over opaque pixels, run in
// 16-bit lanes: SSE2, AVX2 and AVX-512BW forms of one computation.
//
// Each stored byte b of channel c becomes
//     q + ((b * step + r + 1) * 257 >> 16), saturated to 0..255,
// where the multiply-high by 257 takes floor(x / 255) for every lane value x
// up to 254 + 255 * 254, and saturation turns the one possible -1 (f = 0,
// b = 0, e = 1 in over_opaque.hpp) into 0. over_opaque.hpp finds step, r + 1
// and q for each channel and checks them against the exact float steps for
// all 256 bytes, through the SSE2 form; every other form computes the very
// same lane values, so it gives the same bytes.
//
// Bytes are widened to lanes by interleaving with zero and narrowed back by
// packing, both of which work within each 128-bit part of a register; so
// lane constants are kept per 16-byte piece and a wider register takes
// those of the pieces it holds. A run of at least one block goes in aligned
// blocks from the first aligned pixel (3 * 11 is 1 modulo 16 and 32, 3 * 43
// is 1 modulo 64), with a first and a last block that reach the run's ends;
// those two are read before any store and stored last, so where they
// overlap the aligned blocks they store the very bytes those stored: each
// pixel is mixed from its original bytes exactly `times` times.
#pragma once

#include <cstddef>
#include <cstdint>

#include "isa.hpp"
#include "vector_width.hpp"

namespace veltrane::wide {

// The lane constants of one colour. Byte k of a run that starts at a pixel
// is channel k % 3, so 48 bytes (sixteen pixels, three 16-byte pieces)
// hold every phase: piece j of any block takes the constants of piece j % 3.
struct LaneForm {
    int16_t step;                 // 255 - alpha, the same for every channel
    int16_t rest[48], whole[48];  // r + 1 and q, per byte of a 48-byte block
};

#if defined(VELTRANE_WIDE_X86)
// The lanes of eight channel bytes.
struct ByteLanes {
    __m128i step, rest, whole;

    __m128i mix(__m128i b) const {
        const __m128i x1 = _mm_add_epi16(_mm_mullo_epi16(b, step), rest);
        return _mm_add_epi16(_mm_mulhi_epu16(x1, _mm_set1_epi16(257)), whole);
    }
};

// Sixteen stored bytes through the lanes of their low and high halves.
inline __m128i mix_bytes(__m128i bytes, const ByteLanes& low, const ByteLanes& high) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(low.mix(_mm_unpacklo_epi8(bytes, zero)),
                            high.mix(_mm_unpackhi_epi8(bytes, zero)));
}

// The lanes of a 48-byte block as locals, so that the stores into the row
// cannot make the compiler reload them.
struct BlockLanes128 {
    ByteLanes lane[6];  // two per 16 bytes

    explicit BlockLanes128(const LaneForm& form) {
        const __m128i step = _mm_set1_epi16(form.step);
        for (int k = 0; k < 6; ++k) {
            lane[k] = {step, piece_lanes(form.rest, k / 2, k % 2),
                       piece_lanes(form.whole, k / 2, k % 2)};
        }
    }

    // The 16 bytes of piece v of a block, mixed `times` times.
    __m128i mix(__m128i bytes, int v, int times) const {
        for (int k = 0; k < times; ++k) bytes = mix_bytes(bytes, lane[2 * v], lane[2 * v + 1]);
        return bytes;
    }
};

struct Block128 {
    __m128i v[3];
};

inline Block128 load_block_128(const uint8_t* q) {
    const __m128i* from = reinterpret_cast<const __m128i*>(q);
    return {{_mm_loadu_si128(from), _mm_loadu_si128(from + 1), _mm_loadu_si128(from + 2)}};
}

inline void store_mixed_128(uint8_t* q, const Block128& b, int times, const BlockLanes128& lanes) {
    __m128i* to = reinterpret_cast<__m128i*>(q);
    for (int v = 0; v < 3; ++v) _mm_storeu_si128(to + v, lanes.mix(b.v[v], v, times));
}

// A run of at least sixteen pixels.
inline void blend_run_sse2(uint8_t* p, int64_t n, int times, const BlockLanes128& lanes) {
    uint8_t* const last = p + 3 * (n - 16);
    const Block128 first_block = load_block_128(p), last_block = load_block_128(last);
    const int64_t head =
        static_cast<int64_t>(((16u - (reinterpret_cast<uintptr_t>(p) & 15u)) * 11u) & 15u);
    for (int64_t i = head; i + 16 <= n; i += 16) {
        __m128i* block = reinterpret_cast<__m128i*>(p + 3 * i);
        for (int v = 0; v < 3; ++v) {
            _mm_store_si128(block + v, lanes.mix(_mm_load_si128(block + v), v, times));
        }
    }
    store_mixed_128(p, first_block, times, lanes);
    store_mixed_128(last, last_block, times, lanes);
}

// A run of fewer than sixteen pixels in its first `vectors` 16-byte
// pieces; the bytes of the last piece past the run are stored back as they
// were read.
inline void blend_short_sse2(uint8_t* p, int64_t n, int64_t vectors, int times,
                             const BlockLanes128& lanes) {
    __m128i* to = reinterpret_cast<__m128i*>(p);
    const int v_last = static_cast<int>(vectors - 1);
    for (int v = 0; v < v_last; ++v) {
        _mm_storeu_si128(to + v, lanes.mix(_mm_loadu_si128(to + v), v, times));
    }
    const __m128i before = _mm_loadu_si128(to + v_last);
    const __m128i after = lanes.mix(before, v_last, times);
    const __m128i place = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i in_run =
        _mm_cmplt_epi8(place, _mm_set1_epi8(static_cast<char>(3 * n - 16 * v_last)));
    _mm_storeu_si128(to + v_last,
                     _mm_or_si128(_mm_and_si128(in_run, after), _mm_andnot_si128(in_run, before)));
}

// `rows` runs of n pixels, each `stride` bytes after the one before, every
// pixel mixed `times` times. A run shorter than a block is read and stored
// back up to its last piece's end, so only those whose pieces end by `end`
// are blended: the rows from the first; returns how many.
inline int64_t blend_rows_sse2(uint8_t* p, int64_t n, int times, int64_t rows,
                               std::ptrdiff_t stride, const uint8_t* end, const LaneForm& form) {
    const BlockLanes128 lanes(form);
    if (n >= 16) {
        for (int64_t r = 0; r < rows; ++r, p += stride) blend_run_sse2(p, n, times, lanes);
        return rows;
    }
    const int64_t vectors = (3 * n + 15) / 16;
    int64_t done = 0;
    for (; done < rows && end - p >= 16 * vectors; ++done, p += stride) {
        blend_short_sse2(p, n, vectors, times, lanes);
    }
    return done;
}
#endif

#if defined(VELTRANE_WIDE_DISPATCH)
// The wider forms, one body over the register width (blend_lanes_form.inc).
namespace avx2 {
#define VELTRANE_WIDE_TARGET VELTRANE_TARGET_AVX2
#include "blend_lanes_form.inc"
#undef VELTRANE_WIDE_TARGET
using Blend = BlendLanes<Width256>;
}  // namespace avx2

namespace avx512bw {
#define VELTRANE_WIDE_TARGET VELTRANE_TARGET_AVX512BW
#include "blend_lanes_form.inc"
#undef VELTRANE_WIDE_TARGET
using Blend = BlendLanes<Width512>;
}  // namespace avx512bw
#endif

}  // namespace veltrane::wide
