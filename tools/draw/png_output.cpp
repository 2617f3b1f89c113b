#include "png_output.hpp"

#include <cstring>
#include <new>

#if VELTRANE_DRAW_PNG
#include <png.h>
#endif

namespace veltrane::draw {

const char png_missing[] =
    "PNG output is not available: this veltrane-draw was built without libpng "
    "(VELTRANE_PNG=OFF, or libpng not found); write a .bmp instead";

#if VELTRANE_DRAW_PNG

namespace {

constexpr std::size_t kHeaderSize = 54;

int32_t read_i32(const std::vector<uint8_t>& bytes, std::size_t at) {
    const uint32_t v = uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 |
                       uint32_t{bytes[at + 2]} << 16 | uint32_t{bytes[at + 3]} << 24;
    int32_t out;
    std::memcpy(&out, &v, sizeof out);
    return out;
}

}  // namespace

bool png_available() { return true; }

std::string encode_png(const std::vector<uint8_t>& bmp, std::vector<uint8_t>& png) {
    if (bmp.size() < kHeaderSize) return "not a canvas";
    const int32_t width = read_i32(bmp, 18);
    const int32_t height = read_i32(bmp, 22);
    const std::size_t row_size = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    if (width < 1 || height < 1 ||
        bmp.size() < kHeaderSize + row_size * static_cast<std::size_t>(height))
        return "not a canvas";

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_BGR;
    // The BMP's rows are bottom-up: a negative stride (in bytes, as the
    // components are bytes) tells libpng the first row in memory is the
    // bottom one, so the pixels are encoded where they lie.
    const auto stride = -static_cast<png_int_32>(row_size);
    const uint8_t* pixels = bmp.data() + kHeaderSize;

    try {
        // Most pictures compress well: a quarter of the BMP is tried first,
        // and libpng tells the size it needs when that is too small.
        png.resize(bmp.size() / 4 + 4096);
        for (int attempt = 0; attempt < 2; ++attempt) {
            png_alloc_size_t size = png.size();
            if (png_image_write_to_memory(&image, png.data(), &size, 0, pixels, stride, nullptr)) {
                png.resize(size);
                return {};
            }
            if (size <= png.size()) break;  // a failure other than room
            png.resize(size);
            image.warning_or_error = 0;
        }
    } catch (const std::bad_alloc&) {
        png_image_free(&image);
        return "not enough memory to encode the PNG image";
    }
    const std::string why = image.message[0] ? image.message : "libpng could not encode the image";
    png_image_free(&image);
    return "cannot encode the PNG image: " + why;
}

#else

bool png_available() { return false; }

std::string encode_png(const std::vector<uint8_t>&, std::vector<uint8_t>&) { return png_missing; }

#endif

}  // namespace veltrane::draw
