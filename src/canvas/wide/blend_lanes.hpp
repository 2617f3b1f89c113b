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

#if defined(VELTRANE_WIDE_X86)
#include <emmintrin.h>
#endif
#if defined(VELTRANE_WIDE_DISPATCH)
#include <immintrin.h>
#endif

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

// The constants of half h (0 low, 1 high) of piece j.
inline __m128i piece_lanes(const int16_t* constants, int j, int h) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(constants + 16 * (j % 3) + 8 * h));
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
// Eight lanes per 128-bit part: the constants of piece `j` in the low part
// and of piece j + 1 in the high part.
VELTRANE_TARGET_AVX2 inline __m256i two_pieces(const int16_t* constants, int j, int h) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(piece_lanes(constants, j, h)),
                                   piece_lanes(constants, j + 1, h), 1);
}

// A 96-byte block (32 pixels) in three registers of two pieces each.
struct BlockLanes256 {
    __m256i step, rest[6], whole[6];  // [2 * v + h]: register v, half h
};

VELTRANE_TARGET_AVX2 inline BlockLanes256 block_lanes_256(const LaneForm& form) {
    BlockLanes256 b;
    b.step = _mm256_set1_epi16(form.step);
    for (int k = 0; k < 6; ++k) {
        b.rest[k] = two_pieces(form.rest, 2 * (k / 2), k % 2);
        b.whole[k] = two_pieces(form.whole, 2 * (k / 2), k % 2);
    }
    return b;
}

// Register V of a block, mixed `times` times. V is a constant, so that the
// block's lane constants stay in registers.
template <int V>
VELTRANE_TARGET_AVX2 inline __m256i mix_256(__m256i bytes, int times, const BlockLanes256& l) {
    const __m256i zero = _mm256_setzero_si256(), by_257 = _mm256_set1_epi16(257);
    for (int k = 0; k < times; ++k) {
        const __m256i low = _mm256_unpacklo_epi8(bytes, zero),
                      high = _mm256_unpackhi_epi8(bytes, zero);
        const __m256i x_low = _mm256_add_epi16(_mm256_mullo_epi16(low, l.step), l.rest[2 * V]);
        const __m256i x_high =
            _mm256_add_epi16(_mm256_mullo_epi16(high, l.step), l.rest[2 * V + 1]);
        bytes = _mm256_packus_epi16(
            _mm256_add_epi16(_mm256_mulhi_epu16(x_low, by_257), l.whole[2 * V]),
            _mm256_add_epi16(_mm256_mulhi_epu16(x_high, by_257), l.whole[2 * V + 1]));
    }
    return bytes;
}

// The 96 bytes from q, read before any is stored, mixed and stored.
VELTRANE_TARGET_AVX2 inline void mix_block_256(uint8_t* q, int times, const BlockLanes256& lanes) {
    __m256i* to = reinterpret_cast<__m256i*>(q);
    const __m256i v0 = _mm256_loadu_si256(to), v1 = _mm256_loadu_si256(to + 1),
                  v2 = _mm256_loadu_si256(to + 2);
    _mm256_storeu_si256(to, mix_256<0>(v0, times, lanes));
    _mm256_storeu_si256(to + 1, mix_256<1>(v1, times, lanes));
    _mm256_storeu_si256(to + 2, mix_256<2>(v2, times, lanes));
}

struct Block256 {
    __m256i v[3];
};

VELTRANE_TARGET_AVX2 inline Block256 load_block_256(const uint8_t* q) {
    const __m256i* from = reinterpret_cast<const __m256i*>(q);
    return {{_mm256_loadu_si256(from), _mm256_loadu_si256(from + 1), _mm256_loadu_si256(from + 2)}};
}

VELTRANE_TARGET_AVX2 inline void store_mixed_256(uint8_t* q, const Block256& b, int times,
                                                 const BlockLanes256& lanes) {
    __m256i* to = reinterpret_cast<__m256i*>(q);
    _mm256_storeu_si256(to, mix_256<0>(b.v[0], times, lanes));
    _mm256_storeu_si256(to + 1, mix_256<1>(b.v[1], times, lanes));
    _mm256_storeu_si256(to + 2, mix_256<2>(b.v[2], times, lanes));
}

// A run of at least 32 pixels.
VELTRANE_TARGET_AVX2 inline void blend_run_avx2(uint8_t* p, int64_t n, int times,
                                                const BlockLanes256& lanes) {
    uint8_t* const last = p + 3 * (n - 32);
    const Block256 first_block = load_block_256(p), last_block = load_block_256(last);
    const int64_t head =
        static_cast<int64_t>(((32u - (reinterpret_cast<uintptr_t>(p) & 31u)) * 11u) & 31u);
    for (int64_t i = head; i + 32 <= n; i += 32) mix_block_256(p + 3 * i, times, lanes);
    store_mixed_256(p, first_block, times, lanes);
    store_mixed_256(last, last_block, times, lanes);
}

// Runs of at least 32 pixels.
VELTRANE_TARGET_AVX2 inline void blend_rows_avx2(uint8_t* p, int64_t n, int times, int64_t rows,
                                                 std::ptrdiff_t stride, const LaneForm& form) {
    const BlockLanes256 lanes = block_lanes_256(form);
    for (int64_t r = 0; r < rows; ++r, p += stride) blend_run_avx2(p, n, times, lanes);
}

// Four pieces per register, j to j + 3.
VELTRANE_TARGET_AVX512BW inline __m512i four_pieces(const int16_t* constants, int j, int h) {
    __m512i v = _mm512_castsi128_si512(piece_lanes(constants, j, h));
    v = _mm512_inserti32x4(v, piece_lanes(constants, j + 1, h), 1);
    v = _mm512_inserti32x4(v, piece_lanes(constants, j + 2, h), 2);
    return _mm512_inserti32x4(v, piece_lanes(constants, j + 3, h), 3);
}

// A 192-byte block (64 pixels) in three registers of four pieces each.
struct BlockLanes512 {
    __m512i step, rest[6], whole[6];  // [2 * v + h]: register v, half h
};

VELTRANE_TARGET_AVX512BW inline BlockLanes512 block_lanes_512(const LaneForm& form) {
    BlockLanes512 b;
    b.step = _mm512_set1_epi16(form.step);
    for (int k = 0; k < 6; ++k) {
        b.rest[k] = four_pieces(form.rest, 4 * (k / 2), k % 2);
        b.whole[k] = four_pieces(form.whole, 4 * (k / 2), k % 2);
    }
    return b;
}

// Register V of a block, mixed `times` times; V a constant, as above.
template <int V>
VELTRANE_TARGET_AVX512BW inline __m512i mix_512(__m512i bytes, int times, const BlockLanes512& l) {
    const __m512i zero = _mm512_setzero_si512(), by_257 = _mm512_set1_epi16(257);
    for (int k = 0; k < times; ++k) {
        const __m512i low = _mm512_unpacklo_epi8(bytes, zero),
                      high = _mm512_unpackhi_epi8(bytes, zero);
        const __m512i x_low = _mm512_add_epi16(_mm512_mullo_epi16(low, l.step), l.rest[2 * V]);
        const __m512i x_high =
            _mm512_add_epi16(_mm512_mullo_epi16(high, l.step), l.rest[2 * V + 1]);
        bytes = _mm512_packus_epi16(
            _mm512_add_epi16(_mm512_mulhi_epu16(x_low, by_257), l.whole[2 * V]),
            _mm512_add_epi16(_mm512_mulhi_epu16(x_high, by_257), l.whole[2 * V + 1]));
    }
    return bytes;
}

struct Block512 {
    __m512i v[3];
};

VELTRANE_TARGET_AVX512BW inline Block512 load_block_512(const uint8_t* q) {
    return {{_mm512_loadu_si512(q), _mm512_loadu_si512(q + 64), _mm512_loadu_si512(q + 128)}};
}

VELTRANE_TARGET_AVX512BW inline void store_mixed_512(uint8_t* q, const Block512& b, int times,
                                                     const BlockLanes512& lanes) {
    _mm512_storeu_si512(q, mix_512<0>(b.v[0], times, lanes));
    _mm512_storeu_si512(q + 64, mix_512<1>(b.v[1], times, lanes));
    _mm512_storeu_si512(q + 128, mix_512<2>(b.v[2], times, lanes));
}

// A run of at least 64 pixels.
VELTRANE_TARGET_AVX512BW inline void blend_run_avx512bw(uint8_t* p, int64_t n, int times,
                                                        const BlockLanes512& lanes) {
    uint8_t* const last = p + 3 * (n - 64);
    const Block512 first_block = load_block_512(p), last_block = load_block_512(last);
    const int64_t head =
        static_cast<int64_t>(((64u - (reinterpret_cast<uintptr_t>(p) & 63u)) * 43u) & 63u);
    for (int64_t i = head; i + 64 <= n; i += 64) {
        uint8_t* const q = p + 3 * i;
        const __m512i v0 = _mm512_load_si512(q), v1 = _mm512_load_si512(q + 64),
                      v2 = _mm512_load_si512(q + 128);
        _mm512_store_si512(q, mix_512<0>(v0, times, lanes));
        _mm512_store_si512(q + 64, mix_512<1>(v1, times, lanes));
        _mm512_store_si512(q + 128, mix_512<2>(v2, times, lanes));
    }
    store_mixed_512(p, first_block, times, lanes);
    store_mixed_512(last, last_block, times, lanes);
}

// Register V of a run of fewer than 64 pixels (`bytes` of them), through a
// masked load and store that touch the run's own bytes alone.
template <int V>
VELTRANE_TARGET_AVX512BW inline void mix_masked_512(uint8_t* p, int64_t bytes, int times,
                                                    const BlockLanes512& lanes) {
    const int64_t left = bytes - 64 * V;
    if (left <= 0) return;
    const __mmask64 mask = left >= 64 ? ~uint64_t{0} : ~uint64_t{0} >> (64 - left);
    uint8_t* const q = p + 64 * V;
    _mm512_mask_storeu_epi8(q, mask, mix_512<V>(_mm512_maskz_loadu_epi8(mask, q), times, lanes));
}

VELTRANE_TARGET_AVX512BW inline void blend_short_avx512bw(uint8_t* p, int64_t n, int times,
                                                          const BlockLanes512& lanes) {
    mix_masked_512<0>(p, 3 * n, times, lanes);
    mix_masked_512<1>(p, 3 * n, times, lanes);
    mix_masked_512<2>(p, 3 * n, times, lanes);
}

// Runs of any length; none is read or stored past its end.
VELTRANE_TARGET_AVX512BW inline void blend_rows_avx512bw(uint8_t* p, int64_t n, int times,
                                                         int64_t rows, std::ptrdiff_t stride,
                                                         const LaneForm& form) {
    const BlockLanes512 lanes = block_lanes_512(form);
    if (n >= 64) {
        for (int64_t r = 0; r < rows; ++r, p += stride) blend_run_avx512bw(p, n, times, lanes);
    } else {
        for (int64_t r = 0; r < rows; ++r, p += stride) blend_short_avx512bw(p, n, times, lanes);
    }
}
#endif

}  // namespace veltrane::wide
