/*
 * Turns scene text into a canvas size and a list of steps, or into a list of faults with their
 * places. Each line is split into tokens, matched to the canvas or a drawing command, and its
 * arguments are read against that command's parameter list. A fault anywhere in a line travels as
 * a SceneError to the loop in read_scene, which records it and goes on with the next line. Steps
 * are only kept for drawing later, so the size checks made here come before any canvas is
 * allocated.
 */
#include "scene.hpp"

#include <limits>

#include "lexer.hpp"
#include "messages.hpp"
#include "scene_error.hpp"

namespace veltrane::draw {
namespace {

// Counts the bytes before the offset that start a character, skipping UTF-8 continuation bytes
// (10xxxxxx). In "é x" the x is at byte offset 3, and the two bytes of é count once, so the column
// is 3. An offset past the end gives the column just after the last character.
std::size_t column_of(std::string_view line, std::size_t offset) {
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset && i < line.size(); ++i)
        if ((static_cast<uint8_t>(line[i]) & 0xC0u) != 0x80u) ++column;
    return column;
}

std::string param_list(const std::vector<Param>& params) {
    std::string list;
    for (const Param& p : params) list += (list.empty() ? "" : " ") + std::string(p.name);
    return list;
}

bool is_hex_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// `#red` after a command is read as an argument (only a lone `#` starts a
// comment there); when it cannot be a colour, the user most likely meant a
// comment, and the message says how to write one.
std::string comment_hint(const Token& token) {
    const std::string& t = token.text;
    if (token.kind != Token::Kind::Word || t.size() < 2 || t[0] != '#') return {};
    // Hex digits alone, as in '#12', may be a mistyped colour and get no hint; '#red' fails at its
    // 'r' and does.
    for (std::size_t i = 1; i < t.size(); ++i)
        if (!is_hex_digit(t[i]))
            return "; a comment needs a blank after its '#', as in '# " + t.substr(1) + "'";
    return {};
}

std::vector<std::string_view> command_names() {
    // The canvas line is handled by read_scene itself, outside the commands() table, so its name
    // is added by hand to be suggested for a misspelling.
    std::vector<std::string_view> names = {"canvas"};
    for (const Command& command : commands()) names.push_back(command.name);
    return names;
}

Args read_args(const char* name, const std::vector<Param>& params,
               const std::vector<Token>& tokens) {
    // tokens[0] is the command word, so the list must not be empty or the subtraction would wrap
    // around.
    const std::size_t given = tokens.size() - 1;
    if (given < params.size())
        throw SceneError(tokens[0].offset, std::string(name) + ": expected " +
                                               std::to_string(params.size()) + " arguments (" +
                                               param_list(params) + "), got " +
                                               std::to_string(given));
    // The fault is placed on the first surplus token: with 2 parameters that is tokens[3].
    if (given > params.size())
        throw SceneError(tokens[params.size() + 1].offset,
                         std::string(name) + ": too many arguments: expected " +
                             std::to_string(params.size()) + " (" + param_list(params) + ")" +
                             comment_hint(tokens[params.size() + 1]));
    Args args;
    for (std::size_t i = 0; i < params.size(); ++i) {
        try {
            args.push(read_argument(params[i], tokens[i + 1], name));
        } catch (const SceneError& e) {
            const std::string hint = comment_hint(tokens[i + 1]);
            // Without a hint the original exception goes on unchanged; with one, a new error keeps
            // the same offset.
            if (hint.empty()) throw;
            throw SceneError(e.offset(), e.what() + hint);
        }
    }
    return args;
}

void check_canvas(const Args& args, uint64_t max_pixels, std::size_t offset) {
    const int64_t w = args.i(0);
    const int64_t h = args.i(1);
    if (w < 1 || h < 1) throw SceneError(offset, "canvas: width and height must be at least 1");
    // Multiplied in 64 bits, since 65536 x 65536 = 4294967296 already exceeds 32 bits. The check
    // above has ruled out negative values, which the casts would turn into huge ones.
    const uint64_t pixels = static_cast<uint64_t>(w) * static_cast<uint64_t>(h);
    const std::string size = std::to_string(w) + " x " + std::to_string(h);
    if (pixels > max_pixels)
        throw SceneError(offset, "canvas: " + size + " is " + std::to_string(pixels) +
                                     " pixels, above the limit of " + std::to_string(max_pixels) +
                                     " (--max-pixels raises it)");
    // A separate limit from the pixel count. With at most 2^28 pixels, even rows one pixel wide
    // take 4 bytes each, about 1 GiB in all, so this matters only under a larger max_pixels.
    const uint64_t file = bmp_file_size(w, h);
    if (file > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        throw SceneError(offset, "canvas: " + size + " needs a BMP file of " +
                                     std::to_string(file) +
                                     " bytes, more than a canvas can describe (2147483647)");
}

}  // namespace

uint64_t bmp_file_size(int64_t width, int64_t height) {
    // Rows are padded to 4 bytes: width 3 gives (72 + 31) / 32 = 3, so 12 bytes, and a 3 x 2
    // canvas needs 54 + 24 = 78.
    const uint64_t row = static_cast<uint64_t>((width * 24 + 31) / 32) * 4;
    return 54 + row * static_cast<uint64_t>(height);
}

// The result is simply whether errors is empty, so the caller passes an empty list. On false,
// scene may still hold the size and steps of the good lines and must not be drawn.
bool read_scene(std::string_view text, uint64_t max_pixels, Scene& scene,
                std::vector<Diagnostic>& errors, std::size_t max_errors) {
    std::size_t canvas_line = 0;  // the line of the canvas command, 0 before it
    bool missing_reported = false;
    std::size_t line_number = 0;
    std::size_t start = 0;
    // A leading byte order mark is an editor's habit, not part of the scene.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") start = 3;

    while (start <= text.size()) {
        // Each line adds at most one fault, so the count cannot jump past max_errors. The closing
        // note comes on top of it: 20 faults make 21 entries.
        if (errors.size() == max_errors) {
            // Past this many, later faults are most likely echoes of the first.
            errors.push_back(
                {line_number + 1, 1, "too many errors; the rest of the scene was not read"});
            break;
        }
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Drops the carriage return of a CRLF line ending, so it does not reach the lexer.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++line_number;
        const bool last = end == text.size();
        start = end + 1;

        try {
            const std::vector<Token> tokens = lex_line(line);
            if (tokens.empty()) {
                if (last) break;
                continue;
            }
            const Token& head = tokens[0];
            if (head.kind != Token::Kind::Word)
                throw SceneError(head.offset, "expected a command, got a string");

            if (head.text == "canvas") {
                if (canvas_line != 0)
                    throw SceneError(head.offset,
                                     "canvas: a scene has one canvas, set up on line " +
                                         std::to_string(canvas_line));
                // Taken as the canvas line even when it is rejected below, so
                // that later commands are not also told the scene has none.
                canvas_line = line_number;
                const Args args = read_args("canvas", canvas_params(), tokens);
                check_canvas(args, max_pixels, head.offset);
                scene.width = args.i(0);
                scene.height = args.i(1);
            } else {
                const Command* command = find_command(head.text);
                if (!command) {
                    const std::string near = nearest_name(head.text, command_names());
                    throw SceneError(head.offset,
                                     "unknown command '" + head.text + "'" +
                                         (near.empty() ? "" : " (did you mean '" + near + "'?)"));
                }
                // Arguments are read before the missing canvas is checked, so a line with bad
                // arguments reports those, and the canvas fault waits for the first command that
                // reads well. It is reported once; later commands are stored, but the recorded
                // fault already makes the scene fail.
                Args args = read_args(command->name, command->params, tokens);
                if (canvas_line == 0 && !missing_reported) {
                    missing_reported = true;
                    throw SceneError(head.offset,
                                     "the scene must begin with 'canvas WIDTH HEIGHT'");
                }
                scene.steps.push_back({command, std::move(args)});
            }
        } catch (const SceneError& e) {
            errors.push_back({line_number, column_of(line, e.offset()), e.what()});
        }
        if (last) break;
    }
    // Reached when the text holds no command at all, such as an empty one; a command without a
    // canvas has already left a fault.
    if (errors.empty() && canvas_line == 0)
        errors.push_back({1, 1, "the scene has no 'canvas WIDTH HEIGHT' line"});
    return errors.empty();
}

}  // namespace veltrane::draw
