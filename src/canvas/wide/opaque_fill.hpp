// The opaque span store in each instruction set: a colour's three stored
// bytes repeated over a run, written in whole vectors.
//
// Every form stores a first vector at the run's start, aligned vectors from
// the first boundary on, and a last vector that ends with the run. Vectors
// overlap where they meet and store the same bytes there: the vector at
// offset k of the run starts with byte k % 3 of a pixel, so its bytes come
// from the pattern at k % 3. The repeating block of the aligned loop (48,
// 96 or 192 bytes: three vectors, a whole number of pixels) is loaded into
// registers once per run. A streaming store passes the cache and goes
// straight to memory, which pays only for runs larger than the cache
// (streaming.hpp decides); after streaming stores the caller fences
// (finish_streaming) before it returns, so that any later load or store of
// any thread that synchronises with this one sees the bytes in order.
//
// A long run that stays in the cache is stored differently by the AVX
// forms: vector stores into lines that are not yet in the core's own caches
// make each line be read first, which string moves avoid for whole lines.
// So a run of at least kCopyForwardFloor bytes gets its first
// kCopyForwardSpan bytes from the vectors, and those are copied forward over
// the rest one byte after another (copy_forward): each byte k is a copy of
// byte k - kCopyForwardSpan, a multiple of three before it, so it is the
// pattern's byte at k % 3 too. Measured on runs of 1.5 to 24 MB, 1.1 to 1.4
// times the vector stores and about level with a byte fill (memset); below
// about the size of the core's own cache (1 MB there) the vectors are
// faster. Runs that stream (streaming.hpp) keep the vectors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "isa.hpp"

#if defined(VELTRANE_WIDE_X86)
#include <emmintrin.h>
#endif
#if defined(VELTRANE_WIDE_DISPATCH)
#include <immintrin.h>
#endif

namespace veltrane::wide {

// A colour's pattern: byte k is its stored byte k % 3 (blue, green, red),
// kPatternBytes of them, so that 64 bytes start with each of the three.
inline constexpr size_t kPatternBytes = 66;

// The bytes that offset k of a run starts with.
inline const uint8_t* pattern_at(const uint8_t* pattern, size_t k) { return pattern + k % 3; }

// The smallest run every form takes: 16 pixels.
inline constexpr size_t kFillMinimum = 48;

// Runs of at least this many bytes are copied forward (x86-64 AVX forms).
inline constexpr size_t kCopyForwardFloor = size_t{1} << 20;
// What the vectors store first: 2048 pixels, whole 64-byte lines, so that
// the copy reads and writes at the same place of a line; shorter distances
// measured slower.
inline constexpr size_t kCopyForwardSpan = 6144;
static_assert(kCopyForwardSpan % 3 == 0 && kCopyForwardSpan % 64 == 0, "whole pixels and lines");

#if defined(VELTRANE_WIDE_X86) && defined(__x86_64__)
#define VELTRANE_WIDE_COPY_FORWARD 1
// Copies the n bytes from `from` to `to` one byte at a time in rising
// order, which is how `rep movsb` is defined (the ABI keeps the direction
// flag clear at every call), however the processor moves them: where `to`
// lies d bytes after `from`, the d bytes before `to` repeat over all n.
// memmove makes no such promise for overlapping bytes, so it cannot stand in.
inline void copy_forward(uint8_t* to, const uint8_t* from, size_t n) {
    asm volatile("rep movsb" : "+D"(to), "+S"(from), "+c"(n) : : "memory");
}
#endif

// In 16-byte copies that the compiler may turn into any vector store.
inline void fill_run_portable(uint8_t* p, size_t size, const uint8_t* pattern) {
    uint8_t* const end = p + size;
    std::memcpy(p, pattern, 16);
    size_t at = 16 - (reinterpret_cast<uintptr_t>(p) & 15u);
    const uint8_t* const from = pattern_at(pattern, at);
    for (; at + 48 <= size; at += 48) std::memcpy(p + at, from, 48);
    for (; at + 16 <= size; at += 16) std::memcpy(p + at, pattern_at(pattern, at), 16);
    std::memcpy(end - 16, pattern_at(pattern, size - 16), 16);
}

#if defined(VELTRANE_WIDE_X86)
inline __m128i pattern_128(const uint8_t* pattern, size_t k) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pattern_at(pattern, k)));
}

template <bool kStream>
inline void store_aligned_128(uint8_t* q, __m128i v) {
    if constexpr (kStream) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(q), v);
    } else {
        _mm_store_si128(reinterpret_cast<__m128i*>(q), v);
    }
}

template <bool kStream>
inline void fill_run_sse2(uint8_t* p, size_t size, const uint8_t* pattern) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), pattern_128(pattern, 0));
    size_t at = 16 - (reinterpret_cast<uintptr_t>(p) & 15u);
    const __m128i a = pattern_128(pattern, at), b = pattern_128(pattern, at + 16),
                  c = pattern_128(pattern, at + 32);
    for (; at + 48 <= size; at += 48) {
        store_aligned_128<kStream>(p + at, a);
        store_aligned_128<kStream>(p + at + 16, b);
        store_aligned_128<kStream>(p + at + 32, c);
    }
    // At most two whole vectors are left, in the loop's phases.
    if (at + 16 <= size) {
        _mm_store_si128(reinterpret_cast<__m128i*>(p + at), a);
        if (at + 32 <= size) _mm_store_si128(reinterpret_cast<__m128i*>(p + at + 16), b);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + size - 16), pattern_128(pattern, size - 16));
}

// Orders streaming stores before whatever follows them.
inline void finish_streaming() { _mm_sfence(); }
#else
inline void finish_streaming() {}
#endif

#if defined(VELTRANE_WIDE_DISPATCH)
VELTRANE_TARGET_AVX2 inline __m256i pattern_256(const uint8_t* pattern, size_t k) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pattern_at(pattern, k)));
}

template <bool kStream>
VELTRANE_TARGET_AVX2 inline void store_aligned_256(uint8_t* q, __m256i v) {
    if constexpr (kStream) {
        _mm256_stream_si256(reinterpret_cast<__m256i*>(q), v);
    } else {
        _mm256_store_si256(reinterpret_cast<__m256i*>(q), v);
    }
}

template <bool kStream>
VELTRANE_TARGET_AVX2 inline void fill_run_avx2(uint8_t* p, size_t size, const uint8_t* pattern) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), pattern_256(pattern, 0));
    size_t at = 32 - (reinterpret_cast<uintptr_t>(p) & 31u);
    const __m256i a = pattern_256(pattern, at), b = pattern_256(pattern, at + 32),
                  c = pattern_256(pattern, at + 64);
    for (; at + 96 <= size; at += 96) {
        store_aligned_256<kStream>(p + at, a);
        store_aligned_256<kStream>(p + at + 32, b);
        store_aligned_256<kStream>(p + at + 64, c);
    }
    if (at + 32 <= size) {
        _mm256_store_si256(reinterpret_cast<__m256i*>(p + at), a);
        if (at + 64 <= size) _mm256_store_si256(reinterpret_cast<__m256i*>(p + at + 32), b);
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + size - 32), pattern_256(pattern, size - 32));
}

VELTRANE_TARGET_AVX512BW inline __m512i pattern_512(const uint8_t* pattern, size_t k) {
    return _mm512_loadu_si512(pattern_at(pattern, k));
}

template <bool kStream>
VELTRANE_TARGET_AVX512BW inline void store_aligned_512(uint8_t* q, __m512i v) {
    if constexpr (kStream) {
        _mm512_stream_si512(reinterpret_cast<__m512i*>(q), v);
    } else {
        _mm512_store_si512(q, v);
    }
}

// A run of at most 64 bytes is one masked store.
template <bool kStream>
VELTRANE_TARGET_AVX512BW inline void fill_run_avx512bw(uint8_t* p, size_t size,
                                                       const uint8_t* pattern) {
    if (size <= 64) {
        _mm512_mask_storeu_epi8(p, ~uint64_t{0} >> (64 - size), pattern_512(pattern, 0));
        return;
    }

    _mm512_storeu_si512(p, pattern_512(pattern, 0));
    size_t at = 64 - (reinterpret_cast<uintptr_t>(p) & 63u);
    const __m512i a = pattern_512(pattern, at), b = pattern_512(pattern, at + 64),
                  c = pattern_512(pattern, at + 128);
    for (; at + 192 <= size; at += 192) {
        store_aligned_512<kStream>(p + at, a);
        store_aligned_512<kStream>(p + at + 64, b);
        store_aligned_512<kStream>(p + at + 128, c);
    }
    if (at + 64 <= size) {
        _mm512_store_si512(p + at, a);
        if (at + 128 <= size) _mm512_store_si512(p + at + 64, b);
    }
    _mm512_storeu_si512(p + size - 64, pattern_512(pattern, size - 64));
}
#endif

// `rows` runs of `size` bytes (at least kFillMinimum), each `stride` bytes
// after the one before, in one call of a form: the rows of a block cost no
// call each.

inline void fill_rows_portable(uint8_t* p, size_t size, int64_t rows, std::ptrdiff_t stride,
                               const uint8_t* pattern) {
    for (int64_t r = 0; r < rows; ++r, p += stride) fill_run_portable(p, size, pattern);
}
#if defined(VELTRANE_WIDE_X86)
template <bool kStream>
inline void fill_rows_sse2(uint8_t* p, size_t size, int64_t rows, std::ptrdiff_t stride,
                           const uint8_t* pattern) {
    for (int64_t r = 0; r < rows; ++r, p += stride) fill_run_sse2<kStream>(p, size, pattern);
}
#endif
#if defined(VELTRANE_WIDE_DISPATCH)
template <bool kStream>
VELTRANE_TARGET_AVX2 inline void fill_rows_avx2(uint8_t* p, size_t size, int64_t rows,
                                                std::ptrdiff_t stride, const uint8_t* pattern) {
#if defined(VELTRANE_WIDE_COPY_FORWARD)
    if (!kStream && size >= kCopyForwardFloor) {
        for (int64_t r = 0; r < rows; ++r, p += stride) {
            fill_run_avx2<false>(p, kCopyForwardSpan, pattern);
            copy_forward(p + kCopyForwardSpan, p, size - kCopyForwardSpan);
        }
        return;
    }
#endif
    for (int64_t r = 0; r < rows; ++r, p += stride) fill_run_avx2<kStream>(p, size, pattern);
}
template <bool kStream>
VELTRANE_TARGET_AVX512BW inline void fill_rows_avx512bw(uint8_t* p, size_t size, int64_t rows,
                                                        std::ptrdiff_t stride,
                                                        const uint8_t* pattern) {
#if defined(VELTRANE_WIDE_COPY_FORWARD)
    if (!kStream && size >= kCopyForwardFloor) {
        for (int64_t r = 0; r < rows; ++r, p += stride) {
            fill_run_avx512bw<false>(p, kCopyForwardSpan, pattern);
            copy_forward(p + kCopyForwardSpan, p, size - kCopyForwardSpan);
        }
        return;
    }
#endif
    for (int64_t r = 0; r < rows; ++r, p += stride) fill_run_avx512bw<kStream>(p, size, pattern);
}
#endif

// The rows in the given form, streamed where the form can and `stream`
// asks for it.
inline void fill_rows(Isa isa, uint8_t* p, size_t size, int64_t rows, std::ptrdiff_t stride,
                      const uint8_t* pattern, bool stream) {
    switch (isa) {
#if defined(VELTRANE_WIDE_DISPATCH)
        case Isa::avx512bw:
            return stream ? fill_rows_avx512bw<true>(p, size, rows, stride, pattern)
                          : fill_rows_avx512bw<false>(p, size, rows, stride, pattern);
        case Isa::avx2:
            return stream ? fill_rows_avx2<true>(p, size, rows, stride, pattern)
                          : fill_rows_avx2<false>(p, size, rows, stride, pattern);
#endif
#if defined(VELTRANE_WIDE_X86)
        case Isa::sse2:
            return stream ? fill_rows_sse2<true>(p, size, rows, stride, pattern)
                          : fill_rows_sse2<false>(p, size, rows, stride, pattern);
#endif
        default: (void)stream; return fill_rows_portable(p, size, rows, stride, pattern);
    }
}

}  // namespace veltrane::wide
