/*
 * Paints canvases with colours that depend only on pixel position, and turns the first differing
 * byte of two buffers into a readable place. Painting writes the stored bytes directly, so the
 * drawing calls being compared have no part in the starting picture. The comparison runs over
 * whole buffers, and a mismatch is decoded as header, padding or pixel only once it is found.
 */
#include "differential_bytes.hpp"

#include <cstddef>
#include <cstdio>

namespace veltrane::test {

void paint_background(TestCanvas& c) {
    const veltrane_bitmap& b = c.bmp;
    for (int32_t y = 0; y < b.height; ++y) {
        // Rows are stored bottom first, so y = 0 lands in the last stored row.
        uint8_t* row = b.pixels + static_cast<std::ptrdiff_t>(b.row_size) * (b.height - 1 - y);
        for (int32_t x = 0; x < b.width; ++x) {
            // A small multiplicative hash; every eighth pixel white or black.
            const uint32_t h = (static_cast<uint32_t>(x) * 2654435761u) ^
                               (static_cast<uint32_t>(y) * 40503u + 0x9E3779B9u);
            for (int k = 0; k < 3; ++k) {
                const uint8_t v = static_cast<uint8_t>(h >> (8 * k));
                row[3 * x + k] = (h >> 29) == 0 ? 0xFF : (h >> 29) == 1 ? 0x00 : v;
            }
        }
    }
}

namespace {

std::string hex(uint32_t v) {
    char s[16];
    std::snprintf(s, sizeof s, "0x%08X", static_cast<unsigned>(v));
    return s;
}

}  // namespace

std::string first_difference(const TestCanvas& fast, const TestCanvas& reference) {
    const std::vector<uint8_t>& a = fast.buffer;
    const std::vector<uint8_t>& b = reference.buffer;
    if (a.size() != b.size()) return "the files differ in size";
    size_t i = 0;
    while (i < a.size() && a[i] == b[i]) ++i;
    if (i == a.size()) return "";
    const std::string bytes =
        " (fast byte " + std::to_string(a[i]) + ", reference " + std::to_string(b[i]) + ")";
    if (i < 54) return "header byte " + std::to_string(i) + bytes;
    const veltrane_bitmap& m = fast.bmp;
    // On a 7 x 5 canvas a row takes 24 bytes, 21 of them pixels: byte 100 has offset 46, so stored
    // row 1, column 22, which is padding of row y = 3.
    const size_t offset = i - 54, row = offset / static_cast<size_t>(m.row_size);
    const size_t column = offset % static_cast<size_t>(m.row_size);
    const int32_t y = m.height - 1 - static_cast<int32_t>(row);
    if (column >= 3 * static_cast<size_t>(m.width)) {
        return "padding byte " + std::to_string(column) + " of row " + std::to_string(y) + bytes;
    }
    const int32_t x = static_cast<int32_t>(column / 3);
    return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + "): fast " +
           hex(veltrane_get_pixel(&fast.bmp, x, y)) + ", reference " +
           hex(veltrane_get_pixel(&reference.bmp, x, y));
}

}  // namespace veltrane::test
