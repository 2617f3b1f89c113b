// Reads the input as a scene, as veltrane-draw does, and draws it when it is
// valid. The reader must answer every input with a scene or with faults
// placed on real lines, its messages must come out free of anything a
// terminal would act on, and a drawn scene must give a complete BMP file of
// the canvas's size.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "messages.hpp"
#include "render.hpp"
#include "scene.hpp"

namespace {

using namespace veltrane::draw;

// Small canvases keep one input fast; the size checks themselves are met
// all the same, since the limit is just another number to the reader.
constexpr uint64_t kMaxPixels = uint64_t{1} << 16;

[[noreturn]] void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

void check_message(const Diagnostic& d, std::size_t lines) {
    if (d.line < 1 || d.line > lines + 1 || d.column < 1)
        fail("a fault without a place", d.message);
    if (d.message.empty()) fail("a fault without a message", std::to_string(d.line));
    const std::string shown = printable(d.message);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto byte = static_cast<unsigned char>(shown[i]);
        const bool c1 = byte == 0xC2 && i + 1 < shown.size() &&
                        static_cast<unsigned char>(shown[i + 1]) <= 0x9F;
        if (byte < 0x20 || byte == 0x7F || c1)
            fail("a control character reaches the terminal", shown);
    }
}

uint32_t le32(const std::vector<uint8_t>& b, std::size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t lines = 1;
    for (const char c : text) lines += c == '\n';

    Scene scene;
    std::vector<Diagnostic> errors;
    if (!read_scene(text, kMaxPixels, scene, errors)) {
        if (errors.empty()) fail("a rejected scene without a fault", "");
        if (errors.size() > 21)
            fail("more faults than the reader collects", std::to_string(errors.size()));
        for (const Diagnostic& d : errors) check_message(d, lines);
        return 0;
    }
    if (!errors.empty()) fail("an accepted scene with faults", errors[0].message);
    if (scene.width < 1 || scene.height < 1 ||
        static_cast<uint64_t>(scene.width) * static_cast<uint64_t>(scene.height) > kMaxPixels)
        fail("an accepted canvas out of bounds",
             std::to_string(scene.width) + " x " + std::to_string(scene.height));

    const std::vector<uint8_t> image = render(scene);
    if (image.size() != bmp_file_size(scene.width, scene.height) || image.size() < 54 ||
        image[0] != 'B' || image[1] != 'M' || le32(image, 2) != image.size() ||
        le32(image, 18) != static_cast<uint32_t>(scene.width) ||
        le32(image, 22) != static_cast<uint32_t>(scene.height))
        fail("an incomplete BMP file", std::to_string(image.size()) + " bytes");
    return 0;
}
