// Icons: alpha masks drawn in a colour (each byte scaling the colour's alpha,
// an opaque colour drawing as the 8-bit glyphs do), and one canvas laid over
// another at a global alpha, clipped on both canvases, a canvas over itself
// as if read whole first.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "canvas/alpha_mask.hpp"
#include "canvas/canvas_blend.hpp"
#include "canvas/pixel.hpp"
#include "reference/reference_arcs.hpp"
#include "support/canvas.hpp"
#include "support/differential.hpp"
#include "support/guarded_bytes.hpp"
#include "support/guarded_canvas.hpp"
#include "veltrane/graphics.h"

using namespace veltrane::test;

namespace {

// A canvas of varied colours, the same for the same seed.
void paint(TestCanvas& c, uint32_t seed) {
    std::mt19937 rng(seed);
    for (int32_t y = 0; y < c->height; ++y)
        for (int32_t x = 0; x < c->width; ++x)
            veltrane_set_pixel(c.get(), x, y, static_cast<uint32_t>(rng()) | 0xFFu);
}

struct WritePixel {
    const veltrane_bitmap& b;
    void operator()(int32_t x, int32_t y, uint32_t c) const { veltrane::write_pixel(b, x, y, c); }
};

}  // namespace

// Each mask byte scales the colour's alpha to the nearest byte.
TEST(AlphaMask, ByteScalesTheColoursAlpha) {
    struct Case {
        uint8_t m;
        uint32_t alpha, drawn;  // drawn: the alpha the pixel is written with, 0 for none
    };
    const Case cases[] = {
        {0, 255, 0}, {255, 255, 255}, {128, 255, 128}, {255, 77, 77},   {128, 128, 64},
        {1, 127, 0}, {1, 128, 1},     {2, 64, 1},      {200, 200, 157}, {255, 0, 0},
    };
    for (const Case& c : cases) {
        TestCanvas masked(1, 1), direct(1, 1);
        paint(masked, 9);
        paint(direct, 9);
        const uint32_t color = 0x3C78B400u | c.alpha;
        veltrane_draw_alpha_mask(masked.get(), 0, 0, &c.m, 1, 1, 1, color);
        if (c.drawn) veltrane_set_pixel(direct.get(), 0, 0, (color & 0xFFFFFF00u) | c.drawn);
        EXPECT_EQ(masked.buffer, direct.buffer) << "mask " << int{c.m} << " alpha " << c.alpha;
    }
}

// In an opaque colour a mask byte m draws as an anti-aliased glyph byte
// 255 - m: the 30-point font's glyphs turned into masks give the glyphs'
// bytes, translucent edges and all, wherever they are clipped.
TEST(AlphaMask, OpaqueColourDrawsAsTheGlyphs) {
    const veltrane_font& font = ubuntu_mono_30pt_aa;
    for (const char ch : {'A', 'g', '@'}) {
        const uint8_t* glyph = veltrane_font_char_lookup(&font, ch);
        ASSERT_NE(glyph, nullptr);
        std::vector<uint8_t> mask(static_cast<size_t>(font.width) * font.height);
        for (size_t i = 0; i < mask.size(); ++i) mask[i] = static_cast<uint8_t>(255 - glyph[i]);
        for (const auto& [x, y] : {std::pair{3, 2}, std::pair{-5, -7}, std::pair{20, 25}}) {
            TestCanvas as_glyph(32, 40), as_mask(32, 40);
            paint(as_glyph, 3);
            paint(as_mask, 3);
            veltrane_draw_char(as_glyph.get(), &font, ch, x, y, 0x2050A0FFu);
            veltrane_draw_alpha_mask(as_mask.get(), x, y, mask.data(), font.width, font.height,
                                     font.width, 0x2050A0FFu);
            EXPECT_EQ(as_glyph.buffer, as_mask.buffer) << ch << " at " << x << ", " << y;
        }
    }
}

// Only the bytes of places on the canvas are read: the mask ends flush
// against an unreadable page, rows are `stride` apart (negative for a
// bottom-up mask), and the exported function gives the walk's bytes.
TEST(AlphaMask, ReadsOnlyVisibleBytesAndMatchesTheWalk) {
    struct Case {
        int32_t x, y, width, height, stride;
    };
    const Case cases[] = {
        {2, 1, 9, 5, 9},   {-4, -2, 9, 5, 12},      {15, 8, 9, 5, 9},
        {-8, 3, 9, 5, -9}, {INT32_MIN, 0, 9, 5, 9}, {INT32_MAX, INT32_MAX, 9, 5, 9},
        {0, 0, 0, 5, 9},   {0, 0, 9, -1, 9},
    };
    for (const Case& c : cases) {
        const int64_t rows = c.height > 0 ? c.height : 0;
        const int64_t span = c.stride < 0 ? -c.stride : c.stride;
        GuardedBytes bytes(static_cast<size_t>(rows > 0 ? (rows - 1) * span + c.width : 1));
        std::mt19937 rng(7);
        for (size_t i = 0; i < bytes.size(); ++i) bytes.data()[i] = static_cast<uint8_t>(rng());
        // A negative stride starts at the last row of the buffer.
        const uint8_t* first =
            c.stride < 0 && rows > 0 ? bytes.data() + (rows - 1) * span : bytes.data();
        TestCanvas exported(17, 10), walked(17, 10);
        paint(exported, 5);
        paint(walked, 5);
        veltrane_draw_alpha_mask(exported.get(), c.x, c.y, first, c.width, c.height, c.stride,
                                 0x903010C0u);
        veltrane::walk_alpha_mask({first, c.width, c.height, c.stride}, c.x, c.y, 0x903010C0u,
                                  WritePixel{walked.bmp}, veltrane::canvas_box(walked.bmp));
        EXPECT_EQ(exported.buffer, walked.buffer)
            << "at " << c.x << ", " << c.y << " stride " << c.stride;
    }
    TestCanvas none(4, 4), white(4, 4);
    veltrane_draw_alpha_mask(none.get(), 0, 0, nullptr, 4, 4, 4, 0x000000FFu);
    EXPECT_EQ(none.buffer, white.buffer);
}

// Masks of long runs (empty, full, mixed), as icons have, cut at every
// column near the edge: the runs taken eight at a time give the walk's bytes.
TEST(AlphaMask, RunsOfEmptyAndFullBytes) {
    std::vector<uint8_t> mask;
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 29; ++i)
            mask.push_back(i < 9 ? 0 : i < 19 ? 255 : static_cast<uint8_t>(40 * j + i));
    for (const uint32_t ink : {0x2050A0FFu, 0x2050A080u}) {
        for (int32_t x = -12; x <= 3; ++x) {
            TestCanvas exported(24, 7), walked(24, 7);
            paint(exported, 6);
            paint(walked, 6);
            veltrane_draw_alpha_mask(exported.get(), x, 1, mask.data(), 29, 5, 29, ink);
            veltrane::walk_alpha_mask({mask.data(), 29, 5, 29}, x, 1, ink, WritePixel{walked.bmp},
                                      veltrane::canvas_box(walked.bmp));
            EXPECT_EQ(exported.buffer, walked.buffer)
                << "ink " << std::hex << ink << std::dec << " at " << x;
        }
    }
}

// Global alpha 255 is the raw copy wherever both places exist, 0 changes
// nothing, and anything between blends each source pixel once at that alpha.
TEST(CanvasBlend, GlobalAlpha) {
    TestCanvas source(12, 9);
    paint(source, 1);
    for (const int32_t alpha : {255, 300, 0, -4, 128, 1}) {
        TestCanvas blended(10, 8), expected(10, 8);
        paint(blended, 2);
        paint(expected, 2);
        veltrane_bitmap_blend(source.get(), blended.get(), 3, 2, -1, 1, 11, 9, alpha);
        const uint32_t a = alpha < 0 ? 0 : alpha > 255 ? 255 : static_cast<uint32_t>(alpha);
        if (a == 255) {
            veltrane_bitmap_copy(source.get(), expected.get(), 3, 2, -1, 1, 9,
                                 7);  // what lies on the source
        } else if (a != 0) {
            for (int32_t j = 0; j < 7; ++j)
                for (int32_t i = 0; i < 9; ++i)
                    veltrane_set_pixel(expected.get(), i - 1, 1 + j,
                                       (source.at(3 + i, 2 + j) & 0xFFFFFF00u) | a);
        }
        EXPECT_EQ(blended.buffer, expected.buffer) << "alpha " << alpha;
    }
}

// A region hanging off the source leaves the destination alone there.
TEST(CanvasBlend, PlacesOffTheSourceAreLeftAlone) {
    TestCanvas source(4, 4), dest(8, 8), untouched(8, 8);
    paint(source, 11);
    paint(dest, 12);
    paint(untouched, 12);
    veltrane_bitmap_blend(source.get(), dest.get(), -2, 2, 0, 0, 8, 8, 200);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) {
            const bool from_source = x >= 2 && x < 6 && y < 2;  // source (0..3, 2..3)
            if (!from_source)
                EXPECT_EQ(dest.at(x, y), untouched.at(x, y)) << x << ", " << y;
            else
                EXPECT_NE(dest.at(x, y), untouched.at(x, y)) << x << ", " << y;
        }
}

// A canvas blended onto itself gives what blending from an untouched copy
// of it gives, for shifts in every direction, and so does the walk.
TEST(CanvasBlend, OntoItselfAsIfReadWholeFirst) {
    const std::pair<int32_t, int32_t> shifts[] = {{1, 0},  {-1, 0}, {0, 1},   {0, -1}, {3, -2},
                                                  {-2, 3}, {4, 4},  {-5, -1}, {0, 0}};
    for (const auto& [sx, sy] : shifts) {
        TestCanvas self(14, 11), snapshot(14, 11), dest(14, 11), walked(14, 11);
        for (TestCanvas* c : {&self, &snapshot, &dest, &walked}) paint(*c, 8);
        veltrane_bitmap_blend(self.get(), self.get(), 2, 3, 2 + sx, 3 + sy, 9, 7, 150);
        veltrane_bitmap_blend(snapshot.get(), dest.get(), 2, 3, 2 + sx, 3 + sy, 9, 7, 150);
        EXPECT_EQ(self.buffer, dest.buffer) << "shift " << sx << ", " << sy;
        const veltrane::BlendRegion g =
            veltrane::blend_region(walked.bmp, walked.bmp, 2, 3, 2 + sx, 3 + sy, 9, 7);
        veltrane::walk_canvas_blend(
            g, 150, [&](int32_t x, int32_t y) { return veltrane::read_pixel(walked.bmp, x, y); },
            WritePixel{walked.bmp});
        EXPECT_EQ(walked.buffer, dest.buffer) << "walk, shift " << sx << ", " << sy;
    }
}

TEST(Icons, HostileArgumentsStayOnTheCanvas) {
    const int32_t values[] = {INT32_MIN, -1, 0, 1, 6, INT32_MAX};
    GuardedCanvas a(7, 5), b(6, 9);
    const uint8_t mask[4] = {0, 90, 180, 255};
    for (int32_t p : values)
        for (int32_t q : values) {
            veltrane_bitmap_blend(a.get(), b.get(), p, q, q, p, p, q, q);
            veltrane_bitmap_blend(b.get(), b.get(), q, 1, p, 2, q, p, 77);
            veltrane_draw_alpha_mask(a.get(), p, q, mask, 2, 2, 2, 0x123456FFu);
            veltrane_draw_alpha_mask(a.get(), q, p, mask, p == 1 ? 1 : 0, 1, q, 0x12345680u);
        }
    EXPECT_EQ(a.damage(), "");
    EXPECT_EQ(b.damage(), "");
}

// The two roads through the differential harness, on canvases of every row
// padding: masks in opaque and translucent colours, blends onto the same
// canvas in every direction.
TEST(Icons, RoadsAgree) {
    using veltrane::test::roads_agree;
    namespace ref = veltrane::reference;
    std::vector<uint8_t> mask(12 * 9);
    for (size_t i = 0; i < mask.size(); ++i)
        mask[i] = static_cast<uint8_t>(i % 5 == 0 ? 0 : i * 37);
    for (const uint32_t ink : {0x2050A0FFu, 0x2050A07Fu}) {
        for (const auto& [x, y] :
             {std::pair{0, 0}, std::pair{-4, 3}, std::pair{10, -2}, std::pair{INT32_MIN, 0}}) {
            EXPECT_TRUE(roads_agree(veltrane_draw_alpha_mask, ref::draw_alpha_mask, x, y,
                                    static_cast<const uint8_t*>(mask.data()), 12, 9, 12, ink));
        }
    }
    const auto self_blend = [](int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t alpha) {
        return roads_agree_with([=](veltrane_bitmap* b, veltrane::test::Road road) {
            if (road == veltrane::test::Road::fast)
                veltrane_bitmap_blend(b, b, sx, sy, dx, dy, 9, 7, alpha);
            else
                ref::bitmap_blend(b, b, sx, sy, dx, dy, 9, 7, alpha);
        });
    };
    for (const int32_t alpha : {255, 140, 0}) {
        EXPECT_TRUE(self_blend(0, 0, 2, 1, alpha));
        EXPECT_TRUE(self_blend(3, 2, 1, 0, alpha));
        EXPECT_TRUE(self_blend(1, 4, 1, 0, alpha));
        EXPECT_TRUE(self_blend(-5, -5, 0, 0, alpha));
    }
}
