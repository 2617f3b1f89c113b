#include "commands.hpp"

namespace veltrane::draw {
namespace {

constexpr Kind I = Kind::Int;
constexpr Kind C = Kind::Colour;

}  // namespace

const std::vector<Command> &commands() {
    using A = const Args &;
    using B = veltrane_bitmap *;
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
    };
    return table;
}

const Command *find_command(std::string_view name) {
    for (const Command &command : commands())
        if (name == command.name) return &command;
    return nullptr;
}

const std::vector<Param> &canvas_params() {
    static const std::vector<Param> params = {{I, "width"}, {I, "height"}};
    return params;
}

}  // namespace veltrane::draw
