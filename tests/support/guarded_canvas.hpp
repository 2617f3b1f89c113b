// A canvas whose buffer is surrounded by guard bytes, with a check that
// nothing a drawing call must not touch has changed: the guards, the 54
// header bytes and the row padding.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "veltrane/graphics.h"

namespace veltrane::test {

class GuardedCanvas {
public:
    static constexpr size_t kGuard = 64;
    static constexpr uint8_t kGuardByte = 0xA5;

    GuardedCanvas(int32_t width, int32_t height) {
        const int64_t w = width < 0 ? 0 : width, h = height < 0 ? 0 : height;
        file_size_ = static_cast<size_t>(54 + ((w * 24 + 31) / 32) * 4 * h);
        storage_.assign(file_size_ + 2 * kGuard, kGuardByte);
        veltrane_bitmap_init(&bmp_, storage_.data() + kGuard, width, height);
        std::memcpy(header_, bmp_.buffer, 54);
    }
    GuardedCanvas(const GuardedCanvas&) = delete;
    GuardedCanvas& operator=(const GuardedCanvas&) = delete;

    veltrane_bitmap* get() { return &bmp_; }

    // An empty string when intact, else what changed.
    std::string damage() const {
        for (size_t i = 0; i < kGuard; ++i) {
            if (storage_[i] != kGuardByte)
                return "guard before the buffer, byte " + std::to_string(i);
            if (storage_[kGuard + file_size_ + i] != kGuardByte)
                return "guard after the buffer, byte " + std::to_string(i);
        }
        if (std::memcmp(header_, bmp_.buffer, 54) != 0) return "BMP header";
        const int32_t used = 3 * bmp_.width;
        for (int32_t row = 0; row < bmp_.height; ++row) {
            const uint8_t* r = bmp_.pixels + static_cast<size_t>(bmp_.row_size) * row;
            for (int32_t i = used; i < bmp_.row_size; ++i)
                if (r[i] != 0xFF) return "row padding of stored row " + std::to_string(row);
        }
        return {};
    }

private:
    std::vector<uint8_t> storage_;
    size_t file_size_ = 0;
    veltrane_bitmap bmp_{};
    uint8_t header_[54]{};
};

}  // namespace veltrane::test
