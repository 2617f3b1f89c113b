// --format writes the whole canvas as raw display pixels: exactly the bytes
// the library's export gives for the image the scene draws.
#include <string>

#include <gtest/gtest.h>

#include "support/canvas.hpp"
#include "tool_runner.hpp"
#include "veltrane/graphics.h"

namespace veltrane::test {
namespace {

using RawFormats = ToolTest;

TEST_F(RawFormats, EveryFormatIsTheLibrarysExportOfTheImage) {
    // Width 13 pads every BMP row, and 1-bit rows end inside a byte.
    write_file(path("s.scene"),
               "canvas 13 6\nclear #F6F4EF\nfill_circle 6 3 3 #2B7BB9\n"
               "line 0 5 12 0 #C8553D80\n");
    // The direct calls repeat the scene in its own order, because the line has alpha 0x80 and
    // crosses the disc, so its result depends on what is already drawn. A six-digit scene colour
    // gains alpha FF: #F6F4EF becomes 0xF6F4EFFF.
    TestCanvas canvas(13, 6);
    veltrane_bitmap_clear(canvas.get(), 0xF6F4EFFFu);
    veltrane_fill_circle(canvas.get(), 6, 3, 3, 0x2B7BB9FFu);
    veltrane_draw_line(canvas.get(), 0, 5, 12, 0, 0xC8553D80u);
    const struct {
        const char* name;
        int32_t format;
    } formats[] = {{"rgb565", VELTRANE_FORMAT_RGB565},     {"rgb565be", VELTRANE_FORMAT_RGB565_BE},
                   {"rgb888", VELTRANE_FORMAT_RGB888},     {"bgr888", VELTRANE_FORMAT_BGR888},
                   {"rgba8888", VELTRANE_FORMAT_RGBA8888}, {"argb8888", VELTRANE_FORMAT_ARGB8888},
                   {"bgra8888", VELTRANE_FORMAT_BGRA8888}, {"mono1", VELTRANE_FORMAT_MONO1}};
    for (const auto& f : formats) {
        SCOPED_TRACE(f.name);
        const RunResult r = run(std::string("--format ") + f.name + " s.scene -o out.raw");
        // Each pass reuses out.raw, so a failed run has to end the test here; otherwise the
        // previous format's bytes could be compared.
        ASSERT_EQ(r.status, 0) << r.err;
        const int32_t row = veltrane_export_row_size(f.format, 13);
        // Six rows of the library's own row size and nothing else, so a header or extra row
        // padding in the tool's output fails the comparison.
        std::string want(static_cast<size_t>(row * 6), '\0');
        veltrane_bitmap_export(canvas.get(), 0, 0, 13, 6, f.format,
                               reinterpret_cast<uint8_t*>(&want[0]), row);
        EXPECT_TRUE(read_file(path("out.raw")) == want);
    }
    ASSERT_EQ(run("--format=bmp s.scene -o out.bmp").status, 0);
    // Only the first file_size bytes are compared: a 39-byte row pads to 40, giving 54 + 40 * 6 =
    // 294.
    EXPECT_TRUE(read_file(path("out.bmp")) ==
                std::string(canvas.buffer.begin(), canvas.buffer.begin() + canvas->file_size));
}

TEST_F(RawFormats, AnUnknownFormatIsAUsageError) {
    write_file(path("s.scene"), "canvas 2 2\n");
    const RunResult r = run("--format rgb555 s.scene -o out.raw");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("unknown format 'rgb555'"), std::string::npos) << r.err;
    // run() removes its own capture files, so the scene stands alone only if the tool created no
    // out.raw.
    EXPECT_EQ(entries(), (std::vector<std::string>{"s.scene"}));
}

}  // namespace
}  // namespace veltrane::test
