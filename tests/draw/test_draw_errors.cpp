// A bad scene or a failed read or write must say where and what, exit with
// the documented status, and leave every file as it was.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene_checks.hpp"

namespace veltrane::test {
namespace {

// Runs the drawing tool on faulty scenes, unusable files and wrong command lines, and checks the
// exit status, the message and the files left in the test directory. Scene faults come from a
// table handed to a shared checking helper, or are written to bad.scene by a test that compares
// the message text itself. Status 2 answers a fault in the scene or the command line, status 1 a
// read or write that failed. The text below stands for a user's older picture: a test puts it at
// the output path first, so that its replacement can be recognised.
const std::string kPrecious = "an earlier picture, not to be lost\n";

// A row holds the scene text, extra options and the text to look for in the error output. That
// text may be just the start of a message: the row for -2147483649 stops at "is out of range",
// while the row before it spells out the whole range. Columns count from 1 in characters: in the
// row with the two-byte \xC3\xA9, the quotes are columns 7 and 9 and the bad byte is column 11,
// though it is the twelfth byte. The size 6442450998 is 3 * 2147483647 = 6442450941 bytes, padded
// to 6442450944, plus 54 of headers.
const BadScene kBadScenes[] = {
    // Structure of the scene.
    {"", "", "bad.scene:1:1: the scene has no 'canvas WIDTH HEIGHT' line"},
    {"# only a comment\n\n", "", "bad.scene:1:1: the scene has no 'canvas WIDTH HEIGHT' line"},
    {"pixel 1 1 #000000\ncanvas 4 4", "",
     "bad.scene:1:1: the scene must begin with 'canvas WIDTH HEIGHT'"},
    {"canvas 4 4\n\ncanvas 5 5", "",
     "bad.scene:3:1: canvas: a scene has one canvas, set up on line 1"},
    {"canvas 4 4\n  lien 0 0 1 1 #000000", "", "bad.scene:2:3: unknown command 'lien'"},
    {"canvas 4 4\n\"pixel\" 1 1 #000000", "", "bad.scene:2:1: expected a command, got a string"},
    // Argument counts and kinds.
    {"canvas 4 4\npixel 1 1", "", "bad.scene:2:1: pixel: expected 3 arguments (x y colour), got 2"},
    {"canvas 4 4\npixel 1 1 #000000 7", "",
     "bad.scene:2:19: pixel: too many arguments: expected 3 (x y colour)"},
    {"canvas 4\n", "", "bad.scene:1:1: canvas: expected 2 arguments (width height), got 1"},
    {"canvas 4 4\npixel one 1 #000000", "",
     "bad.scene:2:7: pixel: x: expected an integer, got 'one'"},
    {"canvas 4 4\npixel 1.5 1 #000000", "",
     "bad.scene:2:7: pixel: x: expected an integer, got '1.5'"},
    {"canvas 4 4\npixel \"1\" 1 #000000", "",
     "bad.scene:2:7: pixel: x: expected an integer, got a string"},
    {"canvas 4 4\ncopy 0 0 0 0 0x 1", "",
     "bad.scene:2:14: copy: width: expected an integer, got '0x'"},
    // 32-bit ranges.
    {"canvas 4 4\npixel 2147483648 0 #000000", "",
     "bad.scene:2:7: pixel: x: 2147483648 is out of range for a 32-bit integer (-2147483648 to "
     "2147483647)"},
    {"canvas 4 4\npixel 0 -2147483649 #000000", "",
     "bad.scene:2:9: pixel: y: -2147483649 is out of range"},
    {"canvas 4 4\npixel 0x80000000 0 #000000", "",
     "bad.scene:2:7: pixel: x: 0x80000000 is out of range"},
    {"canvas 4 4\npixel 99999999999999999999999 0 #000000", "",
     "bad.scene:2:7: pixel: x: 99999999999999999999999 is out of range"},
    // Colours.
    {"canvas 4 4\nclear red", "",
     "bad.scene:2:7: clear: colour: expected a colour (#RRGGBB, #RRGGBBAA or 0xRRGGBBAA), got "
     "'red'"},
    {"canvas 4 4\nclear 0xFF0000", "",
     "bad.scene:2:7: clear: colour: a 0x colour takes all eight digits 0xRRGGBBAA"},
    {"canvas 4 4\nclear #12345", "",
     "bad.scene:2:7: clear: colour: a # colour takes six or eight hex digits"},
    {"canvas 4 4\nclear #12345G", "", "bad.scene:2:7: clear: colour: expected a colour"},
    // Strings and encoding; columns count characters, not bytes.
    {"canvas 4 4\nclear \"abc", "", "bad.scene:2:7: unterminated string"},
    {"canvas 4 4\nclear \"abc\\", "", "bad.scene:2:7: unterminated string"},
    {"canvas 4 4\nclear \"a\\qb\"", "", "bad.scene:2:9: unknown escape '\\q'"},
    {"canvas 4 4\nclear \"a\\x4\"", "", "bad.scene:2:9: \\x needs exactly two hex digits"},
    {"canvas 4 4\nclear \"a\\x00\"", "", "bad.scene:2:9: a string cannot contain a NUL byte"},
    {"canvas 4 4\nclear \"\\u{D800}\"", "",
     "bad.scene:2:8: \\u{...} is not a Unicode scalar value"},
    {"canvas 4 4\nclear \"\\u{110000}\"", "",
     "bad.scene:2:8: \\u{...} is not a Unicode scalar value"},
    {"canvas 4 4\nclear \"\\u41\"", "", "bad.scene:2:8: \\u needs a code point in braces"},
    {"canvas 4 4\nclear \"x\"y", "", "bad.scene:2:10: expected a blank after the closing quote"},
    {"canvas 4 4\nclear ab\"c\"", "", "bad.scene:2:9: unexpected '\"' inside a word"},
    {"canvas 4 4\nclear \"\xC3\xA9\" \xFF", "", "bad.scene:2:11: invalid UTF-8"},
    {"canvas 4 4\n# caf\xC3\n", "", "bad.scene:2:6: invalid UTF-8"},
    {"canvas 4 4\nclear \"\xED\xA0\x80\"", "",
     "bad.scene:2:8: invalid UTF-8"},                                        // encoded surrogate
    {"canvas 4 4\nclear \"\xC0\xAF\"", "", "bad.scene:2:8: invalid UTF-8"},  // overlong '/'
    // Hex bytes of a mask.
    {"canvas 4 4\nalpha_mask 0 0 2 \"00 8G\" #000000", "",
     "bad.scene:2:22: alpha_mask: mask: expected two hex digits per byte, as in \"00 80 FF\""},
    {"canvas 4 4\nalpha_mask 0 0 2 \"00 8\" #000000", "",
     "bad.scene:2:22: alpha_mask: mask: expected two hex digits"},
    {"canvas 4 4\nalpha_mask 0 0 2 00 #000000", "",
     "bad.scene:2:18: alpha_mask: mask: expected a string of hex digit pairs in double quotes, got "
     "'00'"},
    // Points and fill rules.
    {"canvas 4 4\npolyline 1,2,3 #000000", "",
     "bad.scene:2:10: polyline: points: points come in x,y pairs; got 3 numbers"},
    {"canvas 4 4\npolyline 1,,2 #000000", "",
     "bad.scene:2:10: polyline: points: expected x,y pairs joined by commas"},
    {"canvas 4 4\npolyline 1,2, #000000", "",
     "bad.scene:2:10: polyline: points: expected x,y pairs joined by commas"},
    {"canvas 4 4\npolyline 0,2147483648 #000000", "",
     "bad.scene:2:10: polyline: points: 2147483648 is out of range for a 32-bit integer"},
    {"canvas 4 4\nfill_polygon 0,0,3,0,0,3 nonzero #000000", "",
     "bad.scene:2:26: fill_polygon: fill_rule: expected even_odd, non_zero or an integer, got "
     "'nonzero' (did you mean "
     "'non_zero'?)"},
    // Line widths.
    {"canvas 4 4\nthick_line 0 0 9 9 wide #000000", "",
     "bad.scene:2:20: thick_line: width: expected a number, got 'wide'"},
    {"canvas 4 4\nthick_line 0 0 9 9 1e39 #000000", "",
     "bad.scene:2:20: thick_line: width: 1e39 is out of range for a single-precision number"},
    {"canvas 4 4\nthick_line 0 0 9 9 0x10 #000000", "",
     "bad.scene:2:20: thick_line: width: expected a number"},
    {"canvas 4 4\nthick_line 0 0 9 9 infinity #000000", "",
     "bad.scene:2:20: thick_line: width: expected a number"},
    // Canvas sizes.
    {"canvas 0 5", "", "bad.scene:1:1: canvas: width and height must be at least 1"},
    {"canvas 5 -1", "", "bad.scene:1:1: canvas: width and height must be at least 1"},
    {"canvas 20000 20000", "",
     "bad.scene:1:1: canvas: 20000 x 20000 is 400000000 pixels, above the limit of 268435456 "
     "(--max-pixels raises it)"},
    {"canvas 10 10", "--max-pixels 99",
     "bad.scene:1:1: canvas: 10 x 10 is 100 pixels, above the limit of 99"},
    {"canvas 2147483647 1", "--max-pixels 0x100000000",
     "bad.scene:1:1: canvas: 2147483647 x 1 needs a BMP file of 6442450998 bytes"},
    {"canvas 30000 30000", "--max-pixels=1000000000",
     "bad.scene:1:1: canvas: 30000 x 30000 needs a BMP file of"},
};

class SceneErrors : public SceneTest {};

TEST_F(SceneErrors, ReportWhereAndWhatAndLeaveTheOutputAlone) {
    // A new kind of scene fault needs no test of its own: a row in the table is enough to have it
    // checked here.
    expect_reported_and_nothing_written(kBadScenes);
}

TEST_F(SceneErrors, EveryFaultyLineIsReportedInOrder) {
    write_file(path("bad.scene"),
               "canvas 4 4\npixel 1 1\nclear #1\npixel 0 0 #000000\nfrobnicate\n");
    const RunResult r = run("bad.scene -o out.bmp");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              "bad.scene:2:1: pixel: expected 3 arguments (x y colour), got 2\n"
              "bad.scene:3:7: clear: colour: a # colour takes six or eight hex digits, #RRGGBB or "
              "#RRGGBBAA\n"
              "bad.scene:5:1: unknown command 'frobnicate'\n");
    EXPECT_FALSE(fs::exists(path("out.bmp")));
}

TEST_F(SceneErrors, ReadingStopsAfterTwentyFaults) {
    std::string scene = "canvas 4 4\n";
    for (int i = 0; i < 30; ++i) scene += "nope\n";
    write_file(path("bad.scene"), scene);
    const RunResult r = run("bad.scene -o out.bmp");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("bad.scene:21:1: unknown command 'nope'\n"
                         "bad.scene:22:1: too many errors; the rest of the scene was not read\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("bad.scene:23:"), std::string::npos);
}

TEST_F(SceneErrors, StandardInputIsNamedInMessages) {
    const std::string scene = "canvas 4 4\nnope\n";
    // The first dash takes the scene from standard input, the second sends the image to standard
    // output. The scene is passed along as the input, since there is no file to name.
    const RunResult r = run("- -o -", &scene);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "<stdin>:2:1: unknown command 'nope'\n");
    // A program reading the pipe would take any byte here for the start of an image, so the scene
    // has to be accepted in full before output begins.
    EXPECT_EQ(r.out, "") << "no partial image on standard output";
}

// Exit status 1: the scene may be fine, but reading or writing failed.
class ToolInputOutput : public ToolTest {};

TEST_F(ToolInputOutput, MissingSceneFile) {
    const RunResult r = run("absent.scene -o out.bmp");
    EXPECT_EQ(r.status, 1);
    // The reason after the last colon is the system's own text for a missing file, so this
    // comparison also depends on the messages being in English.
    EXPECT_EQ(r.err, "veltrane-draw: cannot read 'absent.scene': No such file or directory\n");
    EXPECT_FALSE(fs::exists(path("out.bmp")));
}

TEST_F(ToolInputOutput, UnwritableOutputsLeaveNothingBehind) {
    write_file(path("ok.scene"), "canvas 2 2\n");
    // A directory in the place of the output cannot be replaced by a file, which gives a second
    // way to fail besides the missing parent directory.
    fs::create_directory(path("pictures"));
    for (const char* target : {"missing-dir/out.bmp", "pictures"}) {
        SCOPED_TRACE(target);
        const RunResult r = run(std::string("ok.scene -o ") + target);
        EXPECT_EQ(r.status, 1);
        // The two targets fail for different reasons, so the check asks for the name of the target
        // and leaves the wording open.
        EXPECT_NE(r.err.find(target), std::string::npos) << r.err;
        // A temporary file that was not removed would show up as a third name.
        EXPECT_EQ(entries(), (std::vector<std::string>{"ok.scene", "pictures"}));
        // The list above holds names from the top level alone, so a file dropped inside the
        // directory has to be looked for separately.
        EXPECT_TRUE(fs::is_empty(path("pictures")));
    }
}

TEST_F(ToolInputOutput, SuccessReplacesTheFileKeepingItsPermissions) {
    write_file(path("ok.scene"), "canvas 2 2\n");
    write_file(path("out.bmp"), kPrecious);
    // Read and write for the owner alone is narrower than what a new file usually gets, so a
    // replacement made with default permissions would be noticed.
    fs::permissions(path("out.bmp"), fs::perms::owner_read | fs::perms::owner_write);
    const RunResult r = run("ok.scene -o out.bmp");
    ASSERT_EQ(r.status, 0) << r.err;
    // A BMP file begins with the letters BM and the earlier text with "an", so two bytes tell the
    // new image from the old content.
    EXPECT_EQ(read_file(path("out.bmp")).substr(0, 2), "BM");
    // The mask drops bits outside the read, write and execute permissions, which are not what is
    // compared here.
    EXPECT_EQ(fs::status(path("out.bmp")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(entries(), (std::vector<std::string>{"ok.scene", "out.bmp"}))
        << "no temporary file left";
}

TEST_F(ToolInputOutput, ASymbolicLinkKeepsPointingAtTheNewImage) {
    write_file(path("ok.scene"), "canvas 2 2\n");
    write_file(path("real.bmp"), kPrecious);
    // The link text is relative and is resolved from the directory that holds the link, so it
    // means the real.bmp beside it.
    fs::create_symlink("real.bmp", path("link.bmp"));
    const RunResult r = run("ok.scene -o link.bmp");
    ASSERT_EQ(r.status, 0) << r.err;
    // Renaming a finished file onto the link's own name would turn the link into a plain file and
    // leave real.bmp with the old text; this check and the next catch the two halves of that.
    EXPECT_TRUE(fs::is_symlink(path("link.bmp")));
    EXPECT_EQ(read_file(path("real.bmp")).substr(0, 2), "BM");
}

// One command line with the exit status and a piece of the text it must produce.
struct Usage {
    const char* args;
    int status;
    const char* message;  // in standard error, or standard output for status 0
};

TEST_F(ToolInputOutput, CommandLine) {
    write_file(path("ok.scene"), "canvas 2 2\n");
    // The scene is valid and exists, so a refusal can come from the arguments alone. In the row
    // with ./ok.scene the output is spelled differently from the scene, so comparing the two
    // strings would not find that they are one file.
    const Usage cases[] = {
        {"", 2, "no scene given"},
        {"ok.scene", 2, "no output given"},
        {"ok.scene -o", 2, "-o needs a value"},
        {"ok.scene -o a.bmp -o b.bmp", 2, "more than one output given"},
        {"ok.scene other.scene -o a.bmp", 2, "more than one scene given"},
        {"--frobnicate ok.scene -o a.bmp", 2, "unknown option '--frobnicate'"},
        {"--max-pixels 0 ok.scene -o a.bmp", 2,
         "--max-pixels needs a positive whole number, got '0'"},
        {"--max-pixels lots ok.scene -o a.bmp", 2, "--max-pixels needs a positive whole number"},
        {"ok.scene -o ./ok.scene", 2, "the output './ok.scene' is the scene itself"},
        {"--help", 0, "usage: veltrane-draw"},
        {"--version", 0, "veltrane-draw " VELTRANE_DRAW_VERSION},
    };
    for (const Usage& c : cases) {
        SCOPED_TRACE(c.args);
        const RunResult r = run(c.args);
        EXPECT_EQ(r.status, c.status);
        // Help and version are answers the user asked for and belong on standard output;
        // complaints go to standard error. The expected status picks the stream to search.
        EXPECT_NE((c.status == 0 ? r.out : r.err).find(c.message), std::string::npos)
            << r.out << r.err;
    }
    // Several rows name a.bmp as the output, so this shows that a refused command line did not
    // create it.
    EXPECT_EQ(entries(), std::vector<std::string>{"ok.scene"});
}

TEST_F(ToolInputOutput, OptionsAfterTheSceneAndEqualsForms) {
    write_file(path("ok.scene"), "canvas 2 2\n");
    // The canvas has 2 * 2 = 4 pixels, so a limit of 4 also proves that the limit itself is still
    // allowed.
    EXPECT_EQ(run("ok.scene --output=a.bmp --max-pixels=4").status, 0);
    // The double dash ends the options, and what follows it is taken as the scene.
    EXPECT_EQ(run("-o b.bmp -- ok.scene").status, 0);
    // Both spellings have to give the same bytes, not merely succeed.
    EXPECT_EQ(read_file(path("a.bmp")), read_file(path("b.bmp")));
}

}  // namespace
}  // namespace veltrane::test
