// FormatReal against the plain algorithm it replaced (format_real_reference.h), on the values
// where rounding is closest to going either way and on pseudo-random doubles of every magnitude.
// KORVANTI_FORMAT_SWEEP=<count> sets how many pseudo-random doubles each sweep takes.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "report/format_real_reference.h"
#include "report/result_lines.h"

namespace korvanti {
namespace {

struct Layout {
  int width;
  int decimals;
};

// The layouts of the report (result lines, lag table, diagram scale, listing cells) and the
// narrow fields that force scientific notation and stars.
const Layout kReportLayouts[] = {{13, 4}, {12, 3}, {40, 0}, {40, 2}, {40, 4}, {40, 9},
                                 {8, 2},  {7, 4},  {5, 0},  {2, 1},  {1, 0},  {17, 11}};

void ExpectAgreement(Real x, int width, int decimals) {
  ASSERT_EQ(FormatReal(x, width, decimals), test::reference::FormatReal(x, width, decimals))
      << "x=" << std::hexfloat << x << std::defaultfloat << " (" << x << ") w=" << width
      << " d=" << decimals;
}

void ExpectAgreementInEveryLayout(Real x) {
  for (const Layout& layout : kReportLayouts) ExpectAgreement(x, layout.width, layout.decimals);
  for (int width = 1; width <= 45; width += 4)
    for (int decimals = -3; decimals <= 20; ++decimals) ExpectAgreement(x, width, decimals);
}

// A value, its neighbouring doubles and their negatives.
void AddWithNeighbours(std::vector<Real>& values, Real x) {
  Real below = x;
  Real above = x;
  for (int step = 0; step < 3; ++step) {
    below = std::nextafter(below, -std::numeric_limits<Real>::infinity());
    above = std::nextafter(above, std::numeric_limits<Real>::infinity());
    values.insert(values.end(), {below, above});
  }
  values.push_back(x);
  const std::size_t end = values.size();
  for (std::size_t i = end - 7; i < end; ++i) values.push_back(-values[i]);
}

std::vector<Real> HardCases() {
  std::vector<Real> values;
  // Halves of the shown decimals, as typed and as binary turns them (some lie just below).
  for (const Real x : {0.5, 1.5, 2.5, 0.05, 0.15, 0.25, 0.35, 0.125, 2.675, 1.005, 0.0005,
                       0.00005, 0.00015, 9.99995, 99.9995, 999.9995, 9999999.99995,
                       0.0004999, 9.99994999, 123.4565, 0.1 + 0.2})
    AddWithNeighbours(values, x);
  // Halves of the twelfth significant digit: the shortest text ends in that 5, and the exact
  // binary value lies just below or above it.
  for (const Real x : {0.1249999999995, 0.1249999999996, 0.1249999999994, 1.000000000005,
                       1.000000000015, 9.999999999995, 99999999999.95, 123456789012.5,
                       999999999999.5, 9999999999995.0, 1.0000000000005E-5, 4.4444444444445E-3,
                       2.0000000000005E20, 5.5555555555555E36, 9.9999999999995E36,
                       1.0000000000005E-11, 9.9999999999995E-12})
    AddWithNeighbours(values, x);
  // Every power of ten the figures reach, and one past either end.
  for (int e = -15; e <= 38; ++e) AddWithNeighbours(values, std::pow(10.0, e));
  // Around the star limit, the binary powers where the spacing of doubles changes, the ends of
  // the double range.
  for (const Real x : {1E37, 1.0000001E37, 2E37, 9007199254740992.0, 4503599627370496.0,
                       18446744073709551616.0, 0x1p100, 0x1p-30, 0x1p-40, DBL_MIN, DBL_MAX,
                       DBL_TRUE_MIN, 1E-300, 1E300, 1234567890123456789.0, 12345678901234.0})
    AddWithNeighbours(values, x);
  values.insert(values.end(), {0.0, -0.0, std::numeric_limits<Real>::infinity(),
                               -std::numeric_limits<Real>::infinity(),
                               std::numeric_limits<Real>::quiet_NaN()});
  return values;
}

TEST(FormatRealAgreement, HardCasesInEveryLayout) {
  for (const Real x : HardCases()) {
    ExpectAgreementInEveryLayout(x);
    if (testing::Test::HasFatalFailure()) return;
  }
}

int SweepCount() {
  const char* count = std::getenv("KORVANTI_FORMAT_SWEEP");
  return count != nullptr ? std::atoi(count) : 50000;
}

// A layout from those of the report, or any width 1-45 with -3 to 20 decimals (below zero the
// value is rounded to tens, hundreds, thousands).
Layout RandomLayout(std::mt19937_64& random) {
  const std::uint64_t pick = random();
  if (pick % 2 == 0) return kReportLayouts[(pick >> 1) % std::size(kReportLayouts)];
  return {static_cast<int>(1 + (pick >> 8) % 45), static_cast<int>((pick >> 20) % 24) - 3};
}

void Sweep(std::uint64_t seed, Real (*draw)(std::mt19937_64&)) {
  std::mt19937_64 random(seed);
  for (int i = SweepCount(); i > 0; --i) {
    const Real x = draw(random);
    const Layout layout = RandomLayout(random);
    ExpectAgreement(x, layout.width, layout.decimals);
    if (testing::Test::HasFatalFailure()) return;
  }
}

TEST(FormatRealAgreement, AnyBitPattern) {
  Sweep(1, [](std::mt19937_64& random) { return std::bit_cast<Real>(random()); });
}

// Magnitudes spread evenly over the decades the report shows, 10^-14 to 10^39.
TEST(FormatRealAgreement, EveryDecade) {
  Sweep(2, [](std::mt19937_64& random) {
    const Real mantissa = std::uniform_real_distribution<Real>(-10, 10)(random);
    return mantissa * std::pow(10.0, static_cast<int>(random() % 54) - 15);
  });
}

// Figures as typed: a few digits and a decimal point, as data files hold them.
TEST(FormatRealAgreement, ShortDecimalTexts) {
  Sweep(3, [](std::mt19937_64& random) {
    const auto digits = static_cast<std::int64_t>(random() % 100000000000000) -
                        static_cast<std::int64_t>(random() % 2) * 100000000000000;
    const int point = static_cast<int>(random() % 25);
    return std::strtod((std::to_string(digits) + "E-" + std::to_string(point)).c_str(), nullptr);
  });
}

// Doubles next to a half of the twelfth significant digit, where the shortest text alone
// decides which way the digit rounds.
TEST(FormatRealAgreement, NextToTwelveDigitHalves) {
  Sweep(4, [](std::mt19937_64& random) {
    const std::uint64_t digits = 100000000000 + random() % 900000000000;
    const int exponent = static_cast<int>(random() % 60) - 20;
    const std::string text =
        std::to_string(digits) + "5E" + std::to_string(exponent - 12);
    Real x = std::strtod(text.c_str(), nullptr);
    for (int steps = static_cast<int>(random() % 7) - 3; steps != 0; steps += steps < 0 ? 1 : -1)
      x = std::nextafter(x, steps < 0 ? 0.0 : std::numeric_limits<Real>::infinity());
    return random() % 2 == 0 ? x : -x;
  });
}

TEST(FormatRealAgreement, AppendingKeepsWhatTheTextHeld) {
  std::string text = "LAG";
  AppendFormattedReal(text, 0.125, 13, 2);
  AppendFormattedReal(text, -2E37, 6, 2);
  AppendFormattedReal(text, 123456789.0, 9, 4);
  EXPECT_EQ(text, "LAG" + FormatReal(0.125, 13, 2) + FormatReal(-2E37, 6, 2) +
                      FormatReal(123456789.0, 9, 4));
}

}  // namespace
}  // namespace korvanti
