// What a failed step tells main: the message to show and the exit status.
#pragma once

#include <string>

namespace veltrane::draw {

constexpr int exit_ok = 0;
constexpr int exit_io = 1;  // reading, allocating or writing failed
constexpr int exit_usage =
    2;  // bad command line, bad scene, or an output that must not be replaced

// An empty message is success. Messages read "what went wrong: why",
// without the tool's name, which main puts in front.
struct Failure {
    int status = exit_ok;
    std::string message;
    explicit operator bool() const { return !message.empty(); }
};

inline Failure io_failure(std::string message) { return {exit_io, std::move(message)}; }
inline Failure usage_failure(std::string message) { return {exit_usage, std::move(message)}; }

}  // namespace veltrane::draw
