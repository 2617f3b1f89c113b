// The range of directions an arc or ring sector covers, tested exactly.
//
// A range runs from a start direction s, turning the way the y-down canvas
// turns from +x towards +y (clockwise on the screen), up to an end
// direction e: half-open, the start ray included and the end ray left out,
// so that sectors which share a ray cover each pixel along it once. When s
// and e point the same way the range is the whole turn. Directions are
// integer vectors of any int32 size; a zero vector makes an empty range.
// The centre of a shape has no direction: it counts as lying towards +x.
#pragma once

#include <cstdint>

namespace veltrane {

// The sign of p - q, for products that each fit in 64 bits.
// Division rounding down; d != 0 and the quotient fits.
inline int64_t floor_div(int64_t n, int64_t d) {
    const int64_t q = n / d;
    return (n % d != 0 && ((n < 0) != (d < 0))) ? q - 1 : q;
}

inline int sign_of_difference(int64_t p, int64_t q) { return (p > q) - (p < q); }

// Offsets and directions whose components lie within +-2^31, so that every
// product of two of them fits in 64 bits (at most 2^62) and only products
// are ever compared, never added.
struct Direction {
    int64_t x, y;
    bool zero() const { return x == 0 && y == 0; }
};

// The sign of the cross product a.x * b.y - a.y * b.x: positive when b lies
// clockwise (on the screen) from a by less than a half turn.
inline int cross_sign(Direction a, Direction b) { return sign_of_difference(a.x * b.y, a.y * b.x); }

// The sign of the dot product a.x * b.x + a.y * b.y.
inline int dot_sign(Direction a, Direction b) {
    return sign_of_difference(a.x * b.x, -(a.y * b.y));
}

// Columns (offsets from the centre) along one row at which the direction
// test may change: for each linear term a * dx + b of the test, the piece
// from floor(-b / a) and the piece from one after it separate the offsets
// below, at and above its root.
struct RowCuts {
    int64_t at[8];
    int n = 0;
    void add_root(int64_t a, int64_t b) {
        if (a == 0) return;
        const int64_t q = floor_div(-b, a);
        at[n++] = q;
        at[n++] = q + 1;
    }
};

class DirectionRange {
public:
    DirectionRange(int32_t start_x, int32_t start_y, int32_t end_x, int32_t end_y)
        : s_{start_x, start_y}, e_{end_x, end_y} {
        empty_ = s_.zero() || e_.zero();
        whole_ = !empty_ && cross_sign(s_, e_) == 0 && dot_sign(s_, e_) > 0;
        e_half_ = half(e_);
    }

    bool empty() const { return empty_; }
    bool whole() const { return whole_; }

    // Whether the offset (dx, dy) from the centre lies in the range.
    bool contains(int64_t dx, int64_t dy) const {
        if (empty_) return false;
        if (whole_) return true;
        Direction p{dx, dy};
        if (p.zero()) p = {1, 0};
        const int hp = half(p);
        if (hp != e_half_) return hp < e_half_;
        // In the same half turn from s, p comes first when e lies clockwise
        // of it by less than a half turn.
        return cross_sign(p, e_) > 0;
    }

    // The cuts of row dy for the terms of contains: cross(s, p), dot(s, p)
    // and cross(p, e), each linear in dx, and the centre, which stands in
    // for the direction +x. |dy| and the directions are within 2^31, so
    // every b fits.
    void add_row_cuts(int64_t dy, RowCuts& cuts) const {
        cuts.add_root(-s_.y, s_.x * dy);
        cuts.add_root(s_.x, s_.y * dy);
        cuts.add_root(e_.y, -(dy * e_.x));
        if (dy == 0) cuts.add_root(1, 0);
    }

private:
    // 0 for directions a turn of [0, 1/2) from s, 1 for [1/2, 1).
    int half(Direction p) const {
        const int c = cross_sign(s_, p);
        return (c > 0 || (c == 0 && dot_sign(s_, p) > 0)) ? 0 : 1;
    }

    Direction s_, e_;
    bool empty_, whole_;
    int e_half_;
};

}  // namespace veltrane
