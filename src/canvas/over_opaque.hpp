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
// before it is used, so it is exact by construction; it runs sixteen bytes at
// a time in SSE2 16-bit lanes. Colours without it use the tables.
//
// Runs shorter than a block, such as the sides of a rectangle outline, go
// through the lanes in the 16-byte pieces that hold them, where the buffer
// allows: the bytes of the last piece past the run are stored back unchanged.
#pragma once

#include "exact_float.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "color.hpp"
#include "prepared_colour.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace veltrane {

#if defined(__SSE2__)
// The integer form of eight channel bytes in 16-bit lanes: the byte
// q + ((b * step + r + 1) * 257 >> 16), where the multiply-high by 257 takes
// floor(x / 255) for every lane value x up to 254 + 255 * 254.
struct ByteLanes {
    __m128i step, rest, whole;  // step, r + 1, q

    static ByteLanes load(const int16_t* step, const int16_t* rest, const int16_t* whole) {
        return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(step)),
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(rest)),
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(whole))};
    }

    __m128i mix(__m128i b) const {
        const __m128i x1 = _mm_add_epi16(_mm_mullo_epi16(b, step), rest);
        return _mm_add_epi16(_mm_mulhi_epu16(x1, _mm_set1_epi16(257)), whole);
    }
};

// Sixteen stored bytes through the lanes of their low and high halves.
// Saturation turns the one possible -1 (f = 0, b = 0, e = 1) into 0.
inline __m128i mix_bytes(__m128i bytes, const ByteLanes& low, const ByteLanes& high) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(low.mix(_mm_unpacklo_epi8(bytes, zero)),
                            high.mix(_mm_unpackhi_epi8(bytes, zero)));
}
#endif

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
#if defined(__SSE2__)
        if (lanes_) {
            const BlockLanes lanes = block_lanes();
            if (n >= 16) {
                for (int64_t r = 0; r < rows; ++r, p += stride) lanes_run(p, n, times, lanes);
                return;
            }
            const int64_t vectors = (3 * n + 15) / 16;
            for (; rows > 0 && end - p >= 16 * vectors; --rows, p += stride) {
                lanes_short(p, n, vectors, times, lanes);
            }
        }
#else
        (void)end;  // only the lanes may reach past a run
#endif
        for (int64_t r = 0; r < rows; ++r, p += stride) {
            for (int k = 0; k < times; ++k) apply_tables(p, n);
        }
    }

    // The byte that channel c (0 blue, 1 green, 2 red) of a stored byte b
    // becomes.
    uint8_t channel(int c, uint8_t b) const { return table_[c][b]; }

    // Whether the sixteen-byte integer lanes serve this colour.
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
                for (int k = c; k < 48; k += 3) {
                    step_[k] = static_cast<int16_t>(step);
                    rest_[k] = static_cast<int16_t>(r + 1);
                    whole_[k] = static_cast<int16_t>(q);
                }
                return true;
            }
        }
        return false;
    }

#if defined(__SSE2__)
    bool lanes_fit(int c, int32_t step, int32_t r, int32_t q) const {
        const ByteLanes lanes{_mm_set1_epi16(static_cast<int16_t>(step)),
                              _mm_set1_epi16(static_cast<int16_t>(r + 1)),
                              _mm_set1_epi16(static_cast<int16_t>(q))};
        __m128i bytes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        __m128i same = _mm_set1_epi8(-1);
        for (int j = 0; j < 256; j += 16) {
            const __m128i want = _mm_loadu_si128(reinterpret_cast<const __m128i*>(table_[c] + j));
            same = _mm_and_si128(same, _mm_cmpeq_epi8(mix_bytes(bytes, lanes, lanes), want));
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

#if defined(__SSE2__)
    // The lanes of a 48-byte block of sixteen pixels, as locals, so that the
    // stores into the row cannot make the compiler reload them.
    struct BlockLanes {
        ByteLanes lane[6];  // two per 16 bytes
    };

    BlockLanes block_lanes() const {
        BlockLanes b;
        for (int k = 0; k < 6; ++k) {
            b.lane[k] = ByteLanes::load(step_ + 8 * k, rest_ + 8 * k, whole_ + 8 * k);
        }
        return b;
    }

    // The 16 bytes from offset 16 * v of a block, mixed `times` times.
    static __m128i mix_vector(__m128i bytes, int v, int times, const BlockLanes& lanes) {
        for (int k = 0; k < times; ++k) {
            bytes = mix_bytes(bytes, lanes.lane[2 * v], lanes.lane[2 * v + 1]);
        }
        return bytes;
    }

    struct Block {
        __m128i v[3];
    };

    static Block load_block(const uint8_t* q) {
        const __m128i* from = reinterpret_cast<const __m128i*>(q);
        return {{_mm_loadu_si128(from), _mm_loadu_si128(from + 1), _mm_loadu_si128(from + 2)}};
    }

    static void store_mixed(uint8_t* q, const Block& b, int times, const BlockLanes& lanes) {
        __m128i* to = reinterpret_cast<__m128i*>(q);
        for (int v = 0; v < 3; ++v) _mm_storeu_si128(to + v, mix_vector(b.v[v], v, times, lanes));
    }

    // A run of at least sixteen pixels: aligned blocks from the first
    // 16-byte boundary (3 * 11 is 1 modulo 16), and a first and a last block
    // of sixteen pixels that reach the run's ends. Those two are read before
    // any store and stored last, so where they overlap the aligned blocks
    // they store the very bytes those stored: each pixel is mixed from its
    // original bytes exactly `times` times.
    static void lanes_run(uint8_t* p, int64_t n, int times, const BlockLanes& lanes) {
        uint8_t* const last = p + 3 * (n - 16);
        const Block first_block = load_block(p), last_block = load_block(last);
        const int64_t head = static_cast<int64_t>(
            ((16u - (reinterpret_cast<uintptr_t>(p) & 15u)) * 11u) & 15u);
        for (int64_t i = head; i + 16 <= n; i += 16) {
            __m128i* block = reinterpret_cast<__m128i*>(p + 3 * i);
            for (int v = 0; v < 3; ++v) {
                _mm_store_si128(block + v, mix_vector(_mm_load_si128(block + v), v, times, lanes));
            }
        }
        store_mixed(p, first_block, times, lanes);
        store_mixed(last, last_block, times, lanes);
    }

    // A run of fewer than sixteen pixels in its first `vectors` 16-byte
    // pieces; the bytes of the last piece past the run are stored back as
    // they were read.
    static void lanes_short(uint8_t* p, int64_t n, int64_t vectors, int times,
                            const BlockLanes& lanes) {
        __m128i* to = reinterpret_cast<__m128i*>(p);
        const int64_t v_last = vectors - 1;
        for (int v = 0; v < v_last; ++v) {
            _mm_storeu_si128(to + v, mix_vector(_mm_loadu_si128(to + v), v, times, lanes));
        }
        const __m128i before = _mm_loadu_si128(to + v_last);
        const __m128i after = mix_vector(before, static_cast<int>(v_last), times, lanes);
        const __m128i place = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        const __m128i in_run =
            _mm_cmplt_epi8(place, _mm_set1_epi8(static_cast<char>(3 * n - 16 * v_last)));
        _mm_storeu_si128(to + v_last, _mm_or_si128(_mm_and_si128(in_run, after),
                                                   _mm_andnot_si128(in_run, before)));
    }
#endif

    uint8_t table_[3][256];  // blue, green, red
    bool lanes_ = false;
    int16_t step_[48], rest_[48], whole_[48];  // per byte of a 48-byte block
};

}  // namespace veltrane
