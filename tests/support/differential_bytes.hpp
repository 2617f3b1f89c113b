// What the differential harness and the road fuzzer compare: two canvases
// painted alike, and where their files first differ.
#pragma once

#include <string>

#include "canvas.hpp"

namespace veltrane::test {

// A background of many colours, black and white among them, so that a blend
// shows in every channel; written as bytes, by neither road.
void paint_background(TestCanvas& c);

// Empty when the two files are equal, else where they first differ.
std::string first_difference(const TestCanvas& fast, const TestCanvas& reference);

}  // namespace veltrane::test
