#pragma once
// Conversion of one data item to a Real: plain decimal numbers only; a refused text gives nothing
// but ok false.
#include <array>
#include <string_view>

#include "driver/data_set.h"

namespace korvanti {

inline constexpr int MAX_INTEGER_DIGITS = 38;

// ok is false, and value exactly 0, unless the text is an optional leading sign and digits with
// at most one point, at least one digit and at most 38 digits before the point. Defined below in
// this header, so that the row conversion takes it in line: it runs for every value read.
inline void TextToReal(std::string_view text, Real& value, bool& ok);

namespace text_to_real_detail {
inline constexpr bool IsSign(char c) { return c == '+' || c == '-'; }

// One look-up per character tells a digit and gives its value (-1 for any other character), one
// more its value divided by 10, the division rounded as at run time.
struct DigitTables {
  std::array<Real, 256> values{};
  std::array<Real, 256> tenths{};
};
inline constexpr DigitTables kDigits = [] {
  DigitTables tables;
  for (int c = 0; c < 256; ++c) {
    const bool digit = c >= '0' && c <= '9';
    tables.values[c] = digit ? static_cast<Real>(c - '0') : -1;
    tables.tenths[c] = digit ? static_cast<Real>(c - '0') / 10 : 0;
  }
  return tables;
}();
inline Real DigitValue(char c) { return kDigits.values[static_cast<unsigned char>(c)]; }
inline Real DigitTenth(char c) { return kDigits.tenths[static_cast<unsigned char>(c)]; }
}  // namespace text_to_real_detail

inline void TextToReal(std::string_view text, Real& value, bool& ok) {
  using text_to_real_detail::DigitTenth;
  using text_to_real_detail::DigitValue;
  using text_to_real_detail::IsSign;
  value = 0;
  ok = false;
  if (text.empty()) return;
  const char* const begin = text.data();
  const char* const end = begin + text.size();

  // The fraction is a nested sum from its last digit back, each step rounded to Real, so every
  // value has one defined rounding. It is summed while the digits at the end are found; they are
  // the fraction only when the point comes before them.
  Real fraction = 0;
  const char* p = end;
  for (; p != begin && DigitValue(p[-1]) >= 0; --p) fraction = fraction / 10 + DigitTenth(p[-1]);
  const bool digits_at_end = p != end;
  const char* integer_end = end;
  if (p != begin && p[-1] == '.')
    integer_end = p - 1;
  else
    fraction = 0;

  // The integer part left to right, up to the point.
  // A sign is no point, so it never lies past integer_end.
  p = IsSign(*begin) ? begin + 1 : begin;
  const char* const integer_begin = p;
  Real integer = 0;
  for (; p != integer_end; ++p) {
    const Real digit = DigitValue(*p);
    if (digit < 0) return;  // a character other than a digit before the point
    integer = 10 * integer + digit;
  }
  // What follows the sign is digits and at most the point: some digit must be there.
  if ((!digits_at_end && integer_end == integer_begin) ||
      integer_end - integer_begin > MAX_INTEGER_DIGITS)
    return;

  value = integer + fraction;
  // 0 - value, unlike -value, keeps a zero positive.
  if (*begin == '-') value = 0 - value;
  ok = true;
}

}  // namespace korvanti
