#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/analyses.h"
#include "analysis/measures.h"
#include "analysis/analysis_fixture.h"
#include "support/test_context.h"

namespace korvanti {
namespace {

using test::Blanks;

// One result line of the block: label padded to 20, "= ", the 13-character field.
std::string Line(const std::string& label, const std::string& field) {
  return label + Blanks(20 - static_cast<int>(label.size())) + "= " +
         Blanks(13 - static_cast<int>(field.size())) + field;
}

class StandardMeasures : public test::AnalysisTest {
 protected:
  std::vector<std::string> Report(const std::vector<Real>& values) {
    SetColumn(values);
    ReportStandardMeasures(t.ctx);
    return ReportLines();
  }
};

TEST_F(StandardMeasures, OneTwoThree) {
  const std::vector<std::string> expected = {
      Line("N", "3"),
      Line("MINIMUM", "1.0000"),
      Line("MAXIMUM", "3.0000"),
      Line("RANGE", "2.0000"),
      Line("MEAN", "2.0000"),
      Line("MEDIAN", "2.0000"),
      Line("STD DEVIATION", "1.0000"),
      Line("VARIANCE", "1.0000"),
      Line("COEFF OF VARIATION", "0.5000"),
      Line("SKEWNESS", "0.0000"),
      Line("STD.ERR OF SKEWNESS", "1.4142"),
      Line("KURTOSIS", "-2.3333"),
      Line("STD.ERR OF KURTOSIS", "2.8284"),
  };
  EXPECT_EQ(Report({3, 1, 2}), expected);
  EXPECT_EQ(expected[4], "MEAN" + Blanks(16) + "= " + Blanks(7) + "2.0000");
}

TEST_F(StandardMeasures, EvenCountTakesTheMeanOfTheMiddlePairAndRangeIsPositive) {
  const auto lines = Report({-4, 10, -1, 2});
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[1], Line("MINIMUM", "-4.0000"));
  EXPECT_EQ(lines[2], Line("MAXIMUM", "10.0000"));
  EXPECT_EQ(lines[3], Line("RANGE", "14.0000"));
  EXPECT_EQ(lines[4], Line("MEAN", "1.7500"));
  EXPECT_EQ(lines[5], Line("MEDIAN", "0.5000"));
  EXPECT_EQ(lines[10], Line("STD.ERR OF SKEWNESS", "1.2247"));
  EXPECT_EQ(lines[12], Line("STD.ERR OF KURTOSIS", "2.4495"));
}

TEST_F(StandardMeasures, NegativeMeanGivesNegativeCoefficient) {
  const auto lines = Report({-1, -2, -3});
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[8], Line("COEFF OF VARIATION", "-0.5000"));
}

// Which flagged lines show "overflow" follows from the first step that fails.
struct OverflowCase {
  const char* name;
  std::vector<Real> values;
  std::vector<std::string> lines_7_to_13;
};

class StandardMeasuresOverflow : public StandardMeasures,
                                 public testing::WithParamInterface<OverflowCase> {};

TEST_P(StandardMeasuresOverflow, FlagsTheLinesAfterTheFirstFailure) {
  const auto lines = Report(GetParam().values);
  ASSERT_EQ(lines.size(), 13u);
  const std::vector<std::string> tail(lines.begin() + 6, lines.end());
  EXPECT_EQ(tail, GetParam().lines_7_to_13);
}

const std::string kOverflow = "overflow";

INSTANTIATE_TEST_SUITE_P(
    Cases, StandardMeasuresOverflow,
    testing::Values(
        OverflowCase{"ConstantColumn",
                     {7, 7, 7, 7},
                     {Line("STD DEVIATION", "0.0000"), Line("VARIANCE", "0.0000"),
                      Line("COEFF OF VARIATION", "0.0000"), Line("SKEWNESS", kOverflow),
                      Line("STD.ERR OF SKEWNESS", "1.2247"), Line("KURTOSIS", kOverflow),
                      Line("STD.ERR OF KURTOSIS", "2.4495")}},
        OverflowCase{"MeanNearZero",
                     {-1, 0, 1},
                     {Line("STD DEVIATION", "1.0000"), Line("VARIANCE", "1.0000"),
                      Line("COEFF OF VARIATION", kOverflow), Line("SKEWNESS", kOverflow),
                      Line("STD.ERR OF SKEWNESS", "1.4142"), Line("KURTOSIS", kOverflow),
                      Line("STD.ERR OF KURTOSIS", "2.8284")}},
        OverflowCase{"AllZero",
                     {0, 0, 0},
                     {Line("STD DEVIATION", "0.0000"), Line("VARIANCE", "0.0000"),
                      Line("COEFF OF VARIATION", kOverflow), Line("SKEWNESS", kOverflow),
                      Line("STD.ERR OF SKEWNESS", "1.4142"), Line("KURTOSIS", kOverflow),
                      Line("STD.ERR OF KURTOSIS", "2.8284")}},
        OverflowCase{"SquareAboveLimit",
                     {0, 0, 1E18},
                     {Line("STD DEVIATION", kOverflow), Line("VARIANCE", kOverflow),
                      Line("COEFF OF VARIATION", kOverflow), Line("SKEWNESS", kOverflow),
                      Line("STD.ERR OF SKEWNESS", "1.4142"), Line("KURTOSIS", kOverflow),
                      Line("STD.ERR OF KURTOSIS", "2.8284")}},
        OverflowCase{"NegativeDeviationSquareAboveLimit",
                     {5, 5, -1E18},
                     {Line("STD DEVIATION", kOverflow), Line("VARIANCE", kOverflow),
                      Line("COEFF OF VARIATION", kOverflow), Line("SKEWNESS", kOverflow),
                      Line("STD.ERR OF SKEWNESS", "1.4142"), Line("KURTOSIS", kOverflow),
                      Line("STD.ERR OF KURTOSIS", "2.8284")}},
        // Deviations -1E12, -1E12, 2E12: the squares fit, the cube 8E36 does not.
        OverflowCase{"CubeAboveLimit",
                     {0, 0, 3E12},
                     {Line("STD DEVIATION", "1.732051E+12"), Line("VARIANCE", "3.000000E+24"),
                      Line("COEFF OF VARIATION", "1.7321"), Line("SKEWNESS", kOverflow),
                      Line("STD.ERR OF SKEWNESS", "1.4142"), Line("KURTOSIS", kOverflow),
                      Line("STD.ERR OF KURTOSIS", "2.8284")}},
        // Deviations -1E9, -1E9, 2E9: the cubes fit, the fourth power 1.6E37 does not.
        OverflowCase{"FourthPowerAboveLimit",
                     {0, 0, 3E9},
                     {Line("STD DEVIATION", "1.732051E+09"), Line("VARIANCE", "3.000000E+18"),
                      Line("COEFF OF VARIATION", "1.7321"), Line("SKEWNESS", "0.3849"),
                      Line("STD.ERR OF SKEWNESS", "1.4142"), Line("KURTOSIS", kOverflow),
                      Line("STD.ERR OF KURTOSIS", "2.8284")}}),
    [](const testing::TestParamInfo<OverflowCase>& info) { return std::string(info.param.name); });

TEST_F(StandardMeasures, FirstLinesStayPrintedWhenTheSquaresOverflow) {
  const auto lines = Report({0, 0, 1E18});
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[0], Line("N", "3"));
  EXPECT_EQ(lines[1], Line("MINIMUM", "0.0000"));
  EXPECT_EQ(lines[2], Line("MAXIMUM", "1.000000E+18"));
  EXPECT_EQ(lines[3], Line("RANGE", "1.000000E+18"));
  EXPECT_EQ(lines[4], Line("MEAN", "3.333333E+17"));
  EXPECT_EQ(lines[5], Line("MEDIAN", "0.0000"));
}

TEST_F(StandardMeasures, EveryLineCarriesTheMarginAndTheSectionIsAnnounced) {
  t.ctx.out.LeftMargin = 4;
  t.ctx.out.OutputToFile = true;
  t.ctx.out.OutputFileName = "c:\\data\\out.txt";
  const auto lines = Report({1, 2, 3});
  ASSERT_EQ(lines.size(), 13u);
  for (const std::string& line : lines) EXPECT_EQ(line.substr(0, 4), Blanks(4)) << line;
  EXPECT_EQ(lines[4], Blanks(4) + Line("MEAN", "2.0000"));
  ASSERT_FALSE(t.device.lines.empty());
  EXPECT_EQ(t.device.lines.back(), "ANALYSIS WRITTEN TO FILE c:\\data\\out.txt");
}

TEST_F(StandardMeasures, NoNoteWhenTheReportIsOnTheScreen) {
  Report({1, 2, 3});
  EXPECT_TRUE(t.device.lines.empty());
}

TEST_F(StandardMeasures, AFailedWriteEndsTheProgram) {
  ReportToFullDevice();
  SetColumn({1, 2, 3});
  EXPECT_EQ(test::StopStatus([&] { ReportStandardMeasures(t.ctx); }), 0);
  ASSERT_FALSE(t.device.lines.empty());
  EXPECT_EQ(t.device.lines.back(), "I/O error: Device not ready or is full");
}

TEST(Power, FormsPowersOfEitherSignThroughLogarithms) {
  test::TestContext t;
  const struct {
    Real base, exponent, expected;
  } cases[] = {{2, 3, 8},        {-2, 3, -8},     {-2, 2, 4},     {-3, -1, -1.0 / 3},
               {4, 1.5, 8},      {4, 0.5, 2},     {10, 0, 1},     {0, 0, 0},
               {1E-31, -2, 0},   {-1E-31, 3, 0},  {1E-29, 1, 1E-29}};
  for (const auto& c : cases)
    EXPECT_NEAR(Power(t.ctx, c.base, c.exponent), c.expected, 1E-12 * std::fabs(c.expected))
        << c.base << "^" << c.exponent;
}

TEST(Power, NegativeBaseWithFractionalExponentStopsTheProgram) {
  for (const Real exponent : {0.5, -1.5, 2.25}) {
    test::TestContext t;
    EXPECT_EQ(test::StopStatus([&] { Power(t.ctx, -2, exponent); }), 0);
    ASSERT_EQ(t.device.lines.size(), 1u);
    EXPECT_EQ(t.device.lines[0], "Invalid operation in power function");
  }
}

// The overflow guard decides by ln|d| x p against ln(1E35) for every deviation, however large or
// small: at the edge (10^(35/p), either sign) and well inside it the flag follows the formula.
TEST(DeviationPowerSum, GuardFollowsTheLogarithmRuleAtItsEdge) {
  test::TestContext t;
  AllocateBlocks(t.ctx.data);
  ValueSlots& x = *t.ctx.data.PresentValues;
  const Real limit = std::log(1E35);
  for (const int p : {1, 2, 3, 4, 7}) {
    const Real edge = std::pow(10.0, 35.0 / p);
    for (const Real factor : {1 - 1E-9, 1 - 1E-15, 1.0, 1 + 1E-15, 1 + 1E-9, 1E-3, 1E-12}) {
      const Real a = edge * factor;
      x[1] = a;  // deviations +a and -a around a mean of 0
      x[2] = -a;
      bool overflow = false;
      const Real sum = DeviationPowerSum(t.ctx, 2, x, p, overflow);
      const bool expected = std::log(a) * p > limit;
      EXPECT_EQ(overflow, expected) << "p " << p << " a " << a;
      if (!expected) {
        const Real power = Power(t.ctx, a, p);
        EXPECT_EQ(sum, Power(t.ctx, -a, p) + power) << "p " << p << " a " << a;
      }
    }
  }
}

TEST(CoefficientOfVariation, KeepsAFlagAlreadySetAndGuardsTheMean) {
  bool overflow = true;
  CoefficientOfVariation(2, 1, overflow);
  EXPECT_TRUE(overflow);
  overflow = false;
  CoefficientOfVariation(-0.0000499, 1, overflow);
  EXPECT_TRUE(overflow);
  overflow = false;
  EXPECT_DOUBLE_EQ(CoefficientOfVariation(-0.00005, 1, overflow), -20000);
  EXPECT_FALSE(overflow);
}

}  // namespace
}  // namespace korvanti
