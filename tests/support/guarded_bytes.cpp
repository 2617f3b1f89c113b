/*
 * Maps whole writable pages followed by one inaccessible page, and places the bytes against that
 * boundary.
 */
#include "guarded_bytes.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <new>

namespace veltrane::test {

GuardedBytes::GuardedBytes(size_t size) : size_(size) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t usable = (size + page - 1) / page * page;
    map_size_ = usable + page;
    map_ = mmap(nullptr, map_size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map_ == MAP_FAILED) throw std::bad_alloc();
    uint8_t* base = static_cast<uint8_t*>(map_);
    if (mprotect(base + usable, page, PROT_NONE) != 0) {
        // The destructor does not run when the constructor throws.
        munmap(map_, map_size_);
        throw std::bad_alloc();
    }
    // With 4096-byte pages, size 100 starts at base + 3996.
    data_ = base + usable - size;
}

GuardedBytes::~GuardedBytes() { munmap(map_, map_size_); }

}  // namespace veltrane::test
