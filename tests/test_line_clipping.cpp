// Bounded line walks skip the steps that cannot reach their bound and start
// with the state the whole walk has there. Inside the bound they must plot
// exactly what the whole walk plots, in the same order, for every kind of
// line, however far outside the end points lie.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "primitives/line_walk.hpp"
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
using veltrane::test::rgba;
using veltrane::test::Road;
using veltrane::test::roads_agree_with;
using veltrane::test::TestCanvas;

struct Ends {
    int32_t x1, y1, x2, y2;
};

std::ostream& operator<<(std::ostream& os, const Ends& e) {
    return os << "(" << e.x1 << ", " << e.y1 << ") - (" << e.x2 << ", " << e.y2 << ")";
}

std::string text(const Box& b) {
    return "[" + std::to_string(b.columns.lo) + ".." + std::to_string(b.columns.hi) + "] x [" +
           std::to_string(b.rows.lo) + ".." + std::to_string(b.rows.hi) + "]";
}

double span_x(const Ends& e) { return std::abs(static_cast<double>(e.x2) - e.x1); }
double span_y(const Ends& e) { return std::abs(static_cast<double>(e.y2) - e.y1); }

bool inside(const Box& b, int64_t x, int64_t y) {
    return x >= b.columns.lo && x <= b.columns.hi && y >= b.rows.lo && y <= b.rows.hi;
}

// Keeps the plots that fall inside a window, in order, and gives up once it
// has seen `budget` plots in all: the whole walk of a line that starts near
// the window need not be followed to its far end.
struct Enough {};
struct WindowRecorder {
    std::vector<Plot>* kept;
    Box window;
    int64_t* budget;
    void operator()(int32_t x, int32_t y, uint32_t color) const {
        if (inside(window, x, y)) kept->push_back({x, y, color});
        if (--*budget == 0) throw Enough{};
    }
};

constexpr uint32_t kColor = rgba(0x40, 0x80, 0xC0, 0x77);

// One kind of line: walk `e` under `bound`, handing plots to the recorder.
using Walk = std::function<void(const Ends&, const Box&, WindowRecorder)>;

struct Kind {
    std::string name;
    Walk walk;
    bool plots_every_step = true;  // so a budget of plots bounds the steps
    float reach = 0;               // of the thick lines' walks

    // Plots enough for the whole walk to have made `steps` steps. A thick
    // step's column walk has at most about sqrt(2) reach + 2 pixels (x
    // major), and its row walks together about reach + 2 per step on
    // average; in y-major lines the other way round.
    int64_t budget(int64_t steps) const {
        return (steps + 64) * static_cast<int64_t>(4 + 4 * reach);
    }
};

Walk thick_walk(float width, bool aa) {
    return [width, aa](const Ends& e, const Box& b, WindowRecorder r) {
        if (aa) {
            veltrane::walk_thick_line(e.x1, e.y1, e.x2, e.y2, width,
                                      veltrane::ThickAaShade<WindowRecorder>{r, kColor & ~0xFFu},
                                      b);
        } else {
            veltrane::walk_thick_line(e.x1, e.y1, e.x2, e.y2, width,
                                      veltrane::ThickSolidShade<WindowRecorder>{r, kColor}, b);
        }
    };
}

std::vector<Kind> kinds() {
    std::vector<Kind> out = {
        {"plain",
         [](const Ends& e, const Box& b, WindowRecorder r) {
             veltrane::walk_line(e.x1, e.y1, e.x2, e.y2, kColor, r, b);
         }},
        {"aa",
         [](const Ends& e, const Box& b, WindowRecorder r) {
             veltrane::walk_aa_line(e.x1, e.y1, e.x2, e.y2, kColor, r, b);
         }},
    };
    for (float w : {0.5f, 1.0f, 2.0f, 5.0f, 8.5f}) {
        out.push_back({"thick aa " + std::to_string(w), thick_walk(w, true), true, (1 + w) / 2});
        // Narrow hard-edged lines skip most main pixels, wide ones none.
        out.push_back({"thick " + std::to_string(w), thick_walk(w, false), w >= 2, (1 + w) / 2});
    }
    return out;
}

// The plots inside `window`, from the walk bounded by it and from the whole
// walk; the latter stops after `budget` plots, which must be enough for it
// to have passed the window.
std::vector<Plot> bounded_plots(const Kind& k, const Ends& e, const Box& window) {
    std::vector<Plot> kept;
    int64_t budget = INT64_MAX;
    k.walk(e, window, WindowRecorder{&kept, window, &budget});
    return kept;
}

std::vector<Plot> whole_plots(const Kind& k, const Ends& e, const Box& window,
                              int64_t budget = INT64_MAX) {
    std::vector<Plot> kept;
    try {
        k.walk(e, kWholePlane, WindowRecorder{&kept, window, &budget});
    } catch (const Enough&) {
    }
    return kept;
}

// A window of w x h pixels around the point t of the way along the line,
// shifted by up to `jitter` pixels, kept within int32.
Box window_on(const Ends& e, double t, int32_t w, int32_t h, int32_t jitter, std::mt19937& rng) {
    std::uniform_int_distribution<int32_t> shift(-jitter, jitter);
    const double cx = e.x1 + t * (static_cast<double>(e.x2) - e.x1);
    const double cy = e.y1 + t * (static_cast<double>(e.y2) - e.y1);
    const int64_t x0 = std::clamp<int64_t>(std::llround(cx) + shift(rng) - w / 2, INT32_MIN,
                                           int64_t{INT32_MAX} - w + 1);
    const int64_t y0 = std::clamp<int64_t>(std::llround(cy) + shift(rng) - h / 2, INT32_MIN,
                                           int64_t{INT32_MAX} - h + 1);
    return {{x0, x0 + w - 1}, {y0, y0 + h - 1}};
}

// Windows of several shapes, mostly on the line, some beside or off it.
Box random_window(const Ends& e, std::mt19937& rng) {
    static const int32_t sizes[][2] = {{24, 18}, {1, 1}, {1, 40}, {40, 1}, {7, 3}, {64, 64}};
    const auto& s = sizes[rng() % 6];
    std::uniform_real_distribution<double> along(-0.05, 1.05);
    const double t = rng() % 8 == 0 ? static_cast<double>(rng() % 2) : along(rng);
    return window_on(e, t, s[0], s[1], rng() % 4 == 0 ? 40 : 4, rng);
}

Ends random_line(std::mt19937& rng, int32_t spread) {
    std::uniform_int_distribution<int32_t> coord(-spread, spread);
    Ends e{coord(rng), coord(rng), coord(rng), coord(rng)};
    switch (rng() % 8) {  // lines along an axis and single points
        case 0: e.y2 = e.y1; break;
        case 1: e.x2 = e.x1; break;
        case 2: e.x2 = e.x1, e.y2 = e.y1; break;
        case 3: e.y2 = e.y1 + (e.x2 - e.x1) * (rng() % 2 ? 1 : -1); break;  // 45 degrees
        case 4: e.y2 = e.y1 + (e.x2 - e.x1) / 2; break;                     // half-way ties
        default: break;
    }
    return e;
}

TEST(LineClipping, BoundedWalksPlotInsideWhatTheWholeWalkPlots) {
    std::mt19937 rng(5120611u);
    const std::vector<Kind> all = kinds();
    // Short lines around their windows, then longer ones reaching far out.
    const struct {
        int count;
        int32_t spread;
    } sets[] = {{1500, 60}, {300, 3000}, {40, 1 << 17}};
    int seen = 0, compared = 0;  // windows with plots in them, all windows
    for (const auto& set : sets) {
        for (int i = 0; i < set.count; ++i) {
            const Ends e = random_line(rng, set.spread);
            const Box window = random_window(e, rng);
            for (const Kind& k : all) {
                const std::vector<Plot> bounded = bounded_plots(k, e, window);
                ASSERT_EQ(bounded, whole_plots(k, e, window))
                    << k.name << " " << e << " in " << text(window);
                seen += !bounded.empty();
                ++compared;
            }
        }
    }
    EXPECT_GT(seen, compared / 2);
}

// Lines much wider than they are long: their walks reach a window from
// steps whose main pixel lies beside it, before it and after it along the
// line, so the bounded walk must find those steps among the ones it skips.
TEST(LineClipping, WideLinesReachTheWindowFromStepsBesideIt) {
    std::mt19937 rng(61207u);
    for (int i = 0; i < 150; ++i) {
        const Ends e = random_line(rng, 80);
        const Box window = random_window(e, rng);
        for (float w : {20.0f, 61.5f, 150.0f}) {
            for (bool aa : {true, false}) {
                const Kind k{"thick wide", thick_walk(w, aa)};
                ASSERT_EQ(bounded_plots(k, e, window), whole_plots(k, e, window))
                    << (aa ? "anti-aliased " : "hard-edged ") << w << " " << e << " in "
                    << text(window);
            }
        }
    }
}

// End points anywhere in the 32-bit plane, windows within the first steps
// of the walk, where the whole walk can still be followed: the jump must get
// there with 128-bit arithmetic exactly.
TEST(LineClipping, FarEndPointsJumpToTheWindowExactly) {
    std::mt19937 rng(99173u);
    std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<int32_t> big(-(1 << 30), 1 << 30);
    const int32_t extremes[] = {INT32_MIN, INT32_MIN + 1, -(1 << 30),
                                1 << 30,   INT32_MAX - 1, INT32_MAX};
    const std::vector<Kind> all = kinds();
    int seen = 0, compared = 0;  // windows with plots in them, all windows
    for (int i = 0; i < 300; ++i) {
        Ends e{};
        switch (i % 3) {
            case 0: e = {any(rng), any(rng), any(rng), any(rng)}; break;
            case 1: e = {big(rng), big(rng), big(rng), big(rng)}; break;
            default:
                e = {extremes[rng() % 6], extremes[rng() % 6], extremes[rng() % 6],
                     extremes[rng() % 6]};
                break;
        }
        const double length = std::max(span_x(e), span_y(e));
        if (length == 0) continue;
        const int64_t steps = rng() % 5000;
        const double t = static_cast<double>(steps) / length;
        const Box window = window_on(e, t, 24, 18, 3, rng);
        for (const Kind& k : all) {
            if (!k.plots_every_step) continue;
            const std::vector<Plot> bounded = bounded_plots(k, e, window);
            ASSERT_EQ(bounded, whole_plots(k, e, window, k.budget(steps + 30)))
                << k.name << " " << e << " in " << text(window);
            seen += !bounded.empty();
            ++compared;
        }
    }
    EXPECT_GT(seen, compared * 9 / 10);
}

// Deep inside lines 2^29 steps long, checked by a line that starts there:
// scaled by a power of two apart, their main paths take the same decisions
// and every distance and coverage scales exactly, so the plain and thick
// lines plot the same pixels there. The line that starts at the window can
// be followed from its start.
TEST(LineClipping, WindowsDeepInsideLongLinesMatchTheLineStartingThere) {
    struct Case {
        int32_t a, b;  // direction, reduced
        int32_t x1, y1;
    };
    const Case cases[] = {{3, 1, -(1 << 30) + 5, -(1 << 30) + 7},
                          {-1, 2, 1 << 29, -(1 << 30) - 3},
                          {2, -3, -(1 << 30) - 9, (1 << 30) + 700},
                          {1, 1, INT32_MIN, INT32_MIN},
                          {-4, -1, INT32_MAX, 11}};
    const int64_t whole = int64_t{1} << 29, half = int64_t{1} << 28;
    std::vector<Kind> all = kinds();
    all.erase(all.begin() + 1);  // anti-aliased alphas come from a truncated length
    for (const Case& c : cases) {
        const Ends long_line{c.x1, c.y1, static_cast<int32_t>(c.x1 + c.a * whole),
                             static_cast<int32_t>(c.y1 + c.b * whole)};
        const Ends from_middle{static_cast<int32_t>(c.x1 + c.a * half),
                               static_cast<int32_t>(c.y1 + c.b * half), long_line.x2, long_line.y2};
        std::mt19937 rng(static_cast<uint32_t>(c.x1));
        for (int i = 0; i < 6; ++i) {
            const int64_t periods = rng() % 1000;  // of max(|a|, |b|) steps each
            const int64_t steps = periods * std::max(std::abs(c.a), std::abs(c.b));
            const Box window =
                window_on(from_middle, 0x1p-28 * static_cast<double>(periods), 30, 20, 3, rng);
            for (const Kind& k : all) {
                const std::vector<Plot> deep = bounded_plots(k, long_line, window);
                EXPECT_EQ(deep, bounded_plots(k, from_middle, window))
                    << k.name << " " << text(window);
                if (!k.plots_every_step) continue;
                EXPECT_EQ(deep, whole_plots(k, from_middle, window, k.budget(steps + 40)))
                    << k.name << " " << text(window);
                if (i == 0) {
                    EXPECT_FALSE(deep.empty()) << k.name << " " << text(window);
                }
            }
        }
    }
}

// The diagonal across the whole plane: main pixels opaque, both side pixels
// at the distance dx / len, anywhere along it.
TEST(LineClipping, AaDiagonalAcrossThePlaneAnywhereAlongIt) {
    const int64_t d = int64_t{INT32_MAX} - INT32_MIN;
    const float f = static_cast<float>(d);
    const int64_t len = static_cast<int64_t>(std::sqrt(static_cast<double>(f * f + f * f)));
    const uint32_t side = 255u - static_cast<uint32_t>((d * 255) / len);
    const uint32_t rgb = kColor & ~0xFFu;
    for (int64_t at : {int64_t{0}, int64_t{12345}, d / 3, d / 2 + 7, d - 40}) {
        const int64_t p = int64_t{INT32_MIN} + at;
        const Box window{{p, p + 9}, {p, p + 9}};
        std::vector<Plot> want;
        for (int64_t k = at; k <= std::min(at + 9, d); ++k) {
            const int32_t q = static_cast<int32_t>(int64_t{INT32_MIN} + k);
            want.push_back({q, q, rgb | 255u});
            if (k == d) break;  // the last main pixel gets no side pixels
            if (k != at + 9) {
                want.push_back({q, q + 1, rgb | side});
                want.push_back({q + 1, q, rgb | side});
            }
        }
        std::vector<Plot> kept;
        int64_t budget = INT64_MAX;
        veltrane::walk_aa_line(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, kColor,
                               WindowRecorder{&kept, window, &budget}, window);
        EXPECT_EQ(kept, want) << at;
    }
}

// Past 2^24 the rounded length exceeds the true one, so a line along an axis
// gets side pixels one pixel away, with alpha 1. At the edge of the 32-bit
// plane they would lie beyond it: they are dropped, not wrapped around.
TEST(LineClipping, AaSidePixelsBeyondThePlaneAreDropped) {
    const int32_t m = INT32_MIN;
    const uint32_t rgb = kColor & ~0xFFu;
    struct Case {
        Ends e;
        std::vector<Plot> first;  // the first writes
    };
    const Case cases[] = {
        {{m, m, m, INT32_MAX}, {{m, m, rgb | 255u}, {m, m + 1, rgb | 255u}}},
        {{m + 1, m, m + 1, INT32_MAX}, {{m + 1, m, rgb | 255u}, {m, m, rgb | 1u}}},
        {{INT32_MAX, m, m, m}, {{INT32_MAX, m, rgb | 255u}, {INT32_MAX - 1, m, rgb | 255u}}},
        {{INT32_MAX, INT32_MAX, m, INT32_MAX},
         {{INT32_MAX, INT32_MAX, rgb | 255u}, {INT32_MAX, INT32_MAX - 1, rgb | 1u}}},
    };
    const Kind aa = kinds()[1];
    for (const Case& c : cases) {
        // Five by five about the start point, as far as the plane reaches.
        const Box window{{std::max<int64_t>(int64_t{c.e.x1} - 2, INT32_MIN),
                          std::min<int64_t>(int64_t{c.e.x1} + 2, INT32_MAX)},
                         {std::max<int64_t>(int64_t{c.e.y1} - 2, INT32_MIN),
                          std::min<int64_t>(int64_t{c.e.y1} + 2, INT32_MAX)}};
        std::vector<Plot> kept;
        int64_t budget =
            static_cast<int64_t>(c.first.size()) + 1;  // the writes above, then one more
        try {
            veltrane::walk_aa_line(c.e.x1, c.e.y1, c.e.x2, c.e.y2, kColor,
                                   WindowRecorder{&kept, kWholePlane, &budget});
        } catch (const Enough&) {
        }
        kept.pop_back();
        EXPECT_EQ(kept, c.first) << c.e;
        EXPECT_EQ(bounded_plots(aa, c.e, window), whole_plots(aa, c.e, window, 40)) << c.e;
    }
}

// Through the exported functions with a translucent colour: a small canvas
// shows exactly its part of a large one, and the bytes of the reference
// road's whole walk. A pixel plotted twice would blend twice.
TEST(LineClipping, CanvasBytesEqualTheWholeWalkReplayed) {
    using Thin = void (*)(veltrane_bitmap*, int32_t, int32_t, int32_t, int32_t, uint32_t);
    using Thick = void (*)(veltrane_bitmap*, int32_t, int32_t, int32_t, int32_t, float, uint32_t);
    const std::vector<Kind> all = kinds();
    struct Drawn {
        size_t kind;  // index into all
        std::function<void(veltrane_bitmap*, const Ends&, Road)> draw;
    };
    auto thin = [](Thin fast, Thin reference) {
        return [fast, reference](veltrane_bitmap* b, const Ends& e, Road road) {
            (road == Road::fast ? fast : reference)(b, e.x1, e.y1, e.x2, e.y2, kColor);
        };
    };
    auto thick = [](Thick fast, Thick reference, float w) {
        return [fast, reference, w](veltrane_bitmap* b, const Ends& e, Road road) {
            (road == Road::fast ? fast : reference)(b, e.x1, e.y1, e.x2, e.y2, w, kColor);
        };
    };
    namespace reference = veltrane::reference;
    const Drawn draws[] = {
        {0, thin(veltrane_draw_line, reference::draw_line)},
        {1, thin(veltrane_draw_aa_line, reference::draw_aa_line)},
        {6, thick(veltrane_draw_thick_aa_line, reference::draw_thick_aa_line, 2.0f)},
        {9, thick(veltrane_draw_thick_line, reference::draw_thick_line, 5.0f)},
        {10, thick(veltrane_draw_thick_aa_line, reference::draw_thick_aa_line, 8.5f)}};
    std::mt19937 rng(4471u);
    for (int i = 0; i < 200; ++i) {
        Ends e = random_line(rng, i % 2 ? 200 : 20000);
        e.x1 += 12, e.x2 += 12, e.y1 += 9, e.y2 += 9;  // about the small canvas
        for (const Drawn& d : draws) {
            TestCanvas small(24, 18), large(64, 48);
            d.draw(small.get(), e, Road::fast);
            d.draw(large.get(), e, Road::fast);
            for (int32_t y = 0; y < 18; ++y)
                for (int32_t x = 0; x < 24; ++x) ASSERT_EQ(small.at(x, y), large.at(x, y)) << e;
            ASSERT_TRUE(roads_agree_with([&](veltrane_bitmap* b, Road road) { d.draw(b, e, road); },
                                         {{24, 18}}))
                << all[d.kind].name << " " << e;
        }
    }
}

// Bounds that no step can reach: nothing is plotted.
TEST(LineClipping, BoundsOutOfReachPlotNothing) {
    const Box empty{{5, 4}, {5, 4}}, behind{{-50, -10}, {-50, -10}};
    for (const Kind& k : kinds()) {
        for (const Ends& e :
             {Ends{0, 0, 100, 40}, Ends{3, 3, 3, 3}, Ends{INT32_MIN, 0, INT32_MAX, 0}}) {
            EXPECT_TRUE(bounded_plots(k, e, empty).empty()) << k.name << " " << e;
            EXPECT_TRUE(bounded_plots(k, e, behind).empty()) << k.name << " " << e;
        }
    }
}

// The exported anti-aliased line on a canvas whose bytes start as background
// against the bounded walk's plots replayed through the pixel writer.
::testing::AssertionResult aa_canvas_equals_replayed_walk(int32_t w, int32_t h,
                                                          const std::vector<uint8_t>& background,
                                                          const Ends& e, uint32_t color) {
    TestCanvas drawn(w, h), replayed(w, h);
    std::copy(background.begin(), background.end(), drawn.buffer.begin() + 54);
    std::copy(background.begin(), background.end(), replayed.buffer.begin() + 54);
    veltrane_draw_aa_line(drawn.get(), e.x1, e.y1, e.x2, e.y2, color);
    veltrane::walk_aa_line(
        e.x1, e.y1, e.x2, e.y2, color,
        [&](int32_t x, int32_t y, uint32_t c) { veltrane_set_pixel(replayed.get(), x, y, c); },
        veltrane::canvas_box(replayed.bmp));
    if (drawn.buffer == replayed.buffer) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << w << "x" << h << " " << e << " colour " << std::hex << color;
}

std::vector<uint8_t> random_pixels(std::mt19937& rng, int32_t w, int32_t h) {
    std::vector<uint8_t> bytes(TestCanvas(w, h).buffer.size() - 54);
    for (uint8_t& v : bytes) v = static_cast<uint8_t>(rng());
    return bytes;
}

// The exported anti-aliased line writes in place and checks positions only
// near the canvas edges. On canvases of every shape, over a background of
// random bytes (so that every blend shows), it must leave exactly the bytes
// of the bounded walk's plots replayed through the pixel writer: lines
// inside, across and beside the canvas, along its edges in both directions,
// far beyond it, and long axis lines whose side pixels have alpha 1.
TEST(LineClipping, AaCanvasBytesEqualTheBoundedWalkReplayed) {
    const int32_t m = INT32_MIN, M = INT32_MAX;
    std::mt19937 rng(90217u);
    const int32_t sizes[][2] = {{1, 1}, {1, 9}, {9, 1}, {2, 2}, {7, 5}, {33, 17}, {64, 48}};
    for (const auto& s : sizes) {
        const int32_t w = s[0], h = s[1];
        std::vector<Ends> lines = {
            {0, 0, w - 1, h - 1},
            {w - 1, h - 1, 0, 0},
            {0, h - 1, w - 1, 0},
            {0, 0, w - 1, 0},
            {w - 1, 0, 0, 0},
            {0, h - 1, w - 1, h - 1},
            {0, 0, 0, h - 1},
            {0, h - 1, 0, 0},
            {w - 1, 0, w - 1, h - 1},
            {w - 1, h - 1, w - 1, 0},
            {-1, -1, w, h},
            {w, -1, -1, h},
            {m, m, M, M},
            {M, M, m, m},
            {m, M, M, m},
            {m, h / 2, M, h / 2},
            {w / 2, M, w / 2, m},
            {m, 0, M, 1},
            {0, 0, 0, 0},
            {w - 1, h - 1, w - 1, h - 1},
        };
        for (int32_t i = 0; i < 8; ++i) {  // past 2^24 some lengths round up
            const int32_t d = (1 << 25) + 37 * i;
            lines.push_back({1, -d / 2, 1, d / 2});
            lines.push_back({w - 2, d / 2, w - 2, -d / 2});
            lines.push_back({-d / 2, 1, d / 2, 1});
            lines.push_back({d / 2, h - 2, -d / 2, h - 2});
        }
        for (int i = 0; i < 150; ++i) {
            Ends e = random_line(rng, i % 3 == 0 ? 20000 : 2 * (w + h));
            e.x1 += w / 2, e.x2 += w / 2, e.y1 += h / 2, e.y2 += h / 2;
            lines.push_back(e);
        }
        for (const Ends& e : lines) {
            const uint32_t color = static_cast<uint32_t>(rng());
            ASSERT_TRUE(aa_canvas_equals_replayed_walk(w, h, random_pixels(rng, w, h), e, color));
        }
    }
}

// Lines of every direction and of every length up to 40 from one point: the
// canvas form's middle loops along either axis, each number of minor moves,
// the 45-degree lines whose two moves come every step, runs long enough to
// look ahead for the cache, and lines that leave the canvas on its left or
// top edge. Opaque and translucent colour words alike.
TEST(LineClipping, AaCanvasBytesEqualTheWalkInEveryDirectionAndLength) {
    const int32_t w = 76, h = 66, x1 = 30, y1 = 28;
    std::mt19937 rng(5309u);
    const std::vector<uint8_t> background = random_pixels(rng, w, h);
    for (int32_t dy = -40; dy <= 40; ++dy) {
        for (int32_t dx = -40; dx <= 40; ++dx) {
            const uint32_t color = static_cast<uint32_t>(rng()) | (dx % 2 != 0 ? 0xFFu : 0u);
            ASSERT_TRUE(aa_canvas_equals_replayed_walk(w, h, background, {x1, y1, x1 + dx, y1 + dy},
                                                       color));
        }
    }
}

}  // namespace
