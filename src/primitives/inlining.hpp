// Inlining that buys speed with size. A size build (VELTRANE_OPTIMIZE_SIZE,
// set by the CMake option of that name) leaves every inlining choice to the
// compiler's -Os; the closed-form clipping is the same in both builds, so the
// cost of a call stays bounded by the canvas and the bytes are the same.
#pragma once

// Inlines everything a function calls into one body, so that a walk, its runs
// and their writes form one loop with no call per step.
#if defined(VELTRANE_OPTIMIZE_SIZE) || !(defined(__GNUC__) || defined(__clang__))
#define VELTRANE_FLATTEN
#else
#define VELTRANE_FLATTEN __attribute__((flatten))
#endif
