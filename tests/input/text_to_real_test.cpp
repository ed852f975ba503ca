#include "input/text_to_real.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace korvanti {
namespace {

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
    bool ok = !c.ok;
    TextToReal(c.text, value, ok);
    EXPECT_EQ(ok, c.ok) << '"' << c.text << '"';
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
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
