// Inclusive ranges of positions along one axis, and rectangles made of two
// of them. Every walk bounds itself, every fast path clips and every glyph is
// cut to the canvas with these, and clipped_to is the one clip. Positions are
// 64-bit: a shape's reach may pass the int32 plane, whose positions lie off
// every canvas.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "../canvas/speed_paths.hpp"

namespace veltrane {

struct Interval;
// How the size build passes an interval to the out-of-line clip and hull: by
// reference, since a 16-byte argument is copied onto the stack for each call
// on a 32-bit target. The default build passes it by value, in registers.
using IntervalArg = std::conditional_t<kSpeedPaths, Interval, const Interval&>;

// The positions lo to hi; empty when lo > hi. Not an aggregate, so that four
// numbers in braces never silently make a Box of the wrong shape.
struct Interval {
    int64_t lo, hi;

    Interval() = default;
    constexpr Interval(int64_t first, int64_t last) : lo(first), hi(last) {}

    bool empty() const { return lo > hi; }
    bool contains(int64_t v) const { return v >= lo && v <= hi; }
    // How many positions it holds; 0 when empty. Only for intervals of at
    // most 2^63 - 1 positions, which every clipped one is.
    int64_t size() const { return empty() ? 0 : hi - lo + 1; }
    VELTRANE_SIZE_OUT_OF_LINE Interval clipped_to(IntervalArg other) const {
        return {lo > other.lo ? lo : other.lo, hi < other.hi ? hi : other.hi};
    }
};

// The smallest interval holding both (either may be empty).
VELTRANE_SIZE_OUT_OF_LINE inline Interval hull(IntervalArg a, IntervalArg b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {a.lo < b.lo ? a.lo : b.lo, a.hi > b.hi ? a.hi : b.hi};
}

// Columns by rows; empty when either is.
struct Box {
    Interval columns, rows;

    bool empty() const { return columns.empty() || rows.empty(); }
    bool contains(int64_t x, int64_t y) const { return columns.contains(x) && rows.contains(y); }
    // The number of positions in it, for boxes no larger than a canvas.
    int64_t area() const { return empty() ? 0 : columns.size() * rows.size(); }
    Box clipped_to(const Box& other) const {
        return {columns.clipped_to(other.columns), rows.clipped_to(other.rows)};
    }
};

inline constexpr Interval kAllInt32{INT32_MIN, INT32_MAX};

// Every position that exists: walks bounded by it plot only int32 positions,
// and the tests bound a walk by it to see every write.
inline constexpr Box kWholePlane{kAllInt32, kAllInt32};

inline bool fits_int32(int64_t v) { return kAllInt32.contains(v); }

// Boxes come with their corners in either order: puts them in order, so that
// x1 <= x2 and y1 <= y2.
inline void order_corners(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
}

}  // namespace veltrane
