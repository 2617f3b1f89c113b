/*
 * Chooses between BMP and PNG by name or by extension, says whether the build can write the
 * choice, and converts a rendered BMP into it.
 */
#include "image_format.hpp"

#include <cctype>

#include "png_output.hpp"

namespace veltrane::draw {
namespace {

// suffix must be in lower case, since only text is folded: "A.PNG" against ".png" is compared from
// offset 5 - 4 = 1.
bool ends_with_lower(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size()) return false;
    const std::size_t from = text.size() - suffix.size();
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[from + i])) != suffix[i]) return false;
    return true;
}

}  // namespace

bool parse_image_format(const std::string& name, ImageFormat& format) {
    if (name == "bmp")
        format = ImageFormat::Bmp;
    else if (name == "png")
        format = ImageFormat::Png;
    else
        return false;
    return true;
}

ImageFormat image_format_for(const std::string& path) {
    return ends_with_lower(path, ".png") ? ImageFormat::Png : ImageFormat::Bmp;
}

std::string format_unavailable(ImageFormat format) {
    return format == ImageFormat::Png && !png_available() ? png_missing : "";
}

std::string encode_image(ImageFormat format, std::vector<uint8_t>& image) {
    if (format == ImageFormat::Bmp) return {};
    std::vector<uint8_t> png;
    if (std::string why = encode_png(image, png); !why.empty()) return why;
    // The exchange waits until encode_png has succeeded, so a failure returns its message before
    // this point.
    image.swap(png);
    return {};
}

}  // namespace veltrane::draw
