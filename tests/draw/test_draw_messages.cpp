// What the tool says about a bad scene: nothing a terminal would act on, a
// suggestion for a slip of the keyboard, one message per fault.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene_checks.hpp"
#include "tool_process.hpp"

namespace veltrane::test {
namespace {

// No byte of the error output may be a control character but the newline
// that ends each message, and no C1 control (U+0080-U+009F) may pass.
bool terminal_safe(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F) return false;
        if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F)
            return false;
    }
    return true;
}

const BadScene kControlCharacters[] = {
    // A title change and a screen clear, as an unknown command.
    {"canvas 4 4\n\x1b]0;owned\x07 1 2\n", "",
     "bad.scene:2:1: unknown command '\\x1b]0;owned\\x07'"},
    {"canvas 4 4\n\x1b[2J\n", "", "bad.scene:2:1: unknown command '\\x1b[2J'"},
    // The same in an argument, and the C1 form of the control sequence introducer.
    {"canvas 4 4\npixel \x1b[2J 1 #000000\n", "", "pixel: x: expected an integer, got '\\x1b[2J'"},
    {"canvas 4 4\npixel 1 \xC2\x9B"
     "2J #000000\n",
     "", "pixel: y: expected an integer, got '\\u{9B}2J'"},
    {"canvas 4 4\nstring x\x7f \"a\" 0 0 #000000\n", "", "unknown font 'x\\x7f'"},
    {"canvas 4 4\nclear \r#FFFFFF\n", "",
     "bad.scene:2:7: clear: colour: expected a colour (#RRGGBB, #RRGGBBAA or "
     "0xRRGGBBAA), got '\\x0d#FFFFFF'"},
    // Other scripts are shown as they are.
    {"canvas 4 4\nlíne 0 0 1 1 #000000\n", "",
     "bad.scene:2:1: unknown command 'líne' (did you mean 'line'?)"},
};

const BadScene kSuggestions[] = {
    {"canvas 4 4\nlien 0 0 1 1 #000000", "",
     "bad.scene:2:1: unknown command 'lien' (did you mean 'line'?)\n"},
    {"canvas 4 4\nfill_circel 1 1 1 #000000", "",
     "unknown command 'fill_circel' (did you mean 'fill_circle'?)\n"},
    {"canvas 4 4\nthick_aa_lines 0 0 1 1 1 #000000", "", "(did you mean 'thick_aa_line'?)\n"},
    {"canvas 4 4\nPIXEL 1 1 #000000", "", "unknown command 'PIXEL' (did you mean 'pixel'?)\n"},
    {"Canvas 4 4\n", "", "bad.scene:1:1: unknown command 'Canvas' (did you mean 'canvas'?)\n"},
    {"canvas 4 4\nfrobnicate 1", "", "bad.scene:2:1: unknown command 'frobnicate'\n"},
    {"canvas 4 4\nxy 1", "", "bad.scene:2:1: unknown command 'xy'\n"},
    // Fonts: the nearest of the kind the command takes.
    {"canvas 4 4\nstring ubuntu_mono_16 \"a\" 0 0 #000000", "",
     "bad.scene:2:8: string: font: unknown font 'ubuntu_mono_16' (did you mean 'ubuntu_mono_16pt'? "
     "--list-fonts shows "
     "the built-in fonts)\n"},
    {"canvas 4 4\ntext veltrane_defualt \"a\" 0 0 #000000", "",
     "(did you mean 'veltrane_default'? --list-fonts"},
    {"canvas 4 4\ntext ubuntu_mono_e_24 \"a\" 0 0 #000000", "",
     "(did you mean 'ubuntu_mono_e_24pt'? --list-fonts"},
    {"canvas 4 4\nchar comic_sans \"a\" 0 0 #000000", "",
     "unknown font 'comic_sans' (--list-fonts shows"},
};

const BadScene kCommentHints[] = {
    {"canvas 4 4\npixel 1 1 #FF0000 #red", "",
     "bad.scene:2:19: pixel: too many arguments: expected 3 (x y colour); a comment needs a blank "
     "after its '#', as "
     "in '# red'\n"},
    {"canvas 4 4\npixel 1 1 #corner", "",
     "bad.scene:2:11: pixel: colour: expected a colour (#RRGGBB, #RRGGBBAA or 0xRRGGBBAA), got "
     "'#corner'; a comment "
     "needs a blank after its '#', as in '# corner'\n"},
    // Hex digits alone are a mistyped colour, not a comment.
    {"canvas 4 4\npixel 1 1 #FF00", "",
     "bad.scene:2:11: pixel: colour: a # colour takes six or eight hex digits, #RRGGBB or "
     "#RRGGBBAA\n"},
    {"canvas 4 4\npixel 1 1 #000000 #FFFFFF", "",
     "pixel: too many arguments: expected 3 (x y colour)\n"},
};

class SceneMessages : public SceneTest {};

TEST_F(SceneMessages, ControlCharactersAreShownEscaped) {
    expect_reported_and_nothing_written(kControlCharacters);
    for (const BadScene& c : kControlCharacters) {
        write_file(path("bad.scene"), c.scene);
        EXPECT_TRUE(terminal_safe(run("bad.scene -o out.bmp").err)) << c.scene;
    }
}

TEST_F(SceneMessages, NamesGivenOnTheCommandLineAreEscapedToo) {
    write_file(path("ok.scene"), "canvas 2 2\n");
    ToolProcess tool(dir_, {"ok.scene", "-o", "no\x1b[2Jdir/out.bmp"});
    const int status = tool.wait();
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(tool.err().find("'no\\x1b[2Jdir/out.bmp'"), std::string::npos) << tool.err();
    EXPECT_TRUE(terminal_safe(tool.err()));
}

TEST_F(SceneMessages, ASlipOfTheKeyboardGetsASuggestion) {
    expect_reported_and_nothing_written(kSuggestions);
}

TEST_F(SceneMessages, AHashGluedToAWordIsProbablyAComment) {
    expect_reported_and_nothing_written(kCommentHints);
}

TEST_F(SceneMessages, ARejectedCanvasLineIsTheOnlyMessage) {
    const char* const scenes[] = {"canvas 0 4\npixel 1 1 #000000\n", "canvas 4\nclear #FFFFFF\n",
                                  "canvas 4 four\npixel 0 0 #000000\nline 0 0 1 1 #000000\n"};
    for (const char* scene : scenes) {
        SCOPED_TRACE(scene);
        write_file(path("bad.scene"), scene);
        const RunResult r = run("bad.scene -o out.bmp");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.find("bad.scene:1:"), 0u) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one message only:\n" << r.err;
    }
    // A later fault of its own is still reported.
    write_file(path("bad.scene"), "canvas 0 4\npixel 1 #000000\n");
    EXPECT_EQ(run("bad.scene -o out.bmp").err,
              "bad.scene:1:1: canvas: width and height must be at least 1\n"
              "bad.scene:2:1: pixel: expected 3 arguments (x y colour), got 2\n");
}

}  // namespace
}  // namespace veltrane::test
