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
#include "vector_width.hpp"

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
// Orders streaming stores before whatever follows them.
inline void finish_streaming() { _mm_sfence(); }

// The forms, one body over the register width (opaque_fill_form.inc); the
// baseline keeps its vector stores for long runs too, since it also runs on
// processors whose string moves are slow.
namespace sse2 {
inline constexpr bool kCopiesForward = false;
#define VELTRANE_WIDE_TARGET
#include "opaque_fill_form.inc"
#undef VELTRANE_WIDE_TARGET
using Fill = OpaqueFill<Width128>;
}  // namespace sse2
#else
inline void finish_streaming() {}
#endif

#if defined(VELTRANE_WIDE_DISPATCH)
namespace avx2 {
inline constexpr bool kCopiesForward = true;
#define VELTRANE_WIDE_TARGET VELTRANE_TARGET_AVX2
#include "opaque_fill_form.inc"
#undef VELTRANE_WIDE_TARGET
using Fill = OpaqueFill<Width256>;
}  // namespace avx2

namespace avx512bw {
inline constexpr bool kCopiesForward = true;
#define VELTRANE_WIDE_TARGET VELTRANE_TARGET_AVX512BW
#include "opaque_fill_form.inc"
#undef VELTRANE_WIDE_TARGET
using Fill = OpaqueFill<Width512>;
}  // namespace avx512bw
#endif

// `rows` runs of `size` bytes (at least kFillMinimum), each `stride` bytes
// after the one before, in one call of a form: the rows of a block cost no
// call each.
inline void fill_rows_portable(uint8_t* p, size_t size, int64_t rows, std::ptrdiff_t stride,
                               const uint8_t* pattern) {
    for (int64_t r = 0; r < rows; ++r, p += stride) fill_run_portable(p, size, pattern);
}

// The rows in the given form, streamed where the form can and `stream`
// asks for it.
inline void fill_rows(Isa isa, uint8_t* p, size_t size, int64_t rows, std::ptrdiff_t stride,
                      const uint8_t* pattern, bool stream) {
    switch (isa) {
#if defined(VELTRANE_WIDE_DISPATCH)
        case Isa::avx512bw:
            return stream ? avx512bw::Fill::fill_rows<true>(p, size, rows, stride, pattern)
                          : avx512bw::Fill::fill_rows<false>(p, size, rows, stride, pattern);
        case Isa::avx2:
            return stream ? avx2::Fill::fill_rows<true>(p, size, rows, stride, pattern)
                          : avx2::Fill::fill_rows<false>(p, size, rows, stride, pattern);
#endif
#if defined(VELTRANE_WIDE_X86)
        case Isa::sse2:
            return stream ? sse2::Fill::fill_rows<true>(p, size, rows, stride, pattern)
                          : sse2::Fill::fill_rows<false>(p, size, rows, stride, pattern);
#endif
        default: (void)stream; return fill_rows_portable(p, size, rows, stride, pattern);
    }
}

}  // namespace veltrane::wide
