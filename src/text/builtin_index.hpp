// Glyph lookup in the built-in fonts without scanning their tables. Both
// indexes are constant data and only answer for a character table the library
// itself exports, so a caller's font, or a copy of a built-in record pointed
// at a table of its own, keeps the first-match scan. What they return is
// exactly what the scan returns: the built-in tables list every character
// once, so the only match is the first.
//
// The tables are named here by weak references where the object format has
// them: recognising a table must not link its font, so a program carries only
// the fonts it names itself. A font left out of the link has its table at
// address 0, which no table that a program can pass lies at.
#pragma once

#include <cstdint>
#include <iterator>

#include "veltrane/graphics.h"

#if (defined(__GNUC__) || defined(__clang__)) && defined(__ELF__)
#define VELTRANE_FONT_REFERENCE __attribute__((weak))
#else
#define VELTRANE_FONT_REFERENCE
#endif

extern "C" {
VELTRANE_FONT_REFERENCE extern const uint8_t ubuntu_mono_12pt_lookup[96];
VELTRANE_FONT_REFERENCE extern const uint8_t ubuntu_mono_16pt_lookup[96];
VELTRANE_FONT_REFERENCE extern const uint8_t ubuntu_mono_24pt_lookup[96];
VELTRANE_FONT_REFERENCE extern const uint8_t ubuntu_mono_30pt_lookup[96];
VELTRANE_FONT_REFERENCE extern const uint8_t ubuntu_mono_30pt_aa_lookup[96];
VELTRANE_FONT_REFERENCE extern const int32_t veltrane_default_lookup[529];
VELTRANE_FONT_REFERENCE extern const int32_t ubuntu_mono_e_12pt_lookup[527];
VELTRANE_FONT_REFERENCE extern const int32_t ubuntu_mono_e_16pt_lookup[527];
VELTRANE_FONT_REFERENCE extern const int32_t ubuntu_mono_e_24pt_lookup[527];
VELTRANE_FONT_REFERENCE extern const int32_t ubuntu_mono_e_30pt_lookup[527];
}

namespace veltrane {

// The character order that the five fixed-cell built-ins share.
inline constexpr char kBuiltinFixedOrder[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789`~"
    "!@#$%^&*()-=_+[]{}\\|;:'\",<.>/? ";
inline constexpr int32_t kBuiltinFixedCount = static_cast<int32_t>(sizeof kBuiltinFixedOrder) - 1;

// Glyph index of every byte value in that order; kUnlisted for the rest.
inline constexpr uint8_t kUnlisted = 0xFF;
struct ByteToGlyph {
    uint8_t glyph[256];
};

constexpr ByteToGlyph make_byte_to_glyph(const char* order, int32_t count) {
    ByteToGlyph t{};
    for (uint8_t& g : t.glyph) g = kUnlisted;
    for (int32_t i = count - 1; i >= 0; --i)  // backwards, so the first listing wins
        t.glyph[static_cast<unsigned char>(order[i])] = static_cast<uint8_t>(i);
    return t;
}

inline constexpr ByteToGlyph kBuiltinFixedIndex =
    make_byte_to_glyph(kBuiltinFixedOrder, kBuiltinFixedCount);
static_assert(kBuiltinFixedCount < kUnlisted, "an index must never read as unlisted");

inline bool is_builtin_fixed_table(const uint8_t* lookup) {
    if (lookup == nullptr) return false;
    return lookup == ubuntu_mono_12pt_lookup || lookup == ubuntu_mono_16pt_lookup ||
           lookup == ubuntu_mono_24pt_lookup || lookup == ubuntu_mono_30pt_lookup ||
           lookup == ubuntu_mono_30pt_aa_lookup;
}

// The glyph index of c, or -1, when the font's character table is a built-in
// one and its count at most the table's (the scan would then read a prefix of
// the same order, in which an index below count is the first match); -2 when
// the index cannot answer and the table must be scanned.
inline int32_t builtin_fixed_glyph(const veltrane_font& font, unsigned char c) {
    if (font.count > kBuiltinFixedCount || !is_builtin_fixed_table(font.lookup)) return -2;
    const int32_t i = kBuiltinFixedIndex.glyph[c];
    return i < font.count ? i : -1;
}

// The length of a built-in enhanced character table, 0 for any other table.
// Those tables hold code points 0 to 0x2193 in strictly ascending order, so
// they are sorted as the unsigned values the lookup compares.
inline int32_t builtin_sorted_length(const int32_t* lookup) {
    if (lookup == nullptr) return 0;
    if (lookup == veltrane_default_lookup)
        return static_cast<int32_t>(std::size(veltrane_default_lookup));
    if (lookup == ubuntu_mono_e_12pt_lookup || lookup == ubuntu_mono_e_16pt_lookup ||
        lookup == ubuntu_mono_e_24pt_lookup || lookup == ubuntu_mono_e_30pt_lookup)
        return static_cast<int32_t>(std::size(ubuntu_mono_e_16pt_lookup));
    return 0;
}

// Index of the code point among the first n entries of a sorted table of
// distinct entries (n >= 1), or -1. Entries are distinct, so an entry equal
// to the code point is the match: the one where a run of consecutive code
// points from the table's start would put it is tried first, which finds
// every character of a leading run, printable ASCII in the Ubuntu Mono
// tables, at once. Otherwise the search narrows without branching on the
// data, which random text would make unpredictable.
inline int32_t sorted_find(const int32_t* table, int32_t n, uint32_t code_point) {
    const uint32_t guess = code_point - static_cast<uint32_t>(table[0]);
    if (guess < static_cast<uint32_t>(n) && static_cast<uint32_t>(table[guess]) == code_point)
        return static_cast<int32_t>(guess);
    const int32_t* first = table;
    for (int32_t len = n; len > 1;) {
        const int32_t half = len / 2;
        first = static_cast<uint32_t>(first[half]) < code_point ? first + half : first;
        len -= half;
    }
    // The first entry not below the code point is now first or the next one.
    if (static_cast<uint32_t>(*first) < code_point) ++first;
    const int32_t i = static_cast<int32_t>(first - table);
    return i < n && static_cast<uint32_t>(table[i]) == code_point ? i : -1;
}

}  // namespace veltrane
