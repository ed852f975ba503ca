#include "analysis/runs_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/analyses.h"
#include "analysis/analysis_fixture.h"
#include "support/test_context.h"

namespace korvanti {
namespace {

using test::Blanks;

// One result line of the runs test: label padded to 27, "= ", the 13-character field.
std::string Line(const std::string& label, const std::string& field) {
  return label + Blanks(27 - static_cast<int>(label.size())) + "= " +
         Blanks(13 - static_cast<int>(field.size())) + field;
}

std::string Symbols(const std::string& signs) {
  std::string line;
  for (const char c : signs) {
    line += c;
    line += ' ';
  }
  return line;
}

class RunsTest : public test::AnalysisTest {
 protected:
  std::vector<std::string> Report(const std::vector<Real>& values) {
    SetColumn(values);
    ReportRuns(t.ctx, static_cast<int>(values.size()));
    return ReportLines();
  }
};

TEST_F(RunsTest, AlternatingSeries) {
  const std::vector<std::string> expected = {
      "+ - + - + ",
      Line("NUMBER OF RUNS", "5"),
      Line("EXPECTED NUMBER OF RUNS", "3.4000"),
      Line("STANDARD DEVIATION OF RUNS", "0.9165"),
      Line("STD K-VALUE", "2.2913"),
  };
  EXPECT_EQ(Report({1, 3, 2, 4, 3, 5}), expected);
}

// Falls 1, ties 2, rises 1 of t = 4: E = (20 - 6) / 4, V = 26 * 6 - 8 * 10 - 64 = 12,
// SD = sqrt(12 / 16 / 3), K = (4 - 3.5 + 0.5) / 0.5.
TEST_F(RunsTest, TiesFormRunsOfTheirOwn) {
  const std::vector<std::string> expected = {
      "0 + 0 - ",
      Line("NUMBER OF RUNS", "4"),
      Line("EXPECTED NUMBER OF RUNS", "3.5000"),
      Line("STANDARD DEVIATION OF RUNS", "0.5000"),
      Line("STD K-VALUE", "2.0000"),
  };
  EXPECT_EQ(Report({1, 1, 2, 2, 1}), expected);
}

// Only one kind of symbol: V is zero up to rounding, so K cannot be formed.
TEST_F(RunsTest, OneKindOfSymbolLeavesNoKValue) {
  const std::vector<std::vector<Real>> series = {{2, 2, 2, 2, 2}, {1, 2, 3, 4, 5}, {9, 7, 5, 1, 0}};
  const std::string signs[] = {"0000", "++++", "----"};
  for (std::size_t i = 0; i < series.size(); ++i) {
    SetUp();
    const auto lines = Report(series[i]);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], Symbols(signs[i]));
    EXPECT_EQ(lines[1], Line("NUMBER OF RUNS", "1"));
    EXPECT_EQ(lines[2], Line("EXPECTED NUMBER OF RUNS", "1.0000"));
    EXPECT_TRUE(lines[3] == Line("STANDARD DEVIATION OF RUNS", "0.0000") ||
                lines[3] == Line("STANDARD DEVIATION OF RUNS", "overflow"))
        << lines[3];
    EXPECT_EQ(lines[4], Line("STD K-VALUE", "overflow"));
  }
}

TEST_F(RunsTest, ThreeObservationsGiveTwoSymbols) {
  const auto lines = Report({1, 5, 2});
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "+ - ");
  EXPECT_EQ(lines[1], Line("NUMBER OF RUNS", "2"));
  // t = 2, one fall, one rise: E = (6 - 2) / 2, V = (6 + 2) * 2 - 4 * 2 - 8 = 0.
  EXPECT_EQ(lines[2], Line("EXPECTED NUMBER OF RUNS", "2.0000"));
  EXPECT_EQ(lines[4], Line("STD K-VALUE", "overflow"));
}

std::vector<Real> Rising(int n) {
  std::vector<Real> values;
  for (int i = 0; i < n; ++i) values.push_back(i);
  return values;
}

TEST_F(RunsTest, ThirtySymbolsFillOneLine) {
  const auto lines = Report(Rising(31));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], Symbols(std::string(30, '+')));
  EXPECT_EQ(lines[0].size(), 60u);
  EXPECT_EQ(lines[1], Line("NUMBER OF RUNS", "1"));
}

TEST_F(RunsTest, TheThirtyFirstSymbolBeginsANewLineAfterTheMargin) {
  t.ctx.out.LeftMargin = 3;
  const auto lines = Report(Rising(62));
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "   " + Symbols(std::string(30, '+')));
  EXPECT_EQ(lines[1], "   " + Symbols(std::string(30, '+')));
  EXPECT_EQ(lines[2], "   " + Symbols("+"));
  EXPECT_EQ(lines[3], "   " + Line("NUMBER OF RUNS", "1"));
  EXPECT_EQ(lines[6], "   " + Line("STD K-VALUE", "overflow"));
}

TEST_F(RunsTest, RunsAboveTheExpectationStillAddAHalf) {
  // Falls 2, rises 2 alternating: runs 4, E = (20 - 8) / 4 = 3, V = (20 + 8) * 8 - 8 * 16 - 64
  // = 32, SD = sqrt(32 / 16 / 3), K = (4 - 3 + 0.5) / SD.
  const auto lines = Report({1, 2, 1, 2, 1});
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "+ - + - ");
  EXPECT_EQ(lines[2], Line("EXPECTED NUMBER OF RUNS", "3.0000"));
  EXPECT_EQ(lines[3], Line("STANDARD DEVIATION OF RUNS", "0.8165"));
  EXPECT_EQ(lines[4], Line("STD K-VALUE", "1.8371"));
}

TEST_F(RunsTest, AFailedWriteEndsTheProgram) {
  ReportToFullDevice();
  SetColumn({1, 3, 2, 4});
  EXPECT_EQ(test::StopStatus([&] { ReportRuns(t.ctx, 4); }), 0);
  ASSERT_FALSE(t.device.lines.empty());
  EXPECT_EQ(t.device.lines.back(), "I/O error: Device not ready or is full");
}

}  // namespace
}  // namespace korvanti
