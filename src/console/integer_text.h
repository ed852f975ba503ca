#pragma once
// The integer answers of the questions: leading blanks, an optional sign, then decimal digits or
// "$" and hexadecimal digits, magnitude up to 2^31 - 1, nothing after them.
#include <string_view>

namespace korvanti {

// True with the number in value; false with the 1-based position of the character where the
// conversion failed in error_position (one past the end when a digit is missing).
bool ConvertInteger(std::string_view text, int& value, int& error_position);

}  // namespace korvanti
