// 128-bit integers for the few error terms and products that outgrow 64
// bits: huge circles and ellipses, lines longer than 2^30. WideUint is
// unsigned, WideInt two's complement; both wrap modulo 2^128 like the
// native types. Compilers with a native 128-bit type carry the value in it;
// elsewhere (every 32-bit target) a pair of 64-bit halves does the same
// arithmetic, so every target computes the same values.
#pragma once

#include <cstdint>
#include <type_traits>

#include "../canvas/speed_paths.hpp"

namespace veltrane {

// How the size build passes these 16-byte values: by reference, since on a
// 32-bit target every copy made for a call is a memcpy call. The default
// build keeps passing them by value, as the native type is.
template <class T>
using WideArg = std::conditional_t<kSpeedPaths, T, const T&>;

// The halves form: the value is hi * 2^64 + lo.
struct PortableU128 {
    uint64_t hi, lo;

    static PortableU128 from(uint64_t v) { return {0, v}; }
    static PortableU128 from_signed(int64_t v) {
        return {v < 0 ? ~uint64_t{0} : 0, static_cast<uint64_t>(v)};
    }
    uint64_t low() const { return lo; }
    uint64_t high() const { return hi; }
    bool negative() const { return (hi >> 63) != 0; }

    friend PortableU128 operator+(WideArg<PortableU128> a, WideArg<PortableU128> b) {
        const uint64_t low = a.lo + b.lo;
        return {a.hi + b.hi + (low < a.lo ? 1 : 0), low};
    }
    friend PortableU128 operator-(WideArg<PortableU128> a, WideArg<PortableU128> b) {
        return {a.hi - b.hi - (a.lo < b.lo ? 1 : 0), a.lo - b.lo};
    }
    // The full product of two 64-bit values, from four 32-bit products.
    static PortableU128 product(uint64_t a, uint64_t b) {
        const uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
        const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        // The middle column: at most 3 * (2^32 - 1), which fits.
        const uint64_t mid = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
        return {p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), (mid << 32) | (p00 & 0xFFFFFFFFu)};
    }
    friend PortableU128 operator*(WideArg<PortableU128> a, WideArg<PortableU128> b) {
        PortableU128 p = product(a.lo, b.lo);
        p.hi += a.lo * b.hi + a.hi * b.lo;
        return p;
    }
    friend bool operator==(WideArg<PortableU128> a, WideArg<PortableU128> b) {
        return a.hi == b.hi && a.lo == b.lo;
    }
    friend bool operator<(WideArg<PortableU128> a, WideArg<PortableU128> b) {
        return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo;
    }
    PortableU128 shifted_left(int s) const {  // 0 <= s < 128
        if (s == 0) return *this;
        if (s >= 64) return {lo << (s - 64), 0};
        return {(hi << s) | (lo >> (64 - s)), lo << s};
    }
    PortableU128 shifted_right(int s) const {  // 0 <= s < 128
        if (s == 0) return *this;
        if (s >= 64) return {0, hi >> (s - 64)};
        return {hi >> s, (lo >> s) | (hi << (64 - s))};
    }
    // Quotient of a by d != 0, one bit at a time from the top. Divisions
    // happen once per shape or line, never per pixel.
    static PortableU128 quotient(WideArg<PortableU128> a, WideArg<PortableU128> d) {
        if (a.hi == 0 && d.hi == 0) return {0, a.lo / d.lo};
        if constexpr (!kSpeedPaths) {
            // The same steps with one-bit shifts only: the dividend's bits
            // leave at the top of n as the quotient's enter at the bottom.
            PortableU128 n = a, r{0, 0};
            for (int i = 0; i < 128; ++i) {
                r = {(r.hi << 1) | (r.lo >> 63), (r.lo << 1) | (n.hi >> 63)};
                n = {(n.hi << 1) | (n.lo >> 63), n.lo << 1};
                if (!(r < d)) {
                    r = r - d;
                    n.lo |= 1;
                }
            }
            return n;
        }
        PortableU128 q{0, 0}, r{0, 0};
        for (int bit = 127; bit >= 0; --bit) {
            r = r.shifted_left(1);
            r.lo |= a.shifted_right(bit).lo & 1;
            if (!(r < d)) {
                r = r - d;
                if (bit >= 64)
                    q.hi |= uint64_t{1} << (bit - 64);
                else
                    q.lo |= uint64_t{1} << bit;
            }
        }
        return q;
    }
};

#if defined(__SIZEOF_INT128__)
// The native form, with the same interface.
struct NativeU128 {
    __extension__ typedef unsigned __int128 Bits;
    Bits v;

    static NativeU128 from(uint64_t x) { return {x}; }
    static NativeU128 from_signed(int64_t x) {
        __extension__ typedef __int128 Signed;
        return {static_cast<Bits>(static_cast<Signed>(x))};
    }
    uint64_t low() const { return static_cast<uint64_t>(v); }
    uint64_t high() const { return static_cast<uint64_t>(v >> 64); }
    bool negative() const { return (v >> 127) != 0; }
    friend NativeU128 operator+(NativeU128 a, NativeU128 b) { return {a.v + b.v}; }
    friend NativeU128 operator-(NativeU128 a, NativeU128 b) { return {a.v - b.v}; }
    static NativeU128 product(uint64_t a, uint64_t b) { return {static_cast<Bits>(a) * b}; }
    friend NativeU128 operator*(NativeU128 a, NativeU128 b) { return {a.v * b.v}; }
    friend bool operator==(NativeU128 a, NativeU128 b) { return a.v == b.v; }
    friend bool operator<(NativeU128 a, NativeU128 b) { return a.v < b.v; }
    NativeU128 shifted_left(int s) const { return {v << s}; }
    NativeU128 shifted_right(int s) const { return {v >> s}; }
    static NativeU128 quotient(NativeU128 a, NativeU128 d) { return {a.v / d.v}; }
};
using U128Bits = NativeU128;
#else
using U128Bits = PortableU128;
#endif

// Unsigned 128-bit values over a representation Rep (one of the above).
template <class Rep>
class BasicWideUint {
public:
    BasicWideUint(uint64_t v = 0) : r_(Rep::from(v)) {}  // NOLINT: widening, like the native type
    static BasicWideUint of(WideArg<Rep> r) { return BasicWideUint(r, 0); }
    const Rep& bits() const { return r_; }

    // The full product of two 64-bit values.
    static BasicWideUint product(uint64_t a, uint64_t b) { return of(Rep::product(a, b)); }

    explicit operator uint64_t() const { return r_.low(); }  // modulo 2^64

    friend BasicWideUint operator+(WideArg<BasicWideUint> a, WideArg<BasicWideUint> b) {
        return of(a.r_ + b.r_);
    }
    friend BasicWideUint operator-(WideArg<BasicWideUint> a, WideArg<BasicWideUint> b) {
        return of(a.r_ - b.r_);
    }
    friend BasicWideUint operator*(WideArg<BasicWideUint> a, WideArg<BasicWideUint> b) {
        return of(a.r_ * b.r_);
    }
    friend BasicWideUint operator/(WideArg<BasicWideUint> a, WideArg<BasicWideUint> d) {  // d != 0
        return of(Rep::quotient(a.r_, d.r_));
    }
    friend BasicWideUint operator<<(WideArg<BasicWideUint> a, int s) {
        return of(a.r_.shifted_left(s));
    }
    friend BasicWideUint operator>>(WideArg<BasicWideUint> a, int s) {
        return of(a.r_.shifted_right(s));
    }
    friend bool operator==(WideArg<BasicWideUint> a, WideArg<BasicWideUint> b) {
        return a.r_ == b.r_;
    }
    friend bool operator!=(WideArg<BasicWideUint> a, WideArg<BasicWideUint> b) {
        return !(a.r_ == b.r_);
    }
    friend bool operator<(WideArg<BasicWideUint> a, WideArg<BasicWideUint> b) {
        return a.r_ < b.r_;
    }
    friend bool operator>(WideArg<BasicWideUint> a, WideArg<BasicWideUint> b) {
        return b.r_ < a.r_;
    }
    friend bool operator<=(WideArg<BasicWideUint> a, WideArg<BasicWideUint> b) {
        return !(b.r_ < a.r_);
    }
    friend bool operator>=(WideArg<BasicWideUint> a, WideArg<BasicWideUint> b) {
        return !(a.r_ < b.r_);
    }

private:
    BasicWideUint(WideArg<Rep> r, int) : r_(r) {}
    Rep r_;
};

// Signed 128-bit values in two's complement over the same bits: sums,
// differences and products are those of the unsigned form; comparisons flip
// the sign bit, and division works on magnitudes and truncates toward zero.
template <class Rep>
class BasicWideInt {
public:
    BasicWideInt(int64_t v = 0) : r_(Rep::from_signed(v)) {}  // NOLINT: widening
    static BasicWideInt of(WideArg<Rep> r) { return BasicWideInt(r, 0); }
    const Rep& bits() const { return r_; }

    // The low 64 bits, as a conversion of the native type gives them.
    explicit operator int64_t() const { return static_cast<int64_t>(r_.low()); }
    explicit operator uint64_t() const { return r_.low(); }
    // The high 64 bits as a signed word: the value is high() * 2^64 + low 64 bits.
    int64_t high() const { return static_cast<int64_t>(r_.high()); }
    bool negative() const { return r_.negative(); }

    friend BasicWideInt operator+(WideArg<BasicWideInt> a, WideArg<BasicWideInt> b) {
        return of(a.r_ + b.r_);
    }
    friend BasicWideInt operator-(WideArg<BasicWideInt> a, WideArg<BasicWideInt> b) {
        return of(a.r_ - b.r_);
    }
    friend BasicWideInt operator-(WideArg<BasicWideInt> a) { return of(Rep::from(0) - a.r_); }
    friend BasicWideInt operator*(WideArg<BasicWideInt> a, WideArg<BasicWideInt> b) {
        return of(a.r_ * b.r_);
    }
    friend BasicWideInt operator/(WideArg<BasicWideInt> a,
                                  WideArg<BasicWideInt> d) {  // d != 0, no overflow
        const Rep q = Rep::quotient(magnitude(a), magnitude(d));
        return a.negative() != d.negative() ? of(Rep::from(0) - q) : of(q);
    }
    BasicWideInt& operator+=(WideArg<BasicWideInt> b) { return *this = *this + b; }
    BasicWideInt& operator-=(WideArg<BasicWideInt> b) { return *this = *this - b; }
    friend bool operator==(WideArg<BasicWideInt> a, WideArg<BasicWideInt> b) {
        return a.r_ == b.r_;
    }
    friend bool operator!=(WideArg<BasicWideInt> a, WideArg<BasicWideInt> b) {
        return !(a.r_ == b.r_);
    }
    friend bool operator<(WideArg<BasicWideInt> a, WideArg<BasicWideInt> b) { return less(a, b); }
    friend bool operator>(WideArg<BasicWideInt> a, WideArg<BasicWideInt> b) { return less(b, a); }
    friend bool operator<=(WideArg<BasicWideInt> a, WideArg<BasicWideInt> b) { return !less(b, a); }
    friend bool operator>=(WideArg<BasicWideInt> a, WideArg<BasicWideInt> b) { return !less(a, b); }

private:
    BasicWideInt(WideArg<Rep> r, int) : r_(r) {}
    static Rep magnitude(WideArg<BasicWideInt> a) {
        return a.negative() ? Rep::from(0) - a.r_ : a.r_;
    }
    static bool less(WideArg<BasicWideInt> a, WideArg<BasicWideInt> b) {
        return a.negative() != b.negative() ? a.negative() : a.r_ < b.r_;
    }
    Rep r_;
};

using WideUint = BasicWideUint<U128Bits>;
using WideInt = BasicWideInt<U128Bits>;

}  // namespace veltrane
