// Which code points a font gets: lists of ranges, named blocks, and the
// characters of a UTF-8 text file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fontconv {

// "U+0020-U+007E,0xA0,65" -> those code points in that order. U+, 0x and
// decimal numbers; surrogates (U+D800-U+DFFF) are not characters: refused as
// a code point or a range end, skipped inside a range. Throws InputError
// (naming `option`) on anything else, and on a code point listed twice.
std::vector<int32_t> parse_list(const std::string& list, const std::string& option);

// "ascii,latin-1,U+20AC" -> the code points of named blocks and ranges, in
// any order and overlap, marked in `chosen` (0x110000 entries).
void mark_ranges(const std::string& list, std::vector<bool>& chosen);

// The names --ranges knows, with their ranges, for the help text.
std::string range_names();

// Marks every character of a UTF-8 file (line ends and a leading byte order
// mark are not characters of a string). Throws InputError for a file that
// cannot be read, malformed UTF-8, a NUL byte, or more than 64 MiB.
void mark_text(const std::string& path, std::vector<bool>& chosen);

}  // namespace fontconv
