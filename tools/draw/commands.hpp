// The drawing commands of a scene: each is one library function, its
// arguments in the function's own order (the canvas is implied).
#pragma once

#include <string_view>
#include <vector>

#include "arguments.hpp"
#include "veltrane/graphics.h"

namespace veltrane::draw {

struct Command {
    const char* name;
    std::vector<Param> params;
    void (*draw)(veltrane_bitmap* canvas, const Args& args);
};

// Every drawing command, in the order --help lists them. `canvas` is not
// among them: it sets the scene up rather than drawing on it.
const std::vector<Command>& commands();
const Command* find_command(std::string_view name);

// The canvas line's parameters: width and height.
const std::vector<Param>& canvas_params();

}  // namespace veltrane::draw
