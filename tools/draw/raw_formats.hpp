// The display formats of --format: the whole canvas as raw pixels, top row
// first, rows packed without padding, in the bytes of the library's export.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace veltrane::draw {

struct RawFormat {
    const char* name;         // as --format takes it
    int32_t format;           // VELTRANE_FORMAT_*
    const char* description;  // one line for --help
};

const std::vector<RawFormat>& raw_formats();

// The format of that name, or null.
const RawFormat* find_raw_format(const std::string& name);

// The pixels of a BMP file made by render() in the format.
std::vector<uint8_t> to_raw(const std::vector<uint8_t>& bmp, int32_t width, int32_t height,
                            const RawFormat& format);

}  // namespace veltrane::draw
