#include "scene_text.hpp"

#include <new>

#include "render.hpp"

namespace veltrane::draw {

std::string format_diagnostics(const std::vector<Diagnostic> &errors) {
    std::string text;
    for (const Diagnostic &d : errors)
        text += std::to_string(d.line) + ":" + std::to_string(d.column) + ": " + d.message + "\n";
    return text;
}

SceneOutcome render_scene_text(std::string_view text, uint64_t max_pixels) {
    SceneOutcome outcome;
    Scene scene;
    std::vector<Diagnostic> errors;
    if (!read_scene(text, max_pixels, scene, errors)) {
        outcome.status = SceneOutcome::Status::BadScene;
        outcome.message = format_diagnostics(errors);
        return outcome;
    }
    try {
        outcome.image = render(scene);
    } catch (const std::bad_alloc &) {
        outcome.status = SceneOutcome::Status::NoMemory;
        outcome.message = "not enough memory for a " + std::to_string(scene.width) + " x " +
                          std::to_string(scene.height) + " canvas";
    }
    return outcome;
}

}  // namespace veltrane::draw
