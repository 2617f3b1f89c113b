// The differential harness: one drawing call made on the fast road (the
// exported function) and on the reference road (its plain walker over the
// plain pixel writer, src/reference/), on canvases of several shapes painted
// alike, and the two files compared byte for byte, header and row padding
// included. A difference is reported at the first byte that differs: the
// pixel's coordinates and both colours, or where in the header or padding.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "canvas.hpp"
#include "differential_bytes.hpp"
#include "veltrane/graphics.h"

namespace veltrane::test {

enum class Road { fast, reference };

struct CanvasShape {
    int32_t width, height;
};

// Widths of every row padding (1, 2 and 3 bytes at widths 1, 5 and 7, none
// at 24 and 64), a single column, a single row, odd sizes and one pixel.
inline const std::vector<CanvasShape> kRoadShapes = {{24, 18}, {7, 5}, {5, 9}, {1, 13},
                                                     {13, 1},  {1, 1}, {64, 3}};

// draw(bitmap, road) makes the call, or the sequence of calls, on either
// road; each shape's canvases are painted alike first.
template <class Draw>
testing::AssertionResult roads_agree_with(Draw&& draw,
                                          const std::vector<CanvasShape>& shapes = kRoadShapes) {
    for (const CanvasShape& s : shapes) {
        TestCanvas fast(s.width, s.height), reference(s.width, s.height);
        paint_background(fast);
        paint_background(reference);
        draw(fast.get(), Road::fast);
        draw(reference.get(), Road::reference);
        const std::string where = first_difference(fast, reference);
        if (!where.empty()) {
            return testing::AssertionFailure()
                   << "on the " << s.width << " x " << s.height << " canvas: " << where;
        }
    }
    return testing::AssertionSuccess();
}

// One call: the exported function and its reference form with the same
// arguments after the canvas, on the given shapes or on kRoadShapes.
template <class Fast, class Reference, class... Args>
testing::AssertionResult roads_agree_on(const std::vector<CanvasShape>& shapes, Fast fast,
                                        Reference reference, Args... args) {
    return roads_agree_with(
        [&](veltrane_bitmap* b, Road road) {
            if (road == Road::fast) {
                fast(b, args...);
            } else {
                reference(b, args...);
            }
        },
        shapes);
}

template <class Fast, class Reference, class... Args>
testing::AssertionResult roads_agree(Fast fast, Reference reference, Args... args) {
    return roads_agree_on(kRoadShapes, fast, reference, args...);
}

}  // namespace veltrane::test
