// The text commands with the built-in fonts: the bytes of `string` and the
// code points of `text` reach the library exactly as the scene spells them.
#include <gtest/gtest.h>

#include "scene_checks.hpp"

namespace veltrane::test {
namespace {

// Each case pairs scene text with the direct library calls that must draw the same picture. The
// scene text passes through two layers of escapes: C++ resolves the first, and a doubled backslash
// leaves an escape for the tool to decode. Six-digit colours stand for alpha FF, eight-digit ones
// carry their own.
const SceneCase kTextCases[] = {
    {"char, quoted and by value",
     "char ubuntu_mono_16pt \"A\" 1 2 #000000\n"
     "char ubuntu_mono_16pt 0x42 9 2 #80000080\nchar ubuntu_mono_24pt \"\\\"\" 20 0 #0000FF",
     [](veltrane_bitmap* b) {
         veltrane_draw_char(b, &ubuntu_mono_16pt, 'A', 1, 2, 0x000000FFu);
         // 0x42 in the scene is the byte value of 'B', so an unquoted number selects a character
         // just as a quoted one does.
         veltrane_draw_char(b, &ubuntu_mono_16pt, 'B', 9, 2, 0x80000080u);
         veltrane_draw_char(b, &ubuntu_mono_24pt, '"', 20, 0, 0x0000FFFFu);
     }},
    {"string with escapes", "string ubuntu_mono_12pt \"H\\\\i\\t\\x7E\\\"\" -3 1 #003366",
     [](veltrane_bitmap* b) {
         veltrane_draw_string(b, &ubuntu_mono_12pt, "H\\i\t~\"", -3, 1, 0x003366FFu);
     }},
    {"string in the anti-aliased font", "string ubuntu_mono_30pt_aa \"Ag\" 2 -3 #CC0000",
     [](veltrane_bitmap* b) {
         // The negative y starts the text above the canvas; the tool has to pass it on as it
         // stands and leave the clipping to the library.
         veltrane_draw_string(b, &ubuntu_mono_30pt_aa, "Ag", 2, -3, 0xCC0000FFu);
     }},
    {"string_aligned",
     "string_aligned ubuntu_mono_12pt \"ok\" 0 0 40 28 1 2 #000000\n"
     "string_aligned ubuntu_mono_16pt \"x\" 40 28 0 0 2 0 #FF0000",
     [](veltrane_bitmap* b) {
         veltrane_draw_string_aligned(b, &ubuntu_mono_12pt, "ok", 0, 0, 40, 28, 1, 2, 0x000000FFu);
         // The second box is given with its corners reversed, from 40,28 to 0,0, and must reach
         // the library in that order rather than being sorted or refused by the tool.
         veltrane_draw_string_aligned(b, &ubuntu_mono_16pt, "x", 40, 28, 0, 0, 2, 0, 0xFF0000FFu);
     }},
    {"text_char in every spelling",
     "text_char ubuntu_mono_e_12pt \"\xC3\xA9\" 2 2 #000000\n"
     "text_char ubuntu_mono_e_12pt U+00C9 10 2 #000000\ntext_char ubuntu_mono_e_16pt 0x2190 18 2 "
     "#000000\n"
     "text_char ubuntu_mono_e_16pt \"\\u{41}\" 28 2 #00000080",
     [](veltrane_bitmap* b) {
         enhanced_draw_char(b, &ubuntu_mono_e_12pt, 0xE9, 2, 2, 0x000000FFu);
         enhanced_draw_char(b, &ubuntu_mono_e_12pt, 0xC9, 10, 2, 0x000000FFu);
         enhanced_draw_char(b, &ubuntu_mono_e_16pt, 0x2190, 18, 2, 0x000000FFu);
         enhanced_draw_char(b, &ubuntu_mono_e_16pt, 0x41, 28, 2, 0x00000080u);
     }},
    // UTF-8 of one, two, three and four bytes, and a \u escape.
    {"text decodes UTF-8 to code points",
     "text ubuntu_mono_e_12pt \"G\xC3\xBC\xE2\x86\x92\xF0\x9F\x98\x80\\u{E9}\" -1 3 #000000",
     [](veltrane_bitmap* b) {
         const uint32_t t[] = {'G', 0xFC, 0x2192, 0x1F600, 0xE9, 0};
         enhanced_draw_string(b, &ubuntu_mono_e_12pt, t, -1, 3, 0x000000FFu);
     }},
    // U+0180 is not in the default font: the library draws its replacement.
    {"text in the default font", "text veltrane_default \"A\\u{180}gj \xE2\x82\xAC\" 1 1 #000000",
     [](veltrane_bitmap* b) {
         // The tool hands over 0x180 unchanged instead of reporting it, so choosing the
         // replacement stays the library's job.
         const uint32_t t[] = {'A', 0x180, 'g', 'j', ' ', 0x20AC, 0};
         enhanced_draw_string(b, &veltrane_default, t, 1, 1, 0x000000FFu);
     }},
    {"text_aligned",
     "text_aligned ubuntu_mono_e_16pt \"\xC3\xA9"
     "a\" 0 0 40 28 2 1 #204060",
     [](veltrane_bitmap* b) {
         // The scene literal is split before the a because C++ would otherwise read it as another
         // digit of the hex escape \xA9.
         const uint32_t t[] = {0xE9, 'a', 0};
         enhanced_draw_string_aligned(b, &ubuntu_mono_e_16pt, t, 0, 0, 40, 28, 2, 1, 0x204060FFu);
     }},
    {"alignment by word and by number",
     "string_aligned ubuntu_mono_12pt \"ok\" 0 0 40 28 centre bottom #000000\n"
     "string_aligned ubuntu_mono_12pt \"ok\" 0 0 40 28 right center #000000\n"
     "text_aligned veltrane_default \"ok\" 0 0 40 28 left top #FF0000\n"
     "text_aligned veltrane_default \"ok\" 0 0 40 28 center 7 #0000FF",
     [](veltrane_bitmap* b) {
         // The words map to the library's numbers: left and top are 0, centre or center is 1 on
         // either axis, right and bottom are 2.
         veltrane_draw_string_aligned(b, &ubuntu_mono_12pt, "ok", 0, 0, 40, 28, 1, 2, 0x000000FFu);
         veltrane_draw_string_aligned(b, &ubuntu_mono_12pt, "ok", 0, 0, 40, 28, 2, 1, 0x000000FFu);
         const uint32_t t[] = {'o', 'k', 0};
         enhanced_draw_string_aligned(b, &veltrane_default, t, 0, 0, 40, 28, 0, 0, 0xFF0000FFu);
         // A number outside 0 to 2 is not an error in a scene; the 7 arrives at the library as
         // written.
         enhanced_draw_string_aligned(b, &veltrane_default, t, 0, 0, 40, 28, 1, 7, 0x0000FFFFu);
     }},
    {"text_baseline",
     "text_baseline ubuntu_mono_e_16pt \"on\" 1 20 #000000\n"
     "text_baseline ubuntu_mono_e_16pt \"OFF\" 18 20 #000000",
     [](veltrane_bitmap* b) {
         const uint32_t on[] = {'o', 'n', 0}, off[] = {'O', 'F', 'F', 0};
         enhanced_draw_string_baseline(b, &ubuntu_mono_e_16pt, on, 1, 20, 0x000000FFu);
         enhanced_draw_string_baseline(b, &ubuntu_mono_e_16pt, off, 18, 20, 0x000000FFu);
     }},
    // The bytes reach the library undecoded, malformed ones included.
    {"utf8 commands",
     "utf8 veltrane_default \"caf\\xC3\\xA9\\xFF\" -2 1 #000000\n"
     "utf8_aligned ubuntu_mono_e_12pt \"\\xE2\\x82\" 0 0 40 28 right bottom #800000\n"
     "utf8_baseline ubuntu_mono_e_12pt \"gy\\xC0\" 3 20 #000080",
     [](veltrane_bitmap* b) {
         // FF can never occur in UTF-8, E2 82 is a three-byte sequence cut short, and C0 is not a
         // valid lead byte. The text command refuses such input, as the last entry of kBadText
         // shows, but these commands must forward it.
         enhanced_draw_utf8(b, &veltrane_default, "caf\xC3\xA9\xFF", -2, 1, 0x000000FFu);
         enhanced_draw_utf8_aligned(b, &ubuntu_mono_e_12pt, "\xE2\x82", 0, 0, 40, 28, 2, 2,
                                    0x800000FFu);
         enhanced_draw_utf8_baseline(b, &ubuntu_mono_e_12pt, "gy\xC0", 3, 20, 0x000080FFu);
     }},
};

const BadScene kBadText[] = {
    {"canvas 4 4\nstring helvetica \"a\" 0 0 #000000", "",
     "bad.scene:2:8: string: font: unknown font 'helvetica' (--list-fonts shows the built-in "
     "fonts)"},
    {"canvas 4 4\nstring ubuntu_mono_e_16pt \"a\" 0 0 #000000", "",
     "bad.scene:2:8: string: font: ubuntu_mono_e_16pt is a Unicode font; string takes a fixed-cell "
     "font"},
    {"canvas 4 4\ntext ubuntu_mono_16pt \"a\" 0 0 #000000", "",
     "bad.scene:2:6: text: font: ubuntu_mono_16pt is a fixed-cell font; text takes a Unicode font"},
    {"canvas 4 4\ntext \"ubuntu_mono_e_16pt\" \"a\" 0 0 #000000", "",
     "bad.scene:2:6: text: font: expected a Unicode font name, got a string"},
    {"canvas 4 4\nstring ubuntu_mono_16pt hello 0 0 #000000", "",
     "bad.scene:2:25: string: text: expected a string in double quotes, got 'hello'"},
    {"canvas 4 4\nchar ubuntu_mono_16pt \"ab\" 0 0 #000000", "",
     "bad.scene:2:23: char: c: expected exactly one byte in quotes, got 2"},
    {"canvas 4 4\nchar ubuntu_mono_16pt \"\xC3\xA9\" 0 0 #000000", "",
     "bad.scene:2:23: char: c: expected exactly one byte in quotes, got 2"},
    {"canvas 4 4\nchar ubuntu_mono_16pt 256 0 0 #000000", "",
     "bad.scene:2:23: char: c: 256 is out of range for a byte (0 to 255)"},
    {"canvas 4 4\ntext_char ubuntu_mono_e_16pt \"ab\" 0 0 #000000", "",
     "bad.scene:2:30: text_char: code_point: expected exactly one character in quotes"},
    {"canvas 4 4\ntext_char ubuntu_mono_e_16pt U+110000 0 0 #000000", "",
     "bad.scene:2:30: text_char: code_point: U+110000 is out of range for a code point (0 to "
     "10FFFF)"},
    {"canvas 4 4\nstring_aligned ubuntu_mono_16pt \"a\" 0 0 3 3 middle top #000000", "",
     "bad.scene:2:45: string_aligned: halign: expected left, centre, right or an integer, got "
     "'middle'"},
    {"canvas 4 4\nstring_aligned ubuntu_mono_16pt \"a\" 0 0 3 3 centr top #000000", "",
     "bad.scene:2:45: string_aligned: halign: expected left, centre, right or an integer, got "
     "'centr' "
     "(did you mean 'centre'?)"},
    {"canvas 4 4\ntext_aligned veltrane_default \"a\" 0 0 3 3 left right #000000", "",
     "bad.scene:2:48: text_aligned: valign: expected top, centre, bottom or an integer, got "
     "'right'"},
    {"canvas 4 4\ntext ubuntu_mono_e_16pt \"ok\\xC3(\" 0 0 #000000", "",
     "bad.scene:2:28: text: text: invalid UTF-8 (write code points as \\u{...})"},
};

class SceneText : public SceneTest {};

TEST_F(SceneText, MatchesTheLibraryCalledDirectly) { expect_same_as_library(kTextCases); }

TEST_F(SceneText, FontsBytesAndCodePointsAreChecked) {
    expect_reported_and_nothing_written(kBadText);
}

TEST_F(SceneText, ListsTheBuiltInFontsByKind) {
    const RunResult r = run("--list-fonts");
    EXPECT_EQ(r.status, 0);
    // Fragments are matched instead of the whole listing, so other fonts may be added freely. The
    // spaces count, though: each name is padded to 23 columns before its kind, so a changed column
    // width fails here.
    for (const char* line : {"ubuntu_mono_16pt       fixed-cell 8x17",
                             "ubuntu_mono_30pt_aa    fixed-cell 15x31, anti-aliased",
                             "ubuntu_mono_e_30pt     Unicode", "line height"})
        EXPECT_NE(r.out.find(line), std::string::npos) << r.out;
}

}  // namespace
}  // namespace veltrane::test
