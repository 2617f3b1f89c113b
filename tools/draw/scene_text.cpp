/*
 * Takes scene text through read_scene and render in memory, and reports a picture, a list of
 * faults or a lack of memory in one SceneOutcome instead of letting std::bad_alloc out of those
 * two steps.
 */
#include "scene_text.hpp"

#include <new>

#include "messages.hpp"
#include "render.hpp"

namespace veltrane::draw {

std::string format_diagnostics(const std::vector<Diagnostic>& errors) {
    std::string text;
    for (const Diagnostic& d : errors)
        text += std::to_string(d.line) + ":" + std::to_string(d.column) + ": " +
                printable(d.message) + "\n";
    return text;
}

SceneOutcome render_scene_text(std::string_view text, uint64_t max_pixels) {
    SceneOutcome outcome;
    Scene scene;
    std::vector<Diagnostic> errors;
    // Reading and drawing have separate handlers so that the message names the step that ran out.
    // The scene is declared outside both, which keeps its step count and size readable there.
    try {
        if (!read_scene(text, max_pixels, scene, errors)) {
            outcome.status = SceneOutcome::Status::BadScene;
            outcome.message = format_diagnostics(errors);
            return outcome;
        }
    } catch (const std::bad_alloc&) {
        outcome.status = SceneOutcome::Status::NoMemory;
        outcome.message = "cannot read the scene: out of memory after " +
                          std::to_string(scene.steps.size()) + " commands";
        return outcome;
    }
    try {
        outcome.image = render(scene);
    } catch (const std::bad_alloc&) {
        outcome.status = SceneOutcome::Status::NoMemory;
        // The size is recomputed from the scene, as no image exists: a 100 x 100 canvas reports
        // 30054 bytes.
        outcome.message = "cannot draw the scene: out of memory for a " +
                          std::to_string(scene.width) + " x " + std::to_string(scene.height) +
                          " canvas (" + std::to_string(bmp_file_size(scene.width, scene.height)) +
                          " bytes)";
    }
    return outcome;
}

}  // namespace veltrane::draw
