// Reading a whole scene: the canvas line, then one drawing command per line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "arguments.hpp"
#include "commands.hpp"

namespace veltrane::draw {

struct Step {
    const Command* command;
    Args args;
};

struct Scene {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Step> steps;
};

struct Diagnostic {
    std::size_t line;    // 1-based
    std::size_t column;  // 1-based, in characters
    std::string message;
};

// The largest canvas, in pixels, that a scene may ask for.
constexpr uint64_t default_max_pixels = uint64_t{1} << 28;

// Fills `scene`, or returns false with the faults found, in line order; no
// more than `max_errors` of them are collected, and a last note says when
// reading stopped there.
bool read_scene(std::string_view text, uint64_t max_pixels, Scene& scene,
                std::vector<Diagnostic>& errors, std::size_t max_errors = 20);

// Bytes of the BMP file of a width x height canvas, worked out wide enough
// that no size can overflow.
uint64_t bmp_file_size(int64_t width, int64_t height);

}  // namespace veltrane::draw
