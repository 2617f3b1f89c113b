// The circle walk's closed forms, for moving it without walking
// (walk_seek.hpp). With u = r + px column moves and v = py row moves made,
//   err = (u + 1 - r)^2 + (v + 1)^2 - r^2,
// and a step at (u, v) makes
//   a row move    iff R(u, v): err <= v,
//   a column move iff C(u, v): err > u - r or err(u, v + 1) > v + 1
// (the second half is the test after the row move; without a row move
// err > v >= 0 > px and C holds), so every step failing C passes R. err
// grows with v and, while u + 1 < r, falls as u grows: up to um = r - 1,
// the walk's last column, R only becomes true and C only false as u grows.
#pragma once

#include <cstdint>

#include "first_passing.hpp"

namespace veltrane {

class CircleSeek {
public:
    explicit CircleSeek(int64_t r) : r_(r) {}  // r >= 1

    int64_t um() const { return r_ - 1; }
    int64_t last_u() const { return r_ - 1; }  // the walk goes on while px < 0
    int64_t last_v() const { return r_; }

    // Exact in 64 bits for 0 <= u <= r and 0 <= v <= r + 2, r < 2^31: with
    // |du| <= r - 1 and 1 <= dv <= r + 3, du^2 - r^2 lies in (-2^62, 0] and
    // dv^2 below 2^62 + 2^34, so no step leaves int64, and err itself lies
    // in [1 - r^2, r^2 + 4 r + 10], inside (-2^62, 2^63).
    int64_t err(int64_t u, int64_t v) const {
        const int64_t du = u + 1 - r_, dv = v + 1;
        return (du * du - r_ * r_) + dv * dv;
    }

    bool row_test(int64_t u, int64_t v) const { return err(u, v) <= v; }
    bool column_test(int64_t u, int64_t v) const {
        return err(u, v) > u - r_ || err(u, v + 1) > v + 1;
    }

    // A(v): the smallest u <= um passing R in row v, or um + 1 if none.
    int64_t row_end(int64_t v) const {
        return first_passing(0, r_, [&](int64_t u) { return row_test(u, v); });
    }

    // B(u): the smallest v passing C in column u (v = r + 1 always does).
    int64_t column_end(int64_t u) const {
        return first_passing(0, r_ + 1, [&](int64_t v) { return column_test(u, v); });
    }

    bool row_end_known(int64_t v, int64_t& u) const {
        u = row_end(v);
        return u <= um() && column_end(u) >= v;
    }
    bool column_end_known(int64_t u, int64_t& v) const {
        if (u > um()) return false;
        v = column_end(u);
        return row_end(v) >= u;
    }

private:
    int64_t r_;
};

}  // namespace veltrane
