// Splits one scene line into words and quoted strings.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::draw {

struct Token {
    enum class Kind { Word, String };
    Kind kind;
    std::size_t offset;  // byte offset of the token's first character in the line
    // Word: the characters as written. String: the bytes after escapes.
    std::string text;
    // String only: for each byte of text, the byte offset in the line of the
    // character or escape it came from, so later checks can point at it.
    std::vector<std::size_t> origins;
};

// Throws SceneError at the offending place: malformed UTF-8, an unterminated
// string, an unknown or malformed escape, a NUL byte, a stray quote. Blank
// lines and comments give no tokens.
std::vector<Token> lex_line(std::string_view line);

}  // namespace veltrane::draw
