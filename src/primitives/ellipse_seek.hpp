// The ellipse walk's closed forms, for moving it without walking
// (walk_seek.hpp). With u column moves and v row moves made, its terms are
//   ex = ex0 + u gx,  ey = ey0 + v gy,
//   err = err0 + 4 sy^2 u (u + 2 - sx) + 4 sx^2 v (v + 2 + odd),
// whatever the order of the moves. A step at (u, v) makes
//   a row move    iff R(u, v): 2 err <= ey,
//   a column move iff C(u, v): 2 err >= ex or 2 err + ey(v + 1) > 0
// (the second half is the test after the row move; without a row move
// 2 err > ey >= 0 and C holds), so every step failing C passes R. err
// grows with v; it falls as u grows up to um = (sx - 1) / 2, so there R
// only becomes true and C only false as u grows.
#pragma once

#include "../canvas/exact_float.hpp"
#include "../canvas/speed_paths.hpp"

#include <cmath>
#include <cstdint>

#include "../geometry/wide_int.hpp"
#include "first_passing.hpp"
#include "shape_plot.hpp"

namespace veltrane {

// Half a nonnegative extent, rounded down: a shift in the size build, the
// plain division (and its code as it stands) in the default build.
inline int64_t half_extent(int64_t v) { return kSpeedPaths ? v / 2 : v >> 1; }

class EllipseSeek {
public:
    EllipseSeek(int64_t sx, int64_t sy)
        : sx_(sx), sy_(sy), odd_(sy & 1), um_(sx >= 1 ? half_extent(sx - 1) : 0),
          // The size build forms k s^2 as one 64 x 64-bit product and reuses
          // the squares: the same values, six fewer wide products.
          four_sx2_(kSpeedPaths ? 4 * WideInt{sx} * sx : times_square(4, sx)),
          four_sy2_(kSpeedPaths ? 4 * WideInt{sy} * sy : times_square(4, sy)),
          ex0_(kSpeedPaths ? 4 * (1 - WideInt{sx}) * WideInt{sy} * sy
                           : WideInt{1 - sx} * four_sy2_),
          ey0_(kSpeedPaths ? 4 * (odd_ + 1) * WideInt{sx} * sx : times_square(4 * (odd_ + 1), sx)),
          err0_(ex0_ + ey0_ + (kSpeedPaths ? odd_ * WideInt{sx} * sx : times_square(odd_, sx))),
          d_sx2_(4.0 * static_cast<double>(sx) * static_cast<double>(sx)),
          d_sy2_(4.0 * static_cast<double>(sy) * static_cast<double>(sy)),
          v_cap_(half_extent(sy) + 2) {}

    int64_t um() const { return um_; }
    // The walk's terms at the start: ex, ey and err, and 4 sx^2 and 4 sy^2.
    const WideInt& ex0() const { return ex0_; }
    const WideInt& ey0() const { return ey0_; }
    const WideInt& err0() const { return err0_; }
    const WideInt& four_sx2() const { return four_sx2_; }
    const WideInt& four_sy2() const { return four_sy2_; }
    int64_t last_u() const { return half_extent(sx_); }  // the main loop goes on while 2 u <= sx
    int64_t last_v() const { return kSpeedPaths ? sy_ / 2 + 1 : v_cap_ - 1; }  // sy / 2 + 1

    WideInt ex(int64_t u) const { return ex0_ + 2 * four_sy2_ * u; }
    WideInt ey(int64_t v) const { return ey0_ + 2 * four_sx2_ * v; }

    // err at (u, v), exact where it fits in 127 bits, which it does
    // wherever the walk goes (0 <= u <= sx / 2 + 1, 0 <= v <= sy / 2 + 2).
    WideInt err(int64_t u, int64_t v) const { return err_bits(u, v); }

    // The sign of err(u1, v1) + err(u2, v2), for -1 <= u <= sx / 2 + 1 and
    // -1 <= v <= sy / 2 + 3. As err is a polynomial in u and v, a column move
    // adds ex(u + 1) and a row move ey(v + 1) wherever the point lies, so
    //   2 err - ex(u) = err(u, v) + err(u - 1, v),
    //   2 err - ey(v) = err(u, v) + err(u, v - 1),
    //   2 err + ey(v + 1) = err(u, v) + err(u, v + 1):
    // the size build tests R and C by these sums, with no term of their own.
    int sum_sign(int64_t u1, int64_t v1, int64_t u2, int64_t v2) const {
        return sign(err_estimate(u1, v1) + err_estimate(u2, v2),
                    err_bits(u1, v1) + err_bits(u2, v2));
    }

    // R and C as defined above, for 0 <= u <= um + 1 and 0 <= v <= v_cap.
    bool row_test(int64_t u, int64_t v) const {
        if constexpr (!kSpeedPaths) return sum_sign(u, v, u, v - 1) <= 0;
        return sign(2 * err_estimate(u, v) - to_double(ey(v)), 2 * err_bits(u, v) - ey(v)) <= 0;
    }
    bool column_test(int64_t u, int64_t v) const {
        if constexpr (!kSpeedPaths)
            return sum_sign(u, v, u - 1, v) >= 0 || sum_sign(u, v, u, v + 1) > 0;
        const double e2 = 2 * err_estimate(u, v);
        const WideInt b2 = 2 * err_bits(u, v);
        return sign(e2 - to_double(ex(u)), b2 - ex(u)) >= 0 ||
               sign(e2 + to_double(ey(v + 1)), b2 + ey(v + 1)) > 0;
    }

    // A(v): the smallest u <= um passing R in row v, or um + 1 if none.
    int64_t row_end(int64_t v) const {
        return first_passing(0, um_ + 1, [&](int64_t u) { return u <= um_ && row_test(u, v); });
    }

    // B(u): the smallest v passing C in column u, or -1 if none up to the
    // walk's last row (the walk then never ends the column by that bound).
    int64_t column_end(int64_t u) const {
        if (!column_test(u, v_cap_)) return -1;
        return first_passing(0, v_cap_, [&](int64_t v) { return column_test(u, v); });
    }

    // Whether row v is known to end at (A(v), v), and column u at (u, B(u)).
    bool row_end_known(int64_t v, int64_t& u) const {
        u = row_end(v);
        if (u > um_) return false;
        const int64_t b = column_end(u);
        return b >= v;
    }
    bool column_end_known(int64_t u, int64_t& v) const {
        if (u > um_) return false;
        v = column_end(u);
        return v >= 0 && row_end(v) >= u;
    }

private:
    // k s^2 for 0 <= k <= 8 and 0 <= s < 2^32 (an extent): k s is below 2^35,
    // so it and s are one word each and their full product is exact.
    static WideInt times_square(int64_t k, int64_t s) {
        return WideInt::of(
            WideUint::product(static_cast<uint64_t>(k * s), static_cast<uint64_t>(s)).bits());
    }

    // The sign of a value whose double estimate is e (off by less than 2^82:
    // a few roundings of terms below 2^130) and whose value modulo 2^128 is
    // b: the estimate decides when it is far from 0, b (exact once the value
    // fits) otherwise. So it is the value's true sign, however the estimate
    // was formed within that error.
    static int sign(double e, WideInt b) {
        constexpr double kFar = 0x1p100;
        if (e > kFar) return 1;
        if (e < -kFar) return -1;
        return b.negative() ? -1 : b == WideInt{0} ? 0 : 1;
    }

    // Near enough for the estimates: the high half and the low half (the
    // size build takes the high half signed, which needs no negation).
    static double to_double(WideArg<WideInt> v) {
        if constexpr (!kSpeedPaths) {
            return static_cast<double>(v.high()) * 0x1p64 +
                   static_cast<double>(static_cast<uint64_t>(v));
        }
        const WideUint bits = WideUint::of(v.bits());
        const bool neg = v.negative();
        const WideUint m = neg ? WideUint{0} - bits : bits;
        const double d = static_cast<double>(static_cast<uint64_t>(m >> 64)) * 0x1p64 +
                         static_cast<double>(static_cast<uint64_t>(m));
        return neg ? -d : d;
    }

    // err modulo 2^128 (wide arithmetic wraps): the two big terms may each
    // pass 2^127 while their sum does not. u (u + 2 - sx) and v (v + 2 + odd)
    // fit in 64 bits for the arguments above.
    WideInt err_bits(int64_t u, int64_t v) const {
        return err0_ + four_sy2_ * WideInt{u * (u + 2 - sx_)} +
               four_sx2_ * WideInt{v * (v + 2 + odd_)};
    }

    double err_estimate(int64_t u, int64_t v) const {
        return to_double(err0_) +
               d_sy2_ * static_cast<double>(u) * static_cast<double>(u + 2 - sx_) +
               d_sx2_ * static_cast<double>(v) * static_cast<double>(v + 2 + odd_);
    }

    int64_t sx_, sy_, odd_, um_;
    WideInt four_sx2_, four_sy2_, ex0_, ey0_, err0_;
    double d_sx2_, d_sy2_;
    int64_t v_cap_;
};

}  // namespace veltrane
