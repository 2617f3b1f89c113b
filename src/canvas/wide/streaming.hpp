// When opaque runs go past the cache.
//
// Bytes stored with ordinary stores stay in the cache, which pays when they
// are read or written again soon and costs a read of each line from memory
// before it is written. A call that stores more bytes than the last-level
// cache holds evicts its own first bytes before it ends: then streaming
// stores, which write whole lines straight to memory, are faster (measured
// 1.5 times on 50 and 200 MB canvases), and below the cache's size they are
// much slower (0.45 to 0.5 times on 6 and 11 MB). So a call streams only
// when its opaque bytes exceed the cache that serves this core, asked of
// the processor (CPUID's cache descriptions) by each call that stores at
// least kStreamingFloor bytes. Nothing is kept between calls. Asking takes
// well under a microsecond on bare metal but may take 100 microseconds
// under a hypervisor that traps CPUID, which the floor keeps below a tenth
// of the call's own time; a machine whose cache is smaller than the floor
// streams only above the floor, and a processor that does not describe its
// caches never streams: the safe side, only ever slower, never different.
#pragma once

#include <cstdint>

#include "isa.hpp"

#if defined(VELTRANE_WIDE_X86)
#include <cpuid.h>
#endif

namespace veltrane::wide {

// Below this no call asks (32 MiB: a millisecond of stores or more).
inline constexpr uint64_t kStreamingFloor = uint64_t{32} << 20;

#if defined(VELTRANE_WIDE_X86)
// The largest data or unified cache among the deterministic cache
// descriptions at `leaf` (4 on Intel, 0x8000001D on AMD, one layout), 0 if
// there are none. Each description's size is ways * partitions * line size
// * sets, each field stored less one.
inline uint64_t largest_described_cache(unsigned leaf) {
    uint64_t largest = 0;
    for (unsigned index = 0; index < 8; ++index) {
        unsigned a = 0, b = 0, c = 0, d = 0;
        __cpuid_count(leaf, index, a, b, c, d);
        const unsigned type = a & 0x1Fu;  // 0 none left, 1 data, 2 instructions, 3 unified
        if (type == 0) break;
        const uint64_t ways = ((b >> 22) & 0x3FFu) + 1, partitions = ((b >> 12) & 0x3FFu) + 1;
        const uint64_t size = ways * partitions * ((b & 0xFFFu) + 1) * (uint64_t{c} + 1);
        if (type != 2 && size > largest) largest = size;
    }
    return largest;
}

// The size in bytes of the last-level cache that serves this core, or 0.
inline uint64_t last_level_cache_bytes() {
    // (The compilers' <cpuid.h> disagree on the signedness of the result.)
    unsigned vendor = 0;  // the first four letters of the vendor's name
    const auto highest = static_cast<unsigned>(__get_cpuid_max(0, &vendor));  // 0: no CPUID
    if (vendor == 0x68747541u || vendor == 0x6F677948u) {  // "Auth", "Hygo": AMD's layout
        return static_cast<unsigned>(__get_cpuid_max(0x80000000u, nullptr)) >= 0x8000001Du
                   ? largest_described_cache(0x8000001Du)
                   : 0;
    }
    return highest >= 4 ? largest_described_cache(4) : 0;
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
