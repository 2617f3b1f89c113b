// The C entry points of the WebAssembly module beyond the library's own:
// scenes to pictures, and the built-in fonts by name. JavaScript reads the
// result record and frees it; every pointer here lives in the module's
// memory.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>

#include "fonts.hpp"
#include "scene_text.hpp"
#include "veltrane/graphics.h"

namespace {

using veltrane::draw::SceneOutcome;

// What veltrane_web_render returns. JavaScript reads the first three
// fields: the status (0 drawn, 1 bad scene, 2 out of memory) and the bytes
// that go with it, the BMP file or the message text.
struct RenderResult {
    int32_t status;
    const uint8_t* data;
    uint32_t size;
    SceneOutcome outcome;
};

std::string font_names() {
    std::string names;
    for (const auto& entry : veltrane::draw::fixed_fonts())
        names += std::string(entry.name) + " fixed\n";
    for (const auto& entry : veltrane::draw::unicode_fonts())
        names += std::string(entry.name) + " unicode\n";
    return names;
}

}  // namespace

extern "C" {

// Renders `length` bytes of scene text; a canvas of more than max_pixels
// pixels is refused as a fault of the scene. Null only when not even the
// record could be had.
__attribute__((used, visibility("default"))) RenderResult* veltrane_web_render(const char* text,
                                                                               size_t length,
                                                                               double max_pixels) {
    RenderResult* result = new (std::nothrow) RenderResult{};
    if (!result) return nullptr;
    // Positive whole numbers up to 2^53 come through a double exactly; the
    // caller checks them, and anything else counts as the smallest limit.
    const uint64_t limit =
        max_pixels >= 1 && max_pixels <= 9007199254740992.0 ? static_cast<uint64_t>(max_pixels) : 1;
    try {
        result->outcome = veltrane::draw::render_scene_text(std::string_view(text, length), limit);
    } catch (const std::bad_alloc&) {
        result->outcome.status = SceneOutcome::Status::NoMemory;
        result->outcome.image.clear();
        result->outcome.message.clear();
    }
    const SceneOutcome& o = result->outcome;
    result->status = static_cast<int32_t>(o.status);
    if (o.status == SceneOutcome::Status::Drawn) {
        result->data = o.image.data();
        result->size = static_cast<uint32_t>(o.image.size());
    } else {
        result->data = reinterpret_cast<const uint8_t*>(o.message.data());
        result->size = static_cast<uint32_t>(o.message.size());
    }
    return result;
}

__attribute__((used, visibility("default"))) void veltrane_web_result_free(RenderResult* result) {
    delete result;
}

// The built-in fonts by the names scenes use; null for an unknown name.
__attribute__((used, visibility("default"))) const veltrane_font* veltrane_web_fixed_font(
    const char* name) {
    return veltrane::draw::find_fixed_font(name);
}

__attribute__((used, visibility("default"))) const enhanced_font* veltrane_web_unicode_font(
    const char* name) {
    return veltrane::draw::find_unicode_font(name);
}

// "NAME fixed\n" or "NAME unicode\n" per built-in font, NUL-terminated.
__attribute__((used, visibility("default"))) const char* veltrane_web_font_names() {
    static const std::string names = font_names();
    return names.c_str();
}

}  // extern "C"
