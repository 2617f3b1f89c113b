// Strict UTF-8: scene files are UTF-8 text, and the Unicode text commands
// hand the library code points, never bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace veltrane::draw {

// Length of the valid UTF-8 sequence that starts at text[at] and the code
// point it encodes, or 0 when the bytes there are not well-formed UTF-8
// (stray continuation bytes, overlong forms, surrogates, values above
// U+10FFFF, truncated sequences).
struct Utf8Step {
    std::size_t length;
    uint32_t code_point;
};
Utf8Step utf8_next(std::string_view text, std::size_t at);

// Byte offset of the first malformed sequence, or npos when all is valid.
std::size_t utf8_first_invalid(std::string_view text);

// Appends the UTF-8 form of a code point (callers pass only Unicode scalar
// values: no surrogates, nothing above U+10FFFF).
void utf8_append(std::string& out, uint32_t code_point);

}  // namespace veltrane::draw
