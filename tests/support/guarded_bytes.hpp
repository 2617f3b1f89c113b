// Bytes that end flush against an inaccessible page: a read one byte past
// the end faults at once, in optimised builds as well as under the sanitizers.
#pragma once

#include <cstddef>
#include <cstdint>

namespace veltrane::test {

class GuardedBytes {
public:
    explicit GuardedBytes(size_t size);
    ~GuardedBytes();
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;

    uint8_t* data() const { return data_; }
    size_t size() const { return size_; }
    // The bytes as a record; the end of a page is aligned for any record
    // whose size is a multiple of its alignment.
    template <typename T>
    T* as() const {
        return reinterpret_cast<T*>(data_);
    }

private:
    void* map_ = nullptr;
    size_t map_size_ = 0;
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

}  // namespace veltrane::test
