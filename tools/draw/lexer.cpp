/*
 * Cuts one scene line into words and strings, throwing SceneError with the byte offset of the
 * fault. lex_line checks the whole line as UTF-8 first, then skips blanks, stops at a comment and
 * takes one token at a time. lex_string decodes a quoted token and hands back the offset to go on
 * from. Offsets count from the start of the line passed in, so the line number is left to the
 * caller.
 */
#include "lexer.hpp"

#include <cstdint>

#include "scene_error.hpp"
#include "utf8.hpp"

namespace veltrane::draw {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// -1 marks a character that is no hex digit, so callers test the sign before using the value; 'c'
// gives 99 - 97 + 10 = 12.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the string whose opening quote is at line[start]; returns the offset
// just past the closing quote.
std::size_t lex_string(std::string_view line, std::size_t start, Token& token) {
    std::size_t at = start + 1;
    // text and origins grow together, one origin per byte, so origins[i] belongs to text[i].
    const auto put = [&](uint32_t byte, std::size_t origin) {
        if (byte == 0)
            throw SceneError(origin,
                             "a string cannot contain a NUL byte: the library's strings end there");
        token.text.push_back(static_cast<char>(static_cast<uint8_t>(byte)));
        token.origins.push_back(origin);
    };
    while (true) {
        if (at >= line.size()) throw SceneError(start, "unterminated string");
        const char c = line[at];
        if (c == '"') return at + 1;
        if (c != '\\') {
            // A character beyond ASCII passes through here byte by byte, each with its own offset.
            // Its bytes are all 0x80 or above, so none can be taken for a quote or a backslash.
            put(static_cast<uint8_t>(c), at);
            ++at;
            continue;
        }
        const std::size_t escape = at;
        if (at + 1 >= line.size()) throw SceneError(start, "unterminated string");
        const char e = line[at + 1];
        at += 2;
        switch (e) {
            case '\\': put('\\', escape); break;
            case '"': put('"', escape); break;
            case 'n': put('\n', escape); break;
            case 't': put('\t', escape); break;
            case 'r': put('\r', escape); break;
            case 'x': {
                // Digits missing at the end of the line count as -1 too. \x7F gives 7 * 16 + 15 =
                // 127; \xFF is stored as that single byte, so text need not be valid UTF-8 even
                // though the line is.
                const int hi = at < line.size() ? hex_value(line[at]) : -1;
                const int lo = at + 1 < line.size() ? hex_value(line[at + 1]) : -1;
                if (hi < 0 || lo < 0)
                    throw SceneError(escape, "\\x needs exactly two hex digits, as in \\x7F");
                put(static_cast<uint32_t>(hi * 16 + lo), escape);
                at += 2;
                break;
            }
            case 'u': {
                if (at >= line.size() || line[at] != '{')
                    throw SceneError(escape, "\\u needs a code point in braces, as in \\u{E9}");
                ++at;
                uint32_t cp = 0;
                std::size_t digits = 0;
                while (at < line.size() && hex_value(line[at]) >= 0) {
                    // Leading zeros count as digits. Six digits reach at most 0xFFFFFF, so cp
                    // cannot overflow before the range check.
                    if (++digits > 6)
                        throw SceneError(escape, "\\u{...} takes at most 6 hex digits");
                    cp = cp * 16 + static_cast<uint32_t>(hex_value(line[at]));
                    ++at;
                }
                if (digits == 0 || at >= line.size() || line[at] != '}')
                    throw SceneError(escape, "\\u needs a code point in braces, as in \\u{E9}");
                ++at;
                if (cp > 0x10FFFFu || (cp >= 0xD800u && cp <= 0xDFFFu))
                    throw SceneError(
                        escape,
                        "\\u{...} is not a Unicode scalar value (surrogate or above 10FFFF)");
                if (cp == 0)
                    throw SceneError(
                        escape,
                        "a string cannot contain a NUL byte: the library's strings end there");
                std::string bytes;
                utf8_append(bytes, cp);
                for (char b : bytes) put(static_cast<uint8_t>(b), escape);
                break;
            }
            default:
                throw SceneError(escape, std::string("unknown escape '\\") + e +
                                             "' (known: \\\\ \\\" \\n \\t \\r \\xHH \\u{H...})");
        }
    }
}

}  // namespace

std::vector<Token> lex_line(std::string_view line) {
    // Runs before comments are recognised, so malformed bytes inside a comment are refused as
    // well.
    const std::size_t bad = utf8_first_invalid(line);
    if (bad != std::string_view::npos) throw SceneError(bad, "invalid UTF-8");

    std::vector<Token> tokens;
    std::size_t at = 0;
    while (true) {
        while (at < line.size() && is_blank(line[at])) ++at;
        if (at >= line.size()) break;

        // A lone '#' (or one that opens the line) starts a comment; a '#'
        // glued to more characters elsewhere is a colour.
        if (line[at] == '#' && (tokens.empty() || at + 1 >= line.size() || is_blank(line[at + 1])))
            break;

        Token token{Token::Kind::Word, at, {}, {}};
        if (line[at] == '"') {
            token.kind = Token::Kind::String;
            at = lex_string(line, at, token);
            // Makes "a""b" an error rather than two tokens; the end of the line may follow
            // directly.
            if (at < line.size() && !is_blank(line[at]))
                throw SceneError(at, "expected a blank after the closing quote");
        } else {
            while (at < line.size() && !is_blank(line[at])) {
                if (line[at] == '"') throw SceneError(at, "unexpected '\"' inside a word");
                token.text.push_back(line[at]);
                ++at;
            }
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

}  // namespace veltrane::draw
