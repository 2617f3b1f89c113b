// veltrane_bitmap_blend: the walk of canvas_blend.hpp, straight on the
// stored bytes on the fast road. Each place is still read just before its
// counterpart is written, in the same order, so overlapping memory gives
// the same bytes as the walk; the blend terms of the global alpha are
// worked out once.
#include "exact_float.hpp"

#include <cstring>

#include "canvas_blend.hpp"
#include "pixel.hpp"
#include "speed_paths.hpp"

extern "C" void veltrane_bitmap_blend(const veltrane_bitmap* source, veltrane_bitmap* destination,
                                      int32_t source_x, int32_t source_y, int32_t destination_x,
                                      int32_t destination_y, int32_t width, int32_t height,
                                      int32_t alpha) {
    using namespace veltrane;
    const BlendRegion g = blend_region(*source, *destination, source_x, source_y, destination_x,
                                       destination_y, width, height);
    const uint32_t a = clamp_alpha(alpha);
    if constexpr (kReferenceRoad) {
        walk_canvas_blend(
            g, a, [source](int32_t x, int32_t y) { return veltrane_get_pixel(source, x, y); },
            [destination](int32_t x, int32_t y, uint32_t c) { veltrane_set_pixel(destination, x, y, c); });
        return;
    }
    if (a == 0u) return;
    const float af = component(a), one_minus_af = 1.0f - af;
    walk_region(g, [&](int64_t i, int64_t j) {
        const uint8_t* s = pixel_address(*source, static_cast<int32_t>(g.source_x + i),
                                         static_cast<int32_t>(g.source_y + j));
        uint8_t* d = pixel_address(*destination, static_cast<int32_t>(g.destination_x + i),
                                   static_cast<int32_t>(g.destination_y + j));
        if (a == 255u) {
            std::memmove(d, s, 3);
            return;
        }
        const uint8_t b = s[0], gr = s[1], r = s[2];
        d[0] = static_cast<uint8_t>(mix_over_opaque(af, one_minus_af, b, d[0]));
        d[1] = static_cast<uint8_t>(mix_over_opaque(af, one_minus_af, gr, d[1]));
        d[2] = static_cast<uint8_t>(mix_over_opaque(af, one_minus_af, r, d[2]));
    });
}
