// The halves form of the 128-bit integers against the compiler's native
// 128-bit arithmetic: every pair from a set of edge values (each half at 0,
// 1, the 32-bit and 63-bit boundaries and all ones), then random pairs.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "geometry/wide_int.hpp"

namespace {

using veltrane::PortableU128;
using PUint = veltrane::BasicWideUint<PortableU128>;
using PInt = veltrane::BasicWideInt<PortableU128>;

// Known values, checked on every target, native type or not.
TEST(WideInt, KnownValues) {
    const uint64_t all = ~uint64_t{0};
    const PUint p = PUint::product(all, all);  // (2^64 - 1)^2 = 2^128 - 2^65 + 1
    EXPECT_EQ(p.bits().hi, all - 1);
    EXPECT_EQ(p.bits().lo, 1u);
    EXPECT_EQ(static_cast<uint64_t>(p / PUint(all)), all);
    EXPECT_EQ(static_cast<uint64_t>((PUint(1) << 100) >> 90), 1024u);
    const PInt m = PInt(-3) * PInt(INT64_MAX);
    EXPECT_TRUE(m < PInt(INT64_MIN));
    EXPECT_EQ(static_cast<int64_t>(m / PInt(INT64_MAX)), -3);
    EXPECT_EQ(static_cast<int64_t>(PInt(-7) / PInt(2)), -3);  // toward zero
    EXPECT_EQ(static_cast<int64_t>(-PInt(INT64_MIN) - PInt(1)), INT64_MAX);
    EXPECT_TRUE(-PInt(INT64_MIN) > PInt(INT64_MAX));
    // The types the walkers use give the same answers.
    EXPECT_EQ(
        static_cast<uint64_t>(veltrane::WideUint::product(all, all) / veltrane::WideUint(all)),
        all);
    EXPECT_EQ(static_cast<int64_t>(veltrane::WideInt(-3) * INT64_MAX / INT64_MAX), -3);
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 U128;
__extension__ typedef __int128 I128;

U128 native(PortableU128 v) { return (static_cast<U128>(v.hi) << 64) | v.lo; }
PortableU128 portable(U128 v) { return {static_cast<uint64_t>(v >> 64), static_cast<uint64_t>(v)}; }

std::vector<U128> operands() {
    const uint64_t halves[] = {0,
                               1,
                               2,
                               0xFFFFFFFFu,
                               uint64_t{1} << 32,
                               (uint64_t{1} << 32) + 1,
                               uint64_t{1} << 63,
                               (uint64_t{1} << 63) - 1,
                               ~uint64_t{0},
                               ~uint64_t{0} - 1,
                               0x123456789ABCDEF0u};
    std::vector<U128> v;
    for (uint64_t hi : halves)
        for (uint64_t lo : halves) v.push_back((static_cast<U128>(hi) << 64) | lo);
    std::mt19937_64 rng(20261225u);
    for (int i = 0; i < 300; ++i) {
        // Random values of every width, so that divisions meet small and
        // large quotients alike.
        const U128 r = (static_cast<U128>(rng()) << 64) | rng();
        v.push_back(r >> (rng() % 128));
    }
    return v;
}

// Checks every operation on one pair; a and b are any 128-bit patterns.
void check_pair(U128 a, U128 b) {
    const PUint ua = PUint::of(portable(a)), ub = PUint::of(portable(b));
    const PInt sa = PInt::of(portable(a)), sb = PInt::of(portable(b));
    const I128 ia = static_cast<I128>(a), ib = static_cast<I128>(b);
    ASSERT_EQ(native((ua + ub).bits()), a + b);
    ASSERT_EQ(native((ua - ub).bits()), a - b);
    ASSERT_EQ(native((ua * ub).bits()), a * b);
    ASSERT_EQ(native(PUint::product(static_cast<uint64_t>(a), static_cast<uint64_t>(b)).bits()),
              static_cast<U128>(static_cast<uint64_t>(a)) * static_cast<uint64_t>(b));
    ASSERT_EQ(ua < ub, a < b);
    ASSERT_EQ(ua <= ub, a <= b);
    ASSERT_EQ(ua == ub, a == b);
    ASSERT_EQ(sa < sb, ia < ib);
    ASSERT_EQ(sa >= sb, ia >= ib);
    ASSERT_EQ(native((-sa).bits()), static_cast<U128>(-a));
    if (b != 0) {
        ASSERT_EQ(native((ua / ub).bits()), a / b);
        const bool overflow = ia == static_cast<I128>(U128{1} << 127) && ib == -1;
        if (!overflow) {
            ASSERT_EQ(native((sa / sb).bits()), static_cast<U128>(ia / ib));
        }
    }
    const int s = static_cast<int>(b % 128);
    ASSERT_EQ(native((ua << s).bits()), a << s);
    ASSERT_EQ(native((ua >> s).bits()), a >> s);
    ASSERT_EQ(static_cast<int64_t>(sa), static_cast<int64_t>(ia));
    ASSERT_EQ(sa.high(), static_cast<int64_t>(ia >> 64));
}

TEST(WideInt, HalvesFormEqualsNativeArithmetic) {
    const std::vector<U128> v = operands();
    for (U128 a : v)
        for (U128 b : v) {
            check_pair(a, b);
            if (testing::Test::HasFatalFailure()) {
                FAIL() << "a = " << static_cast<uint64_t>(a >> 64) << ":"
                       << static_cast<uint64_t>(a) << ", b = " << static_cast<uint64_t>(b >> 64)
                       << ":" << static_cast<uint64_t>(b);
            }
        }
}

// The walkers' uses: products of 64-bit values of either sign, sums of a
// few of them, and quotients of those by 64-bit divisors.
TEST(WideInt, SignedProductsOfInt64EqualNative) {
    std::mt19937_64 rng(31337u);
    for (int i = 0; i < 200000; ++i) {
        const int64_t x = static_cast<int64_t>(rng()) >> (rng() % 64);
        const int64_t y = static_cast<int64_t>(rng()) >> (rng() % 64);
        const int64_t z = static_cast<int64_t>(rng()) >> (rng() % 64);
        const PInt p = PInt(x) * y - PInt(z) * 2 + z;
        const I128 n = I128{x} * y - I128{z} * 2 + z;
        ASSERT_EQ(native(p.bits()), static_cast<U128>(n)) << x << " " << y << " " << z;
        if (y != 0) {
            ASSERT_EQ(native((p / y).bits()), static_cast<U128>(n / y));
        }
    }
}
#endif

}  // namespace
