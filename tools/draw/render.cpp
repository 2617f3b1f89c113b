#include "render.hpp"

#include "veltrane/graphics.h"

namespace veltrane::draw {

std::vector<uint8_t> render(const Scene& scene) {
    // read_scene has checked that the size fits the library's 32-bit fields.
    std::vector<uint8_t> buffer(static_cast<std::size_t>(bmp_file_size(scene.width, scene.height)));
    veltrane_bitmap canvas{};
    veltrane_bitmap_init(&canvas, buffer.data(), scene.width, scene.height);
    for (const Step& step : scene.steps) step.command->draw(&canvas, step.args);
    buffer.resize(static_cast<std::size_t>(canvas.file_size));
    return buffer;
}

}  // namespace veltrane::draw
