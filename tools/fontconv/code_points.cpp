/*
 * Turns lists of ranges and UTF-8 text into code points. parse_list returns them in list order and
 * refuses repeats, while mark_ranges and mark_text set flags in the caller's vector, so
 * overlapping choices add up across calls. Both list readers go through each_item, which splits at
 * commas and has code_point check the ends of a range; mark_ranges first swaps a known block name
 * for its ranges. mark_text runs its own byte-by-byte decoder. Bad input leaves as an InputError,
 * and flags set before it stay set.
 */
#include "code_points.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "glyphs.hpp"

namespace fontconv {
namespace {

constexpr int32_t last_code_point = 0x10FFFF;
constexpr size_t max_text_bytes = 64u << 20;

bool is_surrogate(long cp) { return cp >= 0xD800 && cp <= 0xDFFF; }

// One code point: U+XXXX, 0xXX or decimal digits, nothing else.
bool parse_one(const std::string& text, long& value) {
    std::string digits = text;
    int base = 10;
    if (digits.rfind("U+", 0) == 0 || digits.rfind("u+", 0) == 0 || digits.rfind("0x", 0) == 0 ||
        digits.rfind("0X", 0) == 0) {
        digits = digits.substr(2);
        base = 16;
    }
    // A bare "U+" leaves no digits and is refused. Eight digits leave room for leading zeros, as
    // in U+0010FFFF, and bound what strtol has to convert.
    if (digits.empty() || digits.size() > 8) return false;
    for (char c : digits) {
        // strchr also finds the zero that ends its string, so a NUL in the text has to be excluded
        // by hand.
        const bool ok = base == 16
                            ? std::strchr("0123456789abcdefABCDEF", c) != nullptr && c != '\0'
                            : c >= '0' && c <= '9';
        if (!ok) return false;
    }
    value = std::strtol(digits.c_str(), nullptr, base);
    return value <= last_code_point;
}

long code_point(const std::string& text, const std::string& item, const std::string& option) {
    long v = 0;
    if (!parse_one(text, v))
        throw InputError{option + ": '" + item + "' is not a code point from U+0000 to U+10FFFF " +
                         "(U+XXXX, 0xXX or decimal) nor a range of them (FIRST-LAST)"};
    if (is_surrogate(v))
        throw InputError{option + ": " + code_point_name(static_cast<int32_t>(v)) +
                         " is a surrogate (U+D800-U+DFFF), not a character"};
    return v;
}

// Calls take(cp) for every code point of every item of the list, in order.
template <typename Take>
void each_item(const std::string& list, const std::string& option, Take take) {
    std::stringstream items(list);
    for (std::string item; std::getline(items, item, ',');) {
        std::string clean;
        for (char c : item)
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') clean += c;
        if (clean.empty()) continue;
        // The separator is a dash after the first code point, never its sign.
        const size_t dash = clean.find('-', 1);
        // "65-70" has its dash at 2 and gives 65 and 70; without a dash, substr up to npos takes
        // the whole item. "-5" reaches parse_one with its sign and is refused, as is the empty end
        // of "65-".
        const long first = code_point(clean.substr(0, dash), clean, option);
        const long last =
            dash == std::string::npos ? first : code_point(clean.substr(dash + 1), clean, option);
        if (last < first) throw InputError{option + ": range '" + clean + "' runs backwards"};
        for (long cp = first; cp <= last; ++cp)
            if (!is_surrogate(cp)) take(static_cast<int32_t>(cp));
    }
}

struct NamedRange {
    const char* name;
    const char* ranges;
};
// A name may hold no comma or blank, because mark_ranges splits at commas and strips blanks before
// it compares.
const NamedRange named[] = {
    {"ascii", "U+0020-U+007E"},
    {"latin-1", "U+00A0-U+00FF"},
    {"latin-extended-a", "U+0100-U+017F"},
    {"latin-extended-b", "U+0180-U+024F"},
    {"greek", "U+0370-U+03FF"},
    {"cyrillic", "U+0400-U+04FF"},
    {"punctuation", "U+2000-U+206F"},
    {"currency", "U+20A0-U+20CF"},
    {"arrows", "U+2190-U+21FF"},
    {"box-drawing", "U+2500-U+257F"},
    {"block-elements", "U+2580-U+259F"},
};

}  // namespace

std::vector<int32_t> parse_list(const std::string& list, const std::string& option) {
    std::vector<int32_t> out;
    std::vector<bool> seen(last_code_point + 1, false);
    each_item(list, option, [&](int32_t cp) {
        if (seen[static_cast<size_t>(cp)])
            throw InputError{option + " lists " + code_point_name(cp) + " twice"};
        seen[static_cast<size_t>(cp)] = true;
        out.push_back(cp);
    });
    if (out.empty()) throw InputError{option + " lists no code point"};
    return out;
}

void mark_ranges(const std::string& list, std::vector<bool>& chosen) {
    std::stringstream items(list);
    for (std::string item; std::getline(items, item, ',');) {
        std::string clean;
        for (char c : item)
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') clean += c;
        const char* ranges = nullptr;
        for (const NamedRange& r : named)
            if (clean == r.name) ranges = r.ranges;
        // An unknown name falls through as if it were a range and is refused by code_point; an
        // empty item adds nothing.
        each_item(ranges ? ranges : clean, "--ranges",
                  [&](int32_t cp) { chosen[static_cast<size_t>(cp)] = true; });
    }
}

std::string range_names() {
    std::string out;
    for (const NamedRange& r : named) {
        std::string line = std::string("  ") + r.name;
        // Pads the names to a column of 24; one of more than 22 characters would be cut off here.
        line.resize(24, ' ');
        out += line + r.ranges + "\n";
    }
    return out;
}

void mark_text(const std::string& path, std::vector<bool>& chosen) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw InputError{"cannot read the text " + path + ": " + std::strerror(errno)};
    const std::string where = "--text " + path;
    size_t offset = 0;
    long line = 1;
    // Captures by reference, so the message gives the line and byte reached at the time of the
    // call. It throws whenever called, and the decoder below relies on that to stop at a bad byte.
    auto fail = [&](const std::string& what) {
        throw InputError{where + ": line " + std::to_string(line) + " (byte " +
                         std::to_string(offset) + "): " + what};
    };
    char buffer[65536];
    uint32_t cp = 0;
    int need = 0;        // continuation bytes still to come
    uint32_t least = 0;  // the smallest code point the sequence may encode
    // The last, short read sets the fail state but still delivers bytes, so the loop goes by
    // gcount. cp, need and least live outside it, which lets a character straddle two buffers.
    while (in.read(buffer, sizeof buffer), in.gcount() > 0) {
        const size_t got = static_cast<size_t>(in.gcount());
        for (size_t i = 0; i < got; ++i, ++offset) {
            if (offset >= max_text_bytes) fail("the text is longer than 64 MiB");
            const unsigned char b = static_cast<unsigned char>(buffer[i]);
            if (need > 0) {
                if ((b & 0xC0) != 0x80) fail("malformed UTF-8 (a sequence ends early)");
                // Six bits come from each continuation byte: E2 82 AC starts at 2, becomes 0x82,
                // then 0x20AC.
                cp = cp << 6 | (b & 0x3F);
                if (--need > 0) continue;
                // The lead-byte tests below let bytes such as C0 and F5 through, so the finished
                // value is checked here. C0 80 gives 0, below its least of 0x80; F4 90 80 80 gives
                // 0x110000, beyond the range.
                if (cp < least || cp > 0x10FFFF || is_surrogate(cp))
                    fail("malformed UTF-8 (an overlong form, a surrogate or beyond U+10FFFF)");
            } else if (b < 0x80) {
                cp = b;
            } else if ((b & 0xE0) == 0xC0) {
                cp = b & 0x1F, need = 1, least = 0x80;
                continue;
            } else if ((b & 0xF0) == 0xE0) {
                cp = b & 0x0F, need = 2, least = 0x800;
                continue;
            } else if ((b & 0xF8) == 0xF0) {
                cp = b & 0x07, need = 3, least = 0x10000;
                continue;
            } else {
                fail("malformed UTF-8 (a byte that cannot start a character)");
            }
            if (cp == 0) fail("a NUL byte, which ends a string rather than being drawn");
            if (cp == '\n') ++line;
            // EF BB BF ends at offset 2 only at the very start of the file; a U+FEFF further on is
            // marked like other characters.
            const bool leading_mark = cp == 0xFEFF && offset == 2;
            if (cp != '\n' && cp != '\r' && !leading_mark) chosen[cp] = true;
        }
    }
    if (need > 0) fail("malformed UTF-8 (the text ends inside a character)");
    if (in.bad()) throw InputError{"cannot read the text " + path + ": " + std::strerror(errno)};
}

}  // namespace fontconv
