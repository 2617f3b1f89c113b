// The kinds of argument a scene command takes, and reading one from a token.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "lexer.hpp"
#include "veltrane/graphics.h"

namespace veltrane::draw {

enum class Kind {
    Int,          // signed 32-bit: decimal or 0x hex, range-checked
    HAlign,       // left, centre/center, right, or an integer code
    VAlign,       // top, centre/center, bottom, or an integer code
    Float,        // single precision: decimal, inf, nan
    Colour,       // #RRGGBB, #RRGGBBAA or 0xRRGGBBAA
    Byte,         // one byte: "c" or 0-255
    CodePoint,    // one code point: "c", 0-10FFFF or U+XXXX
    Bytes,        // quoted string, handed over byte for byte
    Text,         // quoted UTF-8 string, handed over as code points
    HexBytes,     // quoted string of hex digit pairs (spaces between allowed), as bytes
    FixedFont,    // name of a built-in fixed-cell font
    UnicodeFont,  // name of a built-in Unicode (enhanced) font
    Points,       // x,y pairs joined by commas, no blanks: 10,80,40,30
    FillRule,     // even_odd, non_zero, or an integer code
};

// What "line: x2: expected ..." says a kind is.
const char* kind_description(Kind kind);

struct Param {
    Kind kind;
    const char* name;
};

// Code-point strings carry their terminating 0, ready for the library.
using Value = std::variant<int32_t, float, uint32_t, char, std::string, std::vector<uint32_t>,
                           const veltrane_font*, const enhanced_font*, std::vector<int32_t>>;

class Args {
public:
    void push(Value value) { values_.push_back(std::move(value)); }
    std::size_t size() const { return values_.size(); }

    int32_t i(std::size_t n) const { return std::get<int32_t>(values_[n]); }
    float f(std::size_t n) const { return std::get<float>(values_[n]); }
    uint32_t u(std::size_t n) const { return std::get<uint32_t>(values_[n]); }
    char byte(std::size_t n) const { return std::get<char>(values_[n]); }
    const char* bytes(std::size_t n) const { return std::get<std::string>(values_[n]).c_str(); }
    // The string's bytes as data (zero bytes included), for byte images.
    const std::string& byte_string(std::size_t n) const {
        return std::get<std::string>(values_[n]);
    }
    const uint32_t* text(std::size_t n) const {
        return std::get<std::vector<uint32_t>>(values_[n]).data();
    }
    const veltrane_font* fixed_font(std::size_t n) const {
        return std::get<const veltrane_font*>(values_[n]);
    }
    const enhanced_font* unicode_font(std::size_t n) const {
        return std::get<const enhanced_font*>(values_[n]);
    }
    // x/y pairs as the library takes them, and how many pairs.
    const int32_t* points(std::size_t n) const {
        return std::get<std::vector<int32_t>>(values_[n]).data();
    }
    int32_t point_count(std::size_t n) const {
        return static_cast<int32_t>(std::get<std::vector<int32_t>>(values_[n]).size() / 2);
    }

private:
    std::vector<Value> values_;
};

// Reads a token as the parameter's kind; throws SceneError pointing into the
// token. `command` names the command in messages.
Value read_argument(const Param& param, const Token& token, const char* command);

// The integer syntax alone, also used for options: decimal or 0x hex with an
// optional sign. False when the text is not such a number or it does not
// fit in 64 bits.
bool parse_integer(const std::string& text, int64_t& value);

}  // namespace veltrane::draw
