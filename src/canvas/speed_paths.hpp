// What the size build leaves out. The default build spends code and tables
// on speed: functions flattened into one loop, per-colour blend tables. A
// size build (the CMake option VELTRANE_OPTIMIZE_SIZE, which defines the
// macro of that name) leaves inlining to -Os and blends pixel by pixel. Both
// builds clip in closed form, so a call's cost stays bounded by the canvas,
// and both give the same bytes: the fast paths are held against the plain
// ones by the tests.
#pragma once

namespace veltrane {

#if defined(VELTRANE_OPTIMIZE_SIZE)
inline constexpr bool kSpeedPaths = false;
#else
inline constexpr bool kSpeedPaths = true;
#endif

}  // namespace veltrane

// Inlines everything a function calls into one body.
#if defined(VELTRANE_OPTIMIZE_SIZE) || !(defined(__GNUC__) || defined(__clang__))
#define VELTRANE_FLATTEN
#else
#define VELTRANE_FLATTEN __attribute__((flatten))
#endif
