// A scene's text straight to its picture, or to the faults found in it, for
// callers without files or a terminal (the WebAssembly module).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scene.hpp"

namespace veltrane::draw {

struct SceneOutcome {
    enum class Status { Drawn, BadScene, NoMemory };
    Status status = Status::Drawn;
    std::vector<uint8_t> image;  // the BMP file, when drawn
    // BadScene: one "LINE:COLUMN: message\n" per fault, the text that
    // veltrane-draw prints after the scene's name (control characters
    // escaped as it does). NoMemory: veltrane-draw's sentence for it.
    std::string message;
};

SceneOutcome render_scene_text(std::string_view text, uint64_t max_pixels);

// The faults as veltrane-draw reports them, less the file name in front.
std::string format_diagnostics(const std::vector<Diagnostic>& errors);

}  // namespace veltrane::draw
