// Separate canvases drawn from eight threads at once, sharing the built-in
// fonts, come out exactly as the same drawing made on one thread. The CI runs
// this under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "support/canvas.hpp"
#include "veltrane/graphics.h"

namespace {

// The seed shifts positions and sets the tint, so each thread's scene differs, yet the same seed
// must repeat the same bytes.
void draw_scene(veltrane_bitmap* b, int32_t seed) {
    static const uint32_t kText32[] = {'T', 'h', 'r', 'e', 'a', 'd', ' ', 0x416, 0x1E00, 0x20AC, 0};
    // The low byte is alpha: seeds 0 to 7 give 40 to 180, so overlapping shapes blend and drawing
    // order matters. A seed above 10 would spill past 255 into the next byte.
    const uint32_t tint = 0x30609000u | static_cast<uint32_t>(40 + seed * 20);
    // Clearing first makes a repeated round independent of what the last one left.
    veltrane_bitmap_clear(b, 0xF0F0E0FFu);
    for (int32_t i = 0; i < 40; ++i) {
        // Keeps k within the 200 columns: seed 1 and i 6 give 233 % 200 = 33, a line from (33, 0)
        // to (166, 149).
        const int32_t k = (i * 37 + seed * 11) % 200;
        veltrane_draw_aa_line(b, k, 0, 199 - k, 149, 0x2050A0FFu);
        veltrane_draw_thick_aa_line(b, 0, k % 150, 199, 149 - k % 150,
                                    1.5f + static_cast<float>(i % 4), tint);
        veltrane_draw_line(b, k, 149, 199 - k, 0, tint);
    }
    veltrane_fill_circle(b, 60 + seed, 70, 30, tint);
    veltrane_draw_ellipse(b, 10, 10, 190 - seed, 140, 0x000000FFu);
    veltrane_draw_thick_rectangle(b, 5, 5, 194, 144, 3, tint);
    veltrane_draw_string(b, &ubuntu_mono_16pt, "shared fonts", 8, 8 + seed, 0x000000FFu);
    veltrane_draw_string(b, &ubuntu_mono_30pt_aa, "aa", 120, 90, tint);
    enhanced_draw_string_aligned(b, &veltrane_default, kText32, 0, 0, 200, 150, 1, 1, 0x802000FFu);
    enhanced_draw_string(b, &ubuntu_mono_e_12pt, kText32, 4, 120, tint);
    veltrane_bitmap_copy(b, b, 0, 0, 100, 75, 100, 75);
}

}  // namespace

TEST(Threads, SeparateCanvasesMatchOneThreadsDrawing) {
    constexpr int kThreads = 8;
    std::vector<std::unique_ptr<veltrane::test::TestCanvas>> expected, parallel;
    for (int t = 0; t < kThreads; ++t) {
        expected.push_back(std::make_unique<veltrane::test::TestCanvas>(200, 150));
        parallel.push_back(std::make_unique<veltrane::test::TestCanvas>(200, 150));
        draw_scene(expected.back()->get(), t);
    }
    std::vector<std::thread> threads;
    // t is captured by value because the loop goes on changing it while the threads run.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 3; ++round) draw_scene(parallel[t]->get(), t);
        });
    // Joining first ensures no thread is still writing when the buffers are compared.
    for (std::thread& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(parallel[t]->buffer, expected[t]->buffer) << "thread " << t;
}
