// Alpha masks straight into the canvas: the pixels of walk_alpha_mask, each
// stored or blended as the pixel writer would, with the row address worked
// out once per row and the blend terms of the last ink alpha kept, since a
// mask's bytes come in runs.
#include "exact_float.hpp"

#include <cstring>

#include "alpha_mask.hpp"
#include "pixel.hpp"
#include "speed_paths.hpp"

namespace {

void mask_to_canvas(const veltrane_bitmap& canvas, const veltrane::AlphaMask& m, int32_t x,
                    int32_t y, uint32_t color) {
    using namespace veltrane;
    const MaskClip c = clip_mask(m, x, y, canvas.width, canvas.height);
    const uint32_t alpha = alpha_of(color);
    if (alpha == 0u || c.cols.empty() || c.rows.empty()) return;
    uint32_t mixed_alpha = 0u;  // the ink alpha `mix` was made for
    OverOpaqueMix mix(with_alpha(color, 1u));
    for (int64_t j = c.rows.first; j < c.rows.last; ++j) {
        const uint8_t* row = &m.bytes[static_cast<std::ptrdiff_t>(j) * m.stride];
        uint8_t* p = pixel_address(canvas, static_cast<int32_t>(x + c.cols.first), static_cast<int32_t>(y + j));
        for (int64_t i = c.cols.first; i < c.cols.last; ++i, p += 3) {
            const uint32_t a = scaled_alpha(row[i], alpha);
            if (a == 0u) continue;
            if (a == 255u) {
                p[0] = static_cast<uint8_t>(blue_of(color));
                p[1] = static_cast<uint8_t>(green_of(color));
                p[2] = static_cast<uint8_t>(red_of(color));
                continue;
            }
            if (a != mixed_alpha) {
                mix = OverOpaqueMix(with_alpha(color, a));
                mixed_alpha = a;
            }
            mix.apply(p);
        }
    }
}

}  // namespace

extern "C" void veltrane_draw_alpha_mask(veltrane_bitmap* bitmap, int32_t x, int32_t y,
                                         const uint8_t* mask, int32_t mask_width,
                                         int32_t mask_height, int32_t mask_stride,
                                         uint32_t color) {
    const veltrane::AlphaMask m{mask, mask_width, mask_height, mask_stride};
    if constexpr (veltrane::kReferenceRoad) {
        veltrane::walk_alpha_mask(m, x, y, color, bitmap->width, bitmap->height,
                                  [bitmap](int32_t px, int32_t py, uint32_t c) {
                                      veltrane_set_pixel(bitmap, px, py, c);
                                  });
    } else {
        mask_to_canvas(*bitmap, m, x, y, color);
    }
}
