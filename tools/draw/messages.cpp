/*
 * Makes foreign text fit to show and finds the likeliest name for a mistyped word. printable walks
 * the text once, handling ASCII itself and leaving longer sequences to utf8_next. nearest_name
 * folds case, then keeps the candidate with the smallest edit_distance that slips_allowed permits.
 */
#include "messages.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>

#include "utf8.hpp"

namespace veltrane::draw {
namespace {

std::string escaped_byte(uint8_t byte) {
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02x", static_cast<unsigned>(byte));
    return text;
}

std::string lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for a negative char, hence the cast to unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Edits between a and b (optimal string alignment: insertions, deletions,
// substitutions and swaps of neighbours), three rows of the usual table.
std::size_t edit_distance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
    // Row 0: turning an empty prefix of a into j characters of b takes j insertions.
    for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + change});
            // before is the row for i - 2, so a swap costs one edit: "cirlce" to "circle" is 1,
            // where two changes would make 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                current[j] = std::min(current[j], before[j - 2] + 1);
        }
        // Rotates the rows: before takes row i - 1, previous takes row i, and current gets an old
        // buffer that the next pass overwrites.
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[b.size()];
}

std::size_t slips_allowed(std::size_t length) { return length < 5 ? 1 : length < 12 ? 2 : 3; }

}  // namespace

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const uint8_t byte = static_cast<uint8_t>(text[at]);
        if (byte < 0x20 || byte == 0x7F) {
            out += escaped_byte(byte);
            ++at;
            continue;
        }
        if (byte < 0x80) {
            out.push_back(static_cast<char>(byte));
            ++at;
            continue;
        }
        const Utf8Step step = utf8_next(text, at);
        if (step.length == 0) {
            // Steps over one byte only, so a valid character right after a broken one is still
            // found.
            out += escaped_byte(byte);
            ++at;
        } else if (step.code_point <= 0x9F) {
            char escape[12];
            std::snprintf(escape, sizeof escape, "\\u{%X}", static_cast<unsigned>(step.code_point));
            out += escape;
            at += step.length;
        } else {
            out.append(text.substr(at, step.length));
            at += step.length;
        }
    }
    return out;
}

std::string nearest_name(std::string_view word, const std::vector<std::string_view>& candidates) {
    // Past this length a word is no slip of the keyboard, and the table
    // would cost more than the message is worth.
    if (word.empty() || word.size() > 64) return {};
    const std::string typed = lower(word);
    std::string_view best;
    // One past the limit, so the strict comparison below accepts only distances within it: a word
    // of three letters allows 1 and starts at 2. On a tie the earlier candidate stays.
    std::size_t best_distance = slips_allowed(word.size()) + 1;
    for (const std::string_view candidate : candidates) {
        const std::size_t d = edit_distance(typed, lower(candidate));
        if (d < best_distance) {
            best_distance = d;
            best = candidate;
        }
    }
    return std::string(best);
}

}  // namespace veltrane::draw
