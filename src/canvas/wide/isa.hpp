// Which instruction set runs the span writer's wide loops.
//
// Every loop here has a portable form, written in plain C++, which is what
// other processors run. On x86 the SSE2 form is the baseline (x86-64 always
// has it; 32-bit builds ask for it, see cmake/VeltraneFlags.cmake), and
// AVX2 and AVX-512BW forms sit beside it, compiled for their instruction
// sets with function attributes only: no translation unit is built with
// wider flags, so no inline function of a header can reach a processor
// without them. The forms hold integer code alone (stores, byte shuffles,
// 16-bit multiplies), never a float step, so whichever runs, the bytes are
// the same; contraction stays off for every translation unit whatever runs.
//
// The choice is made for each writer from the processor's feature word,
// which the compiler's runtime fills in once, before main, from CPUID and
// the operating system's saved-state mask (XGETBV), and which nothing
// writes after that: reading it is one load and one test, and the library
// keeps no state of its own for it, so there is nothing to initialise, no
// lock and no race between threads. Were the word read before the runtime
// filled it, every feature would read as absent and the baseline would
// run: slower, never different. The CMake option VELTRANE_DISPATCH=OFF
// (macro VELTRANE_NO_DISPATCH) leaves the wider forms out and keeps the
// baseline.
#pragma once

#include <cstdint>

#if (defined(__x86_64__) || defined(__i386__)) && defined(__SSE2__) && \
    (defined(__GNUC__) || defined(__clang__)) && !defined(__EMSCRIPTEN__)
#define VELTRANE_WIDE_X86 1
#if !defined(VELTRANE_NO_DISPATCH)
#define VELTRANE_WIDE_DISPATCH 1
#define VELTRANE_TARGET_AVX2 __attribute__((target("avx2")))
#define VELTRANE_TARGET_AVX512BW __attribute__((target("avx512f,avx512bw")))
#endif
#endif

namespace veltrane::wide {

enum class Isa : uint8_t { portable, sse2, avx2, avx512bw };

// Every form, narrowest first: what the tests run on each machine.
inline constexpr Isa kIsas[] = {Isa::portable, Isa::sse2, Isa::avx2, Isa::avx512bw};

inline const char* isa_name(Isa isa) {
    switch (isa) {
        case Isa::sse2: return "sse2";
        case Isa::avx2: return "avx2";
        case Isa::avx512bw: return "avx512bw";
        default: return "portable";
    }
}

// Whether this build has the form and this processor runs it.
inline bool isa_runs(Isa isa) {
    switch (isa) {
        case Isa::portable: return true;
#if defined(VELTRANE_WIDE_X86)
        case Isa::sse2: return true;
#endif
#if defined(VELTRANE_WIDE_DISPATCH)
        case Isa::avx2: return __builtin_cpu_supports("avx2");
        case Isa::avx512bw:
            return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
#endif
        default: return false;
    }
}

// The widest form that runs here.
inline Isa chosen_isa() {
#if defined(VELTRANE_WIDE_DISPATCH)
    if (isa_runs(Isa::avx512bw)) return Isa::avx512bw;
    if (isa_runs(Isa::avx2)) return Isa::avx2;
#endif
#if defined(VELTRANE_WIDE_X86)
    return Isa::sse2;
#else
    return Isa::portable;
#endif
}

}  // namespace veltrane::wide
