#include <gtest/gtest.h>

#include <cstring>

#include "canvas/color.hpp"
#include "canvas/coverage_ink.hpp"
#include "canvas/pixel.hpp"
#include "canvas/prepared_colour.hpp"
#include "support/canvas.hpp"
#include "veltrane/graphics.h"

using veltrane::test::rgba;

struct BlendCase {
    uint32_t fg, bg, expected;
};

TEST(ColorBlend, MatchesTheWorkedExamples) {
    const BlendCase cases[] = {
        {rgba(18, 52, 86, 255), rgba(171, 205, 239, 0), rgba(18, 52, 86, 255)},
        {rgba(18, 52, 86, 0), rgba(171, 205, 239, 127), rgba(171, 205, 239, 127)},
        {rgba(255, 0, 0, 128), rgba(255, 255, 255, 255), rgba(255, 126, 126, 255)},
        {rgba(0, 0, 0, 128), rgba(255, 255, 255, 255), rgba(126, 126, 126, 255)},
        {rgba(255, 255, 255, 128), rgba(0, 0, 0, 255), rgba(128, 128, 128, 255)},
        {rgba(3, 3, 3, 65), rgba(3, 3, 3, 255), rgba(2, 2, 2, 255)},
        {rgba(255, 255, 255, 1), rgba(255, 255, 255, 4), rgba(254, 254, 254, 255)},
        {rgba(18, 52, 86, 128), rgba(171, 205, 239, 127), rgba(68, 102, 136, 255)},
    };
    for (const BlendCase& c : cases) {
        EXPECT_EQ(veltrane_color_blend(c.fg, c.bg), c.expected)
            << std::hex << "fg " << c.fg << " bg " << c.bg;
    }
}

// The compiled-in components are the run-time double quotients rounded to
// float, bit for bit, for every byte.
TEST(ColorBlend, ComponentTableIsTheRoundedDoubleQuotient) {
    for (uint32_t v = 0; v < 256; ++v) {
        volatile double numerator = v;  // computed now, by this machine
        const float want = static_cast<float>(numerator / 255.0);
        const float got = veltrane::component(v);
        ASSERT_EQ(std::memcmp(&want, &got, sizeof got), 0) << v;
    }
    EXPECT_EQ(veltrane::component(0), 0.0f);
    EXPECT_EQ(veltrane::component(255), 1.0f);
    EXPECT_FLOAT_EQ(veltrane::component(128), 0.501960814f);
}

// The prepared colour gives the general blend's bytes in all three channels,
// each of which carries a different colour byte: at its own alpha, and at
// another alpha from a colour prepared opaque, as the anti-aliased paths
// write it.
TEST(ColorBlend, PreparedColourEqualsTheBlendForEveryAlphaAndByte) {
    for (uint32_t a = 1; a < 255; ++a) {
        for (uint32_t f = 0; f < 256; ++f) {
            const uint32_t fg = rgba(f, f ^ 0xA5u, 255 - f, a);
            const veltrane::PreparedColour own(fg), opaque(fg | 255u);
            for (uint32_t b = 0; b < 256; ++b) {
                const uint32_t bg = rgba(b ^ 0x3Cu, b, 255 - b, 255);
                const uint32_t full = veltrane::blend(fg, bg);
                const uint8_t stored[3] = {static_cast<uint8_t>(veltrane::blue_of(bg)),
                                           static_cast<uint8_t>(veltrane::green_of(bg)),
                                           static_cast<uint8_t>(veltrane::red_of(bg))};
                uint8_t p[3], q[3];
                std::memcpy(p, stored, 3);
                std::memcpy(q, stored, 3);
                own.write(p);
                opaque.write(q, a);
                ASSERT_EQ(veltrane::opaque_rgb(p[2], p[1], p[0]), full)
                    << std::hex << "fg " << fg << " bg " << bg;
                ASSERT_EQ(veltrane::opaque_rgb(q[2], q[1], q[0]), full)
                    << std::hex << "fg " << fg << " bg " << bg << " at another alpha";
            }
        }
    }
}

// The anti-aliased line's side pixels are blended without the opaque test:
// the blend at 255 must give what the store gives, and every other alpha
// what the prepared colour writes, for every colour byte over every byte.
TEST(ColorBlend, CoverageInkBlendEqualsTheWriteAtEveryAlpha) {
    for (uint32_t a = 1; a < 256; ++a) {
        for (uint32_t f = 0; f < 256; ++f) {
            const uint32_t fg = rgba(f, 255 - f, f ^ 0x5Au, 255);
            const veltrane::CoverageInk ink(fg);
            const veltrane::PreparedColour prepared(fg);
            for (uint32_t b = 0; b < 256; ++b) {
                const uint8_t stored[3] = {static_cast<uint8_t>(b), static_cast<uint8_t>(b ^ 0xC3u),
                                           static_cast<uint8_t>(255 - b)};
                uint8_t p[3], q[3];
                std::memcpy(p, stored, 3);
                std::memcpy(q, stored, 3);
                ink.lay(p, a);
                prepared.write(q, a);
                ASSERT_EQ(std::memcmp(p, q, 3), 0)
                    << "alpha " << a << " colour " << f << " byte " << b;
            }
        }
    }
}

// Alpha 255 stores the colour and alpha 0 leaves the pixel, whichever alpha
// the colour was prepared with.
TEST(ColorBlend, PreparedColourStoresAtFullAlphaAndSkipsAtZero) {
    const uint8_t stored[3] = {9, 8, 7};
    for (uint32_t a : {0u, 1u, 128u, 254u, 255u}) {
        const veltrane::PreparedColour colour(rgba(200, 100, 50, a));
        uint8_t p[3], q[3];
        std::memcpy(p, stored, 3);
        std::memcpy(q, stored, 3);
        colour.write(p, 255u);
        colour.write(q, 0u);
        EXPECT_EQ(veltrane::opaque_rgb(p[2], p[1], p[0]), rgba(200, 100, 50, 255)) << a;
        EXPECT_EQ(veltrane::opaque_rgb(q[2], q[1], q[0]), rgba(7, 8, 9, 255)) << a;
    }
}

TEST(ColorBlend, WhiteOverOpaqueWhiteStaysWhiteForEveryAlpha) {
    for (uint32_t a = 1; a < 255; ++a) {
        EXPECT_EQ(veltrane_color_blend(rgba(255, 255, 255, a), 0xFFFFFFFFu), 0xFFFFFFFFu) << a;
    }
}

// The pixel writer uses the shortened form for opaque backgrounds; it must
// give the general blend's byte for every channel pair and alpha.
TEST(ColorBlend, OpaqueBackgroundShortcutIsExactEverywhere) {
    veltrane::test::TestCanvas c(1, 1);
    for (uint32_t a = 1; a < 255; ++a) {
        for (uint32_t f = 0; f < 256; ++f) {
            for (uint32_t b = 0; b < 256; ++b) {
                const uint32_t full = veltrane::blend(rgba(f, f, f, a), rgba(b, b, b, 255));
                veltrane::write_pixel(*c.get(), 0, 0, rgba(b, b, b, 255));
                veltrane::write_pixel(*c.get(), 0, 0, rgba(f, f, f, a));
                ASSERT_EQ(c.at(0, 0), full) << a << " " << f << " " << b;
            }
        }
    }
}

TEST(ColorBlend, SetPixelBlendsOverWhatIsStored) {
    veltrane::test::TestCanvas c(2, 1);
    veltrane_set_pixel(c.get(), 0, 0, rgba(18, 52, 86, 255));
    veltrane_set_pixel(c.get(), 0, 0, rgba(171, 205, 239, 77));
    EXPECT_EQ(c.at(0, 0), veltrane_color_blend(rgba(171, 205, 239, 77), rgba(18, 52, 86, 255)));
}
