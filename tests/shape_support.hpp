// Helpers shared by the shape tests: recording walks, reading plot counts as
// small pictures, and checking shapes against the canvas they are drawn on.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "primitives/shape_plot.hpp"
#include "support/canvas.hpp"
#include "support/recorder.hpp"
#include "veltrane/graphics.h"

namespace veltrane::test {

inline constexpr uint32_t kInk = 0x102030FFu;

using Point = std::pair<int32_t, int32_t>;

inline std::vector<Point> points_of(const std::vector<Plot>& plots) {
    std::vector<Point> out;
    for (const Plot& p : plots) out.push_back({p.x, p.y});
    return out;
}

inline std::set<Point> point_set(const std::vector<Plot>& plots) {
    std::set<Point> out;
    for (const Plot& p : plots) out.insert({p.x, p.y});
    return out;
}

// Plot counts over the w x h area whose top-left is (x0, y0), one string per
// row: '.' for untouched, otherwise the count as a digit. Plots outside the
// area show up as an extra last row, so they cannot go unnoticed.
inline std::vector<std::string> count_picture(const std::vector<Plot>& plots, int32_t x0,
                                              int32_t y0, int32_t w, int32_t h) {
    std::vector<std::string> rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
    int outside = 0;
    for (const auto& [pt, n] : plot_counts(plots)) {
        const int64_t col = int64_t{pt.first} - x0, row = int64_t{pt.second} - y0;
        if (col < 0 || col >= w || row < 0 || row >= h) {
            outside += n;
            continue;
        }
        rows[static_cast<size_t>(row)][static_cast<size_t>(col)] =
            n < 10 ? static_cast<char>('0' + n) : '+';
    }
    if (outside) rows.push_back("outside: " + std::to_string(outside));
    return rows;
}

// The plots of an unbounded walk that fall inside the bounds, in order.
inline std::vector<Plot> within(const std::vector<Plot>& plots, const Box& b) {
    std::vector<Plot> out;
    for (const Plot& p : plots)
        if (b.columns.contains(p.x) && b.rows.contains(p.y)) out.push_back(p);
    return out;
}

// Replays plots through the public pixel writer, as an unbounded walk would.
inline void replay(TestCanvas& c, const std::vector<Plot>& plots) {
    for (const Plot& p : plots) veltrane_set_pixel(c.get(), p.x, p.y, p.color);
}

// A number from lo to hi, both included, drawn from rng: any range within
// int32, the whole of it included.
template <class Rng>
int32_t random_between(Rng& rng, int64_t lo, int64_t hi) {
    return static_cast<int32_t>(lo +
                                static_cast<int64_t>(rng() % static_cast<uint64_t>(hi - lo + 1)));
}

// Plots through the exported pixel writer.
struct SetPixel {
    veltrane_bitmap* canvas;
    void operator()(int32_t x, int32_t y, uint32_t color) const {
        veltrane_set_pixel(canvas, x, y, color);
    }
};

// Whether every point can be reached from every other through the eight
// neighbours of each point.
inline bool eight_connected(const std::set<Point>& pts) {
    if (pts.empty()) return true;
    std::set<Point> seen{*pts.begin()};
    std::vector<Point> todo{*pts.begin()};
    while (!todo.empty()) {
        const Point p = todo.back();
        todo.pop_back();
        for (int32_t dy = -1; dy <= 1; ++dy) {
            for (int32_t dx = -1; dx <= 1; ++dx) {
                const Point q{p.first + dx, p.second + dy};
                if (pts.count(q) && seen.insert(q).second) todo.push_back(q);
            }
        }
    }
    return seen.size() == pts.size();
}

// Records only the plots inside a window, in order, however many fall outside.
struct WindowRecorder {
    std::vector<Plot>* kept;
    Box window;
    void operator()(int32_t x, int32_t y, uint32_t color) const {
        if (window.columns.contains(x) && window.rows.contains(y)) kept->push_back({x, y, color});
    }
};

}  // namespace veltrane::test
