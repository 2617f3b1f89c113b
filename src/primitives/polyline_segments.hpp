// The segments of a polyline: point i to point i + 1, or for a single point
// the point itself, so that one point draws as a line from it to itself.
#pragma once

#include <cstdint>

#include "polygon_points.hpp"
#include "shape_plot.hpp"

namespace veltrane {

struct Segment {
    int64_t ax, ay, bx, by;
};

class PolylineSegments {
public:
    explicit PolylineSegments(const PointList& p) : p_(p) {}

    int64_t count() const { return p_.count() == 1 ? 1 : (p_.count() > 1 ? p_.count() - 1 : 0); }
    Segment operator[](int64_t i) const {
        const int64_t j = p_.count() == 1 ? i : i + 1;
        return {p_.x(i), p_.y(i), p_.x(j), p_.y(j)};
    }

    // The rows and columns the points span, widened by margin on each side;
    // empty without points.
    Box extent(int64_t margin) const {
        if (p_.count() == 0) return {{1, 0}, {1, 0}};
        Interval xs{p_.x(0), p_.x(0)}, ys{p_.y(0), p_.y(0)};
        for (int64_t i = 1; i < p_.count(); ++i) {
            xs = hull(xs, {p_.x(i), p_.x(i)});
            ys = hull(ys, {p_.y(i), p_.y(i)});
        }
        return {{xs.lo - margin, xs.hi + margin}, {ys.lo - margin, ys.hi + margin}};
    }

private:
    const PointList& p_;
};

}  // namespace veltrane
