// Colour words and their exact single-precision blending.
//
// Every step is one IEEE single-precision operation, rounded before the next
// uses it; exact_float.hpp forbids contraction into fused multiply-adds, so the
// bytes come out the same on every machine.
#pragma once

#include "exact_float.hpp"

#include <cstdint>

namespace veltrane {

inline uint32_t red_of(uint32_t c) { return c >> 24; }
inline uint32_t green_of(uint32_t c) { return (c >> 16) & 0xFFu; }
inline uint32_t blue_of(uint32_t c) { return (c >> 8) & 0xFFu; }
inline uint32_t alpha_of(uint32_t c) { return c & 0xFFu; }

inline uint32_t with_alpha(uint32_t c, uint32_t alpha) {
    return (c & 0xFFFFFF00u) | (alpha & 0xFFu);
}

inline uint32_t opaque_rgb(uint32_t r, uint32_t g, uint32_t b) {
    return (r << 24) | (g << 16) | (b << 8) | 0xFFu;
}

// A byte enters the arithmetic as the float nearest to v / 255, taken as
// the double quotient rounded to float. The 256 values are worked out by the
// compiler with the same IEEE operations, so a blend looks them up instead
// of paying a double division per channel.
struct ComponentTable {
    float value[256];
};

constexpr ComponentTable make_component_table() {
    ComponentTable t{};
    for (uint32_t v = 0; v < 256; ++v) {
        t.value[v] = static_cast<float>(static_cast<double>(v) / 255.0);
    }
    return t;
}

inline constexpr ComponentTable kComponents = make_component_table();

// Only bytes: callers pass channel and alpha bytes, never wider values.
inline float component(uint32_t v) { return kComponents.value[v & 0xFFu]; }

// The byte of a mixed channel: truncation, not rounding.
inline uint32_t channel_byte(float v) { return static_cast<uint32_t>(v); }

// The general blend: the foreground laid over a background of any alpha.
inline uint32_t blend(uint32_t fg, uint32_t bg) {
    const float af = component(alpha_of(fg));
    if (af == 1.0f) return fg;
    if (static_cast<double>(af) < 0.000001) return bg;
    const float ab = component(alpha_of(bg));
    const float one_minus_af = 1.0f - af;
    const float p = one_minus_af * (1.0f - ab);
    const float ao = 1.0f - p;
    auto mix = [&](uint32_t f, uint32_t b) {
        const float s1 = (component(f) * af) / ao;
        const float s2 = ((component(b) * ab) * one_minus_af) / ao;
        return channel_byte((s1 + s2) * 255.0f);
    };
    return opaque_rgb(mix(red_of(fg), red_of(bg)), mix(green_of(fg), green_of(bg)),
                      mix(blue_of(fg), blue_of(bg)));
}

// One channel laid over an opaque background. With ab = 1 the general blend
// has ao = 1 exactly and its products by ab and divisions by ao are exact,
// so this shorter form gives the same byte.
inline uint32_t mix_over_opaque(float af, float one_minus_af, uint32_t f, uint32_t b) {
    return channel_byte(((component(f) * af) + (component(b) * one_minus_af)) * 255.0f);
}

// A colour of alpha 1 to 254 made ready to lay over many opaque pixels. Of
// the steps of mix_over_opaque, cf * af and 1 - af are the same for every
// pixel and are worked out once; each stored byte still takes its product,
// the sum, the product by 255 and the truncation, in that order, so the
// bytes are those of mix_over_opaque.
struct OverOpaqueMix {
    float one_minus_af;
    float lead[3];  // cf * af of blue, green, red

    explicit OverOpaqueMix(uint32_t fg) {
        const float af = component(alpha_of(fg));
        one_minus_af = 1.0f - af;
        lead[0] = component(blue_of(fg)) * af;
        lead[1] = component(green_of(fg)) * af;
        lead[2] = component(red_of(fg)) * af;
    }

    // Channel c (0 blue, 1 green, 2 red) over the stored byte b.
    uint8_t channel(int c, uint32_t b) const {
        return static_cast<uint8_t>(channel_byte((lead[c] + component(b) * one_minus_af) * 255.0f));
    }

    // The pixel whose stored bytes are at p: blue, green, red.
    void apply(uint8_t* p) const {
        p[0] = channel(0, p[0]);
        p[1] = channel(1, p[1]);
        p[2] = channel(2, p[2]);
    }
};

// The pixel writer's case: a foreground of alpha 1 to 254 over an opaque
// background given as its three bytes.
inline void blend_over_opaque(uint32_t fg, uint8_t& blue, uint8_t& green, uint8_t& red) {
    const OverOpaqueMix mix(fg);
    blue = mix.channel(0, blue);
    green = mix.channel(1, green);
    red = mix.channel(2, red);
}

}  // namespace veltrane
