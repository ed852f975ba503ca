#include "report/result_lines.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "driver/context.h"
#include "report/output_channel.h"

namespace korvanti {

namespace {

// Every figure is first held to this many significant digits, so that a value prints the same
// whether it was typed or computed, and halves round away from zero on the decimal digits.
constexpr int kSignificantDigits = 12;
constexpr Real kStarLimit = 1E37;

__extension__ using Wide = unsigned __int128;

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t p = 1;
  for (auto& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}();
constexpr std::uint64_t kTwelveDigitsLow = kPowersOfTen[11];
constexpr std::uint64_t kTwelveDigitsHigh = kPowersOfTen[12];

// 10^k for 0 <= k <= 38.
Wide PowerOfTen(int k) {
  if (k < 20) return kPowersOfTen[static_cast<std::size_t>(k)];
  return Wide{kPowersOfTen[19]} * PowerOfTen(k - 19);
}

// A magnitude held to twelve significant digits: digits x 10^(exponent - 11) with digits in
// [10^11, 10^12), or digits 0 for zero.
struct TwelveDigits {
  std::uint64_t digits = 0;
  int exponent = 0;
};

// The twelve digits read off the shortest decimal text that reads back as the same double, so
// that 0.125 or 9.99995 keep the digits they were written with instead of their binary expansion.
TwelveDigits ShortestTwelveDigits(Real magnitude) {
  if (magnitude == 0) return {};
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  // "d.ddde+XX" or "de+XX": the first digit, then those after the point.
  const std::size_t e = text.find('e');
  TwelveDigits d;
  int taken = 0;
  bool up = false;
  for (std::size_t i = 0; i < e; ++i) {
    if (text[i] == '.') continue;
    if (taken == kSignificantDigits) {
      up = text[i] >= '5';  // the first dropped digit decides
      break;
    }
    d.digits = d.digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
    ++taken;
  }
  d.digits *= kPowersOfTen[static_cast<std::size_t>(kSignificantDigits - taken)];
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  d.exponent);
  if (up && ++d.digits == kTwelveDigitsHigh) {
    d.digits = kTwelveDigitsLow;
    ++d.exponent;
  }
  return d;
}

// The twelve digits `whole` rounded up or not; false when the exact value lies within the
// double's unit of a twelve-digit half, where the shortest text decides.
bool RoundTwelveDigits(std::uint64_t whole, bool up, bool near_half, int exponent,
                       TwelveDigits& out) {
  if (near_half) return false;
  out.digits = whole + (up ? 1 : 0);
  out.exponent = exponent;
  if (out.digits == kTwelveDigitsHigh) {
    out.digits = kTwelveDigitsLow;
    ++out.exponent;
  }
  return true;
}

// -1 or +1 when `whole` falls below or above twelve digits, so that the exponent guessed for it
// was one too high or too low; 0 when it has twelve digits.
int TwelveDigitMiss(Wide whole) {
  if (whole < kTwelveDigitsLow) return -1;
  return whole >= kTwelveDigitsHigh ? 1 : 0;
}

// The same twelve digits without the shortest text, for magnitudes from 10^-11 to 10^37: the
// double times 10^(11 - exponent) is a quotient of integers, whose remainder rounds it exactly.
// The shortest text lies within the double's half unit of it, so it rounds alike unless a
// twelve-digit half lies that close; then this gives up (false) and the shortest text decides.
bool ExactTwelveDigits(Real magnitude, TwelveDigits& out) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased = static_cast<int>(bits >> 52);
  if (biased == 0) return false;  // zero and subnormals lie far below the range
  const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
  const int binary_exponent = biased - 1075;  // magnitude = mantissa x 2^binary_exponent
  // floor(log10 magnitude), or one off: corrected below.
  int exponent = ((biased - 1023) * 78913) >> 18;
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (exponent < -11 || exponent > 37) return false;
    const int k = 11 - exponent;
    if (k >= 0) {
      // Below 10^12 the mantissa has binary places. With the binary point put at bit 64 the
      // whole part is the high word and the fraction the low one, in units of 2^-64; places
      // shifted out below that only blur the fraction and the double's unit by one unit each.
      if (binary_exponent >= 0) return false;
      const Wide power = PowerOfTen(k);
      // Below 10^20 the power is one word: a single 64 x 64-bit product.
      const Wide scaled = k < 20 ? Wide{mantissa} * kPowersOfTen[static_cast<std::size_t>(k)]
                                 : Wide{mantissa} * power;
      const int shift = -binary_exponent;
      Wide aligned = 0;
      std::uint64_t unit = 0;  // the double's unit
      if (shift <= 64) {
        aligned = scaled << (64 - shift);
        unit = static_cast<std::uint64_t>(power << (64 - shift));
      } else {
        aligned = scaled >> (shift - 64);
        unit = static_cast<std::uint64_t>(power >> (shift - 64)) + 2;
      }
      const auto whole = static_cast<std::uint64_t>(aligned >> 64);
      const auto fraction = static_cast<std::uint64_t>(aligned);
      if (const int miss = TwelveDigitMiss(whole)) {
        exponent += miss;
        continue;
      }
      constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
      const std::uint64_t from_half = fraction > kHalf ? fraction - kHalf : kHalf - fraction;
      return RoundTwelveDigits(whole, fraction > kHalf, from_half <= unit, exponent, out);
    }
    const Wide scale = PowerOfTen(-k);
    Wide value = mantissa;
    Wide divisor = 0;
    Wide unit = 0;  // the double's unit, in parts of the divisor
    if (binary_exponent < 0) {
      divisor = scale << -binary_exponent;
      unit = 1;
    } else {
      value <<= binary_exponent;
      divisor = scale;
      unit = Wide{1} << binary_exponent;
    }
    const Wide whole = value / divisor;
    const Wide rest = value - whole * divisor;
    if (const int miss = TwelveDigitMiss(whole)) {
      exponent += miss;
      continue;
    }
    const Wide twice_rest = rest << 1;
    const Wide from_half = twice_rest > divisor ? twice_rest - divisor : divisor - twice_rest;
    return RoundTwelveDigits(static_cast<std::uint64_t>(whole), twice_rest > divisor,
                             from_half <= 2 * unit, exponent, out);
  }
  return false;
}

TwelveDigits TwelveDigitsOf(Real magnitude) {
  TwelveDigits d;
  if (ExactTwelveDigits(magnitude, d)) return d;
  return ShortestTwelveDigits(magnitude);
}

int DigitCount(std::uint64_t n) {
  int count = 1;
  while (count < 20 && n >= kPowersOfTen[static_cast<std::size_t>(count)]) ++count;
  return count;
}

// Room for a text of `length` characters right-aligned in `width`, blanks in front: the end of
// the room, to be written backwards.
char* AlignedRoom(std::string& text, int length, int width) {
  text.resize(text.size() + static_cast<std::size_t>(std::max(length, width)), ' ');
  return text.data() + text.size();
}

constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int n = 0; n < 100; ++n) {
    pairs[static_cast<std::size_t>(2 * n)] = static_cast<char>('0' + n / 10);
    pairs[static_cast<std::size_t>(2 * n + 1)] = static_cast<char>('0' + n % 10);
  }
  return pairs;
}();

// Writes the last `count` digits of n backwards, two at a time, ending at `end`; returns their
// start. Below 2^32 the digits are taken with 32-bit arithmetic.
inline char* DigitsBackwards(char* end, std::uint64_t n, int count) {
  for (; count >= 2 && n > 0xFFFFFFFF; count -= 2) {
    const auto pair = static_cast<std::size_t>(2 * (n % 100));
    n /= 100;
    end -= 2;
    end[0] = kDigitPairs[pair];
    end[1] = kDigitPairs[pair + 1];
  }
  if (n > 0xFFFFFFFF) {
    if (count == 1) *--end = static_cast<char>('0' + n % 10);
    return end;
  }
  auto small = static_cast<std::uint32_t>(n);
  for (; count >= 2; count -= 2) {
    const auto pair = static_cast<std::size_t>(2 * (small % 100));
    small /= 100;
    end -= 2;
    end[0] = kDigitPairs[pair];
    end[1] = kDigitPairs[pair + 1];
  }
  if (count == 1) *--end = static_cast<char>('0' + small % 10);
  return end;
}

// The shown digits followed by `zeros` zeros, the point before the last `decimals` of them.
void AppendDigitsWithZeros(std::string& text, bool negative, std::uint64_t shown, int zeros,
                           int decimals, int width) {
  const int digits = std::max(DigitCount(shown) + zeros, decimals + 1);
  const int length = (negative ? 1 : 0) + digits + (decimals > 0 ? 1 : 0);
  char* out = AlignedRoom(text, length, width);
  for (int place = 0; place < digits; ++place) {
    if (place == decimals && decimals > 0) *--out = '.';
    if (place < zeros) {
      *--out = '0';
    } else {
      *--out = static_cast<char>('0' + shown % 10);
      shown /= 10;
    }
  }
  if (negative) *--out = '-';
}

// Rounded to `decimals` places the value is shown x 10^-decimals, followed by zeros when its
// twelve digits end above the last place or the places lie left of the point (negative
// decimals); 5 and up in the first dropped digit rounds the magnitude up. At least one digit
// stands before the point.
void AppendFixedNotation(std::string& text, bool negative, const TwelveDigits& value,
                         int decimals, int width) {
  std::uint64_t shown = 0;
  int zeros = 0;
  if (value.digits != 0) {
    const int shift = value.exponent - (kSignificantDigits - 1) + decimals;
    if (shift >= 0) {
      shown = value.digits;
      zeros = shift;
    } else if (-shift < 20) {
      const std::uint64_t scale = kPowersOfTen[static_cast<std::size_t>(-shift)];
      shown = (value.digits + scale / 2) / scale;
    }
  }
  if (decimals < 0 && shown != 0) zeros -= decimals;
  if (zeros > 0 || decimals < 0) {
    AppendDigitsWithZeros(text, negative, shown, zeros, decimals, width);
    return;
  }
  const std::uint64_t integer =
      decimals < 20 ? shown / kPowersOfTen[static_cast<std::size_t>(decimals)] : 0;
  const int integer_digits = DigitCount(integer);
  const int length = (negative ? 1 : 0) + integer_digits + (decimals > 0 ? decimals + 1 : 0);
  char* out = AlignedRoom(text, length, width);
  if (decimals > 0) {
    out = DigitsBackwards(out, shown, decimals);
    *--out = '.';
  }
  out = DigitsBackwards(out, integer, integer_digits);
  if (negative) *--out = '-';
}

void AppendScientificNotation(std::string& text, bool negative, TwelveDigits value,
                              int significant, int width) {
  const std::uint64_t scale =
      kPowersOfTen[static_cast<std::size_t>(kSignificantDigits - significant)];
  std::uint64_t shown = (value.digits + scale / 2) / scale;
  if (shown == kPowersOfTen[static_cast<std::size_t>(significant)]) {
    shown /= 10;
    ++value.exponent;
  }
  const int magnitude = std::abs(value.exponent);
  const int exponent_length = std::max(DigitCount(static_cast<std::uint64_t>(magnitude)), 2);
  char* out = AlignedRoom(text, significant + 4 + exponent_length, width);
  out = DigitsBackwards(out, static_cast<std::uint64_t>(magnitude), exponent_length);
  *--out = value.exponent < 0 ? '-' : '+';
  *--out = 'E';
  out = DigitsBackwards(out, shown, significant - 1);
  *--out = '.';
  *--out = static_cast<char>('0' + shown / kPowersOfTen[static_cast<std::size_t>(significant - 1)]);
  *--out = negative ? '-' : ' ';
}

int FiniteIntegerDigits(Real x) {
  int count = 0;
  if (x < 0) {
    count = 1;
    x = -x;
  }
  do {
    ++count;
    x = x / 10;
  } while (!(x < 1));
  return count;
}

void AppendStarPattern(std::string& text, int width, int decimals) {
  const std::size_t start = text.size();
  text.resize(start + static_cast<std::size_t>(std::max(width, 0)), '*');
  const int point = width - decimals;  // counted from 1
  if (point >= 1 && point <= width) text[start + static_cast<std::size_t>(point - 1)] = '.';
}

// The line room holding the padded label and "= ", ready for the field.
std::string& StartResultLine(Context& ctx, std::string_view label, int label_width) {
  std::string& line = ctx.out.LineText;
  line.clear();
  AppendPadRight(line, label, label_width);
  line += "= ";
  return line;
}

}  // namespace

int IntegerDigits(Real x) {
  if (!std::isfinite(x)) return x < 0 ? 2 : 1;  // never reached from FormatReal; keeps the loop finite
  return FiniteIntegerDigits(x);
}

void AppendFormattedReal(std::string& text, Real x, int width, int decimals) {
  const int avail = x >= 0 ? width - decimals - 1 : width - decimals;
  // NaN fails every comparison and so takes the star pattern too.
  if (!(std::fabs(x) <= kStarLimit)) {
    AppendStarPattern(text, width, decimals);
    return;
  }
  const bool negative = x < 0;
  const TwelveDigits value = TwelveDigitsOf(std::fabs(x));
  if (FiniteIntegerDigits(x) < avail) {
    AppendFixedNotation(text, negative, value, decimals, width);
    return;
  }
  const int significant = std::clamp(width - 6, 2, 11);
  AppendScientificNotation(text, negative, value, significant, width);
}

std::string FormatReal(Real x, int width, int decimals) {
  std::string text;
  AppendFormattedReal(text, x, width, decimals);
  return text;
}

void AppendPadLeft(std::string& text, std::string_view s, int width) {
  if (static_cast<int>(s.size()) < width) text.append(static_cast<std::size_t>(width) - s.size(), ' ');
  text += s;
}

void AppendPadRight(std::string& text, std::string_view s, int width) {
  text += s;
  if (static_cast<int>(s.size()) < width) text.append(static_cast<std::size_t>(width) - s.size(), ' ');
}

std::string PadLeft(std::string_view s, int width) {
  std::string text(static_cast<std::size_t>(std::max(static_cast<int>(s.size()), width)), ' ');
  s.copy(text.data() + (text.size() - s.size()), s.size());
  return text;
}

std::string PadRight(std::string_view s, int width) {
  std::string text(static_cast<std::size_t>(std::max(static_cast<int>(s.size()), width)), ' ');
  s.copy(text.data(), s.size());
  return text;
}

void WriteRealLine(Context& ctx, std::string_view label, Real x, int label_width, int field_width,
                   int decimals) {
  std::string& line = StartResultLine(ctx, label, label_width);
  AppendFormattedReal(line, x, field_width, decimals);
  WriteReportLine(ctx, line);
}

void WriteFlaggedRealLine(Context& ctx, std::string_view label, Real x, bool flagged,
                          int label_width, int field_width, int decimals) {
  if (!flagged) {
    WriteRealLine(ctx, label, x, label_width, field_width, decimals);
    return;
  }
  std::string& line = StartResultLine(ctx, label, label_width);
  AppendPadLeft(line, "overflow", field_width);
  WriteReportLine(ctx, line);
}

void WriteIntegerLine(Context& ctx, std::string_view label, int n, int label_width,
                      int field_width) {
  char digits[16];
  const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  std::string& line = StartResultLine(ctx, label, label_width);
  AppendPadLeft(line, std::string_view(digits, static_cast<std::size_t>(end - digits)),
                field_width);
  WriteReportLine(ctx, line);
}

}  // namespace korvanti
