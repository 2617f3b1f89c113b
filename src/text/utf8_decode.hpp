// UTF-8 to code points for the enhanced text functions. Ill-formed input
// becomes U+FFFD, one per maximal subpart (the longest prefix of a
// well-formed sequence, or one byte when none starts there), as the Unicode
// standard recommends; so a bad byte never swallows the good ones after it.
#pragma once

#include <cstdint>

namespace veltrane {

constexpr uint32_t kReplacementCharacter = 0xFFFDu;

// Reads one code point from a zero-terminated byte string. A trailing byte is
// only consumed once it is known to continue the sequence, and 0 never does,
// so the cursor never passes the terminator.
class Utf8Units {
public:
    explicit Utf8Units(const char* text) : at_(reinterpret_cast<const unsigned char*>(text)) {}

    // False at the terminator; otherwise the next code point.
    bool next(uint32_t& code_point) {
        const unsigned lead = *at_;
        if (lead == 0) return false;
        ++at_;
        if (lead < 0x80u) {
            code_point = lead;
            return true;
        }
        int trailing;
        unsigned lo = 0x80u, hi = 0xBFu;  // the range of the second byte
        uint32_t cp;
        if (lead >= 0xC2u && lead <= 0xDFu) {
            trailing = 1, cp = lead & 0x1Fu;
        } else if (lead >= 0xE0u && lead <= 0xEFu) {
            trailing = 2, cp = lead & 0x0Fu;
            if (lead == 0xE0u) lo = 0xA0u;  // overlong below U+0800
            if (lead == 0xEDu) hi = 0x9Fu;  // surrogates
        } else if (lead >= 0xF0u && lead <= 0xF4u) {
            trailing = 3, cp = lead & 0x07u;
            if (lead == 0xF0u) lo = 0x90u;  // overlong below U+10000
            if (lead == 0xF4u) hi = 0x8Fu;  // above U+10FFFF
        } else {
            code_point = kReplacementCharacter;  // C0, C1, F5..FF, or a lone continuation
            return true;
        }
        for (int i = 0; i < trailing; ++i) {
            const unsigned b = *at_;
            if (b < lo || b > hi) {
                code_point = kReplacementCharacter;
                return true;
            }
            cp = (cp << 6) | (b & 0x3Fu);
            ++at_;
            lo = 0x80u, hi = 0xBFu;
        }
        code_point = cp;
        return true;
    }

private:
    const unsigned char* at_;
};

// The same interface over a zero-terminated code-point string.
class Utf32Units {
public:
    explicit Utf32Units(const uint32_t* text) : at_(text) {}
    bool next(uint32_t& code_point) {
        if (*at_ == 0) return false;
        code_point = *at_++;
        return true;
    }

private:
    const uint32_t* at_;
};

}  // namespace veltrane
