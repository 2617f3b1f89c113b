// Turning plain decimal notation into a single-precision number.
#pragma once

#include <string_view>

namespace veltrane::draw {

// `digits` is plain decimal notation without a sign: digits, an optional
// fraction, an optional exponent, at least one mantissa digit. Sets `value`
// to the nearest float (ties to even) and returns true, or returns false
// when that is out of range: it would be infinite, or a nonzero number
// would come out as zero. Numbers below the normal range that round to a
// subnormal float are in range.
bool decimal_to_float(std::string_view digits, float& value);

// The same rule on the C library's strtof, for standard libraries whose
// from_chars takes no floating-point types. decimal_to_float uses it there;
// it is always built so that tests can hold it against from_chars.
bool decimal_to_float_strtof(std::string_view digits, float& value);

}  // namespace veltrane::draw
