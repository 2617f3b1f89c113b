// One colour laid over many opaque pixels at once.
//
// Over an opaque background the blend of each channel depends on that
// channel's stored byte alone, so a call that blends many pixels evaluates
// the exact float steps once for every possible byte of every channel (768
// evaluations, the same expression as the pixel writer's) and from then on
// looks bytes up.
//
// Most colours also have an exact integer form of those 256-entry functions.
// With f the colour's channel byte, a its alpha and b the stored byte, the
// exact mix is N / 255 with N = f*a + b*(255 - a). The float steps give
// floor(N / 255) wherever N is not a multiple of 255 (the exact value then
// lies at least 1/255 from an integer, far beyond the float error), and at a
// multiple of 255 they may land just below the integer. When every such point
// of a channel lands on the same side, its bytes are floor((N - e) / 255)
// with e = 0 or 1, clamped at 0 (b = 0 with f = 0 is exactly 0). Each
// channel's integer form is checked against its table for all 256 bytes
// before it is used, so it is exact by construction; it runs in 16-bit lanes
// of SSE2, AVX2 or AVX-512BW registers (wide/blend_lanes.hpp, the form
// chosen by wide/isa.hpp). Colours without it use the tables.
//
// Runs shorter than a block, such as the sides of a rectangle outline, go
// through the SSE2 lanes in the 16-byte pieces that hold them, where the
// buffer allows: the bytes of the last piece past the run are stored back
// unchanged. The AVX-512BW form masks its loads and stores to the run.
#pragma once

#include "exact_float.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "color.hpp"
#include "prepared_colour.hpp"
#include "wide/blend_lanes.hpp"
#include "wide/isa.hpp"

namespace veltrane {

class OverOpaqueBlend {
public:
    // Left unset until build(): only calls with enough pixels pay for it.
    OverOpaqueBlend() {}

    // `color` has an alpha of 1 to 254.
    void build(uint32_t color) {
        const OverOpaqueMix mix(color);
        const uint32_t channels[3] = {blue_of(color), green_of(color), red_of(color)};
        bool integer_form = true;
        for (int c = 0; c < 3; ++c) {
            fill_table(c, mix.lead[c], mix.one_minus_af);
            integer_form = integer_form && fit_integer_form(c, channels[c], alpha_of(color));
        }
        lanes_ = integer_form;
    }

    // Lays the colour once over each of the n pixels from p.
    void apply(uint8_t* p, int64_t n) const { apply(p, n, 1, p + 3 * n); }

    // Lays the colour `times` times over each of the n pixels from p. The
    // bytes from p up to `end` lie in the caller's buffer: a run shorter
    // than a block may be read and stored back a little beyond its end.
    void apply(uint8_t* p, int64_t n, int times, const uint8_t* end) const {
        apply_rows(p, n, times, 1, 0, end);
    }

    // The same for `rows` runs of n pixels, each `stride` bytes after the
    // one before; `end` lies past the last of them.
    void apply_rows(uint8_t* p, int64_t n, int times, int64_t rows, std::ptrdiff_t stride,
                    const uint8_t* end) const {
        apply_rows(wide::chosen_isa(), p, n, times, rows, stride, end);
    }

    // The same in the given form, which must run on this processor; the
    // portable form, and colours without the integer form, use the tables.
    void apply_rows(wide::Isa isa, uint8_t* p, int64_t n, int times, int64_t rows,
                    std::ptrdiff_t stride, const uint8_t* end) const {
        if (lanes_ && isa != wide::Isa::portable) {
            // Runs shorter than a block of sixteen go fastest through
            // the SSE2 pieces, wider registers only cost more there; the
            // masked AVX-512BW form takes the rows whose pieces would pass
            // the buffer's end.
#if defined(VELTRANE_WIDE_DISPATCH)
            if (isa == wide::Isa::avx512bw && n >= 16) {
                return wide::avx512bw::Blend::blend_rows(p, n, times, rows, stride, form_);
            }
            if (isa == wide::Isa::avx2 && n >= 32) {
                return wide::avx2::Blend::blend_rows(p, n, times, rows, stride, form_);
            }
#endif
#if defined(VELTRANE_WIDE_X86)
            const int64_t done = wide::blend_rows_sse2(p, n, times, rows, stride, end, form_);
            rows -= done;
            p += stride * done;
#endif
#if defined(VELTRANE_WIDE_DISPATCH)
            if (isa == wide::Isa::avx512bw && rows > 0) {
                return wide::avx512bw::Blend::blend_rows(p, n, times, rows, stride, form_);
            }
#endif
        }
        (void)end;  // only the lanes may reach past a run
        for (int64_t r = 0; r < rows; ++r, p += stride) {
            for (int k = 0; k < times; ++k) apply_tables(p, n);
        }
    }

    // The byte that channel c (0 blue, 1 green, 2 red) of a stored byte b
    // becomes.
    uint8_t channel(int c, uint8_t b) const { return table_[c][b]; }

    // Whether the integer lanes serve this colour.
    bool uses_lanes() const { return lanes_; }

private:
    // The blend of every stored byte, as a plain loop over locals that the
    // compiler runs in vector lanes.
    void fill_table(int c, float lead, float one_minus_af) {
        uint8_t* const out = table_[c];
        for (uint32_t b = 0; b < 256; ++b) out[b] = over_opaque_byte(lead, one_minus_af, b);
    }

    // Finds e for channel c, or reports that neither e fits. The lane form
    // splits f*a - e = 255*q + r with 0 <= r < 255, so that every lane value
    // x = r + b*(255 - a) stays below 2^16: the byte is q + x / 255. The
    // lanes themselves, run over all 256 bytes, are what is compared with
    // the table.
    bool fit_integer_form(int c, uint32_t f, uint32_t alpha) {
        const int32_t step = 255 - static_cast<int32_t>(alpha);
        for (int32_t e = 0; e <= 1; ++e) {
            const int32_t lead = static_cast<int32_t>(f * alpha) - e;
            const int32_t q = lead < 0 ? -1 : lead / 255;
            const int32_t r = lead - 255 * q;
            if (lanes_fit(c, step, r, q)) {
                // Byte k of a 48-byte block of sixteen pixels is channel k % 3.
                form_.step = static_cast<int16_t>(step);
                for (int k = c; k < 48; k += 3) {
                    form_.rest[k] = static_cast<int16_t>(r + 1);
                    form_.whole[k] = static_cast<int16_t>(q);
                }
                return true;
            }
        }
        return false;
    }

#if defined(VELTRANE_WIDE_X86)
    bool lanes_fit(int c, int32_t step, int32_t r, int32_t q) const {
        const wide::ByteLanes lanes{_mm_set1_epi16(static_cast<int16_t>(step)),
                                    _mm_set1_epi16(static_cast<int16_t>(r + 1)),
                                    _mm_set1_epi16(static_cast<int16_t>(q))};
        __m128i bytes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        __m128i same = _mm_set1_epi8(-1);
        for (int j = 0; j < 256; j += 16) {
            const __m128i want = _mm_loadu_si128(reinterpret_cast<const __m128i*>(table_[c] + j));
            same = _mm_and_si128(same, _mm_cmpeq_epi8(wide::mix_bytes(bytes, lanes, lanes), want));
            bytes = _mm_add_epi8(bytes, _mm_set1_epi8(16));
        }
        return _mm_movemask_epi8(same) == 0xFFFF;
    }
#else
    // Without the lanes the same arithmetic in plain integers, so that
    // uses_lanes() tells the same on every machine.
    bool lanes_fit(int c, int32_t step, int32_t r, int32_t q) const {
        for (int32_t b = 0; b < 256; ++b) {
            int32_t v = q + (((r + 1 + b * step) * 257) >> 16);
            if ((v < 0 ? 0 : v) != table_[c][b]) return false;
        }
        return true;
    }
#endif

    void apply_tables(uint8_t* p, int64_t n) const {
        int64_t i = 0;
        for (; i < n; ++i, p += 3) {
            p[0] = table_[0][p[0]];
            p[1] = table_[1][p[1]];
            p[2] = table_[2][p[2]];
        }
    }

    uint8_t table_[3][256];  // blue, green, red
    bool lanes_ = false;
    wide::LaneForm form_;  // the integer form's constants, where lanes_
};

}  // namespace veltrane
