// Writing the module: to standard output, or to a file that is replaced only
// once the new one is complete (a temporary file beside it, renamed over it).
#pragma once

#include <string>
#include <vector>

namespace fontconv {

// Writes the pieces one after the other to PATH, or to standard output when
// PATH is "" or "-". Returns an empty string, or what went wrong and why.
// A symbolic link is kept and its target replaced; a device or a pipe is
// written in place.
std::string write_output(const std::string& path, const std::vector<std::string>& parts);

}  // namespace fontconv
