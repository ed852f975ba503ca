/*
 * Holds TextToReal against a slow reference that reads the same text one character at a time, and
 * against hand-written tables. The first two tests want the same verdict and the same bits from
 * both, on chosen edge cases and on 200000 generated texts. The later ones pin the accepted
 * syntax, the limit on integer digits and the rounding order of the fraction. The generator has a
 * fixed seed, so a failing text comes up again on the next run.
 */
#include "input/text_to_real.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace korvanti {
namespace {

// The conversion read plainly: every character checked first, then the integer part left to right
// and the fraction from its last digit back. The scanner must give the same verdict and the same
// bits.
void PlainTextToReal(const std::string& text, Real& value, bool& ok) {
  value = 0;
  ok = !text.empty();
  int digits = 0, points = 0;
  std::size_t point = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
      point = i;
    } else if (!((c == '+' || c == '-') && i == 0)) {
      ok = false;
    }
  }
  if (digits == 0 || points > 1) ok = false;
  // Here point is still text.size() when the text has no point, so point - start is the number of
  // integer digits either way. Leading zeros count too: a plus sign and 39 zeros are refused,
  // while the fraction may have any length.
  const std::size_t start = ok && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  if (ok && point - start > static_cast<std::size_t>(MAX_INTEGER_DIGITS)) ok = false;
  if (!ok) return;
  Real integer = 0;
  for (std::size_t i = start; i < point; ++i) integer = 10 * integer + (text[i] - '0');
  Real fraction = 0;
  // For "2.35" the 5 gives 0.5, then 0.5 / 10 + 3 / 10 gives 0.35. Without a point the loop does
  // not run, because text.size() is not above point + 1.
  for (std::size_t i = text.size(); i > point + 1; --i)
    fraction = fraction / 10 + static_cast<Real>(text[i - 1] - '0') / 10;
  value = integer + fraction;
  // "-0.0" must give plus zero: the caller compares bits, and there the two zeros differ.
  if (text[0] == '-' && value != 0) value = -value;
}

void ExpectSameAsPlain(const std::string& text) {
  // The start value 99 exposes a TextToReal that refuses a text but leaves value as it was, since
  // the reference gives 0 then.
  Real value = 99, expected = 0;
  bool ok = false, expected_ok = true;
  TextToReal(text, value, ok);
  PlainTextToReal(text, expected, expected_ok);
  ASSERT_EQ(ok, expected_ok) << '"' << text << '"';
  // Comparing with == would let a negative zero pass for zero and hide nothing else but that, so
  // the bits are compared; this needs a Real of 64 bits.
  ASSERT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(expected))
      << '"' << text << "\" " << value << " against " << expected;
}

TEST(TextToReal, GivesTheBitsOfThePlainReadingForEdgeCases) {
  // Texts holding a NUL are built with an explicit length, as a plain literal would end at it.
  // "\xFF" "1" is split so that the 1 is not read as part of the hex escape.
  const std::string cases[] = {
      "0", "-0", "+0", "-0.0", "-.0", "0.", "-0.", "1", "9", "10", "-99.999", "+.001",
      "0.1", "0.7", "0.3333333333333333333333", "123456789012345678901234567890.5",
      std::string(38, '9') + "." + std::string(40, '9'), "-" + std::string(38, '1'),
      std::string(39, '1'), "+" + std::string(39, '0'), "." + std::string(200, '9'),
      std::string(255, '5'), "1." + std::string(253, '0'), "-", "+", ".", "-.", "+.", "",
      "1..", ".1.", "1.-", "-+1", "1+", "--", "1/2", "1:2", "1 ", " 1", "#", "1#", "1e3",
      std::string(1, '\0'), std::string("1\0", 2), "\xFF" "1", "1.\x80",
  };
  for (const std::string& text : cases) ExpectSameAsPlain(text);
}

// Texts of every shape: signs, integer parts up to past the limit, fractions up to 60 digits,
// leading and trailing zeros, and now and then a character that spoils it.
TEST(TextToReal, GivesTheBitsOfThePlainReadingForManyTexts) {
  std::mt19937_64 random(20261222);
  // Gives 0 to n - 1, so n must be at least 1; that is why the spoiler step adds 1 to the text's
  // size.
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const std::string spoilers = "+-.#e ,/:xA\t";
  for (int round = 0; round < 200000; ++round) {
    std::string text;
    const int sign = below(4);
    if (sign == 1) text += '-';
    if (sign == 2) text += '+';
    // One text in five gets up to 44 integer digits, enough to pass the limit of 38; the others
    // get at most 3.
    const int integer_digits = below(5) == 0 ? below(45) : below(4);
    const int zeros = below(3) == 0 ? below(4) : 0;
    text.append(static_cast<std::size_t>(zeros), '0');
    for (int i = 0; i < integer_digits; ++i) text += static_cast<char>('0' + below(10));
    if (below(4) != 0) {
      text += '.';
      const int fraction_digits = below(6) == 0 ? below(61) : below(7);
      for (int i = 0; i < fraction_digits; ++i) text += static_cast<char>('0' + below(10));
      if (below(5) == 0) text.append(static_cast<std::size_t>(below(4)), '0');
    }
    if (below(10) == 0 && !text.empty()) {
      // The position may equal the size, which appends the spoiler. A sign put before an unsigned
      // number leaves it valid, so a spoiled text is not always a refused one.
      const auto at = static_cast<std::size_t>(below(static_cast<int>(text.size()) + 1));
      const auto spoiler = static_cast<std::size_t>(below(static_cast<int>(spoilers.size())));
      text.insert(at, 1, spoilers[spoiler]);
    }
    ExpectSameAsPlain(text);
    // A failed ASSERT returns only from ExpectSameAsPlain, so the loop has to stop itself.
    if (HasFatalFailure()) return;
  }
}

struct Case {
  std::string text;
  bool ok;
  Real value;
};

TEST(TextToReal, AcceptsPlainDecimalsAndRefusesEverythingElse) {
  const Case cases[] = {
      {"12", true, 12},    {"-12.5", true, -12.5}, {"+3", true, 3},        {"007", true, 7},
      {".5", true, 0.5},   {"-.5", true, -0.5},    {"5.", true, 5},        {"-0", true, 0},
      {"0.000", true, 0},  {"0.25", true, 0.25},   {"-3.75", true, -3.75}, {"", false, 0},
      {".", false, 0},     {"+", false, 0},        {"+.", false, 0},       {"-", false, 0},
      {"1.2.3", false, 0}, {"1-2", false, 0},      {"--5", false, 0},      {"5+", false, 0},
      {"+-5", false, 0},   {"1E5", false, 0},      {"12a", false, 0},      {"#", false, 0},
      {"1 2", false, 0},   {"1,5", false, 0},      {"..5", false, 0},
  };
  for (const Case& c : cases) {
    Real value = 99;
    // Starting from the opposite verdict makes a flag that is left untouched fail.
    bool ok = !c.ok;
    TextToReal(c.text, value, ok);
    EXPECT_EQ(ok, c.ok) << '"' << c.text << '"';
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    // Minus zero equals zero, so the comparison above cannot catch it.
    EXPECT_FALSE(std::signbit(value) && value == 0) << '"' << c.text << "\" gave a negative zero";
  }
}

TEST(TextToReal, AllowsAtMost38IntegerDigits) {
  const std::string digits38(38, '9');
  const std::string digits39(39, '9');
  struct LimitCase {
    std::string text;
    bool ok;
  } cases[] = {
      {digits38, true},         {"-" + digits38, true},  {"+" + digits38 + ".5", true},
      {digits38 + ".", true},   {digits39, false},       {"-" + digits39, false},
      {digits39 + ".5", false}, {"0" + digits38, false}, {"." + digits39 + digits39, true},
  };
  for (const auto& c : cases) {
    Real value = 99;
    bool ok = !c.ok;
    TextToReal(c.text, value, ok);
    EXPECT_EQ(ok, c.ok) << c.text;
    if (!c.ok) {
      EXPECT_EQ(value, 0) << c.text;
    }
  }
  Real value = 0;
  bool ok = false;
  TextToReal(digits38, value, ok);
  EXPECT_NEAR(value / 1e38, 1.0, 1e-12);
  TextToReal("-1" + std::string(37, '0'), value, ok);
  EXPECT_NEAR(value, -1e37, 1e37 * 1e-15);
}

TEST(TextToReal, BuildsTheFractionFromItsLastDigitBackwards) {
  Real value = 0;
  bool ok = false;
  // A 60-digit fraction: the nested sum of 1.333... approaches 4/3 to the last bit or two.
  TextToReal("1." + std::string(60, '3'), value, ok);
  ASSERT_TRUE(ok);
  EXPECT_NEAR(value, 4.0 / 3.0, 1e-15);
  // The 7 stands in the 60th place, far below the spacing of doubles near 1, so the sum rounds to
  // exactly 1.
  TextToReal("1." + std::string(59, '0') + "7", value, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(value, 1.0);
  // The order of the operations fixes the rounding: 0.1 is 1 / 10, 0.3 is 3 / 10.
  TextToReal("0.1", value, ok);
  EXPECT_EQ(value, 1.0 / 10);
  TextToReal("2.35", value, ok);
  EXPECT_EQ(value, 2 + (5.0 / 10 / 10 + 3.0 / 10));
}

}  // namespace
}  // namespace korvanti
