// When opaque runs go past the cache.
//
// Bytes stored with ordinary stores stay in the cache, which pays when they
// are read or written again soon and costs a read of each line from memory
// before it is written. A call that stores more bytes than the last-level
// cache holds evicts its own first bytes before it ends: then streaming
// stores, which write whole lines straight to memory, are faster (measured
// 1.1 to 1.5 times on 50 to 200 MB canvases), and below the cache's size
// they are slower (0.7 to 0.8 times on 6 to 11 MB). So a call streams only
// when its opaque bytes exceed the cache that serves this core, asked of
// the processor (CPUID's cache descriptions) for each call that stores at
// least kStreamingFloor bytes, a cost far below that of the stores. A
// processor that does not describe its caches never streams.
#pragma once

#include <cstdint>

#include "isa.hpp"

#if defined(VELTRANE_WIDE_X86)
#include <cpuid.h>
#endif

namespace veltrane::wide {

// Below this no call asks: a last-level cache of less is not worth the
// stream's risk of being wrong.
inline constexpr uint64_t kStreamingFloor = uint64_t{8} << 20;

#if defined(VELTRANE_WIDE_X86)
// The largest cache of the deterministic cache descriptions that start at
// `leaf` (4 on Intel, 0x8000001D on AMD; the same layout), 0 if none.
inline uint64_t largest_described_cache(unsigned leaf) {
    uint64_t largest = 0;
    for (unsigned index = 0; index < 16; ++index) {
        unsigned a = 0, b = 0, c = 0, d = 0;
        if (!__get_cpuid_count(leaf, index, &a, &b, &c, &d) || (a & 0x1Fu) == 0) break;
        const bool holds_data = (a & 0x1Fu) != 2;  // 1 data, 2 instructions, 3 unified
        const uint64_t ways = ((b >> 22) & 0x3FFu) + 1, partitions = ((b >> 12) & 0x3FFu) + 1;
        const uint64_t line = (b & 0xFFFu) + 1, sets = uint64_t{c} + 1;
        const uint64_t size = ways * partitions * line * sets;
        if (holds_data && size > largest) largest = size;
    }
    return largest;
}

// The size in bytes of the last-level cache that serves this core, or 0.
inline uint64_t last_level_cache_bytes() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    const unsigned basic = __get_cpuid_max(0, nullptr);
    if (basic >= 4) {
        const uint64_t size = largest_described_cache(4);
        if (size != 0) return size;
    }
    const unsigned extended = __get_cpuid_max(0x80000000u, nullptr);
    if (extended >= 0x8000001Du && __get_cpuid(0x80000001u, &a, &b, &c, &d) && (c >> 22 & 1u)) {
        const uint64_t size = largest_described_cache(0x8000001Du);
        if (size != 0) return size;
    }
    // Older AMD processors: the L3 size in 512 KiB units.
    if (extended >= 0x80000006u && __get_cpuid(0x80000006u, &a, &b, &c, &d)) {
        return uint64_t{d >> 18} << 19;
    }
    return 0;
}
#else
inline uint64_t last_level_cache_bytes() { return 0; }
#endif

// Whether a call that stores `bytes` opaque bytes streams them.
inline bool worth_streaming(uint64_t bytes) {
    if (bytes < kStreamingFloor) return false;
    const uint64_t cache = last_level_cache_bytes();
    return cache != 0 && bytes > cache;
}

}  // namespace veltrane::wide
