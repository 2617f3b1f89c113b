// The two checks most tool tests are made of: a scene draws what the same
// library calls draw, and a bad scene is reported and changes no file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/canvas.hpp"
#include "tool_runner.hpp"
#include "veltrane/graphics.h"

namespace veltrane::test {

struct SceneCase {
    const char* name;
    const char* scene;  // the commands after the canvas line
    void (*direct)(veltrane_bitmap*);
};

struct BadScene {
    const char* scene;
    const char* options;  // before the scene name
    const char* message;  // must appear in standard error, with bad.scene:LINE:COLUMN
};

class SceneTest : public ToolTest {
protected:
    // An odd width gives every row padding bytes, which must come out as the
    // library leaves them too.
    static constexpr int32_t kWidth = 41;
    static constexpr int32_t kHeight = 29;

    // Pixels to copy and to blend over, so that argument order shows.
    static void backdrop(veltrane_bitmap* b) {
        for (int32_t i = 0; i < 8; ++i)
            veltrane_set_pixel(b, i, i / 2, rgba(30 * i, 200, 255 - 30 * i, 255));
    }
    static constexpr const char* kBackdrop =
        "pixel 0 0 #00C8FF\npixel 1 0 #1EC8E1\npixel 2 1 #3CC8C3\npixel 3 1 #5AC8A5\n"
        "pixel 4 2 #78C887\npixel 5 2 #96C869\npixel 6 3 #B4C84B\npixel 7 3 #D2C82D\n";

    template <std::size_t N>
    void expect_same_as_library(const SceneCase (&cases)[N]) {
        for (const SceneCase& c : cases) {
            SCOPED_TRACE(c.name);
            const std::string scene = "canvas " + std::to_string(kWidth) + " " +
                                      std::to_string(kHeight) + "\n" + kBackdrop + c.scene + "\n";
            write_file(path("case.scene"), scene);
            const RunResult r = run("case.scene -o case.bmp");
            ASSERT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.err, "");

            TestCanvas expected(kWidth, kHeight);
            backdrop(expected.get());
            c.direct(expected.get());
            const std::string want(expected.buffer.begin(),
                                   expected.buffer.begin() + expected->file_size);
            EXPECT_TRUE(read_file(path("case.bmp")) == want) << "image differs";
        }
    }

    template <std::size_t N>
    void expect_reported_and_nothing_written(const BadScene (&cases)[N]) {
        const std::string precious = "an earlier picture, not to be lost\n";
        for (const BadScene& c : cases) {
            SCOPED_TRACE(c.scene);
            write_file(path("bad.scene"), c.scene);
            write_file(path("out.bmp"), precious);
            const RunResult r = run(std::string(c.options) + " bad.scene -o out.bmp");
            EXPECT_EQ(r.status, 2);
            EXPECT_NE(r.err.find(c.message), std::string::npos) << "stderr: " << r.err;
            EXPECT_EQ(read_file(path("out.bmp")), precious);
            EXPECT_EQ(entries(), (std::vector<std::string>{"bad.scene", "out.bmp"}));
        }
    }
};

}  // namespace veltrane::test
