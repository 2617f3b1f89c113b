/*
 * Converts a finished BMP into headerless pixels by wrapping its bytes in a bitmap record and
 * letting the library's export write the layout chosen from one table.
 */
#include "raw_formats.hpp"

#include <cstddef>

#include "veltrane/graphics.h"

namespace veltrane::draw {

const std::vector<RawFormat>& raw_formats() {
    // Built on the first call and kept until exit, so the pointers that find_raw_format hands out
    // stay valid.
    static const std::vector<RawFormat> formats = {
        {"rgb565", VELTRANE_FORMAT_RGB565, "16-bit 5-6-5, low byte first"},
        {"rgb565be", VELTRANE_FORMAT_RGB565_BE, "16-bit 5-6-5, high byte first"},
        {"rgb888", VELTRANE_FORMAT_RGB888, "bytes R, G, B"},
        {"bgr888", VELTRANE_FORMAT_BGR888, "bytes B, G, R"},
        {"rgba8888", VELTRANE_FORMAT_RGBA8888, "bytes R, G, B, 255"},
        {"argb8888", VELTRANE_FORMAT_ARGB8888, "bytes 255, R, G, B"},
        {"bgra8888", VELTRANE_FORMAT_BGRA8888, "bytes B, G, R, 255"},
        {"mono1", VELTRANE_FORMAT_MONO1, "1 bit per pixel, light set, rows padded to bytes"},
    };
    return formats;
}

const RawFormat* find_raw_format(const std::string& name) {
    for (const RawFormat& f : raw_formats())
        if (name == f.name) return &f;
    return nullptr;
}

std::vector<uint8_t> to_raw(const std::vector<uint8_t>& bmp, int32_t width, int32_t height,
                            const RawFormat& format) {
    // The record of the finished file, without init (which would whiten it).
    veltrane_bitmap canvas{};
    canvas.buffer = const_cast<uint8_t*>(bmp.data());
    canvas.pixels = canvas.buffer + 54;
    canvas.width = width;
    canvas.height = height;
    // Rows are rounded up to a multiple of 4 bytes: width 5 gives (120 + 31) / 32 = 4, times 4 =
    // 16 bytes for 15 of pixels.
    canvas.row_size = ((width * 24 + 31) / 32) * 4;
    // The same row size fixes the allocation and the stride given to the export, so the two must
    // not be computed apart.
    const int32_t row = veltrane_export_row_size(format.format, width);
    std::vector<uint8_t> raw(static_cast<std::size_t>(row) * static_cast<std::size_t>(height));
    veltrane_bitmap_export(&canvas, 0, 0, width, height, format.format, raw.data(), row);
    return raw;
}

}  // namespace veltrane::draw
