// A translation unit that does float arithmetic the library's way.
#include "canvas/exact_float.hpp"

float veltrane_guard_sample(float a, float b, float c) { return a * b + c; }
