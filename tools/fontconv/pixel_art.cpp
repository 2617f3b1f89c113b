/*
 * Parses glyph blocks line by line and passes each finished glyph to the sink, keeping just the
 * previous one to check order and report surplus rows. Reader supplies the lines, counts them for
 * messages and enforces the size limits. parse_header turns a header into a Glyph with its sizes
 * checked and its coverage still empty, and read_pixel_art then fills in the rows. A broken rule
 * throws InputError, so glyphs delivered before it have already reached the sink.
 */
#include "pixel_art.hpp"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace fontconv {
namespace {

constexpr long max_code_point = 0x10FFFF;
// That is 1600 pixels: 40 x 40 just fits, 41 x 40 = 1640 does not.
constexpr long bitmap_bits = 200 * 8;  // the glyph record's bitmap area, 1 bit per pixel

// Holds references to the stream and the name, so both must outlive it.
struct Reader {
    std::istream& in;
    const std::string& name;
    int line_number = 0;
    std::string line;

    // A line is at most a header or a 255-pixel row, and a file at most
    // 64 MiB: beyond either it is not pixel art (an endless stream,
    // /dev/zero), and reading on would only take time and memory.
    static constexpr size_t max_line = 4096;
    static constexpr size_t max_bytes = 64u << 20;
    size_t bytes = 0;

    // Returns false only at the end of the stream with nothing pending, so a last line without a
    // newline is still delivered.
    bool next() {
        line.clear();
        int c = 0;
        while ((c = in.get()) != std::char_traits<char>::eof() && c != '\n') {
            // Checked before the character is stored, so the buffer stays within the limit. The
            // line is not counted yet, hence line_number + 1 in the message.
            if (line.size() == max_line)
                fail_at(line_number + 1, "a line longer than " + std::to_string(max_line) +
                                             " characters: this is not pixel art");
            line += static_cast<char>(c);
        }
        if (c == std::char_traits<char>::eof() && line.empty()) return false;
        ++line_number;
        // The newline counts too, so a stream of blank lines also reaches the limit.
        bytes += line.size() + 1;
        if (bytes > max_bytes) fail("the file is longer than 64 MiB: this is not pixel art");
        // Lets files with CRLF line ends pass the exact width check on rows.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    }

    [[noreturn]] void fail(const std::string& message) const { fail_at(line_number, message); }
    [[noreturn]] void fail_at(int at, const std::string& message) const {
        throw InputError{name + ":" + std::to_string(at) + ": " + message};
    }
};

std::string hex_code(long code_point) {
    std::ostringstream s;
    s << "U+" << std::uppercase << std::hex;
    // The width applies to the next output alone, so it is set after "U+" is written: 0x41 gives
    // U+0041, 0x1F600 gives U+1F600.
    s.width(4);
    s.fill('0');
    s << code_point;
    return s.str();
}

// A line of spaces is not skippable; between blocks it fails as a bad header.
bool skippable(const std::string& line) { return line.empty() || line[0] == '#'; }

bool is_header(const std::string& line) { return line.rfind("U+", 0) == 0; }

// A whole token as a number in the given base, within [0, max].
bool parse_number(const std::string& token, int base, long max, long& value) {
    // Eight characters at most keep the value small enough to compare with max. The digit check
    // below rejects what strtol would accept, such as a sign, leading spaces or "0x".
    if (token.empty() || token.size() > 8) return false;
    for (char c : token) {
        const bool digit =
            base == 16 ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : (c >= '0' && c <= '9');
        if (!digit) return false;
    }
    value = std::strtol(token.c_str(), nullptr, base);
    return value <= max;
}

Glyph parse_header(const Reader& r) {
    std::istringstream fields(r.line);
    std::vector<std::string> tokens;
    for (std::string t; fields >> t;) tokens.push_back(t);
    if (tokens.size() < 4 || tokens.size() > 5)
        r.fail("expected 'U+XXXX WIDTH HEIGHT DESCENT [reserved=N]', got '" + r.line + "'");

    long code = 0, width = 0, height = 0, descent = 0, reserved = 0;
    // The caller has checked for "U+", so substr(2) is in range; a bare "U+" leaves an empty
    // token, which parse_number refuses.
    if (!parse_number(tokens[0].substr(2), 16, max_code_point, code))
        r.fail("'" + tokens[0] + "' is not a code point from U+0000 to U+10FFFF");
    if (!parse_number(tokens[1], 10, 255, width))
        r.fail("width '" + tokens[1] + "' is not 0 to 255");
    if (!parse_number(tokens[2], 10, 255, height))
        r.fail("height '" + tokens[2] + "' is not 0 to 255");
    if (!parse_number(tokens[3], 10, 255, descent))
        r.fail("descent '" + tokens[3] + "' is not 0 to 255");
    if (tokens.size() == 5) {
        const std::string& t = tokens[4];
        if (t.rfind("reserved=", 0) != 0 || !parse_number(t.substr(9), 10, 255, reserved))
            r.fail("expected 'reserved=N' with N from 0 to 255, got '" + t + "'");
    }
    // Both factors are at most 255, so the product is at most 65025 and cannot overflow.
    if (width * height > bitmap_bits)
        r.fail(std::to_string(width) + " x " + std::to_string(height) + " pixels do not fit the " +
               std::to_string(bitmap_bits / 8) + "-byte glyph bitmap");
    // Rows of width 0 would be blank lines, which end a block. A width with height 0 is accepted
    // and describes a glyph without pixels, such as a space.
    if (width == 0 && height > 0) r.fail("a glyph of width 0 has no rows: give height 0");
    if (descent > height)
        r.fail("descent " + std::to_string(descent) + " exceeds height " + std::to_string(height));

    Glyph g;
    g.code_point = static_cast<int32_t>(code);
    g.width = static_cast<int>(width);
    g.height = static_cast<int>(height);
    g.descent = static_cast<int>(descent);
    g.reserved = static_cast<int>(reserved);
    g.coverage.reserve(static_cast<size_t>(width * height));
    return g;
}

}  // namespace

void read_pixel_art(std::istream& in, const std::string& name, GlyphSink& sink) {
    Reader r{in, name, 0, {}};
    Glyph last;  // the previous block, for order and separator checks
    bool any = false;
    bool expect_separator = false;  // the line after a block's rows must end the block

    while (r.next()) {
        // A comment line ends a block just as a blank line does.
        if (skippable(r.line)) {
            expect_separator = false;
            continue;
        }
        if (expect_separator) {
            if (is_header(r.line)) r.fail("a blank line must separate the blocks");
            r.fail("block " + hex_code(last.code_point) + " has more rows than the " +
                   std::to_string(last.height) + " its header gives");
        }
        if (!is_header(r.line))
            r.fail("expected a block header 'U+XXXX WIDTH HEIGHT DESCENT', got '" + r.line + "'");

        Glyph g = parse_header(r);
        // A block that is too short is reported at its header, though the reader has moved on by
        // then.
        const int header_line = r.line_number;
        if (any && g.code_point <= last.code_point)
            r.fail(hex_code(g.code_point) +
                   (g.code_point == last.code_point
                        ? " appears twice"
                        : " comes after " + hex_code(last.code_point) + ": blocks must ascend"));

        for (int row = 0; row < g.height; ++row) {
            // A pixel row starts with X or a dot, so it cannot be mistaken for a comment or a
            // header. As row counts from 0, it equals the number of rows already read.
            if (!r.next() || skippable(r.line) || is_header(r.line))
                r.fail_at(header_line, "block " + hex_code(g.code_point) + " has " +
                                           std::to_string(row) + (row == 1 ? " row" : " rows") +
                                           ", its header gives " + std::to_string(g.height));
            if (static_cast<int>(r.line.size()) != g.width)
                r.fail("row " + std::to_string(row + 1) + " of " + hex_code(g.code_point) +
                       " has " + std::to_string(r.line.size()) +
                       " characters, its header gives width " + std::to_string(g.width));
            for (size_t col = 0; col < r.line.size(); ++col) {
                const char c = r.line[col];
                if (c != 'X' && c != '.')
                    r.fail("row " + std::to_string(row + 1) + " of " + hex_code(g.code_point) +
                           " has '" + std::string(1, c) + "' at column " + std::to_string(col + 1) +
                           ": use X for ink and . for none");
                // The two values lie on either side of the threshold of 128 used for 1-bit
                // encoding.
                g.coverage.push_back(c == 'X' ? 255 : 0);
            }
        }
        // The sink gets the glyph before it is moved into last, which leaves g empty.
        sink.add(g);
        last = std::move(g);
        any = true;
        expect_separator = true;
    }
    if (!any) r.fail("no glyph blocks");
}

}  // namespace fontconv
