// Every scene command must draw exactly what the library function it names
// draws with the same arguments: the tool's image and one made by calling
// the library directly must be the same bytes.
#include <string>

#include <gtest/gtest.h>

#include "support/canvas.hpp"
#include "tool_runner.hpp"
#include "veltrane/graphics.h"

namespace veltrane::test {
namespace {

struct Case {
    const char *name;
    const char *scene;  // after the canvas line
    void (*direct)(veltrane_bitmap *);
};

// An odd width gives every row padding bytes, which must come out as the
// library leaves them too.
constexpr int32_t kWidth = 23;
constexpr int32_t kHeight = 17;

// Pixels to copy and to blend over, so that argument order shows.
void backdrop(veltrane_bitmap *b) {
    for (int32_t i = 0; i < 8; ++i) veltrane_set_pixel(b, i, i / 2, rgba(30 * i, 200, 255 - 30 * i, 255));
}
const char *const kBackdrop =
    "pixel 0 0 #00C8FF\npixel 1 0 #1EC8E1\npixel 2 1 #3CC8C3\npixel 3 1 #5AC8A5\n"
    "pixel 4 2 #78C887\npixel 5 2 #96C869\npixel 6 3 #B4C84B\npixel 7 3 #D2C82D\n";

const Case kCases[] = {
    {"white canvas", "", [](veltrane_bitmap *) {}},
    {"comments and blank lines", "# a comment\n\n   \t\npixel 1 2 #000000   # trailing comment\n",
     [](veltrane_bitmap *b) { veltrane_set_pixel(b, 1, 2, 0x000000FFu); }},
    {"clear opaque", "clear #336699", [](veltrane_bitmap *b) { veltrane_bitmap_clear(b, 0x336699FFu); }},
    {"clear translucent tints", "pixel 4 4 #FF0000\nclear #0000FF40",
     [](veltrane_bitmap *b) {
         veltrane_set_pixel(b, 4, 4, 0xFF0000FFu);
         veltrane_bitmap_clear(b, 0x0000FF40u);
     }},
    {"pixel in every colour spelling and off the canvas",
     "pixel 3 4 #12345678\npixel 5 6 #ABCDEF\npixel 7 8 0x80402010\npixel 0x10 2 #010203\n"
     "pixel -1 2 #000000\npixel 2 -2147483648 #000000\npixel 2147483647 0 #000000",
     [](veltrane_bitmap *b) {
         veltrane_set_pixel(b, 3, 4, 0x12345678u);
         veltrane_set_pixel(b, 5, 6, 0xABCDEFFFu);
         veltrane_set_pixel(b, 7, 8, 0x80402010u);
         veltrane_set_pixel(b, 16, 2, 0x010203FFu);
     }},
    {"copy within the one canvas, overlapping",
     "copy 0 0 2 1 6 4",
     [](veltrane_bitmap *b) { veltrane_bitmap_copy(b, b, 0, 0, 2, 1, 6, 4); }},
    {"copy reading off the canvas", "copy -3 -2 10 10 6 5",
     [](veltrane_bitmap *b) { veltrane_bitmap_copy(b, b, -3, -2, 10, 10, 6, 5); }},
};

class SceneCommands : public ToolTest {};

TEST_F(SceneCommands, MatchTheLibraryCalledDirectly) {
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string scene =
            "canvas " + std::to_string(kWidth) + " " + std::to_string(kHeight) + "\n" + kBackdrop + c.scene + "\n";
        write_file(path("case.scene"), scene);
        const RunResult r = run("case.scene -o case.bmp");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");

        TestCanvas expected(kWidth, kHeight);
        backdrop(expected.get());
        c.direct(expected.get());
        const std::string want(expected.buffer.begin(), expected.buffer.begin() + expected->file_size);
        EXPECT_TRUE(read_file(path("case.bmp")) == want) << "image differs";
    }
}

TEST_F(SceneCommands, StandardInputToStandardOutput) {
    const std::string scene = "canvas 5 3\npixel 1 1 #FF0000\nclear #00FF0080\n";
    const RunResult r = run("- -o -", &scene);
    ASSERT_EQ(r.status, 0) << r.err;

    TestCanvas expected(5, 3);
    veltrane_set_pixel(expected.get(), 1, 1, 0xFF0000FFu);
    veltrane_bitmap_clear(expected.get(), 0x00FF0080u);
    EXPECT_TRUE(r.out == std::string(expected.buffer.begin(), expected.buffer.end()));
    EXPECT_EQ(entries(), std::vector<std::string>{}) << "nothing but standard output is written";
}

TEST_F(SceneCommands, WindowsLineEndingsAndByteOrderMark) {
    const std::string scene = "\xEF\xBB\xBF" "canvas 4 4\r\npixel 1 1 #102030\r\n";
    const RunResult r = run("- -o out.bmp", &scene);
    ASSERT_EQ(r.status, 0) << r.err;
    TestCanvas expected(4, 4);
    veltrane_set_pixel(expected.get(), 1, 1, 0x102030FFu);
    EXPECT_TRUE(read_file(path("out.bmp")) == std::string(expected.buffer.begin(), expected.buffer.end()));
}

}  // namespace
}  // namespace veltrane::test
