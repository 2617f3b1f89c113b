// Reading the scene, from a file or standard input, up to a size limit.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "failure.hpp"

namespace veltrane::draw {

// The largest scene read, in bytes: far beyond any scene written by hand or
// by a program, and small enough that its commands fit in memory.
constexpr uint64_t default_max_scene_bytes = uint64_t{64} << 20;

// Reads the whole scene ("-" is standard input). A scene longer than
// max_bytes, such as /dev/zero or an endless pipe, is refused once
// max_bytes + 1 bytes have come, not read to the end.
Failure read_scene_text(const std::string& path, uint64_t max_bytes, std::string& text);

// The device and inode of the scene when it is a regular file (named, or on
// standard input), so an output that is the same file can be refused.
struct SceneFile {
    bool known = false;
    dev_t device = 0;
    ino_t inode = 0;
};
SceneFile scene_file(const std::string& path);

}  // namespace veltrane::draw
