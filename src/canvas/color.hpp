// Colour words and their exact single-precision blending; the blend over
// an opaque pixel, which every drawing uses, is in prepared_colour.hpp.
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

// The byte of a mixed channel: truncation, not rounding. Every value met
// lies in 0 to 256, so the conversion through int32_t, which vector lanes
// have, gives the same byte as any other.
inline uint32_t channel_byte(float v) { return static_cast<uint32_t>(static_cast<int32_t>(v)); }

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

}  // namespace veltrane
