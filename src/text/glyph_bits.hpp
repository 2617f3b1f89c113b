// Readers of a glyph's encoded pixels, in walk order (rows from the top, each
// left to right). Both stop at the glyph's last readable byte: whatever pixels
// a glyph claims beyond its bytes read as no ink, so a short or broken glyph
// never makes us read past its data.
#pragma once

#include <cstdint>

#include "../canvas/color.hpp"

namespace veltrane {

// Packed monochrome: one continuous bit stream, most significant bit first,
// running on across row ends. A set bit is ink in the caller's colour as given.
class PackedBits {
public:
    PackedBits(const uint8_t* bytes, int64_t size) : byte_(bytes), end_(bytes + size) {}

    bool done() const { return byte_ == end_; }

    // Reads one pixel (not past done()); true and the colour when it is ink.
    bool next(uint32_t color, uint32_t& ink) {
        const bool set = (*byte_ & mask_) != 0;
        mask_ = static_cast<uint8_t>(mask_ >> 1);
        if (mask_ == 0) {
            mask_ = 0x80;
            ++byte_;
        }
        ink = color;
        return set;
    }

private:
    const uint8_t* byte_;
    const uint8_t* end_;
    uint8_t mask_ = 0x80;
};

// One byte per pixel holding the background share: 255 leaves the canvas
// alone, any other v is the caller's red, green and blue at alpha 255 - v.
// The caller's own alpha takes no part.
class BytePixels {
public:
    BytePixels(const uint8_t* bytes, int64_t size) : byte_(bytes), end_(bytes + size) {}

    bool done() const { return byte_ == end_; }

    bool next(uint32_t color, uint32_t& ink) {
        const uint32_t v = *byte_++;
        ink = with_alpha(color, 255u - v);
        return v != 255u;
    }

private:
    const uint8_t* byte_;
    const uint8_t* end_;
};

}  // namespace veltrane
