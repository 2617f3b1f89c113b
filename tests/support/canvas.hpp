// A canvas that owns its buffer, for tests.
#pragma once

#include <cstdint>
#include <vector>

#include "veltrane/graphics.h"

namespace veltrane::test {

struct TestCanvas {
    std::vector<uint8_t> buffer;
    veltrane_bitmap bmp{};

    TestCanvas(int32_t width, int32_t height) {
        const int64_t w = width < 0 ? 0 : width;
        const int64_t h = height < 0 ? 0 : height;
        // Each row is rounded up to 4 bytes: width 5 needs 15 pixel bytes and takes 16. A negative
        // size counts as 0 here, which leaves just the 54 header bytes.
        buffer.assign(static_cast<size_t>(54 + ((w * 24 + 31) / 32) * 4 * h), 0xAB);
        veltrane_bitmap_init(&bmp, buffer.data(), width, height);
    }
    // bmp is set up over this object's own buffer, so a member-by-member copy would go on drawing
    // into the source's bytes.
    TestCanvas(const TestCanvas&) = delete;
    TestCanvas& operator=(const TestCanvas&) = delete;

    veltrane_bitmap* operator->() { return &bmp; }
    veltrane_bitmap* get() { return &bmp; }
    uint32_t at(int32_t x, int32_t y) const { return veltrane_get_pixel(&bmp, x, y); }
};

// Colour words from their four bytes.
constexpr uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return (r << 24) | (g << 16) | (b << 8) | a;
}

}  // namespace veltrane::test
