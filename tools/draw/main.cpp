// veltrane-draw: renders a scene file into a BMP or PNG image.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "arguments.hpp"
#include "commands.hpp"
#include "fonts.hpp"
#include "image_format.hpp"
#include "output.hpp"
#include "render.hpp"
#include "scene.hpp"

#ifndef VELTRANE_VERSION
#define VELTRANE_VERSION "unknown"
#endif

namespace {

using namespace veltrane::draw;

constexpr int exit_ok = 0;
constexpr int exit_io = 1;
constexpr int exit_usage = 2;

const char usage_text[] =
    "usage: veltrane-draw [--max-pixels N] [--format bmp|png] SCENE -o OUT.bmp|OUT.png\n"
    "       veltrane-draw --list-fonts | --help | --version\n";

void print_help() {
    std::printf("%s", usage_text);
    std::printf(
        "\nRenders SCENE, a text file of drawing commands, into the BMP image OUT.bmp\n"
        "(or the PNG image OUT.png).\n"
        "Either may be '-' for standard input or output. OUT.bmp is replaced only\n"
        "when the whole scene has been drawn.\n\n"
        "  -o, --output FILE   where the image goes (required)\n"
        "  --format bmp|png    the image format (default: png for a .png name, else bmp)%s\n"
        "  --max-pixels N      largest canvas accepted, in pixels (default %llu)\n"
        "  --list-fonts        the built-in fonts, by the names scenes use\n"
        "  --help, --version\n\n"
        "Exit status: 0 drawn, 1 input or output failed, 2 bad usage or bad scene.\n\n"
        "Commands, one per line, arguments in the library's order:\n"
        "  canvas width height            (first, once)\n",
        format_unavailable(ImageFormat::Png).empty() ? "" : ";\n                      PNG is not available in this build (no libpng)",
        static_cast<unsigned long long>(default_max_pixels));
    for (const Command &command : commands()) {
        std::string line = std::string("  ") + command.name;
        for (const Param &param : command.params) line += std::string(" ") + param.name;
        std::printf("%s\n", line.c_str());
    }
    std::printf("\nColours: #RRGGBB, #RRGGBBAA or 0xRRGGBBAA. Strings in double quotes.\n"
                "Comments start with a lone '#'. The scene format is documented in\n"
                "docs/scene-format.md.\n");
}

void print_fonts() {
    for (const auto &entry : fixed_fonts())
        std::printf("%-22s fixed-cell %dx%d, %s\n", entry.name, entry.font->width, entry.font->height,
                    entry.font->bits_per_pixel == 1 ? "1 bit per pixel" : "anti-aliased");
    for (const auto &entry : unicode_fonts())
        std::printf("%-22s Unicode, %d glyphs\n", entry.name, entry.font->count);
}

int usage_error(const std::string &message) {
    std::fprintf(stderr, "veltrane-draw: %s\n%s", message.c_str(), usage_text);
    return exit_usage;
}

}  // namespace

int main(int argc, char **argv) {
    std::string scene_path;
    std::string output_path;
    bool have_scene = false;
    bool have_output = false;
    uint64_t max_pixels = default_max_pixels;
    bool have_format = false;
    ImageFormat format = ImageFormat::Bmp;
    bool options_done = false;

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value_of = [&](const std::string &option, std::string &value) {
            const std::string prefix = option + "=";
            if (arg.compare(0, prefix.size(), prefix) == 0) {
                value = arg.substr(prefix.size());
                return true;
            }
            if (arg != option) return false;
            if (i + 1 >= argc) throw option;
            value = argv[++i];
            return true;
        };
        try {
            std::string value;
            if (options_done || arg == "-" || arg.empty() || arg[0] != '-') {
                if (have_scene) return usage_error("more than one scene given ('" + arg + "')");
                scene_path = arg;
                have_scene = true;
            } else if (arg == "--") {
                options_done = true;
            } else if (arg == "--help" || arg == "-h") {
                print_help();
                return exit_ok;
            } else if (arg == "--version") {
                std::printf("veltrane-draw %s\n", VELTRANE_VERSION);
                return exit_ok;
            } else if (arg == "--list-fonts") {
                print_fonts();
                return exit_ok;
            } else if (value_of("-o", value) || value_of("--output", value)) {
                if (have_output) return usage_error("more than one output given");
                output_path = value;
                have_output = true;
            } else if (value_of("--format", value)) {
                if (!parse_image_format(value, format))
                    return usage_error("--format takes bmp or png, got '" + value + "'");
                have_format = true;
            } else if (value_of("--max-pixels", value)) {
                int64_t n = 0;
                if (!parse_integer(value, n) || n < 1)
                    return usage_error("--max-pixels needs a positive whole number, got '" + value + "'");
                max_pixels = static_cast<uint64_t>(n);
            } else {
                return usage_error("unknown option '" + arg + "'");
            }
        } catch (const std::string &option) {
            return usage_error(option + " needs a value");
        }
    }
    if (!have_scene) return usage_error("no scene given");
    if (!have_output) return usage_error("no output given (-o OUT.bmp, or -o - for standard output)");
    if (output_path.empty()) return usage_error("the output name is empty");
    // A slip of the keyboard must not replace the scene with its picture.
    std::error_code same_error;
    if (scene_path != "-" && output_path != "-" &&
        std::filesystem::equivalent(scene_path, output_path, same_error))
        return usage_error("the output '" + output_path + "' is the scene itself");

    if (!have_format) format = image_format_for(output_path);
    if (const std::string why = format_unavailable(format); !why.empty()) return usage_error(why);

    std::string text;
    if (const std::string why = read_input(scene_path, text); !why.empty()) {
        std::fprintf(stderr, "veltrane-draw: %s\n", why.c_str());
        return exit_io;
    }

    const std::string shown = scene_path == "-" ? "<stdin>" : scene_path;
    Scene scene;
    std::vector<Diagnostic> errors;
    if (!read_scene(text, max_pixels, scene, errors)) {
        for (const Diagnostic &d : errors)
            std::fprintf(stderr, "%s:%zu:%zu: %s\n", shown.c_str(), d.line, d.column, d.message.c_str());
        return exit_usage;
    }

    std::vector<uint8_t> image;
    try {
        image = render(scene);
    } catch (const std::bad_alloc &) {
        std::fprintf(stderr, "veltrane-draw: not enough memory for a %d x %d canvas\n", scene.width,
                     scene.height);
        return exit_io;
    }
    if (const std::string why = encode_image(format, image); !why.empty()) {
        std::fprintf(stderr, "veltrane-draw: %s\n", why.c_str());
        return exit_io;
    }
    if (const std::string why = write_output(output_path, image); !why.empty()) {
        std::fprintf(stderr, "veltrane-draw: %s\n", why.c_str());
        return exit_io;
    }
    return exit_ok;
}
