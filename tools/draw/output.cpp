#include "output.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

namespace veltrane::draw {
namespace fs = std::filesystem;
namespace {

std::string errno_text() { return std::strerror(errno); }

bool put_all(std::FILE *file, const std::vector<uint8_t> &bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
}

// Opens a new file next to target that did not exist before ("x" mode), so
// a temporary name can never take over someone else's file.
std::FILE *open_temporary(const fs::path &target, fs::path &temporary) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%012llx.tmp",
                      static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
        temporary = target.parent_path() / ("." + target.filename().string() + suffix);
        if (std::FILE *file = std::fopen(temporary.c_str(), "wbx")) return file;
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}

}  // namespace

std::string write_output(const std::string &path, const std::vector<uint8_t> &bytes) {
    if (path == "-") {
        if (!put_all(stdout, bytes)) return "cannot write to standard output: " + errno_text();
        return {};
    }

    std::error_code ec;
    fs::path target = path;
    // Through a symbolic link, replace what it points at and keep the link.
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec) target = resolved;
    }
    const fs::file_status status = fs::status(target, ec);
    if (fs::is_directory(status)) return path + ": is a directory";
    // A device or a pipe cannot be replaced by renaming (and must not be):
    // write into it directly, as the last step.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        std::FILE *file = std::fopen(target.c_str(), "wb");
        if (!file) return path + ": " + errno_text();
        const bool ok = put_all(file, bytes);
        const std::string why = ok ? std::string() : errno_text();
        if (std::fclose(file) != 0 || !ok) return path + ": " + (why.empty() ? errno_text() : why);
        return {};
    }

    fs::path temporary;
    std::FILE *file = open_temporary(target, temporary);
    if (!file) return path + ": cannot create a temporary file beside it: " + errno_text();
    // The new file takes over the old one's permissions: replacing a private
    // picture must not make it readable by everyone.
    if (fs::exists(status)) fs::permissions(temporary, status.permissions(), ec);
    bool ok = put_all(file, bytes);
    std::string why = ok ? std::string() : errno_text();
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        why = errno_text();
    }
    if (ok) {
        fs::rename(temporary, target, ec);
        if (ec) {
            ok = false;
            why = ec.message();
        }
    }
    if (!ok) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return path + ": " + why;
    }
    return {};
}

std::string read_input(const std::string &path, std::string &contents) {
    const bool standard = path == "-";
    std::FILE *file = standard ? stdin : std::fopen(path.c_str(), "rb");
    if (!file) return path + ": " + errno_text();
    char chunk[65536];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) contents.append(chunk, got);
    const bool failed = std::ferror(file) != 0;
    const std::string why = failed ? errno_text() : std::string();
    if (!standard) std::fclose(file);
    if (failed) return (standard ? std::string("standard input") : path) + ": " + why;
    return {};
}

}  // namespace veltrane::draw
