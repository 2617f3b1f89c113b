// veltrane_bitmap_blend: the walk of canvas_blend.hpp, straight on the
// stored bytes on the fast road, a row at a time. Each place is still read
// just before its counterpart is written, in the same order, so overlapping
// memory gives the same bytes as the walk; the products by the global alpha
// are looked up.
#include "exact_float.hpp"

#include "../reference/reference_arcs.hpp"
#include "canvas_blend.hpp"
#include "canvas_cursor.hpp"
#include "pixel.hpp"
#include "prepared_colour.hpp"
#include "speed_paths.hpp"

extern "C" void veltrane_bitmap_blend(const veltrane_bitmap* source, veltrane_bitmap* destination,
                                      int32_t source_x, int32_t source_y, int32_t destination_x,
                                      int32_t destination_y, int32_t width, int32_t height,
                                      int32_t alpha) {
    using namespace veltrane;
    if constexpr (kReferenceRoad) {
        reference::bitmap_blend(source, destination, source_x, source_y, destination_x,
                                destination_y, width, height, alpha);
        return;
    }
    const BlendRegion g = blend_region(*source, *destination, source_x, source_y, destination_x,
                                       destination_y, width, height);
    const uint32_t a = clamp_alpha(alpha);
    if (a == 0u || g.offsets.empty()) return;
    // cf * af for all 256 byte values; each mixed byte then takes the one
    // blend of a channel over an opaque pixel, step for step.
    float lead[256];
    const float af = component(a), one_minus_af = 1.0f - af;
    for (uint32_t v = 0; v < 256; ++v) lead[v] = component(v) * af;
    const CanvasCursor from(*source), to(*destination);
    const Interval cols = g.offsets.columns, rows = g.offsets.rows;
    const int64_t first = g.cols_left ? cols.hi : cols.lo;
    const std::ptrdiff_t step =
        g.cols_left ? -CanvasCursor::kColumnStep : CanvasCursor::kColumnStep;
    for (int64_t k = 0; k < rows.size(); ++k) {
        const int64_t j = g.rows_up ? rows.hi - k : rows.lo + k;
        const uint8_t* s0 = from.at(g.source_x + first, g.source_y + j);
        uint8_t* d0 = to.at(g.destination_x + first, g.destination_y + j);
        for (int64_t i = 0; i < cols.size(); ++i) {
            // Each place read just before it is written, as the walk does.
            const uint8_t* s = s0 + step * i;
            uint8_t* d = d0 + step * i;
            const uint8_t b = s[0], gr = s[1], r = s[2];
            if (a == 255u) {
                d[0] = b, d[1] = gr, d[2] = r;
                continue;
            }
            d[0] = over_opaque_byte(lead[b], one_minus_af, d[0]);
            d[1] = over_opaque_byte(lead[gr], one_minus_af, d[1]);
            d[2] = over_opaque_byte(lead[r], one_minus_af, d[2]);
        }
    }
}
