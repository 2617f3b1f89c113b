// Small purpose-built fonts for the text tests, drawn as art: one string per
// glyph row, '#' for ink and anything else for none.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "recorder.hpp"
#include "veltrane/graphics.h"

namespace veltrane::test {

using Art = std::vector<std::string>;

inline int32_t art_width(const Art& art) {
    return art.empty() ? 0 : static_cast<int32_t>(art[0].size());
}
inline int32_t art_height(const Art& art) { return static_cast<int32_t>(art.size()); }

// The art as one continuous bit stream, most significant bit first, rows
// unpadded; spare bits of the last byte are zero.
inline std::vector<uint8_t> pack_bits(const Art& art) {
    std::vector<uint8_t> bytes;
    int k = 0;
    for (const std::string& row : art) {
        for (char c : row) {
            if (k % 8 == 0) bytes.push_back(0);
            if (c == '#') bytes.back() |= static_cast<uint8_t>(0x80 >> (k % 8));
            ++k;
        }
    }
    return bytes;
}

// The art as one byte per pixel: ink 0 (solid), none 255.
inline std::vector<uint8_t> byte_pixels(const Art& art) {
    std::vector<uint8_t> bytes;
    for (const std::string& row : art)
        for (char c : row) bytes.push_back(c == '#' ? 0 : 255);
    return bytes;
}

// The plots a monochrome glyph of this art makes at (x, y), in walk order.
inline std::vector<Plot> art_plots(const Art& art, int32_t x, int32_t y, uint32_t color) {
    std::vector<Plot> plots;
    for (int32_t cy = 0; cy < art_height(art); ++cy)
        for (int32_t cx = 0; cx < art_width(art); ++cx)
            if (art[cy][cx] == '#') plots.push_back({x + cx, y + cy, color});
    return plots;
}

// A fixed-cell font; glyph_size is exactly what the cell's encoding needs.
class FixedFontBuilder {
public:
    FixedFontBuilder(int32_t width, int32_t height, uint32_t bits_per_pixel = 1)
        : width_(width), height_(height), bpp_(bits_per_pixel) {}

    FixedFontBuilder& glyph(unsigned char c, const Art& art) {
        return bytes(c, bpp_ == 1 ? pack_bits(art) : byte_pixels(art));
    }
    FixedFontBuilder& bytes(unsigned char c, std::vector<uint8_t> glyph) {
        glyph.resize(static_cast<size_t>(glyph_size()), bpp_ == 1 ? 0 : 255);
        lookup_.push_back(c);
        data_.insert(data_.end(), glyph.begin(), glyph.end());
        return *this;
    }
    int32_t glyph_size() const {
        const int32_t pixels = width_ * height_;
        return bpp_ == 1 ? (pixels + 7) / 8 : pixels;
    }
    // The record points into the builder, which must outlive it.
    veltrane_font font() const {
        return {width_,       height_,        bpp_,        static_cast<int32_t>(lookup_.size()),
                glyph_size(), lookup_.data(), data_.data()};
    }

private:
    int32_t width_, height_;
    uint32_t bpp_;
    std::vector<uint8_t> lookup_, data_;
};

// An enhanced font whose glyphs carry their own sizes and descents.
class EnhancedFontBuilder {
public:
    explicit EnhancedFontBuilder(uint32_t bits_per_pixel = 1) : bpp_(bits_per_pixel) {}

    EnhancedFontBuilder& glyph(uint32_t code_point, const Art& art, uint8_t descent = 0) {
        return bytes(code_point, static_cast<uint8_t>(art_width(art)),
                     static_cast<uint8_t>(art_height(art)), descent,
                     bpp_ == 1 ? pack_bits(art) : byte_pixels(art));
    }
    EnhancedFontBuilder& bytes(uint32_t code_point, uint8_t width, uint8_t height, uint8_t descent,
                               const std::vector<uint8_t>& bitmap) {
        enhanced_font_character g{};
        g.width = width;
        g.height = height;
        g.descent = descent;
        g.bitmap_size = static_cast<uint32_t>(bitmap.size());
        if (!bitmap.empty())
            std::memcpy(g.bitmap, bitmap.data(), bitmap.size() < 200 ? bitmap.size() : 200);
        lookup_.push_back(static_cast<int32_t>(code_point));
        characters_.push_back(g);
        return *this;
    }
    // The record points into the builder, which must outlive it.
    enhanced_font font() const {
        return {bpp_, static_cast<int32_t>(lookup_.size()), lookup_.data(), characters_.data()};
    }

private:
    uint32_t bpp_;
    std::vector<int32_t> lookup_;
    std::vector<enhanced_font_character> characters_;
};

}  // namespace veltrane::test
