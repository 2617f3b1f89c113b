// The smallest value in [lo, hi) that passes a test which, once passed,
// stays passed as the value grows; hi when none does. Halving, so the closed
// forms of the outline walks place a row or column end in O(log) tests.
#pragma once

#include <cstdint>

namespace veltrane {

template <class Test>
int64_t first_passing(int64_t lo, int64_t hi, const Test& test) {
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
