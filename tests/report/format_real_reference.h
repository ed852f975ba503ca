#pragma once
// The number format as first written: the shortest decimal form from std::to_chars, held to 12
// significant digits, then rounded on the decimals with digit strings. It is slow and plain, and
// it judges the program's FormatReal in the tests and in the fuzzer.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "driver/data_set.h"

namespace korvanti::test::reference {

// Every figure is first held to this many significant digits, so that a value prints the same
// whether it was typed or computed, and halves round away from zero on the decimal digits.
inline constexpr int kSignificantDigits = 12;
inline constexpr Real kStarLimit = 1E37;

// A non-negative decimal number: digits d0 d1 d2 ... meaning d0.d1d2... x 10^exponent. A double's
// shortest form has at most 17 digits; rounding may put one more in front.
struct Decimal {
  std::array<char, 20> digits{};
  int size = 0;
  int exponent = 0;

  static Decimal Of(char digit, int exponent) {
    Decimal d;
    d.digits[0] = digit;
    d.size = 1;
    d.exponent = exponent;
    return d;
  }
  bool IsZero() const { return size == 1 && digits[0] == '0'; }
};

// The shortest decimal text that reads back as the same double, so that 0.125 or 9.99995 keep
// the digits they were written with instead of their binary expansion.
inline Decimal DecimalOf(Real magnitude) {
  if (magnitude == 0) return Decimal::Of('0', 0);
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                              std::chars_format::scientific);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  Decimal d;
  // "d.ddde+XX" or "de+XX": the first digit, then those after the point.
  const std::size_t e = text.find('e');
  d.digits[0] = text[0];
  d.size = 1;
  if (e > 2) {
    std::copy(text.data() + 2, text.data() + e, d.digits.data() + 1);
    d.size += static_cast<int>(e - 2);
  }
  int exponent = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  exponent);
  d.exponent = exponent;
  return d;
}

// Keeps `count` leading digits (count >= 0); the first dropped digit decides, 5 and up rounding
// the magnitude up. Rounding up past 9...9 adds a digit in front.
inline Decimal RoundToDigits(Decimal d, int count) {
  if (d.size <= count) return d;
  const bool up = d.digits[static_cast<std::size_t>(count)] >= '5';
  d.size = count;
  if (up) {
    int i = count - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
      d.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++d.digits[static_cast<std::size_t>(i)];
    } else {
      for (int k = d.size; k > 0; --k)
        d.digits[static_cast<std::size_t>(k)] = d.digits[static_cast<std::size_t>(k - 1)];
      d.digits[0] = '1';
      ++d.size;
      ++d.exponent;
    }
  }
  if (d.size == 0) d = Decimal::Of('0', 0);
  return d;
}

// The digit with place value 10^place, 0 where the decimal holds none.
inline char DigitAt(const Decimal& d, int place) {
  const int index = d.exponent - place;
  if (index < 0 || index >= d.size) return '0';
  return d.digits[static_cast<std::size_t>(index)];
}

// Rounds to `decimals` places: keeps the digits down to place 10^-decimals.
inline Decimal RoundToDecimals(const Decimal& d, int decimals) {
  const int keep = d.exponent + decimals + 1;
  if (keep > 0) return RoundToDigits(d, keep);
  // Every digit lies below the last shown place; only a first digit of 5 or more reaches it,
  // and only when it sits right below that place.
  if (keep == 0 && d.digits[0] >= '5') return Decimal::Of('1', -decimals);
  return Decimal::Of('0', 0);
}

// The text is laid out in a string of its final length at once: blanks that right-align it in
// `width`, then the characters written in place.
inline std::string AlignedField(int length, int width, char*& out) {
  std::string text(static_cast<std::size_t>(std::max(length, width)), ' ');
  out = text.data() + (text.size() - static_cast<std::size_t>(length));
  return text;
}

inline std::string FixedNotation(bool negative, const Decimal& value, int decimals, int width) {
  const Decimal d = RoundToDecimals(value, decimals);
  const int top = d.IsZero() ? 0 : d.exponent;
  const int integer_length = top < 0 ? 1 : top + 1;
  const int fraction_length = decimals > 0 ? decimals + 1 : 0;
  char* out = nullptr;
  std::string text =
      AlignedField((negative ? 1 : 0) + integer_length + fraction_length, width, out);
  if (negative) *out++ = '-';
  if (top < 0) {
    *out++ = '0';
  } else {
    for (int place = top; place >= 0; --place) *out++ = DigitAt(d, place);
  }
  if (decimals > 0) {
    *out++ = '.';
    for (int place = -1; place >= -decimals; --place) *out++ = DigitAt(d, place);
  }
  return text;
}

inline std::string ScientificNotation(bool negative, const Decimal& value, int significant, int width) {
  Decimal d = RoundToDigits(value, significant);
  if (d.IsZero()) d.exponent = 0;
  for (int k = d.size; k < significant; ++k) d.digits[static_cast<std::size_t>(k)] = '0';
  char exponent[8];
  const char* exponent_end =
      std::to_chars(exponent, exponent + sizeof exponent, std::abs(d.exponent)).ptr;
  const int exponent_length = std::max(static_cast<int>(exponent_end - exponent), 2);
  char* out = nullptr;
  std::string text = AlignedField(significant + 4 + exponent_length, width, out);
  *out++ = negative ? '-' : ' ';
  *out++ = d.digits[0];
  *out++ = '.';
  out = std::copy(d.digits.data() + 1, d.digits.data() + significant, out);
  *out++ = 'E';
  *out++ = d.exponent < 0 ? '-' : '+';
  if (exponent_end - exponent < 2) *out++ = '0';
  std::copy(static_cast<const char*>(exponent), exponent_end, out);
  return text;
}

inline std::string StarPattern(int width, int decimals) {
  std::string text(static_cast<std::size_t>(std::max(width, 0)), '*');
  const int point = width - decimals;  // counted from 1
  if (point >= 1 && point <= width) text[static_cast<std::size_t>(point - 1)] = '.';
  return text;
}

inline int IntegerDigits(Real x) {
  int count = 0;
  if (x < 0) {
    count = 1;
    x = -x;
  }
  if (!std::isfinite(x)) return count + 1;  // never reached from FormatReal; keeps the loop finite
  do {
    ++count;
    x = x / 10;
  } while (!(x < 1));
  return count;
}

inline std::string FormatReal(Real x, int width, int decimals) {
  const int avail = x >= 0 ? width - decimals - 1 : width - decimals;
  // NaN fails every comparison and so takes the star pattern too.
  if (!(std::fabs(x) <= kStarLimit)) return StarPattern(width, decimals);
  const bool negative = x < 0;
  const Decimal value = RoundToDigits(DecimalOf(std::fabs(x)), kSignificantDigits);
  if (IntegerDigits(x) < avail) return FixedNotation(negative, value, decimals, width);
  const int significant = std::clamp(width - 6, 2, 11);
  return ScientificNotation(negative, value, significant, width);
}

}  // namespace korvanti::test::reference
