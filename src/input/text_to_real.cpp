#include "input/text_to_real.h"

#include <cstddef>

namespace korvanti {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '+' || c == '-'; }
Real DigitValue(char c) { return static_cast<Real>(c - '0'); }
}  // namespace

void TextToReal(std::string_view text, Real& value, bool& ok) {
  ok = true;
  value = 0;
  const std::size_t length = text.size();
  if (length == 0) {
    ok = false;
    return;
  }
  int digits = 0;
  int points = 0;
  std::size_t point = length;  // 0-based position of the point; the length when there is none
  for (std::size_t i = 0; i < length; ++i) {
    const char c = text[i];
    if (IsSign(c)) {
      if (i > 0) ok = false;
    } else if (c == '.') {
      ++points;
      point = i;
    } else if (IsDigit(c)) {
      ++digits;
    } else {
      ok = false;
    }
  }
  if (digits == 0 || points > 1) ok = false;
  const std::size_t start = IsSign(text[0]) ? 1 : 0;
  if (point - start > static_cast<std::size_t>(MAX_INTEGER_DIGITS)) ok = false;
  if (!ok) return;

  // The integer part left to right, then the fraction as a nested sum from its last digit back,
  // each step rounded to Real, so every value has one defined rounding.
  Real integer = 0;
  for (std::size_t i = start; i < point; ++i) integer = 10 * integer + DigitValue(text[i]);
  Real fraction = 0;
  for (std::size_t i = length; i > point + 1; --i)
    fraction = fraction / 10 + DigitValue(text[i - 1]) / 10;
  value = integer + fraction;
  if (text[0] == '-' && value != 0) value = -value;
}

}  // namespace korvanti
