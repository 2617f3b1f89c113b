// Putting the finished image where the user asked, without ever leaving a
// half-written or clobbered file behind.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "failure.hpp"

namespace veltrane::draw {

// Where the image goes, worked out before the scene is read so that an
// output that must not be replaced is refused before any work is done.
struct OutputTarget {
    enum class Kind {
        StandardOutput,  // "-"
        Direct,          // an existing device, pipe or socket: written into
        Replace,         // a regular file, new or replaced through a rename
    };
    Kind kind = Kind::StandardOutput;
    std::string name;  // as the user gave it, for messages
    std::string path;  // after symbolic links: the file written or replaced
    bool exists = false;
    mode_t mode = 0;   // an existing file's permissions, which the new one keeps
    dev_t device = 0;  // an existing file's identity
    ino_t inode = 0;
};

// Resolves symbolic links (a dangling link names the file to create; a loop
// is the system's error) and refuses what a shell redirect would not
// write: a directory, or a read-only file. A file with more than one hard
// link is refused too, since replacing it would leave the other names with
// the old image.
Failure resolve_output(const std::string& name, OutputTarget& target);

// Hands the image's bytes on in pieces; false once a write has failed, and
// every later call is then ignored.
using ByteSink = std::function<bool(const uint8_t* data, std::size_t size)>;
// Produces the whole file through the sink, so an encoder can stream.
using ImageWriter = std::function<void(const ByteSink& put)>;

// A regular file is written to a fresh temporary file in the same directory
// and renamed over the target only once every byte is out, so a failure, an
// exception from the writer or a caught signal leaves an existing file as
// it was and no temporary file behind. Errors carry their reason, a broken
// pipe included.
Failure write_output(const OutputTarget& target, const ImageWriter& write);
Failure write_output(const OutputTarget& target, const std::vector<uint8_t>& bytes);

}  // namespace veltrane::draw
