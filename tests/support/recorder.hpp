// A plot function for the walkers' template seam that records every write
// instead of touching memory, so tests see the exact sequence of plots.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <utility>
#include <vector>

namespace veltrane::test {

struct Plot {
    int32_t x, y;
    uint32_t color;
    bool operator==(const Plot& o) const { return x == o.x && y == o.y && color == o.color; }
};

inline std::ostream& operator<<(std::ostream& os, const Plot& p) {
    return os << "(" << p.x << ", " << p.y << ", 0x" << std::hex << p.color << std::dec << ")";
}

struct Recorder {
    std::vector<Plot>* plots;
    void operator()(int32_t x, int32_t y, uint32_t color) const { plots->push_back({x, y, color}); }
};

// Two sequences of plots one after the other.
inline std::vector<Plot> concat(std::vector<Plot> a, const std::vector<Plot>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// How often each point was plotted.
inline std::map<std::pair<int32_t, int32_t>, int> plot_counts(const std::vector<Plot>& plots) {
    std::map<std::pair<int32_t, int32_t>, int> counts;
    for (const Plot& p : plots) ++counts[{p.x, p.y}];
    return counts;
}

}  // namespace veltrane::test
