// veltrane-draw: renders a scene file into a BMP or PNG image, or raw pixels.
#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "arguments.hpp"
#include "commands.hpp"
#include "failure.hpp"
#include "fonts.hpp"
#include "image_format.hpp"
#include "input.hpp"
#include "interrupt.hpp"
#include "messages.hpp"
#include "output.hpp"
#include "raw_formats.hpp"
#include "render.hpp"
#include "scene.hpp"

#ifndef VELTRANE_VERSION
// A build that defines the macro itself takes precedence; otherwise --version prints
// "veltrane-draw unknown".
#define VELTRANE_VERSION "unknown"
#endif

namespace {

using namespace veltrane::draw;

// Shared by print_help, on standard output, and usage_error, on standard error.
const char usage_text[] =
    "usage: veltrane-draw [--max-pixels N] [--max-scene-bytes N] [--format F] SCENE\n"
    "                     -o OUT.bmp|OUT.png\n"
    "       veltrane-draw --list-fonts | --help | --version\n";

// The conversions in the long format string are filled in order: the two default limits, then the
// PNG note, which is empty when PNG can be written. An option added to run has to be described
// here by hand, while commands and raw formats are listed from their tables.
void print_help() {
    std::printf("%s", usage_text);
    std::printf(
        "\nRenders SCENE, a text file of drawing commands, into the BMP image OUT.bmp\n"
        "(or the PNG image OUT.png).\n"
        "Either may be '-' for standard input or output. OUT.bmp is replaced only\n"
        "when the whole scene has been drawn.\n\n"
        "  -o, --output FILE     where the image goes (required)\n"
        "  --max-pixels N        largest canvas accepted, in pixels (default %llu)\n"
        "  --max-scene-bytes N   largest scene read, in bytes (default %llu)\n"
        "  --format F            bmp (the default), png (the default for a .png name)%s,\n"
        "                        or raw pixels of the whole canvas, top row first,\n"
        "                        for a display (listed below)\n"
        "  --list-fonts          the built-in fonts, by the names scenes use\n"
        "  --help, --version\n\n"
        "The image is written to a new file beside OUT.bmp and renamed over it, so\n"
        "OUT.bmp keeps its old contents until the new ones are complete; SIGINT,\n"
        "SIGTERM or SIGHUP removes the new file. A symbolic link is kept and the file\n"
        "it points at replaced (created, when the link dangles). A file you cannot\n"
        "write, and a file with more than one hard link, are refused rather than\n"
        "replaced. A device or pipe is written into directly.\n\n"
        "Exit status: 0 drawn, 1 input or output failed, 2 bad usage, bad scene or\n"
        "an output that is not replaced.\n\n"
        "Commands, one per line, arguments in the library's order:\n"
        "  canvas width height            (first, once)\n",
        static_cast<unsigned long long>(default_max_pixels),
        static_cast<unsigned long long>(default_max_scene_bytes),
        format_unavailable(ImageFormat::Png).empty()
            ? ""
            : "; PNG is not available in this build (no libpng)");
    // Builds each line from the command table, the name followed by its parameter names, so a
    // command added there shows up in the help without a change here.
    for (const Command& command : commands()) {
        std::string line = std::string("  ") + command.name;
        for (const Param& param : command.params) line += std::string(" ") + param.name;
        std::printf("%s\n", line.c_str());
    }
    std::printf("\nRaw formats for --format:\n");
    for (const RawFormat& format : raw_formats())
        std::printf("  %-10s %s\n", format.name, format.description);
    std::printf(
        "\nColours: #RRGGBB, #RRGGBBAA or 0xRRGGBBAA. Strings in double quotes.\n"
        "Comments start with a lone '#'. The scene format is documented in\n"
        "docs/scene-format.md.\n");
}

void print_fonts() {
    for (const auto& entry : fixed_fonts())
        std::printf("%-22s fixed-cell %dx%d, %s\n", entry.name, entry.font->width,
                    entry.font->height,
                    entry.font->bits_per_pixel == 1 ? "1 bit per pixel" : "anti-aliased");
    for (const auto& entry : unicode_fonts()) {
        const enhanced_font_metrics m = enhanced_get_font_metrics(entry.font);
        std::printf("%-22s Unicode, %d glyphs, ascent %d, descent %d, line height %d\n", entry.name,
                    entry.font->count, m.ascent, m.descent, m.line_height);
    }
}

// Every message goes through here: what the user or a scene wrote is shown
// with its control characters escaped, never passed to the terminal.
void report(const std::string& message) {
    // The message is an argument and not the format, so a percent sign in a file name is harmless.
    // A newline inside it is printed as \x0a, which keeps each message on one line.
    std::fprintf(stderr, "veltrane-draw: %s\n", printable(message).c_str());
}

int usage_error(const std::string& message) {
    report(message);
    std::fputs(usage_text, stderr);
    return exit_usage;
}

// Carries the status chosen where the failure arose through to the exit status, so callers can
// write "return failed(f)".
int failed(const Failure& failure) {
    report(failure.message);
    return failure.status;
}

// --help and the like: their output must not vanish unnoticed either (a
// closed pipe still ends them quietly, by SIGPIPE, as it does other tools).
int informed() {
    // printf only fills a buffer, so a full disk may show up no earlier than this flush; ferror
    // catches a write that had already failed before it.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        report(std::string("cannot write to standard output: ") + std::strerror(errno));
        return exit_io;
    }
    return exit_ok;
}

// What run gathers from the command line and render_scene works from. The initial values are the
// defaults that apply when an option is absent. raw_format is borrowed from find_raw_format and is
// not freed here.
struct Options {
    std::string scene_path;
    std::string output_path;
    uint64_t max_pixels = default_max_pixels;
    uint64_t max_scene_bytes = default_max_scene_bytes;
    const RawFormat* raw_format = nullptr;  // null: a BMP or PNG file
    ImageFormat format = ImageFormat::Bmp;
};

// Draws the scene and writes the image; every failure is a message and a status.
int render_scene(const Options& options) {
    // The output is resolved before the scene is read, so an unusable target is reported without
    // spending time on drawing. From there the data goes from text to Scene to image bytes, and
    // write_output comes last: a failure in any step before it returns without having written the
    // image.
    OutputTarget target;
    if (const Failure f = resolve_output(options.output_path, target)) return failed(f);
    // A slip of the keyboard must not replace the scene with its picture.
    const SceneFile scene_id = scene_file(options.scene_path);
    // Device and inode together identify a file whatever path leads to it, so another spelling or
    // a hard link is caught, and so is a scene redirected to standard input. A scene that is no
    // regular file has known false and skips the test, as does an output that does not exist yet.
    if (scene_id.known && target.exists && scene_id.device == target.device &&
        scene_id.inode == target.inode)
        return usage_error((options.output_path == "-"
                                ? std::string("standard output")
                                : "the output '" + options.output_path + "'") +
                           " is the scene itself" +
                           (options.scene_path == "-" ? " (read from standard input)" : ""));

    std::string text;
    if (const Failure f = read_scene_text(options.scene_path, options.max_scene_bytes, text))
        return failed(f);

    // Already escaped here because the diagnostics below go straight to stderr without passing
    // through report.
    const std::string shown = printable(options.scene_path == "-" ? "<stdin>" : options.scene_path);
    Scene scene;
    std::vector<Diagnostic> errors;
    try {
        if (!read_scene(text, options.max_pixels, scene, errors)) {
            // Prints all the errors read_scene collected, as name:line:column: message, for
            // instance "a.scene:3:7: ...". A bad scene ends with the same status as bad usage.
            for (const Diagnostic& d : errors)
                std::fprintf(stderr, "%s:%zu:%zu: %s\n", shown.c_str(), d.line, d.column,
                             printable(d.message).c_str());
            return exit_usage;
        }
    } catch (const std::bad_alloc&) {
        // The number of steps already stored tells the user how far reading came before memory ran
        // out.
        return failed(io_failure("cannot read the scene " + shown + ": out of memory after " +
                                 std::to_string(scene.steps.size()) + " commands"));
    }
    // Assigning a fresh string gives the memory back before the canvas is allocated, where clear()
    // would usually keep the capacity. Nothing after this line may hold a view into text.
    text = std::string();

    std::vector<uint8_t> image;
    try {
        image = render(scene);
        if (options.raw_format)
            image = to_raw(image, scene.width, scene.height, *options.raw_format);
    } catch (const std::bad_alloc&) {
        // The size shown is that of the BMP file, also when raw pixels were asked for.
        return failed(
            io_failure("cannot draw the scene: out of memory for a " + std::to_string(scene.width) +
                       " x " + std::to_string(scene.height) + " canvas (" +
                       std::to_string(bmp_file_size(scene.width, scene.height)) + " bytes)"));
    }
    // Works on image in place, and for Bmp returns at once with the bytes untouched. The message
    // is empty on success, so any text means failure.
    if (const std::string why = encode_image(options.format, image); !why.empty())
        return failed(io_failure(why));
    if (const Failure f = write_output(target, image)) return failed(f);
    return exit_ok;
}

// Parses the arguments from left to right, then checks the combination, then draws. Options and
// the scene may come in any order. --help, --version and --list-fonts act as soon as they are met,
// so a mistake after them goes unnoticed while one before them is reported first.
int run(int argc, char** argv) {
    Options options;
    bool have_scene = false;
    bool have_output = false;
    bool have_format = false;
    bool options_done = false;

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Matches "--format=png" and "--format png" alike. The second form advances the loop's own
        // i, captured by reference, so the value is not parsed again as an argument. The next
        // argument is taken whatever it looks like, which lets "-o -" name standard output. On
        // false neither i nor value has changed, so the calls can be chained.
        const auto value_of = [&](const std::string& option, std::string& value) {
            const std::string prefix = option + "=";
            if (arg.compare(0, prefix.size(), prefix) == 0) {
                value = arg.substr(prefix.size());
                return true;
            }
            if (arg != option) return false;
            // Thrown as a std::string to leave both the lambda and the chain of tests; the handler
            // at the end of the loop body turns it into "-o needs a value".
            if (i + 1 >= argc) throw option;
            value = argv[++i];
            return true;
        };
        const auto positive = [](const std::string& value, uint64_t& n) {
            int64_t v = 0;
            // Zero and negative numbers are refused before the cast, which would turn -1 into a
            // huge limit. n keeps its old value on failure.
            if (!parse_integer(value, v) || v < 1) return false;
            n = static_cast<uint64_t>(v);
            return true;
        };
        try {
            std::string value;
            // A lone "-" is a scene, meaning standard input, and after "--" so is a name that
            // begins with a dash. The test for an empty argument comes before arg[0] is looked at.
            if (options_done || arg == "-" || arg.empty() || arg[0] != '-') {
                if (have_scene) return usage_error("more than one scene given ('" + arg + "')");
                options.scene_path = arg;
                have_scene = true;
            } else if (arg == "--") {
                options_done = true;
            } else if (arg == "--help" || arg == "-h") {
                print_help();
                return informed();
            } else if (arg == "--version") {
                std::printf("veltrane-draw %s\n", VELTRANE_VERSION);
                return informed();
            } else if (arg == "--list-fonts") {
                print_fonts();
                return informed();
            } else if (value_of("-o", value) || value_of("--output", value)) {
                // The flag and not the string tells whether an output was given, because
                // "--output=" supplies an empty one; that case gets its own message after the
                // loop.
                if (have_output) return usage_error("more than one output given");
                options.output_path = value;
                have_output = true;
            } else if (value_of("--max-pixels", value)) {
                if (!positive(value, options.max_pixels))
                    return usage_error("--max-pixels needs a positive whole number, got '" + value +
                                       "'");
            } else if (value_of("--format", value)) {
                // Raw names are tried first. A null result sends the value on to
                // parse_image_format, and only a name that neither knows is an error.
                options.raw_format = find_raw_format(value);
                if (!options.raw_format && !parse_image_format(value, options.format))
                    return usage_error("unknown format '" + value + "' (see --help)");
                have_format = true;
            } else if (value_of("--max-scene-bytes", value)) {
                if (!positive(value, options.max_scene_bytes))
                    return usage_error("--max-scene-bytes needs a positive whole number, got '" +
                                       value + "'");
            } else {
                return usage_error("unknown option '" + arg + "'");
            }
        } catch (const std::string& option) {
            return usage_error(option + " needs a value");
        }
    }
    if (!have_scene) return usage_error("no scene given");
    if (!have_output)
        return usage_error("no output given (-o OUT.bmp, or -o - for standard output)");
    if (options.output_path.empty()) return usage_error("the output name is empty");
    // The extension decides only when --format is absent: "-o a.PNG" writes PNG, but with
    // "--format bmp" the same name receives a BMP.
    if (!have_format) options.format = image_format_for(options.output_path);
    // Asked before the scene is opened, so a build without PNG support says so at once and not
    // after drawing.
    if (const std::string why = format_unavailable(options.format); !why.empty())
        return usage_error(why);

    // A reader that goes away is a write error (EPIPE) to report, not a
    // silent end; an interrupted write must not leave its temporary file.
    signal(SIGPIPE, SIG_IGN);
    // Has to precede render_scene, which writes the output. The informational options have
    // returned by now and so run with the signal settings the tool was started with.
    install_interrupt_cleanup();
    return render_scene(options);
}

}  // namespace

int main(int argc, char** argv) {
    // The last net: every failure above is already a message of its own.
    try {
        // bad_alloc derives from std::exception, so its handler must stand first to give the
        // plainer message. Whatever is caught here ends with the input or output failure status.
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        report("out of memory");
    } catch (const std::exception& e) {
        report(std::string("internal error: ") + e.what());
    } catch (...) {
        report("internal error");
    }
    return exit_io;
}
