/*
 * Decodes, checks and encodes UTF-8 one code point at a time, with a step length of 0 as the
 * decoder's sign of an invalid sequence.
 */
#include "utf8.hpp"

namespace veltrane::draw {

// Requires at < text.size(), because the lead byte is read without a check.
Utf8Step utf8_next(std::string_view text, std::size_t at) {
    const std::size_t left = text.size() - at;
    const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[at + i]); };
    // The bound is tested before the byte is read, so a sequence cut off by the end of the text is
    // invalid.
    const auto continuation = [&](std::size_t i) { return i < left && (byte(i) & 0xC0u) == 0x80u; };

    const uint8_t lead = byte(0);
    if (lead < 0x80u) return {1, lead};

    std::size_t length;
    uint32_t cp;
    uint32_t minimum;
    if ((lead & 0xE0u) == 0xC0u) {
        length = 2;
        cp = lead & 0x1Fu;
        minimum = 0x80u;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3;
        cp = lead & 0x0Fu;
        minimum = 0x800u;
    } else if ((lead & 0xF8u) == 0xF0u) {
        length = 4;
        cp = lead & 0x07u;
        minimum = 0x10000u;
    } else {
        return {0, 0};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!continuation(i)) return {0, 0};
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (byte(i) & 0x3Fu);
    }
    // The minimum rejects overlong forms, such as C0 80 for 0; surrogates and values above
    // 0x10FFFF are refused too.
    if (cp < minimum || cp > 0x10FFFFu || (cp >= 0xD800u && cp <= 0xDFFFu)) return {0, 0};
    return {length, cp};
}

std::size_t utf8_first_invalid(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const Utf8Step step = utf8_next(text, at);
        if (step.length == 0) return at;
        at += step.length;
    }
    return std::string_view::npos;
}

// The value is not checked here, so the caller must pass a valid code point. U+00E9 becomes C3 A9.
void utf8_append(std::string& out, uint32_t cp) {
    const auto put = [&](uint32_t v) { out.push_back(static_cast<char>(static_cast<uint8_t>(v))); };
    if (cp < 0x80u) {
        put(cp);
    } else if (cp < 0x800u) {
        put(0xC0u | (cp >> 6));
        put(0x80u | (cp & 0x3Fu));
    } else if (cp < 0x10000u) {
        put(0xE0u | (cp >> 12));
        put(0x80u | ((cp >> 6) & 0x3Fu));
        put(0x80u | (cp & 0x3Fu));
    } else {
        put(0xF0u | (cp >> 18));
        put(0x80u | ((cp >> 12) & 0x3Fu));
        put(0x80u | ((cp >> 6) & 0x3Fu));
        put(0x80u | (cp & 0x3Fu));
    }
}

}  // namespace veltrane::draw
