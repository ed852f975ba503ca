/*
 * Checks the distribution diagram, a chart of 16 rows with a scale line below, by drawing the
 * expected picture independently and comparing it line by line, trailing blanks included. The
 * smallest value stands in column 9 and the largest in column 63, and a value v between lo and hi
 * in column 9 + 54 * (v - lo) / (hi - lo), rounded. Equal or nearly equal values get a widened
 * scale instead. As reading the report closes its file, a second diagram in one test needs SetUp
 * first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/analyses.h"
#include "analysis/analysis_fixture.h"
#include "support/test_context.h"

namespace korvanti {
namespace {

using test::Blanks;

constexpr int kRows = 16;

// A chart row: 8 blanks, then columns 9..63 with `mark` in the given columns.
std::string ChartRow(const std::vector<int>& columns, char mark = '*') {
  // Columns count from 1 as on paper, so column c is character c - 1. The row keeps its full 63
  // characters even when it has no marks.
  std::string row(63, ' ');
  for (const int c : columns) row[static_cast<std::size_t>(c - 1)] = mark;
  return row;
}

// Each number is right-aligned in 12 columns. With three decimals the points fall in columns 9, 36
// and 63, exactly below the first, middle and last bars.
std::string ScaleLine(const std::string& lo, const std::string& mid, const std::string& hi) {
  auto field = [](const std::string& s) { return Blanks(12 - static_cast<int>(s.size())) + s; };
  return field(lo) + Blanks(15) + field(mid) + Blanks(15) + field(hi);
}

class DistributionDiagram : public test::AnalysisTest {
 protected:
  std::vector<std::string> Report(const std::vector<Real>& values) {
    SetColumn(values);
    ReportDistributionDiagram(t.ctx, static_cast<int>(values.size()));
    return ReportLines();
  }

  // The 16 chart rows where one bar of `count` values stands in each given column.
  static std::vector<std::string> Chart(const std::vector<int>& columns, int count) {
    std::vector<std::string> rows;
    for (int level = kRows; level >= 1; --level) {
      // A bar higher than the chart is cut off, and a point in its top row says so. A count of
      // exactly 16 still fits and ends in a star.
      if (level == kRows && count > kRows)
        rows.push_back(ChartRow(columns, '.'));
      else
        rows.push_back(count >= level ? ChartRow(columns) : ChartRow({}));
    }
    return rows;
  }
};

TEST_F(DistributionDiagram, OneToFive) {
  std::vector<std::string> expected = Chart({9, 23, 36, 50, 63}, 1);
  expected.push_back(ScaleLine("1.000", "3.000", "5.000"));
  // The values come unsorted on purpose of the check: bars depend on value, not order. With lo 1
  // and hi 5, the value 2 lies at 9 + 54 / 4 = 22.5 and goes to column 23.
  const auto lines = Report({4, 2, 5, 1, 3});
  EXPECT_EQ(lines, expected);
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[0].size(), 63u);
  // The scale's points stand under the first, middle and last class columns.
  EXPECT_EQ(lines[16][8], '.');
  EXPECT_EQ(lines[16][35], '.');
  EXPECT_EQ(lines[16][62], '.');
}

struct ConstantCase {
  const char* name;
  std::vector<Real> values;
  int column;
  std::string lo, mid, hi;
};

class AlmostConstant : public DistributionDiagram,
                       public testing::WithParamInterface<ConstantCase> {};

TEST_P(AlmostConstant, WidensTheScaleAroundTheValues) {
  const ConstantCase& c = GetParam();
  std::vector<std::string> expected = Chart({c.column}, static_cast<int>(c.values.size()));
  expected.push_back(ScaleLine(c.lo, c.mid, c.hi));
  EXPECT_EQ(Report(c.values), expected);
}

// In these cases values nearer to zero than 1 get the scale -5 to 5, others a scale from 0 to
// twice the value. So 0.3 lies at 9 + 54 * 5.3 / 10 = 37.62, column 38, while 7 stands in the
// middle, column 36. MinusOne and NearZero take the two sides of that border.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlmostConstant,
    testing::Values(ConstantCase{"PointThree", {0.3, 0.3, 0.3}, 38, "-5.000", "0.000", "5.000"},
                    ConstantCase{"Seven", {7, 7, 7, 7}, 36, "0.000", "7.000", "14.000"},
                    ConstantCase{"MinusSeven", {-7, -7, -7}, 36, "-14.000", "-7.000", "0.000"},
                    ConstantCase{"SpanBelowFiveHundredths",
                                 {100.00, 100.01, 100.02},
                                 36,
                                 "0.000",
                                 "100.000",
                                 "200.000"},
                    ConstantCase{"MinusOne", {-1, -1, -1}, 36, "-2.000", "-1.000", "0.000"},
                    ConstantCase{"NearZero", {-0.99, -0.98, -0.97}, 31, "-5.000", "0.000",
                                 "5.000"}),
    [](const testing::TestParamInfo<ConstantCase>& info) { return std::string(info.param.name); });

TEST_F(DistributionDiagram, TallBarsShowAPointOnTheTopRow) {
  std::vector<Real> values(20, 0.0);
  values.insert(values.end(), 16, 10.0);
  values.insert(values.end(), 17, 5.0);
  const auto lines = Report(values);
  ASSERT_EQ(lines.size(), 17u);
  // The counts are 20, 17 and 16 in columns 9, 36 and 63. Only the first two exceed the chart, so
  // column 63, character 62, gets a star instead of a point.
  EXPECT_EQ(lines[0], ChartRow({9, 36}, '.').replace(62, 1, "*"));
  for (int row = 1; row < kRows; ++row) EXPECT_EQ(lines[row], ChartRow({9, 36, 63})) << row;
  EXPECT_EQ(lines[16], ScaleLine("0.000", "5.000", "10.000"));
}

TEST_F(DistributionDiagram, BarHeightsFollowTheCounts) {
  // lo 0, hi 54: each integer value has its own column 9 + v.
  const auto lines = Report({0, 1, 1, 2, 2, 2, 54});
  ASSERT_EQ(lines.size(), 17u);
  // Line i shows level 16 - i, so lines[13] is level 3, reached only by the three values 2 in
  // column 11.
  EXPECT_EQ(lines[13], ChartRow({11}));
  EXPECT_EQ(lines[14], ChartRow({10, 11}));
  EXPECT_EQ(lines[15], ChartRow({9, 10, 11, 63}));
  EXPECT_EQ(lines[16], ScaleLine("0.000", "27.000", "54.000"));
}

TEST_F(DistributionDiagram, HalvesRoundAwayFromZeroAlsoBelowZero) {
  // lo -4, hi 4: -3 lies at 15.75, -2 at 22.5 (rounds to 23), 2 at 49.5 (to 50).
  const auto lines = Report({-4, -2, 2, 4});
  ASSERT_EQ(lines.size(), 17u);
  // The value -2 settles the rule: rounding halves to the even number would put 22.5 in column 22,
  // whereas 49.5 goes to 50 either way.
  EXPECT_EQ(lines[15], ChartRow({9, 23, 50, 63}));
  EXPECT_EQ(lines[16], ScaleLine("-4.000", "0.000", "4.000"));
}

TEST_F(DistributionDiagram, NothingOfAnEarlierVariableRemains) {
  // Thirty equal values fill a bar through all 16 rows, so any mark left over would show above the
  // one-star bars of the second diagram.
  Report(std::vector<Real>(30, 1.0));
  SetUp();
  std::vector<std::string> expected = Chart({9, 23, 36, 50, 63}, 1);
  expected.push_back(ScaleLine("1.000", "3.000", "5.000"));
  EXPECT_EQ(Report({1, 2, 3, 4, 5}), expected);
}

TEST_F(DistributionDiagram, MarginBeginsEveryRow) {
  t.ctx.out.LeftMargin = 5;
  const auto lines = Report({1, 2, 3, 4, 5});
  ASSERT_EQ(lines.size(), 17u);
  // An empty row still carries the margin and all its 63 blanks.
  EXPECT_EQ(lines[0], Blanks(5) + ChartRow({}));
  EXPECT_EQ(lines[15], Blanks(5) + ChartRow({9, 23, 36, 50, 63}));
  EXPECT_EQ(lines[16], Blanks(5) + ScaleLine("1.000", "3.000", "5.000"));
}

TEST_F(DistributionDiagram, LargeScaleNumbersKeepTheirFields) {
  const auto lines = Report({-2E37, 0, 5E12});
  ASSERT_EQ(lines.size(), 17u);
  // All three texts are exactly 12 characters, so ScaleLine adds no padding. The middle, about
  // -1E37, is still written with an exponent, while -2E37 is replaced by a filler of the same
  // width.
  EXPECT_EQ(lines[16], ScaleLine("********.***", "-1.00000E+37", " 5.00000E+12"));
}

TEST_F(DistributionDiagram, AFailedWriteEndsTheProgram) {
  // Takes the place of the temporary file from SetUp, so it must come before the diagram is
  // written.
  ReportToFullDevice();
  SetColumn({1, 2, 3});
  EXPECT_EQ(test::StopStatus([&] { ReportDistributionDiagram(t.ctx, 3); }), 0);
  ASSERT_FALSE(t.device.lines.empty());
  EXPECT_EQ(t.device.lines.back(), "I/O error: Device not ready or is full");
}

}  // namespace
}  // namespace korvanti
