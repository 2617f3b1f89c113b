// Which kind of file the tool writes: BMP, the canvas as it is, or PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace veltrane::draw {

enum class ImageFormat { Bmp, Png };

// The format --format names: "bmp" or "png"; false for anything else.
bool parse_image_format(const std::string& name, ImageFormat& format);

// The format an output name asks for: PNG for a .png extension in any
// case, BMP for everything else, standard output ("-") included.
ImageFormat image_format_for(const std::string& path);

// Why this build cannot write the format, or an empty string.
std::string format_unavailable(ImageFormat format);

// Turns the rendered BMP into the format's bytes, in place; an empty
// string on success, else what went wrong.
std::string encode_image(ImageFormat format, std::vector<uint8_t>& image);

}  // namespace veltrane::draw
