#pragma once
// Conversion of one data item to a Real: plain decimal numbers only; a refused text gives nothing
// but ok false.
#include <string_view>

#include "driver/data_set.h"

namespace korvanti {

inline constexpr int MAX_INTEGER_DIGITS = 38;

// ok is false, and value exactly 0, unless the text is an optional leading sign and digits with
// at most one point, at least one digit and at most 38 digits before the point.
void TextToReal(std::string_view text, Real& value, bool& ok);

}  // namespace korvanti
