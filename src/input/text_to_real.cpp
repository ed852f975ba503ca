#include "input/text_to_real.h"

#include <array>
#include <cstddef>

namespace korvanti {

namespace {
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsSign(char c) { return c == '+' || c == '-'; }
Real DigitValue(char c) { return static_cast<Real>(c - '0'); }

// One look-up per character while checking the text.
enum CharKind : unsigned char { kOther, kDigit, kPoint, kSign };
constexpr std::array<CharKind, 256> kCharKinds = [] {
  std::array<CharKind, 256> kinds{};
  for (int c = 0; c < 256; ++c) {
    if (IsDigit(static_cast<char>(c))) kinds[c] = kDigit;
    if (IsSign(static_cast<char>(c))) kinds[c] = kSign;
  }
  kinds['.'] = kPoint;
  return kinds;
}();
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
    switch (kCharKinds[static_cast<unsigned char>(text[i])]) {
      case kDigit:
        ++digits;
        break;
      case kPoint:
        ++points;
        point = i;
        break;
      case kSign:
        if (i > 0) ok = false;
        break;
      case kOther:
        ok = false;
        break;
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
