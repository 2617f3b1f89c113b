// Putting the finished image where the user asked, without ever leaving a
// half-written or clobbered file behind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace veltrane::draw {

// Writes bytes to path ("-" is standard output). A regular file is written
// to a fresh temporary file in the same directory and renamed over the
// target only once every byte is out, so a failure leaves an existing file
// as it was. Returns an empty string on success, else what went wrong.
std::string write_output(const std::string &path, const std::vector<uint8_t> &bytes);

// Reads a whole file ("-" is standard input); empty string on success.
std::string read_input(const std::string &path, std::string &contents);

}  // namespace veltrane::draw
