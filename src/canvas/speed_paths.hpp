// What the size build leaves out. The default build spends code and tables
// on speed: the pixel writer inlined into every walk, canvas forms of the
// anti-aliased and thick lines (the thick ones flattened into one loop) and
// of the filled rectangle, per-colour blend tables and pieced stores in the
// span writer, a 64-bit ellipse walk beside the wide one, row moves in copy.
// A size build (the CMake option VELTRANE_OPTIMIZE_SIZE, which defines the
// macro of that name) takes the plain form of each. Both builds clip in
// closed form, so a call's cost stays bounded by the canvas, and both give
// the same bytes: the tests hold the fast forms against the plain ones, and
// CI runs the suite on both builds.
#pragma once

namespace veltrane {

#if defined(VELTRANE_OPTIMIZE_SIZE)
inline constexpr bool kSpeedPaths = false;
#else
inline constexpr bool kSpeedPaths = true;
#endif

// The reference road (the CMake option VELTRANE_REFERENCE_ROAD, which
// defines the macro of that name): every exported drawing function plots
// through its plain walker in src/reference/ and the plain pixel writer, one
// bounds-checked, blended pixel at a time. It gives the same bytes as the
// fast forms and exists to hold them to that; a new drawing function takes
// `if constexpr (kReferenceRoad)` its plain walker, else its fast form.
#if defined(VELTRANE_REFERENCE_ROAD)
inline constexpr bool kReferenceRoad = true;
#else
inline constexpr bool kReferenceRoad = false;
#endif

}  // namespace veltrane

// Inlines everything a function calls into one body.
#if defined(VELTRANE_OPTIMIZE_SIZE) || !(defined(__GNUC__) || defined(__clang__))
#define VELTRANE_FLATTEN
#else
#define VELTRANE_FLATTEN __attribute__((flatten))
#endif

// Keeps a small function that many callers share out of line in the size
// build; the default build inlines it as usual.
#if defined(VELTRANE_OPTIMIZE_SIZE) && (defined(__GNUC__) || defined(__clang__))
#define VELTRANE_SIZE_OUT_OF_LINE __attribute__((noinline))
#else
#define VELTRANE_SIZE_OUT_OF_LINE
#endif

// Keeps a small function that a hot loop calls inlined in the default build,
// even when a second, cold caller would lead the compiler to keep one copy
// out of line; the size build leaves the choice to the compiler.
#if !defined(VELTRANE_OPTIMIZE_SIZE) && (defined(__GNUC__) || defined(__clang__))
#define VELTRANE_SPEED_INLINE __attribute__((always_inline))
#else
#define VELTRANE_SPEED_INLINE
#endif
