/*
 * Sends the pieces down one of three routes: standard output, an existing target that is not a
 * regular file and is written in place, or a hidden temporary file that is renamed over the
 * target. Links are followed first, so the temporary file lands in the real target's directory.
 * Failures travel back as text made from errno, which has to be read before a later call changes
 * it.
 */
#include "output_file.hpp"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fontconv {
namespace {

std::string reason() { return std::strerror(errno); }

// Every byte of every piece, or false with errno set.
bool write_all(int fd, const std::vector<std::string>& parts) {
    // A write may take fewer bytes than asked: of 10 bytes it may accept 4, and the loop goes on
    // at offset 4 with 6 left.
    for (const std::string& part : parts) {
        const char* p = part.data();
        size_t left = part.size();
        while (left > 0) {
            const ssize_t n = ::write(fd, p, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // A return of 0 sets no errno, so EIO gives the caller a reason to report.
                if (n == 0) errno = EIO;
                return false;
            }
            p += n;
            left -= static_cast<size_t>(n);
        }
    }
    return true;
}

// Where the bytes go: through symbolic links to the file they name (a
// dangling link names the file to create).
std::string resolve(const std::string& path, std::string& error) {
    std::string target = path;
    // The bound ends a cycle of links, reported as ELOOP.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        // A failing lstat also ends the walk, which is how a name that does not exist yet becomes
        // the target.
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
        char link[PATH_MAX];
        // readlink adds no terminator, so one byte is kept back for it.
        const ssize_t n = ::readlink(target.c_str(), link, sizeof link - 1);
        if (n < 0) {
            error = reason();
            return {};
        }
        link[n] = '\0';
        const size_t slash = target.find_last_of('/');
        // A relative link counts from its own directory: "out/a.cpp" pointing to "../gen/a.cpp"
        // becomes "out/../gen/a.cpp".
        target = link[0] == '/' || slash == std::string::npos ? std::string(link)
                                                              : target.substr(0, slash + 1) + link;
    }
    error = std::strerror(ELOOP);
    return {};
}

}  // namespace

std::string write_output(const std::string& path, const std::vector<std::string>& parts) {
    if (path.empty() || path == "-") {
        if (!write_all(STDOUT_FILENO, parts)) return "cannot write standard output: " + reason();
        return {};
    }

    std::string error;
    const std::string target = resolve(path, error);
    if (target.empty()) return "cannot write " + path + ": " + error;
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return "cannot write " + path + ": it is a directory";
    if (exists && !S_ISREG(st.st_mode)) {
        // A device or a pipe cannot be replaced by renaming: write into it.
        const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return "cannot write " + path + ": " + reason();
        bool ok = write_all(fd, parts);
        std::string why = ok ? std::string() : reason();
        // Closing can report a delayed write error; an earlier reason takes precedence.
        if (::close(fd) != 0 && ok) {
            ok = false;
            why = reason();
        }
        return ok ? std::string() : "cannot write " + path + ": " + why;
    }

    const size_t slash = target.find_last_of('/');
    const std::string dir =
        slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    // rename cannot cross file systems, hence the same directory.
    std::string temporary = dir + "." + base + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return "cannot write " + path + ": cannot create a temporary file beside it: " + reason();

    // The new file keeps the old one's permissions, or takes the usual ones.
    mode_t mode = st.st_mode & 07777;
    if (!exists) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        // With a mask of 022 this gives 0644.
        mode = 0666 & ~mask;
    }
    // mkstemp creates the file as 0600, so the mode is set explicitly. The data is synced before
    // the rename, so that the name does not switch to contents still unwritten.
    bool ok = ::fchmod(fd, mode) == 0 && write_all(fd, parts) && ::fsync(fd) == 0;
    std::string why = ok ? std::string() : reason();
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = reason();
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        why = reason();
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return "cannot write " + path + ": " + why;
    }
    return {};
}

}  // namespace fontconv
