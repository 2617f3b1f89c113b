// PNG output: the finished canvas encoded in memory, for the same atomic
// writer as BMP. libpng is optional at build time (VELTRANE_PNG); without
// it png_available() is false and encode_png says so.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace veltrane::draw {

// Whether this build of the tool can write PNG, and what it says if not.
bool png_available();
extern const char png_missing[];

// Encodes the BMP file `bmp`, as render() makes it (24-bit, rows bottom-up,
// B G R, padded to 4 bytes), as an 8-bit RGB PNG into `png`. Returns an
// empty string on success, else what went wrong.
std::string encode_png(const std::vector<uint8_t>& bmp, std::vector<uint8_t>& png);

}  // namespace veltrane::draw
