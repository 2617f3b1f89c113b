/*
 * Maps the words of a scene onto drawing calls through one static table. A row pairs a command
 * name with its typed parameter list and a small function that makes the library call. The
 * parameter list fixes how the tokens are to be read and in what order. The values then reach the
 * function in an Args, which it reads by position, so a row's list and its indices have to change
 * together. Lookup by name hands out pointers into the table, and the canvas line's parameters are
 * kept apart because that line has no drawing function.
 */
#include "commands.hpp"

namespace veltrane::draw {
namespace {

// One-letter names keep a row's parameters on one or two lines. The kinds without a short name
// here, such as HexBytes or FillRule, are spelled out in their rows.
constexpr Kind I = Kind::Int;
constexpr Kind C = Kind::Colour;
constexpr Kind F = Kind::Float;
constexpr Kind FF = Kind::FixedFont;
constexpr Kind UF = Kind::UnicodeFont;
constexpr Kind H = Kind::HAlign;
constexpr Kind V = Kind::VAlign;
constexpr Kind P = Kind::Points;

}  // namespace

// The table is built on the first call and never changed after that, so references and pointers
// into it hold until the program's static objects are destroyed. The accessor must suit the kind:
// a.u for a colour, a.f for a Float, a.i for an Int and also for alignments and fill rules. A
// wrong one compiles but throws std::bad_variant_access when the command runs, and an index past
// the last parameter is not checked at all. The functions capture nothing, which is what lets them
// convert to the plain function pointer in Command.
const std::vector<Command>& commands() {
    using A = const Args&;
    using B = veltrane_bitmap*;
    // A table laid out by hand: a command's name and parameters on one line,
    // the call it stands for on the next.
    // clang-format off
    static const std::vector<Command> table = {
        // Canvas and pixels.
        {"clear", {{C, "colour"}},
         [](B b, A a) { veltrane_bitmap_clear(b, a.u(0)); }},
        {"pixel", {{I, "x"}, {I, "y"}, {C, "colour"}},
         [](B b, A a) { veltrane_set_pixel(b, a.i(0), a.i(1), a.u(2)); }},
        // The scene has one canvas, so it is both source and destination.
        {"copy", {{I, "source_x"}, {I, "source_y"}, {I, "destination_x"}, {I, "destination_y"},
                  {I, "width"}, {I, "height"}},
         [](B b, A a) { veltrane_bitmap_copy(b, b, a.i(0), a.i(1), a.i(2), a.i(3), a.i(4), a.i(5)); }},

        // Lines.
        {"line", {{I, "x1"}, {I, "y1"}, {I, "x2"}, {I, "y2"}, {C, "colour"}},
         [](B b, A a) { veltrane_draw_line(b, a.i(0), a.i(1), a.i(2), a.i(3), a.u(4)); }},
        {"aa_line", {{I, "x1"}, {I, "y1"}, {I, "x2"}, {I, "y2"}, {C, "colour"}},
         [](B b, A a) { veltrane_draw_aa_line(b, a.i(0), a.i(1), a.i(2), a.i(3), a.u(4)); }},
        {"thick_line", {{I, "x1"}, {I, "y1"}, {I, "x2"}, {I, "y2"}, {F, "width"}, {C, "colour"}},
         [](B b, A a) { veltrane_draw_thick_line(b, a.i(0), a.i(1), a.i(2), a.i(3), a.f(4), a.u(5)); }},
        {"thick_aa_line", {{I, "x1"}, {I, "y1"}, {I, "x2"}, {I, "y2"}, {F, "width"}, {C, "colour"}},
         [](B b, A a) { veltrane_draw_thick_aa_line(b, a.i(0), a.i(1), a.i(2), a.i(3), a.f(4), a.u(5)); }},

        // Circles, ellipses and rectangles.
        {"circle", {{I, "cx"}, {I, "cy"}, {I, "radius"}, {C, "colour"}},
         [](B b, A a) { veltrane_draw_circle(b, a.i(0), a.i(1), a.i(2), a.u(3)); }},
        {"fill_circle", {{I, "cx"}, {I, "cy"}, {I, "radius"}, {C, "colour"}},
         [](B b, A a) { veltrane_fill_circle(b, a.i(0), a.i(1), a.i(2), a.u(3)); }},
        {"ellipse", {{I, "x1"}, {I, "y1"}, {I, "x2"}, {I, "y2"}, {C, "colour"}},
         [](B b, A a) { veltrane_draw_ellipse(b, a.i(0), a.i(1), a.i(2), a.i(3), a.u(4)); }},
        {"fill_ellipse", {{I, "x1"}, {I, "y1"}, {I, "x2"}, {I, "y2"}, {C, "colour"}},
         [](B b, A a) { veltrane_fill_ellipse(b, a.i(0), a.i(1), a.i(2), a.i(3), a.u(4)); }},
        {"rectangle", {{I, "x1"}, {I, "y1"}, {I, "x2"}, {I, "y2"}, {C, "colour"}},
         [](B b, A a) { veltrane_draw_rectangle(b, a.i(0), a.i(1), a.i(2), a.i(3), a.u(4)); }},
        {"thick_rectangle", {{I, "x1"}, {I, "y1"}, {I, "x2"}, {I, "y2"}, {I, "thickness"}, {C, "colour"}},
         [](B b, A a) { veltrane_draw_thick_rectangle(b, a.i(0), a.i(1), a.i(2), a.i(3), a.i(4), a.u(5)); }},
        {"fill_rectangle", {{I, "x1"}, {I, "y1"}, {I, "x2"}, {I, "y2"}, {C, "colour"}},
         [](B b, A a) { veltrane_fill_rectangle(b, a.i(0), a.i(1), a.i(2), a.i(3), a.u(4)); }},

        // Arcs, rings and rounded rectangles; directions as integer vectors.
        {"arc", {{I, "cx"}, {I, "cy"}, {I, "radius"}, {I, "start_dx"}, {I, "start_dy"}, {I, "end_dx"},
                 {I, "end_dy"}, {C, "colour"}},
         [](B b, A a) { veltrane_draw_arc(b, a.i(0), a.i(1), a.i(2), a.i(3), a.i(4), a.i(5), a.i(6), a.u(7)); }},
        {"thick_arc", {{I, "cx"}, {I, "cy"}, {I, "radius"}, {I, "thickness"}, {I, "start_dx"}, {I, "start_dy"},
                       {I, "end_dx"}, {I, "end_dy"}, {C, "colour"}},
         [](B b, A a) {
             // Thickness takes slot 3, so the direction vectors sit at 4 to 7 and the colour at 8.
             // In arc, which has no thickness, they start at 3 and the colour is at 7.
             veltrane_draw_thick_arc(b, a.i(0), a.i(1), a.i(2), a.i(3), a.i(4), a.i(5), a.i(6), a.i(7), a.u(8));
         }},
        {"fill_ring", {{I, "cx"}, {I, "cy"}, {I, "inner_radius"}, {I, "outer_radius"}, {C, "colour"}},
         [](B b, A a) { veltrane_fill_ring(b, a.i(0), a.i(1), a.i(2), a.i(3), a.u(4)); }},
        {"fill_ring_sector", {{I, "cx"}, {I, "cy"}, {I, "inner_radius"}, {I, "outer_radius"}, {I, "start_dx"},
                              {I, "start_dy"}, {I, "end_dx"}, {I, "end_dy"}, {C, "colour"}},
         [](B b, A a) {
             // Same slots as thick_arc, except that 2 and 3 are the inner and outer radius, passed
             // on as written without being compared.
             veltrane_fill_ring_sector(b, a.i(0), a.i(1), a.i(2), a.i(3), a.i(4), a.i(5), a.i(6), a.i(7), a.u(8));
         }},
        {"rounded_rectangle", {{I, "x1"}, {I, "y1"}, {I, "x2"}, {I, "y2"}, {I, "radius"}, {I, "thickness"},
                               {C, "colour"}},
         [](B b, A a) {
             // The radius comes before the thickness. The filled form has no thickness, so its
             // colour moves from slot 6 to 5.
             veltrane_draw_rounded_rectangle(b, a.i(0), a.i(1), a.i(2), a.i(3), a.i(4), a.i(5), a.u(6));
         }},
        {"fill_rounded_rectangle", {{I, "x1"}, {I, "y1"}, {I, "x2"}, {I, "y2"}, {I, "radius"}, {C, "colour"}},
         [](B b, A a) { veltrane_fill_rounded_rectangle(b, a.i(0), a.i(1), a.i(2), a.i(3), a.i(4), a.u(5)); }},

        // Icons. A mask is the string's bytes in rows of `width`: as many
        // whole rows as the string holds, so nothing past it is read.
        {"alpha_mask", {{I, "x"}, {I, "y"}, {I, "width"}, {Kind::HexBytes, "mask"}, {C, "colour"}},
         [](B b, A a) {
             // The size of the string is needed here as well as its bytes, and a mask may contain
             // zero bytes, so it is taken as a std::string and not as a C string.
             const std::string &mask = a.byte_string(3);
             const int32_t width = a.i(2);
             // This has to come before the division: a zero width would divide by zero, and a
             // negative one would become a huge unsigned divisor. Such a command draws nothing and
             // reports nothing.
             if (width <= 0) return;
             // The division rounds down: 10 mask bytes at width 4 give 2 rows, and the last 2
             // bytes are ignored. A mask shorter than one row gives 0 rows.
             const auto rows = static_cast<int32_t>(mask.size() / static_cast<std::size_t>(width));
             // Width is passed twice, the second time after the row count, because the rows are
             // packed with no padding between them.
             veltrane_draw_alpha_mask(b, a.i(0), a.i(1), reinterpret_cast<const uint8_t *>(mask.data()), width,
                                      rows, width, a.u(4));
         }},
        // Like copy, on the scene's one canvas.
        {"blend", {{I, "source_x"}, {I, "source_y"}, {I, "destination_x"}, {I, "destination_y"}, {I, "width"},
                   {I, "height"}, {I, "alpha"}},
         [](B b, A a) {
             // Alpha is a plain Int, so the whole signed 32-bit range gets past the reader and
             // reaches the library unchanged.
             veltrane_bitmap_blend(b, b, a.i(0), a.i(1), a.i(2), a.i(3), a.i(4), a.i(5), a.i(6));
         }},
        // Polylines, polygons and triangles: points as x,y pairs.
        {"polyline", {{P, "points"}, {C, "colour"}},
         [](B b, A a) { veltrane_draw_polyline(b, a.points(0), a.point_count(0), a.u(1)); }},
        {"aa_polyline", {{P, "points"}, {C, "colour"}},
         [](B b, A a) { veltrane_draw_aa_polyline(b, a.points(0), a.point_count(0), a.u(1)); }},
        {"thick_polyline", {{P, "points"}, {F, "width"}, {C, "colour"}},
         [](B b, A a) { veltrane_draw_thick_polyline(b, a.points(0), a.point_count(0), a.f(1), a.u(2)); }},
        {"thick_aa_polyline", {{P, "points"}, {F, "width"}, {C, "colour"}},
         [](B b, A a) { veltrane_draw_thick_aa_polyline(b, a.points(0), a.point_count(0), a.f(1), a.u(2)); }},
        {"fill_polygon", {{P, "points"}, {Kind::FillRule, "fill_rule"}, {C, "colour"}},
         [](B b, A a) { veltrane_fill_polygon(b, a.points(0), a.point_count(0), a.i(1), a.u(2)); }},
        {"fill_triangle", {{I, "x1"}, {I, "y1"}, {I, "x2"}, {I, "y2"}, {I, "x3"}, {I, "y3"}, {C, "colour"}},
         [](B b, A a) { veltrane_fill_triangle(b, a.i(0), a.i(1), a.i(2), a.i(3), a.i(4), a.i(5), a.u(6)); }},

        // Fixed-cell text: byte strings, one cell per byte.
        {"char", {{FF, "font"}, {Kind::Byte, "c"}, {I, "x"}, {I, "y"}, {C, "colour"}},
         [](B b, A a) { veltrane_draw_char(b, a.fixed_font(0), a.byte(1), a.i(2), a.i(3), a.u(4)); }},
        {"string", {{FF, "font"}, {Kind::Bytes, "text"}, {I, "x"}, {I, "y"}, {C, "colour"}},
         [](B b, A a) { veltrane_draw_string(b, a.fixed_font(0), a.bytes(1), a.i(2), a.i(3), a.u(4)); }},
        {"string_aligned", {{FF, "font"}, {Kind::Bytes, "text"}, {I, "x1"}, {I, "y1"}, {I, "x2"}, {I, "y2"},
                            {H, "halign"}, {V, "valign"}, {C, "colour"}},
         [](B b, A a) {
             // Slots 2 to 5 are the box corners. The alignments in 6 and 7 are read as integers
             // whether the scene gave a word or a code.
             veltrane_draw_string_aligned(b, a.fixed_font(0), a.bytes(1), a.i(2), a.i(3), a.i(4), a.i(5), a.i(6),
                                          a.i(7), a.u(8));
         }},

        // Unicode text: UTF-8 in the scene, code points for the library.
        {"text_char", {{UF, "font"}, {Kind::CodePoint, "code_point"}, {I, "x"}, {I, "y"}, {C, "colour"}},
         [](B b, A a) { enhanced_draw_char(b, a.unicode_font(0), a.u(1), a.i(2), a.i(3), a.u(4)); }},
        {"text", {{UF, "font"}, {Kind::Text, "text"}, {I, "x"}, {I, "y"}, {C, "colour"}},
         [](B b, A a) { enhanced_draw_string(b, a.unicode_font(0), a.text(1), a.i(2), a.i(3), a.u(4)); }},
        {"text_aligned", {{UF, "font"}, {Kind::Text, "text"}, {I, "x1"}, {I, "y1"}, {I, "x2"}, {I, "y2"},
                          {H, "halign"}, {V, "valign"}, {C, "colour"}},
         [](B b, A a) {
             // No length is passed: the code points end with a 0 that is already part of the
             // stored value. Point lists have no such end mark, which is why the polyline rows
             // pass a count.
             enhanced_draw_string_aligned(b, a.unicode_font(0), a.text(1), a.i(2), a.i(3), a.i(4), a.i(5), a.i(6),
                                          a.i(7), a.u(8));
         }},
        {"text_baseline", {{UF, "font"}, {Kind::Text, "text"}, {I, "x"}, {I, "baseline"}, {C, "colour"}},
         [](B b, A a) { enhanced_draw_string_baseline(b, a.unicode_font(0), a.text(1), a.i(2), a.i(3), a.u(4)); }},

        // Unicode text handed to the library as UTF-8 bytes, malformed
        // sequences (written with \x) included.
        {"utf8", {{UF, "font"}, {Kind::Bytes, "text"}, {I, "x"}, {I, "y"}, {C, "colour"}},
         [](B b, A a) { enhanced_draw_utf8(b, a.unicode_font(0), a.bytes(1), a.i(2), a.i(3), a.u(4)); }},
        {"utf8_aligned", {{UF, "font"}, {Kind::Bytes, "text"}, {I, "x1"}, {I, "y1"}, {I, "x2"}, {I, "y2"},
                          {H, "halign"}, {V, "valign"}, {C, "colour"}},
         [](B b, A a) {
             // Same slots as text_aligned, but slot 1 holds a std::string, so it must be fetched
             // with bytes() and not text().
             enhanced_draw_utf8_aligned(b, a.unicode_font(0), a.bytes(1), a.i(2), a.i(3), a.i(4), a.i(5), a.i(6),
                                        a.i(7), a.u(8));
         }},
        {"utf8_baseline", {{UF, "font"}, {Kind::Bytes, "text"}, {I, "x"}, {I, "baseline"}, {C, "colour"}},
         [](B b, A a) { enhanced_draw_utf8_baseline(b, a.unicode_font(0), a.bytes(1), a.i(2), a.i(3), a.u(4)); }},
    };
    // clang-format on
    return table;
}

// Exact, case-sensitive match by linear search. An unknown name gives null, and so does "canvas",
// which has no row in the table.
const Command* find_command(std::string_view name) {
    // The loop variable must stay a reference, since its address is returned; a copy would leave
    // the caller with a dangling pointer.
    for (const Command& command : commands())
        if (name == command.name) return &command;
    return nullptr;
}

// Uses the same Param form as the commands, so read_argument can read these too. Int admits zero
// and negative sizes, so no limit is set here.
const std::vector<Param>& canvas_params() {
    static const std::vector<Param> params = {{I, "width"}, {I, "height"}};
    return params;
}

}  // namespace veltrane::draw
