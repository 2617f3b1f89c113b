// A colour made ready, once per call, for the opaque pixels it is written
// over: its stored bytes, its channel components, its terms at its own alpha,
// and the pattern of stored pixels that whole runs are copied from. Every
// fast path stores and blends through this; over_opaque_byte is the one blend
// of a channel over an opaque pixel and OpaquePixel::store the one opaque
// store.
#pragma once

#include "exact_float.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "color.hpp"
#include "speed_paths.hpp"

namespace veltrane {

// One channel over an opaque stored byte b, given lead = cf * af and 1 - af.
// With ab = 1 the general blend has ao = 1 exactly and its products by ab
// and divisions by ao are exact, so this shorter form gives its byte. Each
// step is the blend's own: the product, the sum, the product by 255 and the
// truncation, in that order.
inline uint8_t over_opaque_byte(float lead, float one_minus_af, uint32_t b) {
    return static_cast<uint8_t>(channel_byte((lead + component(b) * one_minus_af) * 255.0f));
}

// A colour's blue, green and red as components.
struct Components {
    float bgr[3];

    static Components of(uint32_t color) {
        return {{component(blue_of(color)), component(green_of(color)), component(red_of(color))}};
    }
};

// The terms of a colour at one alpha of 1 to 254 that every pixel it is laid
// over shares.
struct OverOpaqueMix {
    float one_minus_af;
    float lead[3];  // cf * af of blue, green, red

    // Unset, for tables filled before use.
    OverOpaqueMix() = default;
    OverOpaqueMix(const Components& cf, uint32_t alpha) {
        const float af = component(alpha);
        one_minus_af = 1.0f - af;
        for (int c = 0; c < 3; ++c) lead[c] = cf.bgr[c] * af;
    }
    // The colour at its own alpha.
    explicit OverOpaqueMix(uint32_t color)
        : OverOpaqueMix(Components::of(color), alpha_of(color)) {}

    // Channel c (0 blue, 1 green, 2 red) over the stored byte b.
    uint8_t channel(int c, uint32_t b) const { return over_opaque_byte(lead[c], one_minus_af, b); }

    // The pixel whose stored bytes are at p: blue, green, red. One channel
    // after another, which keeps the walks that inline it out of spills.
    void apply(uint8_t* p) const {
        p[0] = channel(0, p[0]);
        p[1] = channel(1, p[1]);
        p[2] = channel(2, p[2]);
    }
};

// A colour's stored bytes, written as blue and green in one two-byte store,
// then red. Small enough to live in registers through a loop of stores,
// which a member of a larger object reached through a pointer may not: a
// byte store may alias it.
struct OpaquePixel {
    uint16_t blue_green;
    uint8_t red;

    static OpaquePixel of(uint32_t color) {
        OpaquePixel o;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        // Blue then green in memory are bits 8 to 23 of the colour word.
        o.blue_green = static_cast<uint16_t>(color >> 8);
#else
        const uint8_t bg[2] = {static_cast<uint8_t>(blue_of(color)),
                               static_cast<uint8_t>(green_of(color))};
        std::memcpy(&o.blue_green, bg, 2);
#endif
        o.red = static_cast<uint8_t>(red_of(color));
        return o;
    }

    void store(uint8_t* p) const {
        std::memcpy(p, &blue_green, 2);
        p[2] = red;
    }
};

// Whether a 64-bit word's low byte is stored first.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
inline constexpr bool kWordsLittleEndian = true;
#else
inline constexpr bool kWordsLittleEndian = false;
#endif

// The bytes stored for a colour, repeated: byte k of the n bytes from `to`
// is its channel k % 3 (blue, green, red), for n of up to 66.
inline void store_pattern(uint8_t* to, uint32_t color, size_t n) {
    if constexpr (kWordsLittleEndian) {
        // Eight bytes at a time from registers. A copy that reads back bytes
        // just stored in smaller pieces waits for those stores (on a short
        // string that cost more than drawing a glyph), so whoever needs the
        // bytes again soon stores them afresh too. Byte 8 * i starts with
        // channel 8 * i % 3, so the words repeat every three. Only the speed
        // paths store patterns; the size build has none.
        const uint64_t bgr0 = (color >> 8) & 0xFFFFFFu;
        const uint64_t starts[3] = {bgr0, (bgr0 >> 8) | ((bgr0 & 0xFFu) << 16),
                                    (bgr0 >> 16) | ((bgr0 & 0xFFFFu) << 8)};
        // A 3-byte value at bytes 0, 3 and 6 (its first two bytes there).
        const auto thrice = [](uint64_t v) { return v | (v << 24) | (v << 48); };
        const uint64_t words[3] = {thrice(starts[0]), thrice(starts[2]), thrice(starts[1])};
        size_t k = 0;
        for (; k + 8 <= n; k += 8) std::memcpy(to + k, &words[k / 8 % 3], 8);
        std::memcpy(to + k, &words[k / 8 % 3], n - k);
    } else {
        // Doubling copies: 3, 6, 12, 24, 48 and the rest.
        const uint8_t bgr[3] = {static_cast<uint8_t>(blue_of(color)),
                                static_cast<uint8_t>(green_of(color)),
                                static_cast<uint8_t>(red_of(color))};
        std::memcpy(to, bgr, n < 3 ? n : 3);
        size_t have = 3;
        for (; 2 * have <= n; have *= 2) std::memcpy(to + have, to, have);
        if (have < n) std::memcpy(to + have, to, n - have);
    }
}

// The pixel at p as the pixel writer leaves it for a colour (its components
// cf and stored bytes opaque) at alpha: stored at 255, laid over the pixel at
// 1 to 254, untouched at 0.
inline void write_at_alpha(uint8_t* p, const Components& cf, const OpaquePixel& opaque,
                           uint32_t alpha) {
    if (alpha == 255u) {
        opaque.store(p);
    } else if (alpha != 0u) {
        OverOpaqueMix(cf, alpha).apply(p);
    }
}

class PreparedColour {
public:
    // The pattern: 64 stored bytes (the widest store) from any of a
    // pixel's three phases.
    static constexpr int kPatternBytes = 66;

    explicit PreparedColour(uint32_t color)
        : color_(color), alpha_(alpha_of(color)), cf_(Components::of(color)), mix_(cf_, alpha_),
          opaque_(OpaquePixel::of(color)) {
        const uint8_t bgr[3] = {static_cast<uint8_t>(blue_of(color)),
                                static_cast<uint8_t>(green_of(color)),
                                static_cast<uint8_t>(red_of(color))};
        if constexpr (kSpeedPaths) store_pattern(pattern_, color, kPatternBytes);
        grey_ = kSpeedPaths && bgr[0] == bgr[1] && bgr[1] == bgr[2];
    }

    uint32_t color() const { return color_; }
    uint32_t alpha() const { return alpha_; }
    bool opaque() const { return alpha_ == 255u; }
    // Alpha 0: writing it leaves the canvas as it is.
    bool invisible() const { return alpha_ == 0u; }
    // All three stored bytes equal.
    bool grey() const { return grey_; }

    // The colour's stored bytes repeated: byte k is channel k % 3, for k
    // below kPatternBytes. Only the speed paths store from it: the size
    // build neither makes it nor says grey, and gives null here.
    const uint8_t* pattern() const { return kSpeedPaths ? pattern_ : nullptr; }
    OpaquePixel opaque_pixel() const { return opaque_; }
    // Its terms at its own alpha, which must be 1 to 254.
    const OverOpaqueMix& mix() const { return mix_; }
    // Its terms at another alpha of 1 to 254, from the components worked
    // out once.
    OverOpaqueMix mix_at(uint32_t alpha) const { return OverOpaqueMix(cf_, alpha); }

    // Writes the pixel at p as the pixel writer would: the colour stored at
    // alpha 255, laid over the pixel at 1 to 254, nothing at 0.
    void write(uint8_t* p) const {
        if (alpha_ == 255u) {
            opaque_.store(p);
        } else if (alpha_ != 0u) {
            mix_.apply(p);
        }
    }

    // The same for the colour at another alpha.
    void write(uint8_t* p, uint32_t alpha) const { write_at_alpha(p, cf_, opaque_, alpha); }

private:
    uint32_t color_;
    uint32_t alpha_;
    Components cf_;
    OverOpaqueMix mix_;
    OpaquePixel opaque_;
    bool grey_;
    uint8_t pattern_[kPatternBytes];
};

}  // namespace veltrane
