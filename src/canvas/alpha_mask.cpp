// Alpha masks straight into the canvas: the pixels of walk_alpha_mask, each
// written as the pixel writer would through the prepared colour, a row
// address taken once per row; the terms of the last ink alpha are kept,
// since a mask's bytes come in runs.
#include "exact_float.hpp"

#include <cstring>

#include "../reference/reference_arcs.hpp"
#include "alpha_mask.hpp"
#include "canvas_cursor.hpp"
#include "prepared_colour.hpp"
#include "speed_paths.hpp"

namespace {

void mask_to_canvas(const veltrane_bitmap& canvas, const veltrane::AlphaMask& m, int32_t x,
                    int32_t y, uint32_t color) {
    using namespace veltrane;
    const CanvasCursor cursor(canvas);
    const Box c = clip_mask(m, x, y, cursor.bounds());
    const PreparedColour ink(color);
    if (ink.invisible() || c.empty()) return;
    const OpaquePixel opaque = ink.opaque_pixel();
    uint32_t mixed_alpha = 0u;  // the ink alpha `mix` holds the terms of
    OverOpaqueMix mix = ink.mix_at(1u);
    for (int64_t j = c.rows.lo; j <= c.rows.hi; ++j) {
        const uint8_t* row = &m.bytes[static_cast<std::ptrdiff_t>(j) * m.stride];
        uint8_t* p = cursor.at(x + c.columns.lo, y + j);
        for (int64_t i = c.columns.lo; i <= c.columns.hi; ++i, p += CanvasCursor::kColumnStep) {
            // Runs of zero bytes (nothing to draw) are passed over eight at a
            // time, and in an opaque colour runs of 255 stored eight at a
            // time from the colour's pattern.
            if (c.columns.hi - i >= 8) {
                uint64_t eight;
                std::memcpy(&eight, row + i, 8);
                // The size build stores them one by one, as below.
                const bool full = kSpeedPaths && eight == ~uint64_t{0} && ink.opaque();
                if (eight == 0 || full) {
                    if (full) std::memcpy(p, ink.pattern(), 8 * CanvasCursor::kColumnStep);
                    i += 7;
                    p += 7 * CanvasCursor::kColumnStep;
                    continue;
                }
            }
            const uint32_t a = ink.opaque() ? row[i] : scaled_alpha(row[i], ink.alpha());
            if (a == 0u) continue;
            if (a == 255u) {
                opaque.store(p);
                continue;
            }
            if (a != mixed_alpha) {
                mix = ink.mix_at(a);
                mixed_alpha = a;
            }
            mix.apply(p);
        }
    }
}

}  // namespace

extern "C" void veltrane_draw_alpha_mask(veltrane_bitmap* bitmap, int32_t x, int32_t y,
                                         const uint8_t* mask, int32_t mask_width,
                                         int32_t mask_height, int32_t mask_stride, uint32_t color) {
    if constexpr (veltrane::kReferenceRoad) {
        veltrane::reference::draw_alpha_mask(bitmap, x, y, mask, mask_width, mask_height,
                                             mask_stride, color);
        return;
    }
    mask_to_canvas(*bitmap, {mask, mask_width, mask_height, mask_stride}, x, y, color);
}
