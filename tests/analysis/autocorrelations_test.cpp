/*
 * Checks the autocorrelation report against lines built here from the text of each figure, so a
 * misplaced blank fails just as a wrong digit does. The file tests load a column, run the report,
 * then close the file and read it back; a test that wants a second report must call SetUp in
 * between, because reading back closes the file. Further tests compare the table's figures with
 * the one-lag functions. The console tests watch where the table pauses and how the question for
 * the highest lag treats its default, refused answers and a request for help.
 */
#include "analysis/autocorrelations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/analyses.h"
#include "analysis/analysis_fixture.h"
#include "analysis/measures.h"
#include "support/test_context.h"

namespace korvanti {
namespace {

using test::Blanks;

// The widths are 4 for the lag and 12 for each of the four figures, 52 in all, matching the fields
// that Row builds.
const std::string kHeading = " LAG" + Blanks(6) + "r(lag)" + Blanks(5) + "STD.ERR" + Blanks(5) +
                             "t-VALUE" + Blanks(3) + "LJUNG-BOX";

// Right-aligns in 12 columns. The text must not be longer than that: a negative count would become
// a huge size in Blanks.
std::string Cell(const std::string& text) { return Blanks(12 - static_cast<int>(text.size())) + text; }

std::string Row(int lag, const std::string& r, const std::string& se, const std::string& t,
                const std::string& q) {
  const std::string k = std::to_string(lag);
  return Blanks(4 - static_cast<int>(k.size())) + k + Cell(r) + Cell(se) + Cell(t) + Cell(q);
}

std::string OverflowRow(int lag) { return Row(lag, "overflow", "overflow", "overflow", "overflow"); }

class Autocorrelations : public test::AnalysisTest {
 protected:
  std::vector<std::string> Report(const std::vector<Real>& values, int lag) {
    SetColumn(values);
    ReportAutocorrelations(t.ctx, static_cast<int>(values.size()), lag);
    return ReportLines();
  }
};

TEST_F(Autocorrelations, OneToFiveUpToLagThree) {
  // The mean is 3 and C0 is 10. At lag 1 the products of deviations sum to 4, so r = 0.4, the
  // error is sqrt(1/5) and Ljung-Box is 5 * 7 * 0.16 / 4 = 1.4. At lag 2 the error takes in the
  // earlier r: sqrt((1 + 2 * 0.16) / 5) = 0.5138.
  const std::vector<std::string> expected = {
      kHeading,
      Row(1, "0.4000", "0.4472", "0.8944", "1.4000"),
      Row(2, "-0.1000", "0.5138", "-0.1946", "1.5167"),
      Row(3, "-0.4000", "0.5177", "-0.7727", "4.3167"),
  };
  EXPECT_EQ(Report({1, 2, 3, 4, 5}, 3), expected);
  EXPECT_EQ(kHeading.size(), 52u);
}

TEST_F(Autocorrelations, TheLagTableHoldsTheCoefficients) {
  Report({1, 2, 3, 4, 5}, 3);
  const LagSlots& table = *t.ctx.data.LagTable;
  // Slot 0 belongs to no row, as lags count from 1; it is expected to hold 0, not the coefficient
  // 1 of a series with itself.
  EXPECT_EQ(table[0], 0);
  EXPECT_NEAR(table[1], 0.4, 1E-12);
  EXPECT_NEAR(table[2], -0.1, 1E-12);
  EXPECT_NEAR(table[3], -0.4, 1E-12);
}

// With equal values every deviation is 0, so C0 is 0 and r has nothing to be divided by. All four
// figures of a row must then read overflow, not just r.
TEST_F(Autocorrelations, ConstantSeriesGivesOverflowRows) {
  const auto lines = Report({4, 4, 4, 4, 4, 4}, 4);
  const std::vector<std::string> expected = {kHeading, OverflowRow(1), OverflowRow(2),
                                             OverflowRow(3), OverflowRow(4)};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(OverflowRow(1), "   1" + Blanks(4) + "overflow" + Blanks(4) + "overflow" + Blanks(4) +
                                "overflow" + Blanks(4) + "overflow");
}

TEST_F(Autocorrelations, AnOverflowingSquareTurnsEveryRowIntoOverflow) {
  // The same table before holds numbers; an earlier variable's coefficients must not show.
  Report({1, 2, 3, 4, 5}, 3);
  // The first Report closed its file, so a new one has to be attached before the second can write.
  SetUp();
  // The mean is about -2E17, so the outlier deviates by about 8E17 and its square is near 6.4E35,
  // which must count as overflow. C0 enters every coefficient, so no row can keep a number.
  const auto lines = Report({1, 2, -1E18, 4, 5}, 3);
  const std::vector<std::string> expected = {kHeading, OverflowRow(1), OverflowRow(2),
                                             OverflowRow(3)};
  EXPECT_EQ(lines, expected);
}

TEST_F(Autocorrelations, ThreeObservationsGiveOneRow) {
  const auto lines = Report({1, 3, 2}, 1);
  ASSERT_EQ(lines.size(), 2u);
  // m = 2, C0 = 2, sum of products (3-2)(1-2) + (2-2)(3-2) = -1: r = -0.5, se = sqrt(1/3),
  // Ljung-Box 5 * 3 * 0.25 / 2.
  EXPECT_EQ(lines[1], Row(1, "-0.5000", "0.5774", "-0.8660", "1.8750"));
}

TEST_F(Autocorrelations, MarginBeginsEveryLine) {
  t.ctx.out.LeftMargin = 2;
  const auto lines = Report({1, 2, 3, 4, 5}, 2);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "  " + kHeading);
  EXPECT_EQ(lines[2], "  " + Row(2, "-0.1000", "0.5138", "-0.1946", "1.5167"));
}

TEST_F(Autocorrelations, AFailedWriteEndsTheProgram) {
  ReportToFullDevice();
  SetColumn({1, 2, 3, 4, 5});
  // The program stops with status 0 even on this error, so only the last console line tells a
  // failed write from a normal end.
  EXPECT_EQ(test::StopStatus([&] { ReportAutocorrelations(t.ctx, 5, 3); }), 0);
  ASSERT_FALSE(t.device.lines.empty());
  EXPECT_EQ(t.device.lines.back(), "I/O error: Device not ready or is full");
}

// Irregular values whose sums round differently in any other order of additions.
std::vector<Real> Jagged(int n) {
  // The start value is fixed, so each call with the same n gives the same series. Results lie
  // within about 71.4 of zero, with both signs, far from any overflow.
  std::vector<Real> values;
  Real x = 0.3183098861837907;
  for (int i = 0; i < n; ++i) {
    x = x * 3.9 * (1 - x);  // a chaotic sequence in (0, 1)
    values.push_back((x - 0.5) * 1E3 / 7);
  }
  return values;
}

// The table forms the coefficients several lags at a time and keeps running sums of the rows;
// every figure must still equal, to the last bit, the one-lag and whole-sum operations.
TEST_F(Autocorrelations, TableFiguresEqualTheSingleOperationsBitForBit) {
  // The highest lag is n - 2 until the cap takes over, so these sizes give tables of 1, 3, 4, 5,
  // 40 and 40 lags; 42 is the smallest size that reaches the cap.
  for (const int n : {3, 5, 6, 7, 42, 400}) {
    SCOPED_TRACE(n);
    SetUp();
    t.ctx.out.OutputToFile = true;  // no screen pauses
    const std::vector<Real> values = Jagged(n);
    SetColumn(values);
    const int lag = std::min(MAX_LAG, n - 2);
    ReportAutocorrelations(t.ctx, n, lag);
    const ValueSlots& x = *t.ctx.data.PresentValues;
    const LagSlots table = *t.ctx.data.LagTable;

    bool overflow = false;
    const Real m = Mean(n, x);
    const Real c0 = DeviationPowerSum(t.ctx, n, x, 2, overflow);
    ASSERT_FALSE(overflow);
    LagSlots single{};
    LagSums sums;
    // The lags must rise one by one from 1, because the running sums in `sums` are built up from
    // row to row.
    for (int k = 1; k <= lag; ++k) {
      const Real r = Autocorrelation(n, k, m, c0, x, single, overflow);
      ASSERT_FALSE(overflow);
      EXPECT_EQ(table[static_cast<std::size_t>(k)], r) << "lag " << k;
      // Advance comes before StdErr and LjungBox, which take no lag of their own and answer for
      // the lag reached last.
      sums.Advance(t.ctx, k, n, single);
      EXPECT_EQ(sums.StdErr(n), AutocorrelationStdErr(t.ctx, k, n, single)) << "lag " << k;
      EXPECT_EQ(sums.LjungBox(n), LjungBox(t.ctx, k, n, single)) << "lag " << k;
    }
  }
}

// The row written on its own, from the table, reads as the row of the whole table.
TEST_F(Autocorrelations, ASingleRowMatchesTheTableRow) {
  t.ctx.out.OutputToFile = true;  // no screen pauses
  const auto lines = Report(Jagged(60), 40);
  ASSERT_EQ(lines.size(), 41u);
  // Copied by value before SetUp renews the data blocks, then put back, so the single rows work
  // from the coefficients of the first report.
  const LagSlots table = *t.ctx.data.LagTable;
  SetUp();  // a fresh report file
  *t.ctx.data.LagTable = table;
  for (const int k : {1, 23, 40}) {
    int counter = 1;
    WriteAutocorrelationRow(t.ctx, k, 60, table[static_cast<std::size_t>(k)], false, counter);
  }
  const auto rows = ReportLines();
  // The heading is lines[0], so the row of lag k is lines[k].
  const std::vector<std::string> expected = {lines[1], lines[23], lines[40]};
  EXPECT_EQ(rows, expected);
}

// Since 37 leaves 4 when divided by 11, the values run 4, 8, 1, 5, 9 and so on through all of 0 to
// 10 before repeating. The series is never constant over 40 values, so C0 is not 0.
std::vector<Real> Series(int n) {
  std::vector<Real> values;
  for (int i = 1; i <= n; ++i) values.push_back((i * 37) % 11);
  return values;
}

// On the screen the table pauses after rows 17 and 35 (the heading counts as a line).
TEST(AutocorrelationScreen, PausesAfterRowsSeventeenAndThirtyFive) {
  test::TestContext t;
  AllocateBlocks(t.ctx.data);
  t.console.SetWindow(1, 4, 80, 24);  // the dialogue window, as the driver sets it
  t.ctx.out.ReportFile.BindConsole();
  const std::vector<Real> values = Series(40);
  t.ctx.data.PresentCount = 40;
  for (int i = 1; i <= 40; ++i) (*t.ctx.data.PresentValues)[i] = values[i - 1];
  // One Enter for each expected pause. The heading and 17 rows make 18 lines, 18 more rows lead to
  // row 35, and the last 3 rows bring no further pause.
  t.device.Type("\r\r");
  ReportAutocorrelations(t.ctx, 40, 38);
  std::vector<int> pauses;
  int rows = 0;
  for (const std::string& line : t.device.lines) {
    if (line.rfind("ENTER TO CONTINUE:", 0) == 0)
      pauses.push_back(rows);
    else if (line != kHeading)
      ++rows;
  }
  EXPECT_EQ(pauses, (std::vector<int>{17, 35}));
  // Any line that is neither a pause nor the heading was counted, so a stray line would show up
  // here too.
  EXPECT_EQ(rows, 38);
  EXPECT_EQ(t.device.KeysLeft(), 0u);
}

TEST(AutocorrelationScreen, NoPauseWhenTheReportGoesToAFile) {
  test::TestContext t;
  AllocateBlocks(t.ctx.data);
  t.ctx.out.OutputToFile = true;
  HostFile null;
  ASSERT_EQ(null.OpenWrite("/dev/null"), 0);
  t.ctx.out.ReportFile.Attach(std::move(null), true);
  const std::vector<Real> values = Series(40);
  t.ctx.data.PresentCount = 40;
  for (int i = 1; i <= 40; ++i) (*t.ctx.data.PresentValues)[i] = values[i - 1];
  // No keys at all: a pause would end the program for want of input.
  EXPECT_EQ(test::StopStatus([&] { ReportAutocorrelations(t.ctx, 40, 38); }), std::nullopt);
  EXPECT_TRUE(t.device.lines.empty());
}

class LagQuestion : public testing::Test {
 protected:
  void SetUp() override { AllocateBlocks(t.ctx.data); }
  void Ask(int present_count, const std::string& keys) {
    t.ctx.data.PresentCount = present_count;
    t.device.Type(keys);
    AskLag(t.ctx);
  }
  test::TestContext t;
};

TEST_F(LagQuestion, DefaultIsTheHighestLagAllowed) {
  const struct {
    int count;
    int lag;
  } cases[] = {{3, 1}, {40, 38}, {42, 40}, {400, 40}};
  for (const auto& c : cases) {
    // A new context for each case keeps the lag and default text of the case before from passing
    // for this one's answer.
    test::TestContext fresh;
    AllocateBlocks(fresh.ctx.data);
    fresh.ctx.data.PresentCount = c.count;
    fresh.device.Type("\r");
    AskLag(fresh.ctx);
    EXPECT_EQ(fresh.ctx.Lag, c.lag) << c.count;
    EXPECT_EQ(fresh.ctx.LagDefaultText, std::to_string(c.lag));
    ASSERT_FALSE(fresh.device.lines.empty());
    // The transcript drops the blank after the question mark.
    EXPECT_EQ(fresh.device.lines.back(), "UP TO LAG [" + std::to_string(c.lag) + "]?");
  }
}

TEST_F(LagQuestion, AnswersAboveTheHighestLagAreAskedAgain) {
  // With 10 values the highest lag is 8, so 9 is too high and 0 too low; both are refused before 5
  // is taken.
  Ask(10, "9\r0\r5\r");
  EXPECT_EQ(t.ctx.Lag, 5);
  int refusals = 0;
  for (const std::string& line : t.device.lines) refusals += line == "OUT OF BOUNDS";
  EXPECT_EQ(refusals, 2);
}

TEST_F(LagQuestion, QuestionMarkShowsTheHelpAndAsksAgain) {
  Ask(20, "?\r7\r");
  EXPECT_EQ(t.ctx.Lag, 7);
  bool help_shown = false;
  for (const std::string& line : t.device.lines)
    help_shown = help_shown || line.find("The item is self-explanatory.") != std::string::npos;
  EXPECT_TRUE(help_shown);
  int prompts = 0;
  // The blank after the question mark is still there because an answer follows it on the line. Two
  // such prompts are expected, one before the help and one after.
  for (const std::string& line : t.device.lines) prompts += line.rfind("UP TO LAG [18]? ", 0) == 0;
  EXPECT_EQ(prompts, 2);
}

}  // namespace
}  // namespace korvanti
