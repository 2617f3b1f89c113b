/*
 * Loads a scene into memory under a byte limit and identifies the file it came from.
 * read_scene_text opens the path, or borrows standard input, and refuses a regular file by its
 * stated size before read_up_to loops over read. Pipes and devices are judged by how many bytes
 * have arrived instead. scene_file does not depend on the reading and looks at the path or at
 * standard input itself.
 */
#include "input.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace veltrane::draw {
namespace {

std::string shown(const std::string& path) {
    return path == "-" ? "standard input" : "'" + path + "'";
}

Failure cannot_read(const std::string& path, const std::string& why) {
    return io_failure("cannot read " + shown(path) + ": " + why);
}

Failure too_large(const std::string& path, uint64_t max_bytes) {
    return cannot_read(path, "the scene is larger than " + std::to_string(max_bytes) +
                                 " bytes (--max-scene-bytes raises the limit)");
}

// Appends what fd has, up to one byte past the limit; 0 or the errno.
int read_up_to(int fd, uint64_t max_bytes, std::string& text) {
    char chunk[65536];
    while (text.size() <= max_bytes) {
        // room is never 0 here: with a limit of 10 and 10 bytes held it is 1, and that one extra
        // byte is what proves the scene too long.
        const uint64_t room = max_bytes + 1 - text.size();
        const ssize_t n =
            ::read(fd, chunk, room < sizeof chunk ? static_cast<std::size_t>(room) : sizeof chunk);
        if (n == 0) return 0;
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        text.append(chunk, static_cast<std::size_t>(n));
    }
    return 0;
}

}  // namespace

Failure read_scene_text(const std::string& path, uint64_t max_bytes, std::string& text) {
    const bool standard = path == "-";
    const int fd = standard ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return cannot_read(path, std::strerror(errno));
    struct stat st {};
    int error = 0;
    try {
        // A file that says it is too large is refused before reading.
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            static_cast<uint64_t>(st.st_size) > max_bytes) {
            // Standard input was not opened here, so it is left open.
            if (!standard) close(fd);
            return too_large(path, max_bytes);
        }
        error = read_up_to(fd, max_bytes, text);
    } catch (const std::bad_alloc&) {
        if (!standard) close(fd);
        return cannot_read(path, "out of memory after " + std::to_string(text.size()) + " bytes");
    }
    if (!standard) close(fd);
    // Uses the saved error, because close may have changed errno since.
    if (error != 0) return cannot_read(path, std::strerror(error));
    if (text.size() > max_bytes) return too_large(path, max_bytes);
    return {};
}

SceneFile scene_file(const std::string& path) {
    struct stat st {};
    const int status = path == "-" ? fstat(STDIN_FILENO, &st) : stat(path.c_str(), &st);
    // Pipes, terminals and paths that cannot be examined leave known false.
    if (status != 0 || !S_ISREG(st.st_mode)) return {};
    return {true, st.st_dev, st.st_ino};
}

}  // namespace veltrane::draw
