// veltrane_bitmap_blend: the walk of canvas_blend.hpp, straight on the
// stored bytes on the fast road, a row at a time. Each place is still read
// just before its counterpart is written, in the same order, so overlapping
// memory gives the same bytes as the walk; the products of the global alpha
// are looked up.
#include "exact_float.hpp"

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
    if (a == 0u || g.cols.empty() || g.rows.empty()) return;
    // The two products of each mixed byte, cf * af and cb * (1 - af), for
    // all 256 byte values: the sum, the product by 255 and the truncation
    // are then those of mix_over_opaque, step for step.
    float lead[256], tail[256];
    const float af = component(a), one_minus_af = 1.0f - af;
    for (uint32_t v = 0; v < 256; ++v) {
        lead[v] = component(v) * af;
        tail[v] = component(v) * one_minus_af;
    }
    const int64_t n = g.cols.last - g.cols.first;
    const int64_t first = g.cols_left ? g.cols.last - 1 : g.cols.first;
    const std::ptrdiff_t step = g.cols_left ? -3 : 3;
    for (int64_t k = 0; k < g.rows.last - g.rows.first; ++k) {
        const int64_t j = g.rows_up ? g.rows.last - 1 - k : g.rows.first + k;
        const uint8_t* s0 = pixel_address(*source, static_cast<int32_t>(g.source_x + first),
                                          static_cast<int32_t>(g.source_y + j));
        uint8_t* d0 = pixel_address(*destination, static_cast<int32_t>(g.destination_x + first),
                                    static_cast<int32_t>(g.destination_y + j));
        for (int64_t i = 0; i < n; ++i) {
            // Each place read just before it is written, as the walk does.
            const uint8_t* s = s0 + step * i;
            uint8_t* d = d0 + step * i;
            const uint8_t b = s[0], gr = s[1], r = s[2];
            if (a == 255u) {
                d[0] = b, d[1] = gr, d[2] = r;
                continue;
            }
            d[0] = static_cast<uint8_t>(channel_byte((lead[b] + tail[d[0]]) * 255.0f));
            d[1] = static_cast<uint8_t>(channel_byte((lead[gr] + tail[d[1]]) * 255.0f));
            d[2] = static_cast<uint8_t>(channel_byte((lead[r] + tail[d[2]]) * 255.0f));
        }
    }
}
