#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <random>
#include <tuple>
#include <vector>

#include "primitives/line_walk.hpp"
#include "support/canvas.hpp"
#include "support/recorder.hpp"
#include "veltrane/graphics.h"

namespace {

using veltrane::test::Plot;
using veltrane::test::plot_counts;
using veltrane::test::Recorder;
using veltrane::test::rgba;
using veltrane::test::TestCanvas;

struct Ends {
    int32_t x1, y1, x2, y2;
};

struct Write {
    int32_t x, y;
    uint32_t alpha;
};

std::vector<Plot> plain_plots(const Ends& e, uint32_t color) {
    std::vector<Plot> plots;
    veltrane::walk_line(e.x1, e.y1, e.x2, e.y2, color, Recorder{&plots});
    return plots;
}

std::vector<Plot> aa_plots(const Ends& e, uint32_t color) {
    std::vector<Plot> plots;
    veltrane::walk_aa_line(e.x1, e.y1, e.x2, e.y2, color, Recorder{&plots});
    return plots;
}

std::vector<Plot> colored(const std::vector<Write>& writes, uint32_t rgb) {
    std::vector<Plot> plots;
    for (const Write& w : writes) plots.push_back({w.x, w.y, rgb | w.alpha});
    return plots;
}

// Lines around a 24 x 18 canvas, many of them running off it.
std::vector<Ends> random_lines(int count) {
    std::mt19937 rng(20240611u);
    std::uniform_int_distribution<int32_t> coord(-20, 44);
    std::vector<Ends> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back({coord(rng), coord(rng), coord(rng), coord(rng)});
    return lines;
}

// Records the first writes of a walk and then ends it: lines far beyond the
// 32-bit ranges can be checked without walking billions of steps.
struct Enough {};
struct FirstWrites {
    std::vector<Plot>* plots;
    size_t limit;
    void operator()(int32_t x, int32_t y, uint32_t color) const {
        plots->push_back({x, y, color});
        if (plots->size() == limit) throw Enough{};
    }
};

template <class Walk>
std::vector<Plot> first_writes(size_t limit, Walk walk) {
    std::vector<Plot> plots;
    try {
        walk(FirstWrites{&plots, limit});
    } catch (const Enough&) {
    }
    return plots;
}

// The plots relative to the first one, so lines that start apart compare.
std::vector<Plot> relative(std::vector<Plot> plots) {
    const Plot origin = plots.front();
    for (Plot& p : plots) {
        p.x -= origin.x;
        p.y -= origin.y;
    }
    return plots;
}

TEST(PlainLine, PlotsEachPixelOfTheWalkInOrderWithTheColourUnchanged) {
    struct Case {
        Ends ends;
        std::vector<std::pair<int32_t, int32_t>> pixels;
    };
    // clang-format off
    const Case cases[] = {
        {{3, 4, 3, 4}, {{3, 4}}},
        {{0, 0, 5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {{5, 2, 0, 0}, {{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        // Half-way cases move: the two directions choose different pixels.
        {{0, 0, 2, 1}, {{0, 0}, {1, 1}, {2, 1}}},
        {{2, 1, 0, 0}, {{2, 1}, {1, 0}, {0, 0}}},
        {{0, 0, 3, 1}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {{1, 3, 1, 0}, {{1, 3}, {1, 2}, {1, 1}, {1, 0}}},
        {{2, 0, -1, 0}, {{2, 0}, {1, 0}, {0, 0}, {-1, 0}}},
        {{0, 0, -2, 2}, {{0, 0}, {-1, 1}, {-2, 2}}},
    };
    // clang-format on
    const uint32_t color = rgba(0x12, 0x34, 0x56, 0x80);
    for (const Case& c : cases) {
        std::vector<Plot> expected;
        for (auto [x, y] : c.pixels) expected.push_back({x, y, color});
        EXPECT_EQ(plain_plots(c.ends, color), expected)
            << c.ends.x1 << "," << c.ends.y1 << " - " << c.ends.x2 << "," << c.ends.y2;
    }
}

TEST(PlainLine, BlendsATranslucentColourOncePerPixel) {
    TestCanvas canvas(8, 6);
    veltrane_draw_line(canvas.get(), 0, 0, 5, 2, rgba(255, 0, 0, 128));
    veltrane_draw_line(canvas.get(), 7, 5, 6, 0, rgba(255, 0, 0, 128));
    const auto on_line = plot_counts(plain_plots({0, 0, 5, 2}, 0));
    const auto on_steep = plot_counts(plain_plots({7, 5, 6, 0}, 0));
    for (int32_t y = 0; y < 6; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            const bool drawn = on_line.count({x, y}) || on_steep.count({x, y});
            EXPECT_EQ(canvas.at(x, y), drawn ? rgba(255, 126, 126, 255) : 0xFFFFFFFFu)
                << x << "," << y;
        }
    }
}

TEST(AaLine, PlotsMainAndSidePixelsWithAlphaFromTheirDistance) {
    struct Case {
        Ends ends;
        std::vector<Write> writes;
    };
    // clang-format off
    const Case cases[] = {
        {{4, 2, 4, 2}, {{4, 2, 255}}},
        {{0, 0, 3, 1},
         {{0, 0, 255}, {1, 0, 170}, {1, 1, 85}, {2, 0, 85}, {2, 1, 170}, {3, 1, 255}}},
        {{0, 0, 4, 1},
         {{0, 0, 255}, {1, 0, 192}, {1, 1, 64}, {2, 0, 128}, {2, 1, 128}, {3, 0, 64}, {3, 1, 192},
          {4, 1, 255}}},
        {{0, 0, 1, 2}, {{0, 0, 255}, {0, 1, 128}, {1, 1, 128}, {1, 2, 255}}},
        {{0, 0, 3, 3},
         {{0, 0, 255}, {0, 1, 64}, {1, 0, 64}, {1, 1, 255}, {1, 2, 64}, {2, 1, 64}, {2, 2, 255},
          {2, 3, 64}, {3, 2, 64}, {3, 3, 255}}},
        // Along an axis only main pixels, all opaque.
        {{0, 0, 5, 0},
         {{0, 0, 255}, {1, 0, 255}, {2, 0, 255}, {3, 0, 255}, {4, 0, 255}, {5, 0, 255}}},
        {{2, 3, 2, 1}, {{2, 3, 255}, {2, 2, 255}, {2, 1, 255}}},
    };
    // clang-format on
    // The caller's alpha byte plays no part; red, green and blue are kept.
    for (uint32_t alpha : {0u, 0x7Fu, 0xFFu}) {
        const uint32_t color = rgba(0x12, 0x34, 0x56, alpha);
        for (const Case& c : cases) {
            EXPECT_EQ(aa_plots(c.ends, color), colored(c.writes, rgba(0x12, 0x34, 0x56, 0)))
                << c.ends.x1 << "," << c.ends.y1 << " - " << c.ends.x2 << "," << c.ends.y2;
        }
    }
}

// 4097^2 + 1 rounds down in single precision, so the length is 4096 and the
// main pixel farthest from the line, (4096, 0), gets alpha 0 rather than 1.
TEST(AaLine, LengthComesFromSinglePrecisionSquares) {
    const std::vector<Plot> plots = aa_plots({0, 0, 4097, 1}, rgba(1, 2, 3, 0));
    ASSERT_EQ(plots.size(), 8193u);
    EXPECT_EQ(plots.front(), (Plot{0, 0, rgba(1, 2, 3, 255)}));
    EXPECT_EQ(plots.back(), (Plot{4097, 1, rgba(1, 2, 3, 255)}));
    const auto at = std::find_if(plots.begin(), plots.end(),
                                 [](const Plot& p) { return p.x == 4096 && p.y == 0; });
    ASSERT_NE(at, plots.end());
    EXPECT_EQ(at->color, rgba(1, 2, 3, 0));
}

TEST(ThinLines, RandomLinesPlotEachPixelOnceAndAaIsSymmetric) {
    const uint32_t color = rgba(0xA0, 0x50, 0x20, 0x33);
    for (const Ends& e : random_lines(400)) {
        const int64_t steps = std::max(std::abs(e.x2 - e.x1), std::abs(e.y2 - e.y1)) + 1;
        const std::vector<Plot> plain = plain_plots(e, color);
        ASSERT_EQ(static_cast<int64_t>(plain.size()), steps);
        EXPECT_EQ(plain.front(), (Plot{e.x1, e.y1, color}));
        EXPECT_EQ(plain.back(), (Plot{e.x2, e.y2, color}));

        std::vector<Plot> aa = aa_plots(e, color);
        for (const auto& [point, count] : plot_counts(aa)) {
            ASSERT_EQ(count, 1) << point.first << "," << point.second;
        }
        for (const Plot& p : aa) ASSERT_EQ(p.color & 0xFFFFFF00u, color & 0xFFFFFF00u);
        EXPECT_EQ(aa.front(), (Plot{e.x1, e.y1, (color & 0xFFFFFF00u) | 255u}));

        // Swapped end points: the same writes, in another order.
        std::vector<Plot> swapped = aa_plots({e.x2, e.y2, e.x1, e.y1}, color);
        auto by_place = [](const Plot& a, const Plot& b) {
            return std::tie(a.x, a.y, a.color) < std::tie(b.x, b.y, b.color);
        };
        std::sort(aa.begin(), aa.end(), by_place);
        std::sort(swapped.begin(), swapped.end(), by_place);
        ASSERT_EQ(aa, swapped) << e.x1 << "," << e.y1 << " - " << e.x2 << "," << e.y2;
    }
}

// Off-canvas pixels are dropped one by one: a small canvas keeps exactly its
// part of what a larger one shows.
TEST(ThinLines, SmallCanvasShowsItsPartOfTheLargeCanvas) {
    using Draw = void (*)(veltrane_bitmap*, int32_t, int32_t, int32_t, int32_t, uint32_t);
    for (Draw draw : {Draw{veltrane_draw_line}, Draw{veltrane_draw_aa_line}}) {
        for (const Ends& e : random_lines(300)) {
            TestCanvas small(24, 18), large(48, 48);
            draw(small.get(), e.x1, e.y1, e.x2, e.y2, rgba(20, 90, 160, 140));
            draw(large.get(), e.x1, e.y1, e.x2, e.y2, rgba(20, 90, 160, 140));
            for (int32_t y = 0; y < 18; ++y) {
                for (int32_t x = 0; x < 24; ++x) ASSERT_EQ(small.at(x, y), large.at(x, y));
            }
        }
    }
    TestCanvas tiny(5, 5), big(12, 12);
    veltrane_draw_aa_line(tiny.get(), -10, -10, 10, 10, rgba(0, 0, 0, 255));
    veltrane_draw_aa_line(big.get(), -10, -10, 10, 10, rgba(0, 0, 0, 255));
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(tiny.at(x, y), big.at(x, y));
    }
}

// The walks' decisions depend only on the ratio dx : dy, and the alphas only
// on distances from the line, here c / sqrt(10) for small integers c, none
// of them near a step of the truncation: a line 3 * 2^30 wide must start
// exactly like one 3 * 2^20 wide. 32-bit deltas, error terms or alpha
// products would overflow on the first.
TEST(ThinLines, EndPointsFarApartKeepExactErrorTerms) {
    const int32_t x1 = 1 << 30;
    const Ends far{x1, 0, INT32_MIN, 1 << 30};            // dx = 3 * 2^30
    const Ends near{x1, 0, x1 - 3 * (1 << 20), 1 << 20};  // dx = 3 * 2^20
    const uint32_t color = rgba(9, 8, 7, 6);
    auto plain = [&](const Ends& e) {
        return first_writes(
            300, [&](auto plot) { veltrane::walk_line(e.x1, e.y1, e.x2, e.y2, color, plot); });
    };
    auto aa = [&](const Ends& e) {
        return first_writes(
            300, [&](auto plot) { veltrane::walk_aa_line(e.x1, e.y1, e.x2, e.y2, color, plot); });
    };
    EXPECT_EQ(relative(plain(far)), relative(plain(near)));
    EXPECT_EQ(relative(aa(far)), relative(aa(near)));

    // The diagonal across the whole plane: side pixels lie 1/sqrt(2) away.
    const std::vector<Plot> diagonal = first_writes(6, [&](auto plot) {
        veltrane::walk_aa_line(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, color, plot);
    });
    const int32_t m = INT32_MIN;
    const std::vector<Write> expected = {{m, m, 255},        {m, m + 1, 75},
                                         {m + 1, m, 75},     {m + 1, m + 1, 255},
                                         {m + 1, m + 2, 75}, {m + 2, m + 1, 75}};
    EXPECT_EQ(diagonal, colored(expected, color & 0xFFFFFF00u));
}

}  // namespace

namespace {

// The per-line reciprocal gives the division's alpha for every error a line
// in the 32-bit plane can have: lengths small, odd, at powers of two and at
// the largest, errors at both ends of their range and at the points where
// 255 n / len crosses an integer.
TEST(AaLine, ReciprocalAlphaEqualsTheDivision) {
    std::mt19937_64 rng(2718281u);
    const int64_t max_len = static_cast<int64_t>(6074001000);  // above the plane's diagonal
    std::vector<int64_t> lens = {1,
                                 2,
                                 3,
                                 5,
                                 7,
                                 255,
                                 256,
                                 4095,
                                 4096,
                                 4097,
                                 (1 << 23) - 1,
                                 1 << 23,
                                 (1 << 23) + 1,
                                 (1 << 24) - 1,
                                 1 << 24,
                                 (1 << 27) - 1,
                                 1 << 27,
                                 (1 << 27) + 1,
                                 (int64_t{1} << 32) - 1,
                                 int64_t{1} << 32,
                                 max_len};
    for (int i = 0; i < 200; ++i) lens.push_back(1 + static_cast<int64_t>(rng() % max_len));
    for (int64_t len : lens) {
        const veltrane::AaLineAlpha alpha(len);
        std::vector<int64_t> ns = {0, 1, len - 1, len, len + 1, 2 * len, int64_t{1} << 33};
        for (int64_t a = 1; a < 255; a += 37) {
            const int64_t cross = (a * len + 254) / 255;  // first n with 255 n >= a len
            for (int64_t d : {-1, 0, 1}) ns.push_back(cross + d);
        }
        for (int i = 0; i < 20; ++i) ns.push_back(static_cast<int64_t>(rng() % (2 * len + 1)));
        for (int64_t n : ns) {
            if (n < 0 || n > (int64_t{1} << 33)) continue;
            ASSERT_EQ(alpha(n), veltrane::aa_line_alpha(n, len)) << "n " << n << " len " << len;
        }
    }
}

}  // namespace
