// The registers of each x86 form as one small vocabulary, so that a wide
// loop is written once over W, the width it runs in: Width128 (SSE2, the
// baseline), Width256 (AVX2) and Width512 (AVX-512BW). Each operation is
// compiled for its own instruction set, as isa.hpp describes.
//
// A function's instruction set cannot follow a template argument, so the
// loops, templates over W, sit in files (*_form.inc) that are included once
// per form, inside the form's namespace, with VELTRANE_WIDE_TARGET defined
// as the form's function attribute; each form then takes the templates at
// its own width alone.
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

#if defined(VELTRANE_WIDE_X86)
// The eight 16-bit lanes of constants for half h (0 low, 1 high) of 16-byte
// piece j of a 48-byte block, whose pieces repeat every three.
inline __m128i piece_lanes(const int16_t* constants, int j, int h) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(constants + 16 * (j % 3) + 8 * h));
}

struct Width128 {
    using Vec = __m128i;
    static constexpr size_t kBytes = 16;
    // 3 * kInverseOf3 is 1 modulo kBytes: the pixels from a run's start to
    // its first aligned pixel.
    static constexpr unsigned kInverseOf3 = 11;
    static constexpr bool kMasked = false;  // no byte-masked loads and stores

    static Vec loadu(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const Vec*>(p)); }
    static void storeu(uint8_t* p, Vec v) { _mm_storeu_si128(reinterpret_cast<Vec*>(p), v); }
    static void store(uint8_t* p, Vec v) { _mm_store_si128(reinterpret_cast<Vec*>(p), v); }
    static void stream(uint8_t* p, Vec v) { _mm_stream_si128(reinterpret_cast<Vec*>(p), v); }
};
#endif

#if defined(VELTRANE_WIDE_DISPATCH)
struct Width256 {
    using Vec = __m256i;
    static constexpr size_t kBytes = 32;
    static constexpr unsigned kInverseOf3 = 11;
    static constexpr bool kMasked = false;

    VELTRANE_TARGET_AVX2 static Vec loadu(const uint8_t* p) {
        return _mm256_loadu_si256(reinterpret_cast<const Vec*>(p));
    }
    VELTRANE_TARGET_AVX2 static Vec load(const uint8_t* p) {
        return _mm256_load_si256(reinterpret_cast<const Vec*>(p));
    }
    VELTRANE_TARGET_AVX2 static void storeu(uint8_t* p, Vec v) {
        _mm256_storeu_si256(reinterpret_cast<Vec*>(p), v);
    }
    VELTRANE_TARGET_AVX2 static void store(uint8_t* p, Vec v) {
        _mm256_store_si256(reinterpret_cast<Vec*>(p), v);
    }
    VELTRANE_TARGET_AVX2 static void stream(uint8_t* p, Vec v) {
        _mm256_stream_si256(reinterpret_cast<Vec*>(p), v);
    }

    // The 16-bit lanes.
    VELTRANE_TARGET_AVX2 static Vec splat16(int16_t x) { return _mm256_set1_epi16(x); }
    VELTRANE_TARGET_AVX2 static Vec zero() { return _mm256_setzero_si256(); }
    VELTRANE_TARGET_AVX2 static Vec low_bytes(Vec b, Vec z) { return _mm256_unpacklo_epi8(b, z); }
    VELTRANE_TARGET_AVX2 static Vec high_bytes(Vec b, Vec z) { return _mm256_unpackhi_epi8(b, z); }
    VELTRANE_TARGET_AVX2 static Vec add16(Vec a, Vec b) { return _mm256_add_epi16(a, b); }
    VELTRANE_TARGET_AVX2 static Vec mullo16(Vec a, Vec b) { return _mm256_mullo_epi16(a, b); }
    VELTRANE_TARGET_AVX2 static Vec mulhi_u16(Vec a, Vec b) { return _mm256_mulhi_epu16(a, b); }
    VELTRANE_TARGET_AVX2 static Vec pack_u8(Vec a, Vec b) { return _mm256_packus_epi16(a, b); }
    // Half h of the constants of pieces j and j + 1, one per 128-bit part.
    VELTRANE_TARGET_AVX2 static Vec pieces(const int16_t* constants, int j, int h) {
        return _mm256_inserti128_si256(_mm256_castsi128_si256(piece_lanes(constants, j, h)),
                                       piece_lanes(constants, j + 1, h), 1);
    }
};

struct Width512 {
    using Vec = __m512i;
    static constexpr size_t kBytes = 64;
    static constexpr unsigned kInverseOf3 = 43;
    static constexpr bool kMasked = true;

    VELTRANE_TARGET_AVX512BW static Vec loadu(const uint8_t* p) { return _mm512_loadu_si512(p); }
    VELTRANE_TARGET_AVX512BW static Vec load(const uint8_t* p) { return _mm512_load_si512(p); }
    VELTRANE_TARGET_AVX512BW static void storeu(uint8_t* p, Vec v) { _mm512_storeu_si512(p, v); }
    VELTRANE_TARGET_AVX512BW static void store(uint8_t* p, Vec v) { _mm512_store_si512(p, v); }
    VELTRANE_TARGET_AVX512BW static void stream(uint8_t* p, Vec v) {
        _mm512_stream_si512(reinterpret_cast<Vec*>(p), v);
    }
    // The first n bytes (0 < n <= 64) alone.
    VELTRANE_TARGET_AVX512BW static __mmask64 first(int64_t n) {
        return n >= 64 ? ~uint64_t{0} : ~uint64_t{0} >> (64 - n);
    }
    VELTRANE_TARGET_AVX512BW static Vec load_first(const uint8_t* p, int64_t n) {
        return _mm512_maskz_loadu_epi8(first(n), p);
    }
    VELTRANE_TARGET_AVX512BW static void store_first(uint8_t* p, int64_t n, Vec v) {
        _mm512_mask_storeu_epi8(p, first(n), v);
    }

    VELTRANE_TARGET_AVX512BW static Vec splat16(int16_t x) { return _mm512_set1_epi16(x); }
    VELTRANE_TARGET_AVX512BW static Vec zero() { return _mm512_setzero_si512(); }
    VELTRANE_TARGET_AVX512BW static Vec low_bytes(Vec b, Vec z) {
        return _mm512_unpacklo_epi8(b, z);
    }
    VELTRANE_TARGET_AVX512BW static Vec high_bytes(Vec b, Vec z) {
        return _mm512_unpackhi_epi8(b, z);
    }
    VELTRANE_TARGET_AVX512BW static Vec add16(Vec a, Vec b) { return _mm512_add_epi16(a, b); }
    VELTRANE_TARGET_AVX512BW static Vec mullo16(Vec a, Vec b) { return _mm512_mullo_epi16(a, b); }
    VELTRANE_TARGET_AVX512BW static Vec mulhi_u16(Vec a, Vec b) { return _mm512_mulhi_epu16(a, b); }
    VELTRANE_TARGET_AVX512BW static Vec pack_u8(Vec a, Vec b) { return _mm512_packus_epi16(a, b); }
    // Half h of the constants of pieces j to j + 3.
    VELTRANE_TARGET_AVX512BW static Vec pieces(const int16_t* constants, int j, int h) {
        Vec v = _mm512_castsi128_si512(piece_lanes(constants, j, h));
        v = _mm512_inserti32x4(v, piece_lanes(constants, j + 1, h), 1);
        v = _mm512_inserti32x4(v, piece_lanes(constants, j + 2, h), 2);
        return _mm512_inserti32x4(v, piece_lanes(constants, j + 3, h), 3);
    }
};
#endif

}  // namespace veltrane::wide
