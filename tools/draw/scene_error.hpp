// A fault in a scene, tied to the place on its line where it was found.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace veltrane::draw {

class SceneError : public std::runtime_error {
public:
    // offset: byte offset into the line; the reader turns it into a column.
    SceneError(std::size_t offset, const std::string& message)
        : std::runtime_error(message), offset_(offset) {}
    std::size_t offset() const { return offset_; }

private:
    std::size_t offset_;
};

}  // namespace veltrane::draw
