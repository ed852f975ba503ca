#include "analysis/measures.h"

#include <cmath>

#include "driver/context.h"
#include "platform/program_stop.h"

namespace korvanti {

namespace {

constexpr Real kPowerCutOff = 1E-30;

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
