#include "analysis/autocorrelations.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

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

// Two lags' sums side by side: lane by lane the same products and additions as the plain loop.
using SumPair = double __attribute__((vector_size(16)));

SumPair LoadPair(const Real* at) {
  SumPair pair;
  std::memcpy(&pair, at, sizeof pair);
  return pair;
}

// Lags k .. k + 2 * Pairs - 1 side by side over the deviations at[1..n]: each lag keeps its own
// sum in its own order, the sums merely advance together.
template <int Pairs>
void FillLagBlock(const Real* at, int n, int k, Real c0, LagSlots& lag_table) {
  constexpr int kLags = 2 * Pairs;
  SumPair sums[Pairs];
#pragma GCC unroll 8
  for (SumPair& pair : sums) pair = SumPair{0, 0};
  int i = 1;
  for (; i <= n - k - (kLags - 1); ++i) {
    const SumPair b{at[i], at[i]};
#pragma GCC unroll 8
    for (int q = 0; q < Pairs; ++q) sums[q] = LoadPair(at + i + k + 2 * q) * b + sums[q];
  }
  for (int lane = 0; lane < kLags; ++lane) {
    Real sum = sums[lane / 2][lane % 2];
    for (int j = i; j <= n - k - lane; ++j) sum = at[j + k + lane] * at[j] + sum;
    lag_table[static_cast<std::size_t>(k + lane)] = sum / c0;
  }
}

// r(1) .. r(lag) as Autocorrelation forms them, with each deviation taken once and up to sixteen
// lags advancing together.
void FillLagTable(int n, int lag, Real m, Real c0, const ValueSlots& x, LagSlots& lag_table) {
  ValueSlots d;
  for (int i = 1; i <= n; ++i) d[static_cast<std::size_t>(i)] = x[static_cast<std::size_t>(i)] - m;
  const Real* at = d.data();
  int k = 1;
  for (; k + 15 <= lag; k += 16) FillLagBlock<8>(at, n, k, c0, lag_table);
  for (; k + 7 <= lag; k += 8) FillLagBlock<4>(at, n, k, c0, lag_table);
  for (; k + 1 <= lag; k += 2) FillLagBlock<1>(at, n, k, c0, lag_table);
  for (; k <= lag; ++k) {
    Real sum = 0;
    for (int i = 1; i <= n - k; ++i) sum = at[i + k] * at[i] + sum;
    lag_table[static_cast<std::size_t>(k)] = sum / c0;
  }
}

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

namespace {

// The row once its figures are known: the lag, then r, its standard error, the t-value and the
// Ljung-Box statistic, or four overflow cells.
void WriteRowCells(Context& ctx, int k, Real r, Real se, Real ljung_box, bool overflow,
                   int& counter) {
  char lag_text[16];
  const char* lag_end = std::to_chars(lag_text, lag_text + sizeof lag_text, k).ptr;
  std::string& row = ctx.out.LineText;
  row.clear();
  AppendPadLeft(row, std::string_view(lag_text, static_cast<std::size_t>(lag_end - lag_text)),
                kLagWidth);
  if (overflow) {
    for (int cell = 0; cell < 4; ++cell) AppendPadLeft(row, "overflow", kCellWidth);
  } else {
    AppendFormattedReal(row, r, kCellWidth, kDecimals);
    AppendFormattedReal(row, se, kCellWidth, kDecimals);
    AppendFormattedReal(row, r / se, kCellWidth, kDecimals);
    AppendFormattedReal(row, ljung_box, kCellWidth, kDecimals);
  }
  WriteReportLine(ctx, row);
  ++counter;
  if (counter > kLinesPerScreen) WaitForEnter(ctx, counter);
}

}  // namespace

void WriteAutocorrelationRow(Context& ctx, int k, int n, Real r, bool overflow, int& counter) {
  Real se = 0;
  Real ljung_box = 0;
  if (!overflow) {
    const LagSlots& table = *ctx.data.LagTable;
    se = AutocorrelationStdErr(ctx, k, n, table);
    ljung_box = LjungBox(ctx, k, n, table);
  }
  WriteRowCells(ctx, k, r, se, ljung_box, overflow, counter);
}

void LagSums::Advance(Context& ctx, int k, int n, const LagSlots& lag_table) {
  // Row k's Bartlett sum ends with lag k - 1; its Ljung-Box sum with lag k. Adding each new term
  // in front of the sum so far is the loop of the full sums, step for step.
  if (k > 1) bartlett = Power(ctx, lag_table[static_cast<std::size_t>(k - 1)], 2) * 2 + bartlett;
  ljung_box = Power(ctx, lag_table[static_cast<std::size_t>(k)], 2) / (n - k) + ljung_box;
}

Real LagSums::StdErr(int n) const { return std::sqrt(bartlett / n); }

Real LagSums::LjungBox(int n) const { return (static_cast<Real>(n + 2) * n) * ljung_box; }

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
  if (!overflow) {
    if (c0 > DIVISOR_LIMIT)
      FillLagTable(count, lag, m, c0, x, table);
    else
      Autocorrelation(count, 1, m, c0, x, table, overflow);  // sets the flag; no lag is stored
  }

  // Row k's sums are row k - 1's plus one term, so each power is formed once, not once per row.
  int counter = 1;
  LagSums sums;
  for (int k = 1; k <= lag; ++k) {
    const Real r = table[static_cast<std::size_t>(k)];
    if (overflow) {
      WriteRowCells(ctx, k, r, 0, 0, true, counter);
      continue;
    }
    sums.Advance(ctx, k, count, table);
    WriteRowCells(ctx, k, r, sums.StdErr(count), sums.LjungBox(count), false, counter);
  }
}

}  // namespace korvanti
