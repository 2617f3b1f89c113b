#include "output.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <random>

#include "interrupt.hpp"

namespace veltrane::draw {
namespace fs = std::filesystem;
namespace {

std::string errno_text(int error) { return std::strerror(error); }

std::string quoted(const std::string& name) { return "'" + name + "'"; }

// Follows a chain of symbolic links to the name at its end, which may not
// exist (a dangling link). The hop limit only guards against a loop made
// after the caller's stat saw none.
bool follow_links(const std::string& name, std::string& end) {
    end = name;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (lstat(end.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::vector<char> buffer(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) +
                                 1);
        const ssize_t n = readlink(end.c_str(), buffer.data(), buffer.size());
        if (n < 0 || static_cast<std::size_t>(n) >= buffer.size()) return false;
        const fs::path link_target(std::string(buffer.data(), static_cast<std::size_t>(n)));
        end = link_target.is_absolute() ? link_target.string()
                                        : (fs::path(end).parent_path() / link_target).string();
    }
    errno = ELOOP;
    return false;
}

// Every byte of a piece, through short writes and interruptions.
bool write_all(int fd, const uint8_t* data, std::size_t size, int& error) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Runs the writer into fd; 0 when every byte went out, else the errno of
// the first failed write.
int write_through(int fd, const ImageWriter& write) {
    int error = 0;
    const ByteSink put = [&](const uint8_t* data, std::size_t size) {
        return error == 0 && write_all(fd, data, size, error);
    };
    write(put);
    return error;
}

// Writes the image into fd and closes it whatever happens; the first error
// of the two wins.
int write_and_close(int fd, const ImageWriter& write) {
    int error = 0;
    try {
        error = write_through(fd, write);
    } catch (...) {
        close(fd);
        throw;
    }
    if (close(fd) != 0 && error == 0) error = errno;
    return error;
}

uint64_t random_seed() {
    try {
        return std::random_device()();
    } catch (const std::exception&) {
        // No entropy source: O_EXCL keeps the names safe all the same.
        return static_cast<uint64_t>(getpid()) << 32 ^ static_cast<uint64_t>(time(nullptr));
    }
}

// A new file beside target that did not exist before (O_EXCL), so a
// temporary name can never take over someone else's file. It is created
// and armed for removal by a signal in one step.
int create_temporary(const std::string& target, std::string& temporary) {
    std::mt19937_64 random(random_seed());
    const fs::path path(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%012llx.tmp",
                      static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
        temporary = (path.parent_path() / ("." + path.filename().string() + suffix)).string();
        const SignalsHeld held;
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            if (arm_interrupt_cleanup(temporary.c_str())) return fd;
            close(fd);
            unlink(temporary.c_str());
            errno = ENAMETOOLONG;
            return -1;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// Removes the temporary file on every way out but a successful rename,
// exceptions from the writer included.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        if (path_.empty()) return;
        const SignalsHeld held;
        unlink(path_.c_str());
        disarm_interrupt_cleanup();
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // 0 or the rename's errno; after success the file is no longer ours.
    int rename_to(const std::string& target) {
        const SignalsHeld held;
        if (rename(path_.c_str(), target.c_str()) != 0) return errno;
        disarm_interrupt_cleanup();
        path_.clear();
        return 0;
    }

private:
    std::string path_;
};

Failure write_failure(const OutputTarget& target, int error) {
    if (target.kind == OutputTarget::Kind::StandardOutput)
        return io_failure("cannot write to standard output: " + errno_text(error));
    return io_failure("cannot write " + quoted(target.name) + ": " + errno_text(error));
}

Failure replace_file(const OutputTarget& target, const ImageWriter& write) {
    std::string temporary;
    const int fd = create_temporary(target.path, temporary);
    if (fd < 0)
        return io_failure("cannot write " + quoted(target.name) +
                          ": cannot create a temporary file beside " + quoted(target.path) + ": " +
                          errno_text(errno));
    TemporaryFile guard(temporary);
    // Replacing a private picture must not make it readable by everyone.
    if (target.exists && fchmod(fd, target.mode) != 0) {
        const int error = errno;
        close(fd);
        return write_failure(target, error);
    }
    int error = write_and_close(fd, write);
    if (error == 0) error = guard.rename_to(target.path);
    if (error != 0) return write_failure(target, error);
    return {};
}

Failure write_into(const OutputTarget& target, const ImageWriter& write) {
    if (target.kind == OutputTarget::Kind::StandardOutput) {
        const int error = write_through(STDOUT_FILENO, write);
        return error ? write_failure(target, error) : Failure{};
    }
    const int fd = open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return write_failure(target, errno);
    const int error = write_and_close(fd, write);
    return error ? write_failure(target, error) : Failure{};
}

}  // namespace

Failure resolve_output(const std::string& name, OutputTarget& target) {
    target = OutputTarget{};
    target.name = name;
    struct stat st {};
    if (name == "-") {
        // Only so that standard output appending to the scene is caught.
        if (fstat(STDOUT_FILENO, &st) == 0 && S_ISREG(st.st_mode)) {
            target.exists = true;
            target.device = st.st_dev;
            target.inode = st.st_ino;
        }
        return {};
    }
    const auto cannot = [&](int error) {
        return io_failure("cannot write " + quoted(name) + ": " + errno_text(error));
    };

    if (lstat(name.c_str(), &st) != 0) {
        if (errno != ENOENT) return cannot(errno);
        target.kind = OutputTarget::Kind::Replace;
        target.path = name;
        return {};
    }
    target.path = name;
    if (S_ISLNK(st.st_mode)) {
        // stat says whether the chain ends in a file, in nothing (a
        // dangling link, whose target is then created, as a redirect
        // would), or in a loop.
        const bool dangling = stat(name.c_str(), &st) != 0;
        if (dangling && errno != ENOENT) return cannot(errno);
        if (!follow_links(name, target.path)) return cannot(errno);
        if (dangling) {
            target.kind = OutputTarget::Kind::Replace;
            return {};
        }
    }
    if (S_ISDIR(st.st_mode))
        return io_failure("cannot write " + quoted(name) + ": it is a directory");
    target.exists = true;
    target.device = st.st_dev;
    target.inode = st.st_ino;
    if (!S_ISREG(st.st_mode)) {
        // Opened by the name given: the system follows links that name no
        // path, such as /dev/stdout on a pipe.
        target.kind = OutputTarget::Kind::Direct;
        target.path = name;
        return {};
    }
    target.kind = OutputTarget::Kind::Replace;
    target.mode = st.st_mode & 07777;
    if (access(target.path.c_str(), W_OK) != 0)
        return usage_failure("cannot write " + quoted(name) + ": " + errno_text(errno) +
                             " (a file you cannot write is not replaced)");
    if (st.st_nlink > 1)
        return usage_failure(
            "cannot write " + quoted(name) + ": it has " + std::to_string(st.st_nlink) +
            " hard links, and replacing it would leave the other names with the old "
            "contents (write to another name, or remove the other links)");
    return {};
}

Failure write_output(const OutputTarget& target, const ImageWriter& write) {
    if (target.kind == OutputTarget::Kind::Replace) return replace_file(target, write);
    return write_into(target, write);
}

Failure write_output(const OutputTarget& target, const std::vector<uint8_t>& bytes) {
    return write_output(target, [&](const ByteSink& put) { put(bytes.data(), bytes.size()); });
}

}  // namespace veltrane::draw
