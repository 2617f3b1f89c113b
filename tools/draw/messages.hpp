// Turning text that came from a scene or a command line into something safe
// to show on a terminal, and pointing at the name the user probably meant.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veltrane::draw {

// The text with every byte a terminal could act on written as the scene's
// own escape: C0 controls and DEL as \xHH (ESC is \x1b), the C1 controls
// U+0080-U+009F as \u{HH}, bytes that are not UTF-8 as \xHH. Everything
// else, other scripts included, is kept as it is.
std::string printable(std::string_view text);

// The candidate nearest to word, or "" when none is near enough to be a likely slip: at most one edit for short
// words, two from five characters, three from twelve. An edit is an
// inserted, dropped or changed character, or two neighbours swapped; a
// change of case costs nothing.
std::string nearest_name(std::string_view word, const std::vector<std::string_view>& candidates);

}  // namespace veltrane::draw
