// Colour words and their exact single-precision blending.
//
// Every step is one IEEE single-precision operation, rounded before the next
// uses it; the build forbids contraction into fused multiply-adds, so the
// bytes come out the same on every machine.
#pragma once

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

// A byte enters the arithmetic as the float nearest to v / 255.
inline float component(uint32_t v) {
    return static_cast<float>(static_cast<double>(v) / 255.0);
}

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

// The pixel writer's case: a foreground of alpha 1 to 254 over an opaque
// background given as its three bytes.
inline void blend_over_opaque(uint32_t fg, uint8_t& blue, uint8_t& green, uint8_t& red) {
    const float af = component(alpha_of(fg));
    const float one_minus_af = 1.0f - af;
    blue = static_cast<uint8_t>(mix_over_opaque(af, one_minus_af, blue_of(fg), blue));
    green = static_cast<uint8_t>(mix_over_opaque(af, one_minus_af, green_of(fg), green));
    red = static_cast<uint8_t>(mix_over_opaque(af, one_minus_af, red_of(fg), red));
}

}  // namespace veltrane
