// Glyph lookup for the calls that look up a whole string. A glyph is the
// first record whose lookup entry equals the code point; this finds that
// record without scanning the table for every unit where it can:
// - a table strictly ascending or strictly descending (as the unsigned
//   values the lookup compares) lists each code point at most once, so the
//   only match is the first, and it is found by halves; the order is checked
//   once per call, reading the table up to the first entry out of order;
// - any other table is scanned, and the answers for recent code points are
//   kept in a small cache that lives as long as the call;
// - the replacement glyph (that of code point 0) is looked up once.
#pragma once

#include <cstdint>

#include "builtin_index.hpp"
#include "veltrane/graphics.h"

namespace veltrane {

// The tests' window on the cost of lookups: called with the number of table
// entries read. The library's calls use this one, which costs nothing.
struct NoLookupCount {
    void operator()(int64_t) const {}
};

// The first record listed for the code point, by a scan of the whole table.
template <class Count = NoLookupCount>
const enhanced_font_character* scan_listed_glyph(const enhanced_font& font, uint32_t code_point,
                                                 Count count = {}) {
    for (int32_t i = 0; i < font.count; ++i) {
        if (static_cast<uint32_t>(font.lookup[i]) == code_point) {
            count(i + 1);
            return &font.characters[i];
        }
    }
    count(font.count > 0 ? font.count : 0);
    return nullptr;
}

template <class Count = NoLookupCount>
class GlyphFinder {
public:
    explicit GlyphFinder(const enhanced_font& font, Count count = {})
        : font_(font), count_(count), order_(order_of(font)) {}

    // The glyph drawn for the code point: its own, else the replacement
    // glyph, else none.
    const enhanced_font_character* find(uint32_t code_point) {
        if (code_point == 0) return replacement();
        const enhanced_font_character* g = listed(code_point);
        return g != nullptr ? g : replacement();
    }

private:
    enum class Order { kBuiltin, kAscending, kDescending, kUnsorted };

    // Tables this short are scanned: a scan is as quick as a search there.
    static constexpr int32_t kShortTable = 16;
    static constexpr uint32_t kCacheSlotBits = 8;
    static constexpr uint32_t kCacheSlots = 1u << kCacheSlotBits;
    static constexpr int32_t kCacheKept = kCacheSlots / 4 * 3;

    Order order_of(const enhanced_font& font) {
        const int32_t n = font.count;
        if (n <= 0) return Order::kUnsorted;
        if (n <= builtin_sorted_length(font.lookup)) return Order::kBuiltin;
        if (n <= kShortTable) return Order::kUnsorted;
        const auto at = [&](int32_t i) { return static_cast<uint32_t>(font.lookup[i]); };
        const bool up = at(0) < at(1);
        int32_t i = 1;
        while (i + 1 < n && (up ? at(i) < at(i + 1) : at(i) > at(i + 1))) ++i;
        count_(i + 1);
        if (i + 1 < n || at(0) == at(1)) return Order::kUnsorted;
        return up ? Order::kAscending : Order::kDescending;
    }

    const enhanced_font_character* replacement() {
        if (!replacement_known_) {
            replacement_ = listed(0);
            replacement_known_ = true;
        }
        return replacement_;
    }

    const enhanced_font_character* listed(uint32_t code_point) {
        switch (order_) {
            case Order::kBuiltin: {
                count_(kBuiltinSearchReads);
                const int32_t i = sorted_find(font_.lookup, font_.count, code_point);
                return i < 0 ? nullptr : &font_.characters[i];
            }
            case Order::kAscending: return by_halves<false>(code_point);
            case Order::kDescending: return by_halves<true>(code_point);
            case Order::kUnsorted: break;
        }
        if (font_.count <= kShortTable) return scan_listed_glyph(font_, code_point, count_);
        // Open addressing, filled up to three quarters and never evicted:
        // the first kCacheKept distinct code points are scanned once each.
        uint32_t slot = (code_point * 0x9E3779B1u) >> (32 - kCacheSlotBits);
        for (;; slot = (slot + 1) & (kCacheSlots - 1)) {
            if ((filled_[slot / 64] >> (slot % 64) & 1u) == 0) break;
            if (cached_[slot] == code_point) return at(found_[slot]);
        }
        const enhanced_font_character* g = scan_listed_glyph(font_, code_point, count_);
        if (kept_ < kCacheKept) {
            ++kept_;
            filled_[slot / 64] |= uint64_t{1} << (slot % 64);
            cached_[slot] = code_point;
            found_[slot] = g == nullptr ? -1 : static_cast<int32_t>(g - font_.characters);
        }
        return g;
    }

    const enhanced_font_character* at(int32_t i) const {
        return i < 0 ? nullptr : &font_.characters[i];
    }

    // The entry equal to the code point in a table of distinct entries in
    // ascending (or descending) order, at most 32 reads.
    template <bool kDown>
    const enhanced_font_character* by_halves(uint32_t code_point) {
        int32_t lo = 0, len = font_.count;
        int64_t reads = 0;
        while (len > 0) {
            const int32_t half = len / 2;
            const uint32_t v = static_cast<uint32_t>(font_.lookup[lo + half]);
            ++reads;
            if (v == code_point) {
                count_(reads);
                return &font_.characters[lo + half];
            }
            if (kDown ? v > code_point : v < code_point) {
                lo += half + 1;
                len -= half + 1;
            } else {
                len = half;
            }
        }
        count_(reads);
        return nullptr;
    }

    // What the built-in tables' search reads at most: 2 + log2 of 2^14.
    static constexpr int64_t kBuiltinSearchReads = 16;

    const enhanced_font& font_;
    Count count_;
    Order order_;
    bool replacement_known_ = false;
    const enhanced_font_character* replacement_ = nullptr;
    // The answers kept for an unsorted table: slot i, when its bit in
    // filled_ is set, holds a code point and its glyph's index (-1: none).
    int32_t kept_ = 0;
    uint64_t filled_[kCacheSlots / 64] = {};
    uint32_t cached_[kCacheSlots];
    int32_t found_[kCacheSlots];
};

}  // namespace veltrane
