// Reads fuzz input front to back in a simple encoding that a seed script can
// write by hand: bytes, little-endian 32-bit words, and tagged coordinates.
// Past the end every value reads as 0.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace veltrane::fuzz {

class InputReader {
public:
    InputReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool more() const { return pos_ < size_; }

    uint8_t u8() { return pos_ < size_ ? data_[pos_++] : 0; }
    uint32_t u32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(u8()) << (8 * i);
        return v;
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    int32_t i8() { return static_cast<int8_t>(u8()); }
    int32_t i16() { return static_cast<int16_t>(u8() | (u8() << 8)); }

    // Tag byte, then the value: 0 a full 32-bit word, 1 a signed byte, 2 one
    // of the extremes, 3 a signed 16-bit value.
    int32_t coord() {
        switch (u8() % 4) {
            case 0: return i32();
            case 1: return i8();
            case 2: {
                static const int32_t extremes[] = {INT32_MIN, INT32_MAX, 1 << 30, -(1 << 30)};
                return extremes[u8() % 4];
            }
            default: return i16();
        }
    }
    // Tag byte, then: 0 a raw float bit pattern, 1 one of the special widths,
    // else a signed byte divided by 4.
    float width() {
        switch (u8() % 3) {
            case 0: {
                const uint32_t bits = u32();
                float f;
                std::memcpy(&f, &bits, sizeof f);
                return f;
            }
            case 1: {
                static const float specials[] = {std::numeric_limits<float>::infinity(),
                                                 -std::numeric_limits<float>::infinity(),
                                                 std::numeric_limits<float>::quiet_NaN(),
                                                 1e30f,
                                                 -1e30f,
                                                 0.8f,
                                                 0.81f,
                                                 0.0f};
                return specials[u8() % 8];
            }
            default: return static_cast<float>(i8()) / 4.0f;
        }
    }
    // A length byte (at most max), then that many bytes.
    std::string bytes(size_t max) {
        const size_t n = u8() % (max + 1);
        std::string s;
        for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char>(u8()));
        return s;
    }
    // A length byte, then that many 32-bit code points; zeros become 1 so the
    // string keeps its length. The terminating 0 is appended.
    std::vector<uint32_t> code_points(size_t max) {
        const size_t n = u8() % (max + 1);
        std::vector<uint32_t> s;
        for (size_t i = 0; i < n; ++i) {
            const uint32_t cp = u32();
            s.push_back(cp == 0 ? 1 : cp);
        }
        s.push_back(0);
        return s;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

}  // namespace veltrane::fuzz
