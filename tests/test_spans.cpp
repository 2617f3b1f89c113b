// The row writers against the pixel writer they stand for: exact bytes for
// every colour, every stored byte and every span, and the row forms of the
// shape walks against the plots of the walks themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "canvas/over_opaque.hpp"
#include "canvas/pixel.hpp"
#include "canvas/span_writer.hpp"
#include "canvas/wide/isa.hpp"
#include "primitives/circle_fill.hpp"
#include "primitives/ellipse_fill.hpp"
#include "primitives/rectangle_walk.hpp"
#include "reference/reference_shapes.hpp"
#include "shape_support.hpp"
#include "support/differential.hpp"
#include "support/guarded_bytes.hpp"

using namespace veltrane::test;
using veltrane::Box;

namespace {

// Random opaque pixels, so that every channel meets many stored bytes.
void paint_noise(TestCanvas& c, std::mt19937& rng) {
    for (int32_t y = 0; y < c->height; ++y)
        for (int32_t x = 0; x < c->width; ++x)
            veltrane_set_pixel(c.get(), x, y, static_cast<uint32_t>(rng()) | 0xFFu);
}

// Colours of the alphas whose handling differs, and random ones.
uint32_t some_color(std::mt19937& rng) {
    static const uint32_t alphas[] = {0, 1, 2, 127, 128, 200, 254, 255};
    const uint32_t rgb = static_cast<uint32_t>(rng()) & 0xFFFFFF00u;
    const uint32_t pick = static_cast<uint32_t>(rng() % 10);
    return rgb | (pick < 8 ? alphas[pick] : static_cast<uint32_t>(rng() % 256));
}

// Expands spans into plots, each pixel `times` times, in the spans' order.
struct SpanRecorder {
    std::vector<Plot>* plots;
    void operator()(int64_t lo, int64_t hi, int64_t y, int times = 1) const {
        for (int64_t x = lo; x <= hi; ++x)
            for (int k = 0; k < times; ++k)
                plots->push_back({static_cast<int32_t>(x), static_cast<int32_t>(y), kInk});
    }
};

// The plots of a row walk taken from the bottom row up, each row in its own
// order: the order of the row forms, which follow the stored rows.
std::vector<Plot> from_bottom_row(std::vector<Plot> plots) {
    std::stable_sort(plots.begin(), plots.end(),
                     [](const Plot& a, const Plot& b) { return a.y > b.y; });
    return plots;
}

Box random_bounds(std::mt19937& rng) {
    const int64_t x = static_cast<int64_t>(rng() % 40) - 20,
                  y = static_cast<int64_t>(rng() % 40) - 20;
    return {{x, x + static_cast<int64_t>(rng() % 40)}, {y, y + static_cast<int64_t>(rng() % 40)}};
}

int32_t coord(std::mt19937& rng, int32_t spread) {
    return static_cast<int32_t>(rng() % static_cast<uint32_t>(2 * spread + 1)) - spread;
}

}  // namespace

// The tables, and the integer lanes where a colour admits them, give the
// pixel writer's bytes for every alpha, every channel value of the colour and
// every stored byte.
TEST(OverOpaqueBlend, EqualsTheBlendForEveryAlphaColourAndStoredByte) {
    // Pixel i of the row holds i, i + 85 and i + 170 (mod 256) in its three
    // bytes, so each channel meets every stored byte; a block of 16 pixels
    // more than the 256 brings the lanes' tail into play.
    constexpr int kPixels = 256 + 16 + 5;
    std::vector<uint8_t> row(3 * kPixels + 16), want(row.size());
    int with_lanes = 0, without = 0;
    for (uint32_t alpha = 1; alpha < 255; ++alpha) {
        for (uint32_t f = 0; f < 256; ++f) {
            const uint32_t color = rgba(f, 255 - f, f ^ 0x5Au, alpha);
            veltrane::OverOpaqueBlend blend;
            blend.build(color);
            (blend.uses_lanes() ? with_lanes : without) += 1;
            for (uint32_t b = 0; b < 256; ++b) {
                const uint32_t mixed = veltrane::blend(color, veltrane::opaque_rgb(b, b, b));
                const uint8_t got[3] = {blend.channel(0, static_cast<uint8_t>(b)),
                                        blend.channel(1, static_cast<uint8_t>(b)),
                                        blend.channel(2, static_cast<uint8_t>(b))};
                const uint32_t want_bgr[3] = {veltrane::blue_of(mixed), veltrane::green_of(mixed),
                                              veltrane::red_of(mixed)};
                for (int c = 0; c < 3; ++c) {
                    ASSERT_EQ(got[c], want_bgr[c]) << "alpha " << alpha << " channel byte " << f
                                                   << " stored " << b << " channel " << c;
                }
            }
            // Misaligned by f, so that the run starts at every place of a
            // 16-byte line.
            uint8_t* p = row.data() + f % 16;
            for (int i = 0; i < 3 * kPixels; ++i) p[i] = static_cast<uint8_t>(i / 3 + 85 * (i % 3));
            std::memcpy(want.data(), row.data(), row.size());
            for (int i = 0; i < kPixels; ++i) {
                uint8_t* q = want.data() + (p - row.data()) + 3 * i;
                veltrane::PreparedColour(color).write(q);
            }
            blend.apply(p, kPixels);
            ASSERT_EQ(row, want) << "alpha " << alpha << " channel byte " << f;
        }
    }
    // Both roads were taken.
    EXPECT_GT(with_lanes, 0);
    EXPECT_GT(without, 0);
}

// Runs shorter than a block take the lanes' masked pieces: cut into runs of
// 1 to 15 pixels, a row holding every stored byte in every channel gets the
// pixel writer's bytes for every alpha and every channel value of the
// colour, written once and twice.
TEST(OverOpaqueBlend, ShortRunsEqualThePixelWriterForEveryAlphaAndColour) {
    constexpr int kPixels = 256 + 40;
    std::vector<uint8_t> row(3 * kPixels + 16), want(row.size());
    for (uint32_t alpha = 1; alpha < 255; ++alpha) {
        for (uint32_t f = 0; f < 256; ++f) {
            const uint32_t color = rgba(f ^ 0x5Au, f, 255 - f, alpha);
            veltrane::OverOpaqueBlend blend;
            blend.build(color);
            const int times = 1 + static_cast<int>(f % 2);
            for (int i = 0; i < 3 * kPixels; ++i)
                row[i] = static_cast<uint8_t>(i / 3 + 85 * (i % 3));
            std::memcpy(want.data(), row.data(), row.size());
            for (int i = 0; i < kPixels * times; ++i) {
                uint8_t* q = want.data() + 3 * (i % kPixels);
                veltrane::PreparedColour(color).write(q);
            }
            const uint8_t* const end = row.data() + row.size();
            for (int at = 0, n = 1 + static_cast<int>(alpha % 15); at < kPixels;
                 at += n, n = n % 15 + 1) {
                blend.apply(row.data() + 3 * at, std::min(n, kPixels - at), times, end);
            }
            ASSERT_EQ(row, want) << "alpha " << alpha << " channel byte " << f;
        }
    }
}

// Opaque runs of every length from every alignment store the colour in
// their pixels and in no byte around them.
TEST(OpaqueRun, FillsExactlyItsPixels) {
    for (uint32_t color : {rgba(0x11, 0x22, 0x33, 255), rgba(0x80, 0x80, 0x80, 255)}) {
        const veltrane::OpaqueRun run{veltrane::PreparedColour(color)};
        for (int64_t n = 0; n <= 70; ++n) {
            for (size_t offset = 0; offset < 16; ++offset) {
                std::vector<uint8_t> bytes(16 + 3 * 70 + 16, 0xA5);
                run.fill(bytes.data() + offset, n);
                for (size_t i = 0; i < bytes.size(); ++i) {
                    const bool inside = i >= offset && i < offset + 3 * static_cast<size_t>(n);
                    const uint32_t want =
                        !inside ? 0xA5u : (color >> (8 * (1 + (i - offset) % 3))) & 0xFFu;
                    ASSERT_EQ(bytes[i], want) << "n " << n << " offset " << offset << " byte " << i;
                }
            }
        }
    }
}

// One writer serves a whole drawing call: spans short and long, some off the
// canvas, pixels written up to four times, across the switch from blending
// one by one to the tables. Every byte equals that many pixel-writer calls.
TEST(SpanWriter, EqualsThePixelWriterCalledForEveryWrite) {
    std::mt19937 rng(7);
    const std::pair<int32_t, int32_t> sizes[] = {{1, 3}, {5, 4}, {7, 6}, {64, 9}, {203, 17}};
    for (auto [w, h] : sizes) {
        for (int round = 0; round < 12; ++round) {
            TestCanvas drawn(w, h), expected(w, h);
            paint_noise(drawn, rng);
            expected.buffer = drawn.buffer;
            const uint32_t color = some_color(rng);
            SCOPED_TRACE(testing::Message() << w << "x" << h << " colour 0x" << std::hex << color);
            veltrane::SpanWriter spans(*drawn.get(), color);
            for (int k = 0; k < 40; ++k) {
                const int64_t a = coord(rng, w + 2) + w / 2,
                              b = a + static_cast<int64_t>(rng() % (2u * w));
                const int64_t y = coord(rng, h / 2 + 2) + h / 2;
                const int times = 1 + static_cast<int>(rng() % 4);
                spans(a, b, y, times);
                for (int64_t x = a; x <= b; ++x)
                    for (int t = 0; t < times; ++t)
                        veltrane_set_pixel(expected.get(), static_cast<int32_t>(x),
                                           static_cast<int32_t>(y), color);
            }
            ASSERT_EQ(drawn.buffer, expected.buffer);
        }
    }
}

// Runs of a colour with the integer form go through 16-byte pieces, read and
// stored a little past the run when short (masked to the run in the
// AVX-512BW form). Runs of every length up to past a block of sixteen
// pixels, at every place of every row, written one to four times, on
// canvases with and without row padding whose last byte lies against an
// inaccessible page, for colours with and without the integer form, in
// every form this processor runs: every byte, padding included, is that of
// the pixel writer.
TEST(SpanWriter, ShortRunsEqualThePixelWriterUpToTheLastByte) {
    std::mt19937 rng(19);
    std::vector<veltrane::wide::Isa> forms;  // every form this processor runs
    for (veltrane::wide::Isa isa : veltrane::wide::kIsas)
        if (veltrane::wide::isa_runs(isa)) forms.push_back(isa);
    std::vector<uint32_t> colors = {rgba(0x12, 0x34, 0x56, 128), rgba(0, 0, 0, 1),
                                    rgba(255, 255, 255, 254), rgba(0xFE, 0x01, 0x80, 77)};
    for (uint32_t a = 1; a < 255 && colors.size() < 6; ++a) {  // two without the lanes
        const uint32_t c = rgba(a, 255 - a, a / 2, a);
        veltrane::OverOpaqueBlend blend;
        blend.build(c);
        if (!blend.uses_lanes()) colors.push_back(c);
    }
    ASSERT_EQ(colors.size(), 6u);
    for (int32_t w : {5, 8, 19}) {  // rows of 15, 24 and 57 bytes, padded to 16, 24, 60
        const int32_t h = 3;
        const size_t size = static_cast<size_t>(54 + ((w * 24 + 31) / 32) * 4 * h);
        GuardedBytes memory(size);
        veltrane_bitmap drawn{};
        veltrane_bitmap_init(&drawn, memory.data(), w, h);
        TestCanvas expected(w, h);
        std::vector<uint8_t> original(size);
        for (uint32_t color : colors) {
            for (int32_t y = 0; y < h; ++y) {
                for (int32_t x = 0; x < w; ++x) {
                    for (int32_t n = 1; x + n <= w && n <= 18; ++n) {
                        for (int times = 1; times <= 4; ++times) {
                            for (int32_t i = 0; i < w * h; ++i)
                                veltrane_set_pixel(&drawn, i % w, i / w,
                                                   static_cast<uint32_t>(rng()) | 0xFFu);
                            std::memcpy(expected.buffer.data(), memory.data(), size);
                            std::memcpy(original.data(), memory.data(), size);
                            for (int32_t k = 0; k < n * times; ++k)
                                veltrane_set_pixel(expected.get(), x + k % n, y, color);
                            for (veltrane::wide::Isa isa : forms) {
                                std::memcpy(memory.data(), original.data(), size);
                                veltrane::SpanWriter spans(drawn, color, isa);
                                spans.expect(int64_t{1} << 20);  // the tables from the start
                                spans(x, x + n - 1, y, times);
                                ASSERT_EQ(std::memcmp(expected.buffer.data(), memory.data(), size),
                                          0)
                                    << std::hex << "colour 0x" << color << std::dec << " width "
                                    << w << " at " << x << "," << y << " n " << n << " times "
                                    << times << " " << veltrane::wide::isa_name(isa);
                            }
                        }
                    }
                }
            }
        }
    }
}

// The row forms of the filled circle and ellipse give the walks' plots,
// each row in the walks' own order, inside any bounds.
TEST(SpanWalks, FilledCircleAndEllipseRowsAreTheWalksPlots) {
    std::mt19937 rng(11);
    for (int round = 0; round < 400; ++round) {
        const Box bounds = round % 4 == 0 ? veltrane::kWholePlane : random_bounds(rng);
        const bool unbounded = round % 4 == 0;
        const int32_t spread = unbounded ? 12 : 40;
        const int32_t cx = coord(rng, spread), cy = coord(rng, spread);
        const int32_t r = coord(rng, unbounded ? 12 : 45);
        const int32_t x2 = coord(rng, spread), y2 = coord(rng, spread);
        SCOPED_TRACE(testing::Message()
                     << cx << "," << cy << " r " << r << " to " << x2 << "," << y2);
        std::vector<Plot> walked, spanned;
        veltrane::walk_filled_circle(cx, cy, r, kInk, Recorder{&walked}, bounds);
        veltrane::span_filled_circle(cx, cy, r, SpanRecorder{&spanned}, bounds);
        EXPECT_EQ(spanned, from_bottom_row(walked));
        walked.clear();
        spanned.clear();
        veltrane::walk_filled_ellipse(cx, cy, x2, y2, kInk, Recorder{&walked}, bounds);
        veltrane::span_filled_ellipse(cx, cy, x2, y2, SpanRecorder{&spanned}, bounds);
        EXPECT_EQ(spanned, from_bottom_row(walked));
    }
}

// Rows whose reach sits just below, on and just above a square, and the
// sizes where the products no longer fit in 64 bits.
TEST(SpanWalks, RowReachesAreExactAtSquaresAndAtTheLargestSizes) {
    const Box window{{-3, 3}, {-3, 3}};
    struct Case {
        int32_t x1, y1, x2, y2;
    } ellipses[] = {
        {0, 0, 3, 4},
        {0, 0, 5, 12},
        {0, 0, 0, 7},
        {0, 0, 7, 0},
        {0, 0, 181, 181},
        {0, 0, 182, 180},
        {0, 0, INT32_MAX, 1},
        {0, 0, 1, INT32_MAX},
        {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
        {-2, 1, INT32_MAX, INT32_MAX - 5},
    };
    for (const Case& e : ellipses) {
        std::vector<Plot> walked, spanned;
        veltrane::walk_filled_ellipse(e.x1, e.y1, e.x2, e.y2, kInk, Recorder{&walked}, window);
        veltrane::span_filled_ellipse(e.x1, e.y1, e.x2, e.y2, SpanRecorder{&spanned}, window);
        EXPECT_EQ(spanned, from_bottom_row(walked))
            << e.x1 << "," << e.y1 << "," << e.x2 << "," << e.y2;
    }
    for (int32_t r : {0, 1, 2, 5, 25, 46340, 46341, 65535, 1 << 30, INT32_MAX}) {
        for (int32_t offset : {0, -r / 2, r - 2}) {
            std::vector<Plot> walked, spanned;
            veltrane::walk_filled_circle(offset, 0, r, kInk, Recorder{&walked}, window);
            veltrane::span_filled_circle(offset, 0, r, SpanRecorder{&spanned}, window);
            EXPECT_EQ(spanned, from_bottom_row(walked)) << "radius " << r << " centre " << offset;
        }
    }
}

// The row forms of the rectangles plot each pixel as often as the walks,
// for thin, thick, overlapping and cross-shaped bands and any bounds.
TEST(SpanWalks, RectangleRowsPlotEachPixelAsOftenAsTheWalks) {
    std::mt19937 rng(13);
    for (int round = 0; round < 600; ++round) {
        const Box bounds = round % 5 == 0 ? veltrane::kWholePlane : random_bounds(rng);
        const int32_t x1 = coord(rng, 25), y1 = coord(rng, 25);
        const int32_t x2 = coord(rng, 25), y2 = coord(rng, 25);
        const int32_t t = round % 7 == 0 ? coord(rng, 2) : 1 + static_cast<int32_t>(rng() % 30);
        SCOPED_TRACE(testing::Message() << x1 << "," << y1 << "," << x2 << "," << y2 << " t " << t);
        std::vector<Plot> walked, spanned;
        veltrane::walk_thick_rectangle(x1, y1, x2, y2, t, kInk, Recorder{&walked}, bounds);
        veltrane::span_thick_rectangle(x1, y1, x2, y2, t, SpanRecorder{&spanned}, bounds);
        EXPECT_EQ(plot_counts(spanned), plot_counts(walked));
        walked.clear();
        spanned.clear();
        veltrane::walk_rectangle(x1, y1, x2, y2, kInk, Recorder{&walked}, bounds);
        veltrane::span_thick_rectangle(x1, y1, x2, y2, 1, SpanRecorder{&spanned}, bounds);
        EXPECT_EQ(plot_counts(spanned), plot_counts(walked));
        walked.clear();
        spanned.clear();
        veltrane::walk_filled_rectangle(x1, y1, x2, y2, kInk, Recorder{&walked}, bounds);
        veltrane::span_filled_rectangle(x1, y1, x2, y2, SpanRecorder{&spanned}, bounds);
        EXPECT_EQ(plot_counts(spanned), plot_counts(walked));
    }
}

// The counts that let a writer build its tables up front are the numbers of
// plots of the walks that land on the canvas.
TEST(SpanWalks, VisiblePlotCountsAreTheWalksPlotsOnTheCanvas) {
    std::mt19937 rng(23);
    const Box canvas{{0, 29}, {0, 19}};
    for (int round = 0; round < 400; ++round) {
        const int32_t x1 = coord(rng, 40), y1 = coord(rng, 40);
        const int32_t x2 = coord(rng, 40), y2 = coord(rng, 40);
        const int32_t t = round % 9 == 0 ? coord(rng, 2) : 1 + static_cast<int32_t>(rng() % 45);
        SCOPED_TRACE(testing::Message() << x1 << "," << y1 << "," << x2 << "," << y2 << " t " << t);
        std::vector<Plot> walked;
        veltrane::walk_thick_rectangle(x1, y1, x2, y2, t, kInk, Recorder{&walked}, canvas);
        EXPECT_EQ(veltrane::thick_rectangle_plots(x1, y1, x2, y2, t, canvas),
                  static_cast<int64_t>(walked.size()));
        walked.clear();
        veltrane::walk_filled_rectangle(x1, y1, x2, y2, kInk, Recorder{&walked}, canvas);
        EXPECT_EQ(veltrane::filled_rectangle_plots(x1, y1, x2, y2, canvas),
                  static_cast<int64_t>(walked.size()));
    }
}

// The exported functions on canvases of every size, partly off them, with
// colours of every kind: their bytes are those of the reference road, every
// plot of the plain walks through the plain pixel writer.
TEST(SpanWalks, ExportedShapesEqualTheirWalksReplayed) {
    std::mt19937 rng(17);
    for (int round = 0; round < 150; ++round) {
        const int32_t w = 1 + static_cast<int32_t>(rng() % 70),
                      h = 1 + static_cast<int32_t>(rng() % 40);
        const std::vector<CanvasShape> shape = {{w, h}};
        const uint32_t color = some_color(rng);
        const int32_t x1 = coord(rng, w + 10) + w / 2, y1 = coord(rng, h + 10) + h / 2;
        const int32_t x2 = coord(rng, w + 10) + w / 2, y2 = coord(rng, h + 10) + h / 2;
        const int32_t t = static_cast<int32_t>(rng() % 25) - 2, r = coord(rng, 50);
        SCOPED_TRACE(testing::Message()
                     << w << "x" << h << " colour 0x" << std::hex << color << std::dec << " " << x1
                     << "," << y1 << "," << x2 << "," << y2 << " t " << t << " r " << r);
        testing::AssertionResult same = testing::AssertionSuccess();
        switch (round % 5) {
            case 0:
                same = roads_agree_on(shape, veltrane_fill_rectangle,
                                      veltrane::reference::fill_rectangle, x1, y1, x2, y2, color);
                break;
            case 1:
                same = roads_agree_on(shape, veltrane_draw_rectangle,
                                      veltrane::reference::draw_rectangle, x1, y1, x2, y2, color);
                break;
            case 2:
                same = roads_agree_on(shape, veltrane_draw_thick_rectangle,
                                      veltrane::reference::draw_thick_rectangle, x1, y1, x2, y2, t,
                                      color);
                break;
            case 3:
                same = roads_agree_on(shape, veltrane_fill_circle, veltrane::reference::fill_circle,
                                      x1, y1, r, color);
                break;
            default:
                same = roads_agree_on(shape, veltrane_fill_ellipse,
                                      veltrane::reference::fill_ellipse, x1, y1, x2, y2, color);
                break;
        }
        ASSERT_TRUE(same);
    }
}
