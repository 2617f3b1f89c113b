#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "primitives/thick_line_thresholds.hpp"
#include "primitives/thick_line_walk.hpp"
#include "reference/reference_shapes.hpp"
#include "support/canvas.hpp"
#include "support/differential.hpp"
#include "support/recorder.hpp"
#include "veltrane/graphics.h"

namespace {

using veltrane::Box;
using veltrane::kWholePlane;
using veltrane::test::Plot;
using veltrane::test::plot_counts;
using veltrane::test::Recorder;
using veltrane::test::rgba;
using veltrane::test::roads_agree_on;
using veltrane::test::TestCanvas;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr uint32_t kRgb = rgba(0x12, 0x34, 0x56, 0);

struct Ends {
    int32_t x1, y1, x2, y2;
    Ends reversed() const { return {x2, y2, x1, y1}; }
};

std::ostream& operator<<(std::ostream& os, const Ends& e) {
    return os << "(" << e.x1 << ", " << e.y1 << ") - (" << e.x2 << ", " << e.y2 << ")";
}

struct Write {
    int32_t x, y;
    uint32_t alpha;
};

std::vector<Plot> thick_aa(const Ends& e, float width, const Box& bound = kWholePlane) {
    std::vector<Plot> plots;
    veltrane::walk_thick_line(e.x1, e.y1, e.x2, e.y2, width,
                              veltrane::ThickAaShade<Recorder>{Recorder{&plots}, kRgb}, bound);
    return plots;
}

std::vector<Plot> thick_solid(const Ends& e, float width, const Box& bound = kWholePlane) {
    std::vector<Plot> plots;
    veltrane::walk_thick_line(e.x1, e.y1, e.x2, e.y2, width,
                              veltrane::ThickSolidShade<Recorder>{Recorder{&plots}, kRgb | 255u},
                              bound);
    return plots;
}

std::vector<Plot> aa_writes(const std::vector<Write>& writes) {
    std::vector<Plot> plots;
    for (const Write& w : writes) plots.push_back({w.x, w.y, kRgb | w.alpha});
    return plots;
}

std::vector<Plot> solid_writes(const std::vector<std::pair<int32_t, int32_t>>& pixels) {
    std::vector<Plot> plots;
    for (auto [x, y] : pixels) plots.push_back({x, y, kRgb | 255u});
    return plots;
}

// The band of the reversed line, mapped back through the line's midpoint.
std::vector<Plot> reflected(std::vector<Plot> plots, const Ends& e) {
    for (Plot& p : plots) {
        p.x = e.x1 + e.x2 - p.x;
        p.y = e.y1 + e.y2 - p.y;
    }
    return plots;
}

std::vector<Plot> on_rect(const std::vector<Plot>& plots, int32_t w, int32_t h) {
    std::vector<Plot> kept;
    for (const Plot& p : plots) {
        if (p.x >= 0 && p.x < w && p.y >= 0 && p.y < h) kept.push_back(p);
    }
    return kept;
}

TEST(ThickAaLine, PlotsTheListedBands) {
    struct Case {
        Ends ends;
        float width;
        std::vector<Write> writes;
    };
    // clang-format off
    const Case cases[] = {
        {{0, 5, 2, 5}, 2,
         {{0, 5, 255}, {0, 4, 127}, {1, 5, 255}, {1, 4, 127}, {2, 5, 255}, {2, 4, 127}}},
        {{5, 0, 5, 2}, 2,
         {{5, 0, 255}, {4, 0, 127}, {5, 1, 255}, {4, 1, 127}, {5, 2, 255}, {4, 2, 127}}},
        {{0, 0, 3, 1},
         2,
         {{0, 0, 255}, {0, 1, 140}, {1, 0, 255}, {1, 1, 221}, {2, 0, 221}, {2, 1, 255}, {2, 2, 59},
          {3, 0, 140}, {3, 1, 255}, {3, 2, 140}}},
        {{3, 1, 0, 0},
         2,
         {{3, 1, 255}, {3, 0, 140}, {2, 1, 255}, {2, 0, 221}, {1, 1, 221}, {1, 0, 255}, {1, -1, 59},
          {0, 1, 140}, {0, 0, 255}, {0, -1, 140}}},
        {{0, 0, 3, 1},
         1,
         {{0, 0, 255}, {0, 1, 13}, {1, 0, 174}, {1, 1, 93}, {2, 0, 93}, {2, 1, 174}, {3, 0, 13},
          {3, 1, 255}, {3, 2, 13}}},
        // Narrower than a pixel: the main pixel (2, 0) lies beyond reach.
        {{0, 0, 3, 1}, 0, {{0, 0, 127}, {1, 0, 46}, {2, 0, 0}, {2, 1, 46}, {3, 1, 127}}},
        {{0, 0, 3, 3},
         2,
         {{0, 0, 255}, {0, 1, 202}, {0, 2, 21}, {1, 0, 202}, {2, 0, 21}, {1, 1, 255}, {1, 2, 202},
          {1, 3, 21}, {2, 1, 202}, {3, 1, 21}, {2, 2, 255}, {2, 3, 202}, {3, 2, 202}, {3, 3, 255}}},
        // Nothing reaches: one write per main pixel, all transparent.
        {{0, 0, 3, 1}, -1, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 1, 0}}},
        {{0, 0, 3, 1}, kNaN, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 1, 0}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(thick_aa(c.ends, c.width), aa_writes(c.writes)) << c.ends << " width " << c.width;
    }
}

TEST(ThickSolidLine, PlotsThePixelsOfFullCoverage) {
    struct Case {
        Ends ends;
        float width;
        std::vector<std::pair<int32_t, int32_t>> pixels;
    };
    // clang-format off
    const Case cases[] = {
        {{0, 0, 3, 1}, 1, {{0, 0}, {3, 1}}},
        {{0, 0, 3, 1}, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {{0, 0, 3, 1}, 3, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}, {3, 2}}},
        {{0, 0, 10, 3}, 1, {{0, 0}, {3, 1}, {7, 2}, {10, 3}}},
        {{0, 0, 3, 3}, 2, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {{0, 0, 3, 1}, -1, {}},
        {{0, 0, 3, 1}, kNaN, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(thick_solid(c.ends, c.width), solid_writes(c.pixels))
            << c.ends << " width " << c.width;
    }
}

// A single point has no walks; its coverage falls once reach is below 1.
// Width 0.8 gives reach 0.9f, coverage 0.89999998: just short of 0.9.
TEST(ThickLines, SinglePointCoverageFollowsTheWidth) {
    struct Case {
        float width;
        uint32_t alpha;
        bool solid;
    };
    // clang-format off
    const Case cases[] = {
        {1, 255, true},      {2, 255, true},    {7.5f, 255, true},   {kInf, 255, true},
        {0.81f, 230, true},  {0.8f, 229, false}, {0.5f, 191, false},  {0, 127, false},
        {-0.5f, 63, false},  {-1, 0, false},     {-30, 0, false},     {-kInf, 0, false},
        {kNaN, 0, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        const Ends point{7, -3, 7, -3};
        EXPECT_EQ(thick_aa(point, c.width), (std::vector<Plot>{{7, -3, kRgb | c.alpha}}))
            << c.width;
        EXPECT_EQ(thick_solid(point, c.width).size(), c.solid ? 1u : 0u) << c.width;
    }
}

// Along an axis the band grows to one side only, toward smaller y or x
// whichever way the line is drawn: a column of alphas beside each main pixel.
TEST(ThickLines, AxisLinesGrowToOneSideForEveryWidth) {
    const std::vector<std::vector<uint32_t>> profile = {
        {127}, {255}, {255, 127}, {255, 255}, {255, 255, 127}, {255, 255, 255}};
    for (int width = 0; width <= 5; ++width) {
        for (bool vertical : {false, true}) {
            for (bool backwards : {false, true}) {
                const Ends ends = vertical ? Ends{5, 0, 5, 2} : Ends{0, 5, 2, 5};
                const Ends e = backwards ? ends.reversed() : ends;
                std::vector<Plot> aa, solid;
                for (int i = 0; i <= 2; ++i) {
                    const int32_t along = backwards ? 2 - i : i;
                    for (size_t k = 0; k < profile[width].size(); ++k) {
                        const int32_t across = 5 - static_cast<int32_t>(k);
                        const int32_t x = vertical ? across : along, y = vertical ? along : across;
                        aa.push_back({x, y, kRgb | profile[width][k]});
                        if (profile[width][k] == 255) solid.push_back({x, y, kRgb | 255u});
                    }
                }
                EXPECT_EQ(thick_aa(e, static_cast<float>(width)), aa) << e << " width " << width;
                EXPECT_EQ(thick_solid(e, static_cast<float>(width)), solid)
                    << e << " width " << width;
            }
        }
    }
}

TEST(ThickLines, ReversedSlopedLinesReflectTheBandThroughTheMidpoint) {
    for (const Ends& e :
         {Ends{0, 0, 3, 1}, Ends{0, 0, 3, 3}, Ends{2, -1, 0, 6}, Ends{-4, 2, 5, -1}}) {
        for (int width = 0; width <= 5; ++width) {
            const float w = static_cast<float>(width);
            EXPECT_EQ(thick_aa(e.reversed(), w), reflected(thick_aa(e, w), e))
                << e << " width " << w;
            EXPECT_EQ(thick_solid(e.reversed(), w), reflected(thick_solid(e, w), e))
                << e << " width " << w;
        }
    }
}

TEST(ThickSolidLine, BlendsATranslucentColourOncePerPixel) {
    TestCanvas canvas(12, 10);
    const Ends e{1, 2, 10, 6};
    veltrane_draw_thick_line(canvas.get(), e.x1, e.y1, e.x2, e.y2, 4.5f, rgba(255, 0, 0, 128));
    const auto drawn = plot_counts(thick_solid(e, 4.5f));
    ASSERT_GT(drawn.size(), 20u);
    for (int32_t y = 0; y < 10; ++y) {
        for (int32_t x = 0; x < 12; ++x) {
            EXPECT_EQ(canvas.at(x, y), drawn.count({x, y}) ? rgba(255, 126, 126, 255) : 0xFFFFFFFFu)
                << x << "," << y;
        }
    }
}

// Random lines around a 24 x 18 canvas at widths across the interesting range.
TEST(ThickLines, RandomLinesKeepTheirProperties) {
    std::mt19937 rng(77031u);
    std::uniform_int_distribution<int32_t> coord(-20, 44);
    const float widths[] = {-1, 0, 0.5f, 0.8f, 0.81f, 1, 1.5f, 2, 2.8f, 3, 4.3f, 7, 12.25f, 30};
    const Box canvas{{0, 23}, {0, 17}};
    for (int i = 0; i < 300; ++i) {
        const Ends e{coord(rng), coord(rng), coord(rng), coord(rng)};
        const float w = widths[i % (sizeof widths / sizeof widths[0])];
        const std::vector<Plot> aa = thick_aa(e, w), solid = thick_solid(e, w);

        // No pixel twice, so translucent colours blend once.
        for (const auto& [point, count] : plot_counts(aa))
            ASSERT_EQ(count, 1) << e << " width " << w;

        // The hard-edged line keeps, in order, the anti-aliased line's pixels
        // whose coverage reaches 0.9 (alpha 230 and up; 229 may go either way).
        size_t next = 0;
        for (const Plot& p : aa) {
            const uint32_t alpha = p.color & 0xFFu;
            const bool kept = next < solid.size() && solid[next].x == p.x && solid[next].y == p.y;
            if (alpha >= 230) {
                ASSERT_TRUE(kept) << e << " width " << w << " at " << p;
            }
            if (alpha <= 228) {
                ASSERT_FALSE(kept) << e << " width " << w << " at " << p;
            }
            next += kept;
        }
        ASSERT_EQ(next, solid.size()) << e << " width " << w;

        // Bounding the walks by the canvas changes nothing on it, order included.
        EXPECT_EQ(on_rect(thick_aa(e, w, canvas), 24, 18), on_rect(aa, 24, 18))
            << e << " width " << w;
        EXPECT_EQ(on_rect(thick_solid(e, w, canvas), 24, 18), on_rect(solid, 24, 18))
            << e << " width " << w;

        if (e.x1 != e.x2 && e.y1 != e.y2) {
            EXPECT_EQ(thick_aa(e.reversed(), w), reflected(aa, e)) << e << " width " << w;
        }

        // Through the exported functions: a small canvas shows its part of a large one.
        using Draw =
            void (*)(veltrane_bitmap*, int32_t, int32_t, int32_t, int32_t, float, uint32_t);
        for (Draw draw : {Draw{veltrane_draw_thick_aa_line}, Draw{veltrane_draw_thick_line}}) {
            TestCanvas small(24, 18), large(70, 70);
            draw(small.get(), e.x1, e.y1, e.x2, e.y2, w, rgba(200, 40, 90, 100));
            draw(large.get(), e.x1, e.y1, e.x2, e.y2, w, rgba(200, 40, 90, 100));
            for (int32_t y = 0; y < 18; ++y) {
                for (int32_t x = 0; x < 24; ++x) ASSERT_EQ(small.at(x, y), large.at(x, y)) << e;
            }
        }
    }
}

// Unbounded widths end where the walks leave the canvas: an infinite width
// paints what a width wider than the whole plane does, a NaN or negative
// infinite one nothing. Walks that start billions of pixels short of the
// canvas jump to it instead of stepping there.
TEST(ThickLines, NonFiniteAndHugeWidthsReturnAndStayOnTheCanvas) {
    using Draw = void (*)(veltrane_bitmap*, int32_t, int32_t, int32_t, int32_t, float, uint32_t);
    const Ends lines[] = {{3, 4, 12, 9},
                          {12, 2, 12, 13},
                          {-5, 8, 20, 8},
                          {8, 8, INT32_MAX, 1},
                          {8, 8, INT32_MIN, INT32_MAX},
                          {2, 3, -40, INT32_MIN},
                          {15, 15, 15, 15},
                          // Walks that start far short of the canvas.
                          {INT32_MAX, 3, INT32_MAX, 9},
                          {1, INT32_MAX, 9, INT32_MAX},
                          {INT32_MAX - 2, INT32_MAX, INT32_MAX, 5}};
    for (Draw draw : {Draw{veltrane_draw_thick_aa_line}, Draw{veltrane_draw_thick_line}}) {
        for (const Ends& e : lines) {
            TestCanvas unbounded(16, 16), wide(16, 16), none(16, 16);
            draw(unbounded.get(), e.x1, e.y1, e.x2, e.y2, kInf, rgba(0, 0, 200, 255));
            draw(wide.get(), e.x1, e.y1, e.x2, e.y2, 1e10f, rgba(0, 0, 200, 255));
            EXPECT_EQ(unbounded.buffer, wide.buffer) << e;
            for (float w : {kNaN, -kInf, -1e30f}) {
                draw(none.get(), e.x1, e.y1, e.x2, e.y2, w, rgba(0, 0, 200, 255));
            }
            EXPECT_EQ(none.buffer, TestCanvas(16, 16).buffer) << e;
            for (float w : {FLT_MAX, 3e38f, 1e30f, 1e12f}) {
                draw(wide.get(), e.x1, e.y1, e.x2, e.y2, w, rgba(0, 0, 200, 255));
            }
            EXPECT_EQ(unbounded.buffer, wide.buffer) << e;
        }
    }
}

// With dx and dy powers of two apart every error, length and coverage
// scales exactly, so near its start a line 2^30 or 2^31 wide draws what one
// 2^7 wide does. 32-bit deltas or error terms would overflow on the first.
TEST(ThickLines, EndPointsFarApartKeepExactErrorTerms) {
    using Draw = void (*)(veltrane_bitmap*, int32_t, int32_t, int32_t, int32_t, float, uint32_t);
    struct Case {
        int64_t a, b;  // dx : dy
        int64_t sx, sy;
        int far_shift;
    };
    const Case cases[] = {
        {2, 1, -1, -1, 30}, {2, 1, 1, 1, 29}, {1, 3, -1, -1, 29}, {3, 1, 1, -1, 29}};
    auto ends = [](const Case& c, int shift) {
        return Ends{20, 20, static_cast<int32_t>(20 + c.sx * (c.a << shift)),
                    static_cast<int32_t>(20 + c.sy * (c.b << shift))};
    };
    for (Draw draw : {Draw{veltrane_draw_thick_aa_line}, Draw{veltrane_draw_thick_line}}) {
        for (const Case& c : cases) {
            for (float w : {1.0f, 2.5f, 6.0f}) {
                const Ends near = ends(c, 6), far = ends(c, c.far_shift);
                TestCanvas small(40, 40), large(40, 40);
                draw(small.get(), near.x1, near.y1, near.x2, near.y2, w, rgba(90, 30, 10, 255));
                draw(large.get(), far.x1, far.y1, far.x2, far.y2, w, rgba(90, 30, 10, 255));
                EXPECT_EQ(small.buffer, large.buffer) << far << " width " << w;
            }
        }
    }
}

}  // namespace

namespace {

using veltrane::coverage_alpha;
using veltrane::coverage_is_solid;
using veltrane::thick_line_coverage;

// A threshold t must hold exactly for 0..t: holds at t, fails at t + 1, and
// agrees with n <= t at samples around it, far below and far above it.
template <class Holds>
void expect_threshold(int64_t t, Holds holds, const std::string& what) {
    ASSERT_GE(t, -1) << what;
    if (t >= 0) {
        ASSERT_TRUE(holds(t)) << what;
    }
    if (t < INT64_MAX) {
        ASSERT_FALSE(holds(t + 1)) << what << " t " << t;
    }
    std::vector<int64_t> ns = {0, 1, INT64_MAX, int64_t{1} << 24, (int64_t{1} << 24) + 1};
    for (int64_t k = 1;; k *= 3) {
        if (t >= k) ns.push_back(t - k);
        if (t <= INT64_MAX - k) ns.push_back(t + k);
        if (k > INT64_MAX / 3) break;
    }
    for (int64_t n : ns) ASSERT_EQ(holds(n), n <= t) << what << " n " << n << " t " << t;
}

// Lengths from deltas small and beyond 2^24, widths across the thresholds,
// the non-finite ones and those whose reach makes a test pass everywhere.
TEST(ThickLineThresholds, EachHoldsExactlyUpToItself) {
    std::mt19937 rng(60221u);
    std::vector<float> widths = {kNaN,  kInf,  -kInf, -1,   0,        0.5f,   0.8f,
                                 0.81f, 1,     2,     2.8f, 2.80001f, 3,      4.8f,
                                 5,     7.25f, 1e6f,  3e9f, 1e30f,    FLT_MAX};
    std::uniform_real_distribution<float> any_width(-2.0f, 40.0f);
    for (int i = 0; i < 20; ++i) widths.push_back(any_width(rng));
    std::vector<std::pair<int64_t, int64_t>> deltas = {
        {0, 0}, {3, 1}, {1, 0}, {5, 5}, {4097, 1}, {1 << 24, 3}, {(int64_t{1} << 32) - 1, 1 << 30}};
    std::uniform_int_distribution<int64_t> delta(0, int64_t{1} << 32);
    for (int i = 0; i < 10; ++i) deltas.push_back({delta(rng), delta(rng) >> (rng() % 32)});
    for (auto [dx, dy] : deltas) {
        const float len = veltrane::thick_line_length({dx, dy, 1, 1});
        for (float w : widths) {
            const float reach = veltrane::thick_line_reach(w);
            const float limit = len * reach;
            const std::string what = "len " + std::to_string(len) + " width " + std::to_string(w);
            expect_threshold(
                veltrane::walk_threshold(limit),
                [&](int64_t d) { return static_cast<float>(d) < limit; }, "walk " + what);
            expect_threshold(
                veltrane::solid_threshold(len, reach),
                [&](int64_t n) { return coverage_is_solid(thick_line_coverage(n, len, reach)); },
                "solid " + what);
            expect_threshold(
                veltrane::opaque_threshold(len, reach),
                [&](int64_t n) {
                    return coverage_alpha(thick_line_coverage(n, len, reach)) == 255u;
                },
                "opaque " + what);
        }
    }
}

std::vector<Plot> each_aa(const Ends& e, float width, const Box& bound) {
    std::vector<Plot> plots;
    veltrane::walk_thick_line(e.x1, e.y1, e.x2, e.y2, width,
                              veltrane::ThickAaShade<Recorder>{Recorder{&plots}, kRgb}, bound);
    return plots;
}

std::vector<Plot> each_solid(const Ends& e, float width, const Box& bound) {
    std::vector<Plot> plots;
    veltrane::walk_thick_line(e.x1, e.y1, e.x2, e.y2, width,
                              veltrane::ThickSolidShade<Recorder>{Recorder{&plots}, kRgb | 255u},
                              bound);
    return plots;
}

// The threshold walks against the per-pixel evaluation: the same writes in
// the same order for random lines, widths and bounds, the bounds cutting
// walks at either end; and on a canvas, the bytes of the hard-edged line's
// runs equal those of its writes replayed one by one, opaque or translucent.
TEST(ThickLines, ThresholdWalksEqualThePerPixelEvaluation) {
    std::mt19937 rng(31415u);
    std::uniform_int_distribution<int32_t> coord(-30, 60);
    std::uniform_real_distribution<float> any_width(-1.5f, 24.0f);
    const float widths[] = {0.8f, 0.81f, 1, 2, 2.8f, 2.81f, 4.8f, 5, 9.5f, kNaN};
    for (int i = 0; i < 600; ++i) {
        Ends e{coord(rng), coord(rng), coord(rng), coord(rng)};
        if (i % 7 == 0) e.y2 = e.y1;
        if (i % 7 == 1) e.x2 = e.x1;
        if (i % 7 == 2) e.y2 = e.y1 + (e.x2 - e.x1);
        const bool long_line = i % 5 == 0;  // seen through a window far from both ends
        if (long_line) {
            e.x2 = e.x1 + static_cast<int32_t>(rng() % 200000) - 100000;
            e.y2 = e.y1 + static_cast<int32_t>(rng() % 200000) - 100000;
        }
        const float w = i % 2 ? widths[i / 2 % 10] : any_width(rng);
        const int64_t bx = coord(rng), by = coord(rng);
        const Box window{{bx, bx + 1 + static_cast<int64_t>(rng() % 30)},
                         {by, by + 1 + static_cast<int64_t>(rng() % 30)}};
        for (const Box& b : {window, kWholePlane}) {
            if (long_line && b.columns.lo == kWholePlane.columns.lo) continue;
            ASSERT_EQ(thick_aa(e, w, b), each_aa(e, w, b)) << e << " width " << w;
            ASSERT_EQ(thick_solid(e, w, b), each_solid(e, w, b)) << e << " width " << w;
        }
        for (uint32_t alpha : {255u, 100u}) {
            ASSERT_TRUE(roads_agree_on({{32, 24}}, veltrane_draw_thick_line,
                                       veltrane::reference::draw_thick_line, e.x1, e.y1, e.x2, e.y2,
                                       w, rgba(30, 160, 90, alpha)))
                << e << " width " << w;
        }
    }
}

}  // namespace

namespace {

// The hard-edged line's runs on a canvas against the reference road's
// writes, one by one through the plain pixel writer: wide lines, whose row runs are long enough
// for the span writer, and narrow ones, at opaque, translucent and
// transparent colours, running off every edge.
TEST(ThickSolidLine, RunsOnTheCanvasEqualTheWritesReplayed) {
    const Ends lines[] = {{-10, 5, 70, 40}, {60, -8, 2, 50},  {5, 5, 55, 55},  {40, 60, 40, -9},
                          {-9, 20, 80, 20}, {30, 30, 31, 58}, {70, 3, -5, 10}, {12, 44, 50, 2}};
    for (const Ends& e : lines) {
        for (float w : {1.0f, 3.0f, 5.0f, 17.0f, 40.0f}) {
            for (uint32_t alpha : {255u, 100u, 1u, 0u}) {
                ASSERT_TRUE(roads_agree_on({{48, 40}}, veltrane_draw_thick_line,
                                           veltrane::reference::draw_thick_line, e.x1, e.y1, e.x2,
                                           e.y2, w, rgba(220, 17, 140, alpha)))
                    << e << " width " << w << " alpha " << alpha;
            }
        }
    }
}

// The anti-aliased line on a canvas against its per-pixel evaluation on the
// reference road: the opaque part of each walk and its fading edge meet where the
// per-pixel alphas say, for widths whose edges fall on and between pixels.
TEST(ThickAaLine, CanvasEqualsThePerPixelWritesReplayed) {
    const Ends lines[] = {{-10, 5, 70, 40}, {60, -8, 2, 50},  {5, 5, 55, 55},
                          {40, 60, 40, -9}, {-9, 20, 80, 20}, {30, 30, 31, 58}};
    for (const Ends& e : lines) {
        for (float w : {0.5f, 1.0f, 2.0f, 3.0f, 4.8f, 5.0f, 9.5f, 30.0f}) {
            ASSERT_TRUE(roads_agree_on({{48, 40}}, veltrane_draw_thick_aa_line,
                                       veltrane::reference::draw_thick_aa_line, e.x1, e.y1, e.x2,
                                       e.y2, w, rgba(20, 200, 90, 77)))
                << e << " width " << w;
        }
    }
}

}  // namespace
