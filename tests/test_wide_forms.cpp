// Every form of the wide loops this processor runs (portable, SSE2, AVX2,
// AVX-512BW), whichever the writer would choose, against the portable one:
// the opaque store, streamed and not, and the translucent lanes, for every
// alpha, every channel value and every stored byte, and on random runs of
// random lengths, places and row steps that end against an inaccessible
// page; and the thick line's table of alphas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "canvas/over_opaque.hpp"
#include "canvas/span_writer.hpp"
#include "canvas/wide/isa.hpp"
#include "canvas/wide/streaming.hpp"
#include "primitives/thick_line_aa_tables.hpp"
#include "primitives/thick_line_thresholds.hpp"
#include "support/canvas.hpp"
#include "support/guarded_bytes.hpp"

using veltrane::test::GuardedBytes;
using veltrane::test::rgba;
using veltrane::wide::Isa;

namespace {

std::vector<Isa> runnable_forms() {
    std::vector<Isa> forms;
    for (Isa isa : veltrane::wide::kIsas)
        if (veltrane::wide::isa_runs(isa)) forms.push_back(isa);
    return forms;
}

// The bytes of pixel i of a row: i, i + 85 and i + 170 (mod 256), so that
// each channel meets every stored byte within 256 pixels.
void paint_every_byte(uint8_t* p, int64_t pixels) {
    for (int64_t i = 0; i < 3 * pixels; ++i) p[i] = static_cast<uint8_t>(i / 3 + 85 * (i % 3));
}

}  // namespace

// The processor runs the form the writer chooses, and the test runs at
// least the portable one; on x86 the SSE2 baseline always runs.
TEST(WideForms, TheChosenFormRunsHere) {
    const std::vector<Isa> forms = runnable_forms();
    ASSERT_FALSE(forms.empty());
    EXPECT_EQ(forms.front(), Isa::portable);
    EXPECT_TRUE(veltrane::wide::isa_runs(veltrane::wide::chosen_isa()));
    EXPECT_EQ(forms.back(), veltrane::wide::chosen_isa());
    for (Isa isa : forms) std::printf("runs the %s form\n", veltrane::wide::isa_name(isa));
}

// Opaque runs of every length up to past the largest block (192 bytes) and
// a little more, from every place of a 64-byte line, streamed and not, for
// colours whose channels take every byte value, and a grey one (a byte
// fill): the colour in the run's pixels, and not a byte around them touched.
TEST(WideForms, OpaqueStoresFillExactlyTheirPixelsInEveryForm) {
    constexpr int64_t kLongest = 140;
    std::vector<uint8_t> bytes(64 + 3 * kLongest + 64), want(bytes.size());
    const std::vector<Isa> forms = runnable_forms();
    std::mt19937 rng(29);
    for (uint32_t b = 0; b < 256; ++b) {
        const uint32_t color =
            b == 0x77u ? rgba(b, b, b, 255) : rgba((b + 170) & 0xFFu, (b + 85) & 0xFFu, b, 255);
        const uint8_t bgr[3] = {static_cast<uint8_t>(color >> 8), static_cast<uint8_t>(color >> 16),
                                static_cast<uint8_t>(color >> 24)};
        const veltrane::OpaqueRun run{veltrane::PreparedColour(color)};
        const auto check = [&](int64_t n, size_t offset) {
            std::memset(want.data(), 0xA5, want.size());
            for (size_t i = 0; i < 3 * static_cast<size_t>(n); ++i) want[offset + i] = bgr[i % 3];
            for (Isa isa : forms) {
                for (bool stream : {false, true}) {
                    std::memset(bytes.data(), 0xA5, bytes.size());
                    run.fill_rows(bytes.data() + offset, n, 1, 0, isa, stream);
                    if (stream) veltrane::wide::finish_streaming();
                    ASSERT_EQ(bytes, want)
                        << veltrane::wide::isa_name(isa) << " stream " << stream << " colour byte "
                        << b << " n " << n << " offset " << offset;
                }
            }
        };
        // Every length at every place for a few colours, one of each for the rest.
        if (b % 37 == 0) {
            for (int64_t n = 0; n <= kLongest; ++n)
                for (size_t offset = 0; offset < 64; ++offset) check(n, offset);
        } else {
            check(static_cast<int64_t>(rng() % (kLongest + 1)), rng() % 64);
        }
    }
}

// Runs long enough for the forms that store a first stretch and copy it
// forward over the rest: just below, at and past the length where that
// starts, from places of a 64-byte line, one row and two rows apart, the
// last byte against an inaccessible page; every form gives the portable
// bytes and touches nothing else.
TEST(WideForms, LongOpaqueRunsEqualThePortableFormUpToTheLastByte) {
    const int64_t first = static_cast<int64_t>((veltrane::wide::kCopyForwardFloor + 2) / 3);
    const veltrane::OpaqueRun run{veltrane::PreparedColour(rgba(0x12, 0x9A, 0xE7, 255))};
    const std::vector<Isa> forms = runnable_forms();
    for (int64_t n : {first - 1, first, first + 1, first + 2, first + 2049}) {
        for (size_t lead : {size_t{0}, size_t{1}, size_t{54}, size_t{63}}) {
            for (int64_t rows : {1, 2}) {
                const auto stride = static_cast<std::ptrdiff_t>(3 * n + 2);
                const size_t size = lead + static_cast<size_t>(stride * (rows - 1) + 3 * n);
                std::vector<uint8_t> want(size);
                for (size_t i = 0; i < size; ++i) want[i] = static_cast<uint8_t>(i * 7);
                std::vector<uint8_t> original = want;
                run.fill_rows(want.data() + lead, n, rows, stride, Isa::portable, false);
                for (Isa isa : forms) {
                    GuardedBytes memory(size);
                    std::memcpy(memory.data(), original.data(), size);
                    run.fill_rows(memory.data() + lead, n, rows, stride, isa, false);
                    ASSERT_EQ(std::memcmp(memory.data(), want.data(), size), 0)
                        << veltrane::wide::isa_name(isa) << " n " << n << " lead " << lead
                        << " rows " << rows;
                }
            }
        }
    }
}

// Whole clears of a canvas that the cache holds, one run of 6 MB without
// row padding (copied forward where the form does that) and rows with it:
// every pixel takes the colour, every padding byte and the header keep
// theirs.
TEST(WideForms, ClearsOfCachedCanvasesStoreEveryPixelAndNoPadding) {
    for (int32_t width : {1920, 1921}) {
        veltrane::test::TestCanvas canvas(width, 1080);
        std::vector<uint8_t> want = canvas.buffer;
        const size_t row = (3 * static_cast<size_t>(width) + 3) / 4 * 4;
        const uint8_t bgr[3] = {0x65, 0x43, 0x21};
        for (size_t y = 0; y < 1080; ++y)
            for (size_t i = 0; i < 3 * static_cast<size_t>(width); ++i)
                want[54 + row * y + i] = bgr[i % 3];
        veltrane_bitmap_clear(canvas.get(), rgba(0x21, 0x43, 0x65, 255));
        ASSERT_TRUE(canvas.buffer == want) << "width " << width;
    }
}

#if defined(VELTRANE_WIDE_COPY_FORWARD)
// The forward copy repeats the bytes before its destination, where a copy
// that moves overlapping bytes as a whole (memmove) would not.
TEST(WideForms, TheForwardCopyRepeatsWhatLiesBeforeIt) {
    for (size_t distance : {size_t{1}, size_t{3}, size_t{64}, size_t{6144}}) {
        for (size_t n : {size_t{0}, size_t{1}, size_t{2}, distance, 3 * distance + 5}) {
            std::vector<uint8_t> bytes(distance + n + 1);
            for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 13 + 1);
            veltrane::wide::copy_forward(bytes.data() + distance, bytes.data(), n);
            for (size_t i = 0; i < distance + n; ++i)
                ASSERT_EQ(bytes[i], static_cast<uint8_t>((i % distance) * 13 + 1))
                    << "distance " << distance << " n " << n << " byte " << i;
            EXPECT_EQ(bytes.back(), static_cast<uint8_t>((distance + n) * 13 + 1));
        }
    }
}
#endif

// For every alpha and every channel value of the colour, a misaligned row
// holding every stored byte in every channel and long enough for whole and
// partial blocks of every form (64 pixels and more): each form gives the
// bytes of the tables, which the blend tests hold against the pixel writer.
TEST(WideForms, TranslucentLanesEqualTheTablesForEveryAlphaColourAndStoredByte) {
    constexpr int64_t kPixels = 256 + 64 + 13;
    std::vector<uint8_t> row(3 * kPixels + 64), want(row.size());
    const std::vector<Isa> forms = runnable_forms();
    for (uint32_t alpha = 1; alpha < 255; ++alpha) {
        for (uint32_t f = 0; f < 256; ++f) {
            const uint32_t color = rgba(f ^ 0x33u, f, 255 - f, alpha);
            veltrane::OverOpaqueBlend blend;
            blend.build(color);
            const int times = 1 + static_cast<int>((alpha + f) % 3);
            const size_t offset = (f + alpha) % 64;
            paint_every_byte(want.data() + offset, kPixels);
            blend.apply_rows(Isa::portable, want.data() + offset, kPixels, times, 1, 0,
                             want.data() + want.size());
            for (Isa isa : forms) {
                paint_every_byte(row.data() + offset, kPixels);
                blend.apply_rows(isa, row.data() + offset, kPixels, times, 1, 0,
                                 row.data() + row.size());
                ASSERT_EQ(std::memcmp(row.data() + offset, want.data() + offset, 3 * kPixels), 0)
                    << veltrane::wide::isa_name(isa) << " alpha " << alpha << " channel byte " << f
                    << " times " << times << (blend.uses_lanes() ? " (lanes)" : " (tables)");
            }
        }
    }
}

// Random blocks of rows: random lengths (short runs, runs of about one block
// of each form, long runs), places, row steps (with padding between runs,
// rows that touch, one row) and counts of writes, the last row ending
// against an inaccessible page, which a read past the caller's buffer would
// hit; blended, and stored opaque. Every form gives the portable form's
// bytes in every byte of the buffer.
TEST(WideForms, RandomRowsEqualThePortableFormUpToTheLastByte) {
    std::mt19937 rng(31);
    const std::vector<Isa> forms = runnable_forms();
    int with_lanes = 0;
    for (int round = 0; round < 3000; ++round) {
        const uint32_t alpha = 1 + static_cast<uint32_t>(rng() % 254);
        const uint32_t color = (static_cast<uint32_t>(rng()) & 0xFFFFFF00u) | alpha;
        veltrane::OverOpaqueBlend blend;
        blend.build(color);
        with_lanes += blend.uses_lanes();
        static const int64_t kLengths[] = {1, 5, 15, 16, 17, 31, 32, 33, 63, 64, 65, 127, 200, 700};
        const int64_t n = round % 2 ? kLengths[rng() % 14] : 1 + static_cast<int64_t>(rng() % 300);
        const int64_t rows = 1 + static_cast<int64_t>(rng() % 4);
        const std::ptrdiff_t stride =
            static_cast<std::ptrdiff_t>(3 * n) + static_cast<std::ptrdiff_t>(rng() % 8);
        const int times = 1 + static_cast<int>(rng() % 3);
        const size_t lead = rng() % 64;
        const size_t size = lead + static_cast<size_t>(stride * (rows - 1) + 3 * n);
        std::vector<uint8_t> original(size), want(size), want_opaque(size);
        for (uint8_t& byte : original) byte = static_cast<uint8_t>(rng());
        want = want_opaque = original;
        blend.apply_rows(Isa::portable, want.data() + lead, n, times, rows, stride,
                         want.data() + size);
        // The same rows in the opaque colour, streamed or not.
        const veltrane::OpaqueRun opaque{veltrane::PreparedColour(color | 0xFFu)};
        const bool stream = rng() % 2 != 0;
        opaque.fill_rows(want_opaque.data() + lead, n, rows, stride, Isa::portable, false);
        for (Isa isa : forms) {
            GuardedBytes memory(size);
            std::memcpy(memory.data(), original.data(), size);
            blend.apply_rows(isa, memory.data() + lead, n, times, rows, stride,
                             memory.data() + size);
            ASSERT_EQ(std::memcmp(memory.data(), want.data(), size), 0)
                << veltrane::wide::isa_name(isa) << std::hex << " colour 0x" << color << std::dec
                << " n " << n << " rows " << rows << " stride " << stride << " times " << times
                << " lead " << lead;
            std::memcpy(memory.data(), original.data(), size);
            opaque.fill_rows(memory.data() + lead, n, rows, stride, isa, stream);
            veltrane::wide::finish_streaming();
            ASSERT_EQ(std::memcmp(memory.data(), want_opaque.data(), size), 0)
                << veltrane::wide::isa_name(isa) << " opaque, stream " << stream << " n " << n
                << " rows " << rows << " stride " << stride << " lead " << lead;
        }
    }
    EXPECT_GT(with_lanes, 1000);
}

// Clears of canvases larger than the cache, with and without row padding:
// where the processor describes a cache they hold, their stores stream
// (wide/streaming.hpp), and either way every pixel takes the colour and
// every padding byte and the header keep theirs.
TEST(WideForms, ClearsBeyondTheCacheStoreEveryPixelAndNoPadding) {
    const uint64_t cache = veltrane::wide::last_level_cache_bytes();
    const uint64_t over = std::max<uint64_t>(veltrane::wide::kStreamingFloor, cache) + (4u << 20);
    if (over > (uint64_t{160} << 20)) GTEST_SKIP() << "a cache of " << cache << " bytes";
    for (int32_t width : {4096, 4097}) {
        const uint64_t row = (uint64_t{3} * static_cast<uint32_t>(width) + 3) / 4 * 4;
        const int32_t height = static_cast<int32_t>(over / row + 1);
        veltrane::test::TestCanvas canvas(width, height);
        std::vector<uint8_t> want = canvas.buffer;
        const uint32_t color = rgba(0x21, 0x43, 0x65, 255);
        for (int32_t y = 0; y < height; ++y) {
            uint8_t* p = want.data() + 54 + row * static_cast<uint64_t>(y);
            for (int32_t x = 0; x < width; ++x, p += 3) {
                p[0] = 0x65;
                p[1] = 0x43;
                p[2] = 0x21;
            }
        }
        std::printf("%dx%d: %s\n", width, height,
                    veltrane::wide::worth_streaming(row * static_cast<uint64_t>(height))
                        ? "streamed"
                        : "cached");
        veltrane_bitmap_clear(canvas.get(), color);
        ASSERT_TRUE(canvas.buffer == want) << "width " << width;
    }
}

// The thick line's table of alphas, filled in lanes: for line lengths from a
// point to past 2^22 and reaches from under 1 to far beyond the line's
// length, tables starting anywhere below 2^31 (the lanes' limit) and of every
// length around a block, every form gives each error the alpha of its own
// scalar steps, coverage through truncation.
TEST(WideForms, ThickLineAlphaTablesEqualTheScalarStepsInEveryForm) {
    std::mt19937 rng(18);
    const std::vector<Isa> forms = runnable_forms();
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int round = 0; round < 4000; ++round) {
        const float len = round % 5 == 0
                              ? 1.0f + static_cast<float>(rng() % 40)
                              : std::ldexp(1.0f + unit(rng), static_cast<int>(rng() % 23));
        const float reach =
            veltrane::thick_line_reach(round % 7 == 0 ? unit(rng) : 60.0f * unit(rng));
        // Tables start at the first error past alpha 255, or anywhere else.
        const int64_t opaque = veltrane::opaque_threshold(len, reach);
        const int64_t first =
            round % 3 == 0 ? static_cast<int64_t>(rng() % 0x7FFFF000u) : opaque + 1;
        const int32_t count = static_cast<int32_t>(rng() % 70);
        // Errors one apart, or multiples of a line's gcd, up to near 2^31.
        const int64_t step = round % 4 == 1 ? 1 + static_cast<int64_t>(rng() % 0x1000000u) : 1;
        if (first < 0 || first + step * count > INT32_MAX) continue;
        uint8_t want[80], got[80];
        for (int32_t i = 0; i < count; ++i) {
            want[i] = static_cast<uint8_t>(veltrane::coverage_alpha(
                veltrane::thick_line_coverage(first + i * step, len, reach)));
        }
        for (Isa isa : forms) {
            std::memset(got, 0xEE, sizeof got);
            veltrane::fill_alphas(got, first, step, count, len, reach, isa);
            ASSERT_EQ(std::memcmp(got, want, static_cast<size_t>(count)), 0)
                << veltrane::wide::isa_name(isa) << " len " << len << " reach " << reach
                << " first " << first << " step " << step << " count " << count;
            ASSERT_EQ(got[count], 0xEE) << "written past the table";
        }
    }
}
