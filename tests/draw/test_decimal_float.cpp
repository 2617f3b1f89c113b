// The scene reader's two roads from decimal text to a float, from_chars and
// the strtof form that serves standard libraries without float from_chars
// (the WebAssembly build), must accept the same numbers with the same
// values and refuse the same ones.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "decimal_float.hpp"

namespace veltrane::test {
namespace {

using veltrane::draw::decimal_to_float;
using veltrane::draw::decimal_to_float_strtof;

uint32_t bits_of(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

void expect_same(const std::string& text) {
    float a = -1.0f, b = -2.0f;
    const bool ok_a = decimal_to_float(text, a);
    const bool ok_b = decimal_to_float_strtof(text, b);
    ASSERT_EQ(ok_a, ok_b) << text;
    if (ok_a) {
        EXPECT_EQ(bits_of(a), bits_of(b)) << text;
    }
}

struct Case {
    const char* text;
    bool in_range;
    float value;  // when in range
};

// The edges of the range: the largest float and the first value that
// rounds past it, subnormals and the half-way point below the smallest,
// zeros written every way, and digits beyond what a float holds.
const Case kCases[] = {
    {"0", true, 0.0f},
    {"0.000", true, 0.0f},
    {"0e99999", true, 0.0f},
    {"000.000e-99999", true, 0.0f},
    {"3.5", true, 3.5f},
    {".5", true, 0.5f},
    {"7.", true, 7.0f},
    {"1e1", true, 10.0f},
    {"0.1", true, 0.1f},
    {"16777217", true, 16777216.0f},  // a tie, to even
    {"3.4028235e38", true, 3.4028235e38f},
    {"3.4028235677973365e38", true, 3.4028235e38f},  // just under the rounding point
    {"3.4028236e38", false, 0},
    {"1e39", false, 0},
    {"1e99999", false, 0},
    {"1.17549435e-38", true, 1.17549435e-38f},
    {"1e-40", true, 1e-40f},                    // subnormal
    {"1.401298464324817e-45", true, 1.4e-45f},  // the smallest subnormal
    {"7.1e-46", true, 1.4e-45f},                // above half of it: rounds up
    {"7e-46", false, 0},                        // below half: would be zero
    {"1e-46", false, 0},
    {"1e-99999", false, 0},
    {"0.30000000000000000000000000000000001", true, 0.3f},
    {"123456789012345678901234567890", true, 123456789012345678901234567890.0f},
};

TEST(DecimalFloat, TheRangeAndValuesAtTheEdges) {
    for (const Case& c : kCases) {
        for (auto convert : {decimal_to_float, decimal_to_float_strtof}) {
            float v = -1.0f;
            ASSERT_EQ(convert(c.text, v), c.in_range) << c.text;
            if (c.in_range) {
                EXPECT_EQ(bits_of(v), bits_of(c.value)) << c.text;
            }
        }
    }
}

// Random decimal texts of every length and exponent around the whole float
// range, and the shortest decimal forms of random float bit patterns.
TEST(DecimalFloat, BothRoadsAgreeOnSeededNumbers) {
    std::mt19937 random(19);
    const auto digits = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>('0' + random() % 10);
        return s;
    };
    for (int i = 0; i < 20000; ++i) {
        std::string text = digits(1 + static_cast<int>(random() % 25));
        if (random() % 2) text += "." + digits(static_cast<int>(random() % 25));
        if (random() % 3)
            text += "e" + std::string(random() % 2 ? "-" : "") + std::to_string(random() % 70);
        expect_same(text);
    }
    for (int i = 0; i < 20000; ++i) {
        const uint32_t b = static_cast<uint32_t>(random()) & 0x7FFFFFFFu;
        float f;
        std::memcpy(&f, &b, sizeof f);
        if (!std::isfinite(f)) continue;
        char text[64];
        for (const char* format : {"%.9g", "%.6e", "%.40f"}) {
            std::snprintf(text, sizeof text, format, static_cast<double>(f));
            expect_same(text);
        }
    }
}

}  // namespace
}  // namespace veltrane::test
