#include "decimal_float.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace veltrane::draw {

bool decimal_to_float_strtof(std::string_view digits, float& value) {
    // The text is already checked, so strtof reads all of it; the C locale
    // (never changed by the tools) keeps '.' as the decimal point.
    const std::string text(digits);
    const float v = std::strtof(text.c_str(), nullptr);
    if (std::isinf(v)) return false;
    if (v == 0.0f) {
        // Zero is only right when every mantissa digit is a zero.
        const std::size_t exponent = text.find_first_of("eE");
        const std::string_view mantissa = digits.substr(0, exponent);
        if (mantissa.find_first_of("123456789") != std::string_view::npos) return false;
    }
    value = v;
    return true;
}

bool decimal_to_float(std::string_view digits, float& value) {
#if defined(__cpp_lib_to_chars)
    float v = 0.0f;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) return false;
    value = v;
    return true;
#else
    return decimal_to_float_strtof(digits, value);
#endif
}

}  // namespace veltrane::draw
