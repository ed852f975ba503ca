// FormatReal on any double, width 1-40 and 0-20 decimals: the text is the one the plain digit-string
// algorithm gives, never falls short of the width, keeps the notation its rules choose, and reads
// back within the rounding it applied.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../tests/report/format_real_reference.h"
#include "report/result_lines.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// Half a unit of the last shown digit: of the decimals in fixed notation, of the mantissa's
// last digit in scientific notation.
double LastDigitHalfUnit(const std::string& figure, int decimals) {
  const std::size_t e = figure.find('E');
  if (e == std::string::npos) return 0.5 * std::pow(10.0, -decimals);
  const std::size_t point = figure.find('.');
  const int exponent = std::atoi(figure.c_str() + e + 1);
  return 0.5 * std::pow(10.0, exponent - static_cast<int>(e - point - 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size < 11) return 0;
  const int width = 1 + bytes[0] % 40;
  const int decimals = bytes[1] % 21;
  double x = 0;
  std::memcpy(&x, bytes + 3, sizeof x);
  // Raw bits reach every double; the scaled form keeps most inputs in the data's range.
  if (bytes[2] & 1) {
    const double mantissa = static_cast<double>(static_cast<std::int64_t>(
                                std::uint64_t{bytes[3]} << 40 | std::uint64_t{bytes[4]} << 32 |
                                std::uint64_t{bytes[5]} << 24 | std::uint64_t{bytes[6]} << 16 |
                                std::uint64_t{bytes[7]} << 8 | bytes[8]) -
                            (std::int64_t{1} << 47)) /
                            static_cast<double>(std::int64_t{1} << 47);
    const int exponent = static_cast<int>(bytes[9] % 80) - 40;
    x = mantissa * std::pow(10.0, exponent);
  }
  const std::string text = korvanti::FormatReal(x, width, decimals);
  Require(text == korvanti::test::reference::FormatReal(x, width, decimals));
  if (std::isnan(x)) return 0;
  Require(static_cast<int>(text.size()) >= width);

  if (std::fabs(x) > 1E37) {
    std::string stars(static_cast<std::size_t>(width), '*');
    if (width - decimals >= 1) stars[static_cast<std::size_t>(width - decimals - 1)] = '.';
    Require(text == stars);
    return 0;
  }

  const std::size_t start = text.find_first_not_of(' ');
  Require(start != std::string::npos);
  const std::string figure = text.substr(start);
  Require(text.size() == static_cast<std::size_t>(width) || start <= 1);
  Require((figure[0] == '-') == (x < 0));

  const int avail = x >= 0 ? width - decimals - 1 : width - decimals;
  const bool fixed = korvanti::IntegerDigits(x) < avail;
  Require((figure.find('E') == std::string::npos) == fixed);
  if (fixed) {
    const std::size_t point = figure.find('.');
    Require(decimals == 0 ? point == std::string::npos
                          : point != std::string::npos && figure.size() - point - 1 ==
                                                              static_cast<std::size_t>(decimals));
  }

  char* end = nullptr;
  const double back = std::strtod(figure.c_str(), &end);
  Require(end == figure.c_str() + figure.size());
  // The 12-digit step, the shown digits, and the binary conversions both ways.
  const double tolerance = LastDigitHalfUnit(figure, decimals) + 5.0E-12 * std::fabs(x) +
                           1E-15 * std::fabs(x) + 1E-300;
  Require(std::fabs(back - x) <= tolerance);
  return 0;
}
