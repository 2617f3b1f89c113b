// Drawing a scene into a canvas whose buffer the tool owns.
#pragma once

#include <cstdint>
#include <vector>

#include "scene.hpp"

namespace veltrane::draw {

// The finished BMP file. Throws std::bad_alloc when the buffer cannot be had.
std::vector<uint8_t> render(const Scene& scene);

}  // namespace veltrane::draw
