/*
 * Classifies each step from one observation to the next as a fall, tie or rise and prints the
 * signs as rows of symbols. The same pass counts the runs and the three kinds of step, and these
 * counts alone give the expected number of runs, its standard deviation and the K-value.
 * ReportRuns owns the symbol line and its counter; WriteRunSymbol fills them and writes full
 * lines, and ReportRuns writes the remainder.
 */
#include "analysis/runs_test.h"

#include <cmath>
#include <string>
#include <string_view>

#include "analysis/analyses.h"
#include "analysis/measures.h"
#include "driver/context.h"
#include "report/output_channel.h"
#include "report/result_lines.h"

namespace korvanti {

namespace {

constexpr int kSymbolsPerLine = RUN_SYMBOLS_PER_LINE;
constexpr int kLabelWidth = 27;
constexpr int kFieldWidth = 13;
constexpr int kDecimals = 4;
constexpr int kNoSign = 2;  // equals none of -1, 0, +1, so the first step opens a run

}  // namespace

void WriteRunSymbol(Context& ctx, char symbol, int& counter, RunSymbolLine& line) {
  // A full line waits until a further symbol arrives, so after exactly 30 symbols the final write
  // in ReportRuns still has 30 to print, not an empty line.
  if (counter == kSymbolsPerLine) {
    WriteReportLine(ctx, std::string_view(line.data(), line.size()));
    counter = 0;
  }
  line[static_cast<std::size_t>(2 * counter)] = symbol;
  line[static_cast<std::size_t>(2 * counter + 1)] = ' ';
  ++counter;
}

// E and V are the mean and variance of the number of runs in a random arrangement of the
// observed counts of falls, ties and rises.
void ReportRuns(Context& ctx, int count) {
  const ValueSlots& x = *ctx.data.PresentValues;
  int runs = 0;
  int falls = 0;
  int ties = 0;
  int rises = 0;
  int counter = 0;
  int previous = kNoSign;
  RunSymbolLine line;
  for (int i = 2; i <= count; ++i) {
    const Real d = x[static_cast<std::size_t>(i)] - x[static_cast<std::size_t>(i - 1)];
    const int sign = d > 0 ? 1 : (d < 0 ? -1 : 0);
    if (sign != previous) {
      ++runs;
      previous = sign;
    }
    char symbol = '0';
    if (sign < 0) {
      ++falls;
      symbol = '-';
    } else if (sign > 0) {
      ++rises;
      symbol = '+';
    } else {
      ++ties;
    }
    WriteRunSymbol(ctx, symbol, counter, line);
  }
  WriteReportLine(ctx, std::string_view(line.data(), static_cast<std::size_t>(2 * counter)));

  const Real m = falls;
  const Real z = ties;
  const Real p = rises;
  const Real t = falls + ties + rises;
  auto sq = [&ctx](Real v) { return Power(ctx, v, 2); };
  auto cube = [&ctx](Real v) { return Power(ctx, v, 3); };
  const Real s2 = (sq(m) + sq(z)) + sq(p);
  // One fall and two rises give t = 3 and s2 = 5, so expected = (12 - 5) / 3 = 2.333, the mean of
  // the 2, 3 and 2 runs in the three possible orders.
  const Real expected = ((t + 1) * t - sq(m) - sq(z) - sq(p)) / t;
  const Real s3 = (cube(m) + cube(z)) + cube(p);
  // In that example v = 17 * 5 - 6 * 9 - 27 = 4, and the variance is 4 / 9 / 2 = 0.222. With a
  // single kind of step the terms cancel to 0, and since Power works through logarithms, rounding
  // may leave v just below 0, where no root can be taken.
  const Real v = ((t + 1) * t + s2) * s2 - (2 * t) * s3 - cube(t);

  bool flag = false;
  Real sd = 0;
  if (v < 0)
    flag = true;
  else
    sd = std::sqrt((v / sq(t)) / (t - 1));

  WriteIntegerLine(ctx, "NUMBER OF RUNS", runs, kLabelWidth, kFieldWidth);
  WriteRealLine(ctx, "EXPECTED NUMBER OF RUNS", expected, kLabelWidth, kFieldWidth, kDecimals);
  WriteFlaggedRealLine(ctx, "STANDARD DEVIATION OF RUNS", sd, flag, kLabelWidth, kFieldWidth,
                       kDecimals);
  Real k = 0;
  // Half a run is added whatever the sign of the difference: 2 runs in the example give (2 - 2.333
  // + 0.5) / 0.471 = 0.354. A deviation too small to divide by prints as flagged.
  if (!flag && std::fabs(sd) > DIVISOR_LIMIT)
    k = ((runs - expected) + 0.5) / sd;
  else
    flag = true;
  WriteFlaggedRealLine(ctx, "STD K-VALUE", k, flag, kLabelWidth, kFieldWidth, kDecimals);
}

}  // namespace korvanti
