// The smallest value in [lo, hi) that passes a test which, once passed,
// stays passed as the value grows; hi when none does. Halving, so the closed
// forms of the outline walks place a row or column end in O(log) tests.
#pragma once

#include <cstdint>
#include <type_traits>

#include "../canvas/speed_paths.hpp"

namespace veltrane {

// A test behind a pointer: the size build halves every closed form's range
// through one copy of first_passing.
struct AnyPassingTest {
    bool (*test)(const void*, int64_t);
    const void* context;
    bool operator()(int64_t v) const { return test(context, v); }
};

template <class Test>
int64_t first_passing(int64_t lo, int64_t hi, const Test& test) {
    if constexpr (!kSpeedPaths && !std::is_same_v<Test, AnyPassingTest>) {
        const auto call = [](const void* t, int64_t v) -> bool {
            return (*static_cast<const Test*>(t))(v);
        };
        return first_passing(lo, hi, AnyPassingTest{call, &test});
    }
    while (lo < hi) {
        const int64_t mid = lo + (hi - lo) / 2;  // no overflow: lo <= mid < hi
        if (test(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

}  // namespace veltrane
