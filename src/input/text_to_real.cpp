#include "input/text_to_real.h"

namespace korvanti {

namespace {
constexpr bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') <= 9; }
constexpr bool IsSign(char c) { return c == '+' || c == '-'; }
Real DigitValue(char c) { return static_cast<Real>(c - '0'); }
}  // namespace

void TextToReal(std::string_view text, Real& value, bool& ok) {
  value = 0;
  ok = false;
  const char* const begin = text.data();
  const char* const end = begin + text.size();

  // The fraction is a nested sum from its last digit back, each step rounded to Real, so every
  // value has one defined rounding. It is summed while the digits at the end are found; they are
  // the fraction only when the point comes before them.
  Real fraction = 0;
  const char* p = end;
  while (p != begin && IsDigit(p[-1])) {
    --p;
    fraction = fraction / 10 + DigitValue(*p) / 10;
  }
  const char* integer_end = end;
  if (p != begin && p[-1] == '.')
    integer_end = p - 1;
  else
    fraction = 0;

  // The integer part left to right, up to the point.
  p = begin;
  if (p != integer_end && IsSign(*p)) ++p;
  const char* const integer_begin = p;
  Real integer = 0;
  for (; p != integer_end && IsDigit(*p); ++p) integer = 10 * integer + DigitValue(*p);
  if (p != integer_end) return;  // a character other than a digit before the point
  const auto integer_digits = integer_end - integer_begin;
  const auto fraction_digits = integer_end == end ? 0 : end - integer_end - 1;
  if (integer_digits + fraction_digits == 0 || integer_digits > MAX_INTEGER_DIGITS) return;

  value = integer + fraction;
  if (*begin == '-' && value != 0) value = -value;
  ok = true;
}

}  // namespace korvanti
