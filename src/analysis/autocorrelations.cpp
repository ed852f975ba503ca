#include "analysis/autocorrelations.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/analyses.h"
#include "analysis/measures.h"
#include "console/help_screens.h"
#include "console/questions.h"
#include "driver/context.h"
#include "report/output_channel.h"
#include "report/result_lines.h"

namespace korvanti {

namespace {

constexpr int kLagWidth = 4;
constexpr int kCellWidth = 12;
constexpr int kDecimals = 4;
constexpr int kLinesPerScreen = 17;

}  // namespace

void AskLag(Context& ctx) {
  const int highest = std::min(MAX_LAG, ctx.data.PresentCount - 2);
  ctx.LagDefaultText = std::to_string(highest);
  const std::string prompt = "UP TO LAG [" + ctx.LagDefaultText + "]";
  for (;;) {
    int value = ctx.Lag;
    bool help = false;
    AskInteger(ctx, prompt, 1, highest, ctx.LagDefaultText, value, help);
    if (!help) {
      ctx.Lag = value;
      return;
    }
    HelpGeneral(ctx);
  }
}

Real Autocorrelation(int n, int k, Real m, Real c0, const ValueSlots& x, LagSlots& lag_table,
                     bool& overflow) {
  overflow = false;
  Real sum = 0;
  for (int i = 1; i <= n - k; ++i) {
    const Real a = x[static_cast<std::size_t>(i + k)] - m;
    const Real b = x[static_cast<std::size_t>(i)] - m;
    sum = a * b + sum;
  }
  if (c0 > DIVISOR_LIMIT) {
    const Real r = sum / c0;
    lag_table[static_cast<std::size_t>(k)] = r;
    return r;
  }
  overflow = true;
  return 0;
}

Real AutocorrelationStdErr(Context& ctx, int k, int n, const LagSlots& lag_table) {
  Real sum = 1;
  for (int i = 1; i <= k - 1; ++i)
    sum = Power(ctx, lag_table[static_cast<std::size_t>(i)], 2) * 2 + sum;
  return std::sqrt(sum / n);
}

Real LjungBox(Context& ctx, int k, int n, const LagSlots& lag_table) {
  Real sum = 0;
  for (int i = 1; i <= k; ++i)
    sum = Power(ctx, lag_table[static_cast<std::size_t>(i)], 2) / (n - i) + sum;
  return (static_cast<Real>(n + 2) * n) * sum;
}

void WriteAutocorrelationRow(Context& ctx, int k, int n, Real r, bool overflow, int& counter) {
  std::string row = PadLeft(std::to_string(k), kLagWidth);
  if (overflow) {
    for (int cell = 0; cell < 4; ++cell) row += PadLeft("overflow", kCellWidth);
  } else {
    const LagSlots& table = *ctx.data.LagTable;
    const Real se = AutocorrelationStdErr(ctx, k, n, table);
    row += FormatReal(r, kCellWidth, kDecimals);
    row += FormatReal(se, kCellWidth, kDecimals);
    row += FormatReal(r / se, kCellWidth, kDecimals);
    row += FormatReal(LjungBox(ctx, k, n, table), kCellWidth, kDecimals);
  }
  WriteMargin(ctx);
  ReportWrite(ctx, row);
  ReportEndLine(ctx);
  CheckReportWrites(ctx);
  ++counter;
  if (counter > kLinesPerScreen) WaitForEnter(ctx, counter);
}

// One overflow, at any lag, turns every row into an overflow row: the flag's final state is
// what all rows are written with.
void ReportAutocorrelations(Context& ctx, int count, int lag) {
  const ValueSlots& x = *ctx.data.PresentValues;
  LagSlots& table = *ctx.data.LagTable;
  WriteMargin(ctx);
  ReportWrite(ctx, PadLeft("LAG", kLagWidth) + PadLeft("r(lag)", kCellWidth) +
                       PadLeft("STD.ERR", kCellWidth) + PadLeft("t-VALUE", kCellWidth) +
                       PadLeft("LJUNG-BOX", kCellWidth));
  ReportEndLine(ctx);
  CheckReportWrites(ctx);

  const Real m = Mean(count, x);
  bool overflow = false;
  const Real c0 = DeviationPowerSum(ctx, count, x, 2, overflow);
  table[0] = 0;
  for (int k = 1; k <= lag && !overflow; ++k) Autocorrelation(count, k, m, c0, x, table, overflow);

  int counter = 1;
  for (int k = 1; k <= lag; ++k)
    WriteAutocorrelationRow(ctx, k, count, table[static_cast<std::size_t>(k)], overflow, counter);
}

}  // namespace korvanti
