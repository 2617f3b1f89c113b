// Runs the built veltrane-draw binary in a directory of its own and hands
// back what it did: exit status, standard output and standard error.
#pragma once

#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace veltrane::test {

namespace fs = std::filesystem;

inline std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// A fresh directory per test, named after it, so parallel tests never meet.
class ToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = fs::path(VELTRANE_DRAW_WORK_DIR) / name;
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }

    fs::path path(const std::string& name) const { return dir_ / name; }

    // args go through the shell unquoted: tests pass plain names only.
    // stdin_text, when given, is fed to the tool's standard input.
    RunResult run(const std::string& args, const std::string* stdin_text = nullptr) const {
        std::string command = "cd '" + dir_.string() + "' && '" VELTRANE_DRAW_EXE "' " + args;
        if (stdin_text) {
            write_file(dir_ / ".stdin", *stdin_text);
            command += " < .stdin";
        } else {
            command += " < /dev/null";
        }
        command += " > .stdout 2> .stderr";
        const int raw = std::system(command.c_str());
        RunResult result;
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = read_file(dir_ / ".stdout");
        result.err = read_file(dir_ / ".stderr");
        if (stdin_text) fs::remove(dir_ / ".stdin");
        fs::remove(dir_ / ".stdout");
        fs::remove(dir_ / ".stderr");
        return result;
    }

    // Names in the directory, so a test can tell that nothing was left over.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

}  // namespace veltrane::test
