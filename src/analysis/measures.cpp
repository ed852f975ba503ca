#include "analysis/measures.h"

#include <cmath>

#include "driver/column_memo.h"
#include "driver/context.h"
#include "platform/program_stop.h"

namespace korvanti {

namespace {

constexpr Real kPowerCutOff = 1E-30;
constexpr int kMemoPowers = 4;

// ln |x[i] - mean| once for the column; deviations under the power cut-off are only marked, since
// their powers are 0 and the guard never trips on them.
void TakeDeviationLogs(ColumnMemo& memo, const ColumnMemoEntry& entry) {
  const int n = entry.count;
  memo.mean = Mean(n, entry.values);
  for (int i = 1; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const Real magnitude = std::fabs(entry.values[k] - memo.mean);
    memo.tiny[k] = magnitude < kPowerCutOff;
    if (!memo.tiny[k]) memo.log_magnitude[k] = std::log(magnitude);
  }
  memo.logs_of = &entry;
}

// The guarded sum of the powered deviations from the column's logarithms: the same guard, the
// same exp(ln|d| x p) with the sign of d for odd p, added in the same order as the plain loop.
Real SumFromLogs(const ColumnMemo& memo, const ColumnMemoEntry& entry, int p, bool& overflow) {
  const Real limit = std::log(OVERFLOW_LIMIT);
  const bool odd = p % 2 != 0;
  Real sum = 0;
  overflow = false;
  for (int i = 1; i <= entry.count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (memo.tiny[k]) continue;  // a power of 0; the sum started at +0, so adding it changes nothing
    const Real scaled = memo.log_magnitude[k] * p;
    if (scaled > limit) {
      overflow = true;
      return sum;
    }
    const Real magnitude = std::exp(scaled);
    sum = (odd && entry.values[k] - memo.mean < 0 ? -magnitude : magnitude) + sum;
  }
  return sum;
}

}  // namespace

Real Mean(int n, const ValueSlots& x) {
  Real sum = 0;
  for (int i = 1; i <= n; ++i) sum = x[static_cast<std::size_t>(i)] + sum;
  return sum / n;
}

Real Median(int n, const ValueSlots& s) {
  const auto h = static_cast<std::size_t>(n / 2);
  if (n % 2 == 0) return (s[h] + s[h + 1]) / 2;
  return s[h + 1];
}

Real Power(Context& ctx, Real base, Real exponent) {
  if (std::fabs(base) < kPowerCutOff) return 0;
  if (base > 0) return std::exp(std::log(base) * exponent);
  if (exponent - std::trunc(exponent) != 0) {
    ctx.console.WriteLine("Invalid operation in power function");
    StopProgram(0);
  }
  const Real magnitude = std::exp(std::log(-base) * exponent);
  const bool even = exponent - 2 * std::trunc(exponent / 2) == 0;
  return even ? magnitude : -magnitude;
}

Real DeviationPowerSum(Context& ctx, int n, const ValueSlots& x, int p, bool& overflow) {
  if (ctx.data.Memo && n >= 1 && p >= 1 && p <= kMemoPowers) {
    // The same column comes back for several powers and in several loops: its logarithms and
    // sums are worked out once.
    ColumnMemo& memo = *ctx.data.Memo;
    ColumnMemoEntry& entry = FindColumnEntry(memo, n, x);
    const auto power = static_cast<std::size_t>(p);
    if (!entry.sum_known[power]) {
      if (memo.logs_of != &entry) TakeDeviationLogs(memo, entry);
      entry.sum[power] = SumFromLogs(memo, entry, p, entry.sum_overflow[power]);
      entry.sum_known[power] = true;
    }
    overflow = entry.sum_overflow[power];
    return entry.sum[power];
  }
  const Real limit = std::log(OVERFLOW_LIMIT);
  const Real m = Mean(n, x);
  Real sum = 0;
  overflow = false;
  // Below this magnitude ln|d| x p stays a tenth under the limit, far beyond any rounding, so
  // the guard's answer is known without taking the logarithm.
  const Real surely_below = p > 0 ? std::exp(limit * 0.9 / p) : 0;
  for (int i = 1; i <= n; ++i) {
    const Real d = x[static_cast<std::size_t>(i)] - m;
    if (d != 0 && p > 0 && !(std::fabs(d) < surely_below) &&
        std::log(std::fabs(d)) * p > limit) {
      overflow = true;
      return sum;
    }
    sum = Power(ctx, d, p) + sum;
  }
  return sum;
}

Real CoefficientOfVariation(Real mean, Real sd, bool& overflow) {
  if (overflow) return 0;
  if (std::fabs(mean) < DIVISOR_LIMIT) {
    overflow = true;
    return 0;
  }
  overflow = false;
  return sd / mean;
}

Real Skewness(Context& ctx, int n, const ValueSlots& x, Real s2, bool& overflow) {
  const Real s3 = DeviationPowerSum(ctx, n, x, 3, overflow);
  if (overflow) return 0;
  if (s2 < DIVISOR_LIMIT || std::log(s2) * 1.5 > std::log(OVERFLOW_LIMIT)) {
    overflow = true;
    return 0;
  }
  const Real v = s2 / (n - 1);
  return (s3 / Power(ctx, v, 1.5)) / n;
}

Real Kurtosis(Context& ctx, int n, const ValueSlots& x, Real s2, bool& overflow) {
  const Real s4 = DeviationPowerSum(ctx, n, x, 4, overflow);
  if (overflow) return 0;
  if (s2 < DIVISOR_LIMIT || std::log(s2) * 2 > std::log(OVERFLOW_LIMIT)) {
    overflow = true;
    return 0;
  }
  const Real v = s2 / (n - 1);
  return (s4 / Power(ctx, v, 2)) / n - 3;
}

}  // namespace korvanti
