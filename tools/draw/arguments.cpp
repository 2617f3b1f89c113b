/*
 * Turns one token of a scene command into the typed value its parameter asks for. read_argument
 * picks a reader by param.kind; the reader checks that the token is a bare word or a quoted string
 * as that kind demands, parses it, then checks its range or length. A reader either returns a
 * usable value or throws a SceneError that names the command and the parameter, so callers get no
 * error code to test. Number parsing is shared: parse_integer strips the sign and the 0x prefix
 * and hands the digits to parse_digits, whose saturation lets the readers tell a number that is
 * too big from text that is no number.
 */
#include "arguments.hpp"

#include <cmath>
#include <limits>

#include "decimal_float.hpp"
#include "fonts.hpp"
#include "messages.hpp"
#include "scene_error.hpp"
#include "utf8.hpp"

namespace veltrane::draw {
namespace {

// Gives 0 to 15 for a hex digit of either case and -1 for other characters. It doesn't know the
// base in use: parse_digits must still refuse 'a' (10) in a decimal number.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Far past every range a scene or an option accepts; bigger values stick
// here so that they are still reported as out of range, not as garbage.
constexpr uint64_t saturated = uint64_t{1} << 48;

// Unsigned digits in the given base; false on an empty run or a stray
// character.
bool parse_digits(const std::string& text, std::size_t from, int base, uint64_t& value) {
    // Catches a bare sign or prefix: for "-" or "0x" the caller passes a start equal to the
    // length, and no digits remain.
    if (from >= text.size()) return false;
    value = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        const int d = hex_digit(text[i]);
        if (d < 0 || d >= base) return false;
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
        // Clamping after each digit keeps the next step from overflowing: at most 2^48 * 16 + 15
        // is computed, far below 2^64. Once clamped, further digits leave the value at the clamp,
        // but they are still checked, so a long number with a stray letter at its end is refused
        // as malformed.
        if (value > saturated) value = saturated;
    }
    return true;
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Suggests the nearest font of the kind the command takes.
std::string unknown_font(const std::string& name, const std::vector<std::string_view>& names) {
    // An empty result from nearest_name means that nothing is close enough to suggest, and the
    // message then goes straight to the --list-fonts hint.
    const std::string near = nearest_name(name, names);
    return "unknown font " + quoted(name) + " (" +
           (near.empty() ? "" : "did you mean " + quoted(near) + "? ") +
           "--list-fonts shows the built-in fonts)";
}

// The one exit for errors that concern the token as a whole; the offset is the token's own. Being
// [[noreturn]] matters: several readers end in a call to it, or to wrong_kind, with no return
// statement after it.
[[noreturn]] void fail(const Token& token, const char* command, const Param& param,
                       const std::string& what) {
    throw SceneError(token.offset, std::string(command) + ": " + param.name + ": " + what);
}

// Reports a token of the wrong form. A quoted token is described as "a string" without echoing its
// contents, while a bare word is shown as typed.
[[noreturn]] void wrong_kind(const Token& token, const char* command, const Param& param) {
    const std::string got = token.kind == Token::Kind::String ? "a string" : quoted(token.text);
    fail(token, command, param,
         std::string("expected ") + kind_description(param.kind) + ", got " + got);
}

int32_t read_int(const Param& param, const Token& token, const char* command) {
    int64_t v = 0;
    if (token.kind != Token::Kind::Word || !parse_integer(token.text, v))
        wrong_kind(token, command, param);
    // A saturated magnitude of 2^48 lies outside these limits with either sign, so
    // 99999999999999999999 is reported as out of range and not as a malformed integer.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        fail(token, command, param,
             token.text + " is out of range for a 32-bit integer (-2147483648 to 2147483647)");
    return static_cast<int32_t>(v);
}

// The header's alignment constants by their names, or the integer codes.
int32_t read_alignment(const Param& param, const Token& token, const char* command) {
    struct Word {
        const char* name;
        int32_t code;
    };
    // Both tables must keep the same number of entries: the conditional in the loop below yields
    // an array that can be iterated only while the two array types match.
    static const Word horizontal[] = {{"left", VELTRANE_ALIGN_LEFT},
                                      {"centre", VELTRANE_ALIGN_CENTRE},
                                      {"center", VELTRANE_ALIGN_CENTER},
                                      {"right", VELTRANE_ALIGN_RIGHT}};
    static const Word vertical[] = {{"top", VELTRANE_ALIGN_TOP},
                                    {"centre", VELTRANE_ALIGN_CENTRE},
                                    {"center", VELTRANE_ALIGN_CENTER},
                                    {"bottom", VELTRANE_ALIGN_BOTTOM}};
    if (token.kind != Token::Kind::Word) wrong_kind(token, command, param);
    std::vector<std::string_view> names;
    // Names are collected while they are compared, so when no name matches, the list is complete
    // for the suggestion below.
    for (const Word& w : param.kind == Kind::HAlign ? horizontal : vertical) {
        if (token.text == w.name) return w.code;
        names.push_back(w.name);
    }
    int64_t v = 0;
    if (!parse_integer(token.text, v)) {
        const std::string near = nearest_name(token.text, names);
        if (!near.empty())
            fail(token, command, param,
                 std::string("expected ") + kind_description(param.kind) + ", got " +
                     quoted(token.text) + " (did you mean " + quoted(near) + "?)");
    }
    // Two cases arrive here: an integer, which gets the 32-bit range check but is not compared
    // with the named codes, and a word with no near name, which read_int refuses through
    // wrong_kind.
    return read_int(param, token, command);
}

// The header's fill rules by their names, or the integer codes.
int32_t read_fill_rule(const Param& param, const Token& token, const char* command) {
    if (token.kind != Token::Kind::Word) wrong_kind(token, command, param);
    if (token.text == "even_odd") return VELTRANE_FILL_EVEN_ODD;
    if (token.text == "non_zero") return VELTRANE_FILL_NON_ZERO;
    int64_t v = 0;
    if (!parse_integer(token.text, v)) {
        const std::string near = nearest_name(token.text, {"even_odd", "non_zero"});
        fail(token, command, param,
             std::string("expected ") + kind_description(param.kind) + ", got " +
                 quoted(token.text) +
                 (near.empty() ? "" : " (did you mean " + quoted(near) + "?)"));
    }
    // Text that is not an integer has already thrown, so what is left for read_int is the 32-bit
    // range check.
    return read_int(param, token, command);
}

// x,y,x,y,...: at least one pair, at most the library's limit.
std::vector<int32_t> read_points(const Param& param, const Token& token, const char* command) {
    if (token.kind != Token::Kind::Word) wrong_kind(token, command, param);
    std::vector<int32_t> xy;
    std::size_t at = 0;
    for (;;) {
        // Each pass takes the text up to the next comma. For "3,-4" the first comma is at 1,
        // giving "3"; at becomes 2 and the rest, "-4", ends the loop.
        const std::size_t comma = token.text.find(',', at);
        const std::string item =
            token.text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        int64_t v = 0;
        // An empty item fails here too, so "1,,2" and a trailing comma as in "1,2," are refused,
        // and the list can't come out empty.
        if (!parse_integer(item, v)) wrong_kind(token, command, param);
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            fail(token, command, param,
                 item + " is out of range for a 32-bit integer (-2147483648 to 2147483647)");
        xy.push_back(static_cast<int32_t>(v));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    if (xy.size() % 2 != 0)
        fail(token, command, param,
             "points come in x,y pairs; got " + std::to_string(xy.size()) + " numbers");
    // The limit counts points, not numbers, hence the division by two; the parity check above has
    // made it exact.
    if (xy.size() / 2 > static_cast<std::size_t>(VELTRANE_MAX_POINTS))
        fail(token, command, param, "at most " + std::to_string(VELTRANE_MAX_POINTS) + " points");
    return xy;
}

float read_float(const Param& param, const Token& token, const char* command) {
    if (token.kind != Token::Kind::Word) wrong_kind(token, command, param);
    std::string text = token.text;
    bool negative = false;
    // The sign is taken off first, so the words and the digit scan below see unsigned text. A
    // second sign, as in "--5", then fails for want of a digit.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.erase(0, 1);
    }
    // The sign is dropped for nan: "-nan" and "nan" give the same quiet NaN.
    if (text == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (text == "inf")
        return negative ? -std::numeric_limits<float>::infinity()
                        : std::numeric_limits<float>::infinity();
    // Plain decimal notation only: digits, an optional fraction, an optional
    // exponent. from_chars would also take "infinity" or hex forms.
    std::size_t i = 0;
    // Digits on both sides of the point are counted together, so the scan accepts ".5" and "5."
    // but not a lone ".".
    std::size_t mantissa_digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++mantissa_digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++mantissa_digits;
    }
    if (mantissa_digits == 0) wrong_kind(token, command, param);
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponent_digits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++exponent_digits;
        // An exponent mark needs digits after it: "1e" and "1e+" are refused, "1e+3" passes.
        if (exponent_digits == 0) wrong_kind(token, command, param);
    }
    if (i != text.size()) wrong_kind(token, command, param);

    float value = 0.0f;
    // The notation has been checked by now, so a failure here is reported as a range error instead
    // of a malformed number.
    if (!decimal_to_float(text, value))
        fail(token, command, param, token.text + " is out of range for a single-precision number");
    // Negating the result, rather than subtracting it from zero, keeps the sign of zero: "-0"
    // gives negative zero.
    return negative ? -value : value;
}

// Returns the colour as 0xRRGGBBAA. The prefix decides which lengths are allowed: # takes six or
// eight digits, 0x takes exactly eight.
uint32_t read_colour(const Param& param, const Token& token, const char* command) {
    if (token.kind != Token::Kind::Word) wrong_kind(token, command, param);
    const std::string& t = token.text;
    std::size_t digits_from = 0;
    if (!t.empty() && t[0] == '#') {
        digits_from = 1;
    } else if (t.size() >= 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        digits_from = 2;
    } else {
        wrong_kind(token, command, param);
    }
    // The length is judged by digits written, not by value, so leading zeros count: 0x00000001 is
    // a full colour, 0x1 is not.
    const std::size_t n = t.size() - digits_from;
    uint64_t v = 0;
    if (!parse_digits(t, digits_from, 16, v)) wrong_kind(token, command, param);
    // Six digits carry no alpha, so they move up one byte and the low byte becomes 255: #123456
    // gives 0x123456FF. Six digits stay below 2^24, so the shift loses nothing.
    if (digits_from == 1 && n == 6) return static_cast<uint32_t>(v << 8) | 0xFFu;
    if (n == 8) return static_cast<uint32_t>(v);
    if (digits_from == 2)
        fail(token, command, param,
             "a 0x colour takes all eight digits 0xRRGGBBAA (write #RRGGBB for an opaque colour)");
    fail(token, command, param, "a # colour takes six or eight hex digits, #RRGGBB or #RRGGBBAA");
}

// Quotes change the meaning of a digit: the string "7" gives the character's byte, 55, while the
// bare word 7 gives the byte 7.
char read_byte(const Param& param, const Token& token, const char* command) {
    if (token.kind == Token::Kind::String) {
        if (token.text.size() != 1)
            fail(token, command, param,
                 "expected exactly one byte in quotes, got " + std::to_string(token.text.size()) +
                     " (a character outside ASCII takes several bytes)");
        return token.text[0];
    }
    int64_t v = 0;
    if (!parse_integer(token.text, v)) wrong_kind(token, command, param);
    if (v < 0 || v > 255)
        fail(token, command, param, token.text + " is out of range for a byte (0 to 255)");
    // Going through unsigned char keeps the bit pattern for values above 127 where char is signed:
    // 200 becomes the byte 0xC8.
    return static_cast<char>(static_cast<unsigned char>(v));
}

uint32_t read_code_point(const Param& param, const Token& token, const char* command) {
    if (token.kind == Token::Kind::String) {
        // The empty string is handled apart, so the decoder isn't asked for a character at the end
        // of the text. A length of 0 stands for failure in both cases.
        const Utf8Step step = token.text.empty() ? Utf8Step{0, 0} : utf8_next(token.text, 0);
        // One character must use up the whole string. Comparing the byte lengths rejects "ab",
        // where the first step covers one of two bytes.
        if (step.length == 0 || step.length != token.text.size())
            fail(token, command, param, "expected exactly one character in quotes");
        return step.code_point;
    }
    std::string text = token.text;
    int64_t v = 0;
    bool ok;
    // "U+20AC" is read as hex without needing 0x. A bare "U+" has no digits after it and falls
    // through to parse_integer, which refuses it.
    if (text.size() > 2 && (text[0] == 'U' || text[0] == 'u') && text[1] == '+') {
        uint64_t u = 0;
        ok = parse_digits(text, 2, 16, u);
        // The conversion to signed can't go wrong, since parse_digits yields at most 2^48.
        v = static_cast<int64_t>(u);
    } else {
        ok = parse_integer(text, v);
    }
    if (!ok) wrong_kind(token, command, param);
    if (v < 0 || v > 0x10FFFF)
        fail(token, command, param, token.text + " is out of range for a code point (0 to 10FFFF)");
    return static_cast<uint32_t>(v);
}

// Decodes the string into code points followed by a terminating 0; an empty string gives just the
// terminator.
std::vector<uint32_t> read_text(const Param& param, const Token& token, const char* command) {
    if (token.kind != Token::Kind::String) wrong_kind(token, command, param);
    std::vector<uint32_t> units;
    std::size_t at = 0;
    while (at < token.text.size()) {
        const Utf8Step step = utf8_next(token.text, at);
        // The line itself is valid UTF-8, so only \x escapes get here.
        if (step.length == 0)
            throw SceneError(token.origins[at],
                             std::string(command) + ": " + param.name +
                                 ": invalid UTF-8 (write code points as \\u{...})");
        units.push_back(step.code_point);
        at += step.length;
    }
    units.push_back(0);
    return units;
}

const veltrane_font* read_fixed_font(const Param& param, const Token& token, const char* command) {
    if (token.kind != Token::Kind::Word) wrong_kind(token, command, param);
    if (const veltrane_font* font = find_fixed_font(token.text)) return font;
    // A name from the other font family gets its own message naming the commands that take it.
    // This must come before the unknown-font error, which would wrongly say that the font doesn't
    // exist.
    if (find_unicode_font(token.text))
        fail(token, command, param,
             token.text + " is a Unicode font; " + command +
                 " takes a fixed-cell font (Unicode fonts go with the text and utf8 commands)");
    fail(token, command, param, unknown_font(token.text, fixed_font_names()));
}

// Mirror of read_fixed_font, with the two lookups exchanged.
const enhanced_font* read_unicode_font(const Param& param, const Token& token,
                                       const char* command) {
    if (token.kind != Token::Kind::Word) wrong_kind(token, command, param);
    if (const enhanced_font* font = find_unicode_font(token.text)) return font;
    if (find_fixed_font(token.text))
        fail(
            token, command, param,
            token.text + " is a fixed-cell font; " + command +
                " takes a Unicode font (fixed-cell fonts go with char, string and string_aligned)");
    fail(token, command, param, unknown_font(token.text, unicode_font_names()));
}

// Bytes written as pairs of hex digits; spaces may stand between pairs.
Value read_hex_bytes(const Param& param, const Token& token, const char* command) {
    if (token.kind != Token::Kind::String) wrong_kind(token, command, param);
    const auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string bytes;
    const std::string& t = token.text;
    for (std::size_t at = 0; at < t.size();) {
        if (t[at] == ' ') {
            ++at;
            continue;
        }
        // Both digits must be adjacent. In "0 0" the second place holds a space, and in "00 8" the
        // text ends after the 8, so lo is -1 in each and the error points at the pair's first
        // digit.
        const int hi = digit(t[at]), lo = at + 1 < t.size() ? digit(t[at + 1]) : -1;
        if (hi < 0 || lo < 0)
            throw SceneError(token.origins[at],
                             std::string(command) + ": " + param.name +
                                 ": expected two hex digits per byte, as in \"00 80 FF\"");
        // For "80" this is 8 * 16 + 0 = 128. A string that is empty or holds just spaces yields no
        // bytes and is not an error.
        bytes.push_back(static_cast<char>(hi * 16 + lo));
        at += 2;
    }
    return bytes;
}

}  // namespace

// These phrases complete "expected ..., got ..." in the error messages, so a new one needs its
// article and no capital or full stop.
const char* kind_description(Kind kind) {
    switch (kind) {
        case Kind::Int: return "an integer";
        case Kind::HAlign: return "left, centre, right or an integer";
        case Kind::VAlign: return "top, centre, bottom or an integer";
        case Kind::Float: return "a number";
        case Kind::Colour: return "a colour (#RRGGBB, #RRGGBBAA or 0xRRGGBBAA)";
        case Kind::Byte: return "a character in quotes or a byte value 0-255";
        case Kind::CodePoint: return "a character in quotes or a code point";
        case Kind::Bytes: return "a string in double quotes";
        case Kind::Text: return "a string in double quotes";
        case Kind::HexBytes: return "a string of hex digit pairs in double quotes";
        case Kind::FixedFont: return "a fixed-cell font name";
        case Kind::UnicodeFont: return "a Unicode font name";
        case Kind::Points: return "x,y pairs joined by commas";
        case Kind::FillRule: return "even_odd, non_zero or an integer";
    }
    // The switch has no default label, which lets compilers warn when a new Kind lacks a case;
    // this line covers a value outside the listed ones.
    return "an argument";
}

// Accepts an optional sign, then decimal digits or 0x and hex digits: "-0x10" gives -16. A leading
// zero doesn't mean octal, so "010" is 10. On failure value is left untouched. On success it may
// be a clamped 2^48 with either sign, so callers must check the range before narrowing it.
bool parse_integer(const std::string& text, int64_t& value) {
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    int base = 10;
    if (at + 1 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
        base = 16;
        at += 2;
    }
    uint64_t magnitude = 0;
    if (!parse_digits(text, at, base, magnitude)) return false;
    // The magnitude is at most 2^48, so neither the cast nor the negation can overflow.
    value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

Value read_argument(const Param& param, const Token& token, const char* command) {
    switch (param.kind) {
        case Kind::Int: return read_int(param, token, command);
        case Kind::HAlign:
        case Kind::VAlign: return read_alignment(param, token, command);
        case Kind::Float: return read_float(param, token, command);
        case Kind::Colour: return read_colour(param, token, command);
        case Kind::Byte: return read_byte(param, token, command);
        case Kind::CodePoint: return read_code_point(param, token, command);
        case Kind::Bytes:
            // Bytes are passed on as they stand, without the UTF-8 check that read_text makes, so
            // a string of arbitrary byte values is accepted for this kind.
            if (token.kind != Token::Kind::String) wrong_kind(token, command, param);
            return token.text;
        case Kind::Text: return read_text(param, token, command);
        case Kind::HexBytes: return read_hex_bytes(param, token, command);
        case Kind::FixedFont: return read_fixed_font(param, token, command);
        case Kind::UnicodeFont: return read_unicode_font(param, token, command);
        case Kind::Points: return read_points(param, token, command);
        case Kind::FillRule: return read_fill_rule(param, token, command);
    }
    // Reached when param.kind matches no case; throwing here means that the function never ends
    // without a value.
    wrong_kind(token, command, param);
}

}  // namespace veltrane::draw
