/*
 * Prints the descriptive statistics of the current column, from its count and extremes to its
 * kurtosis. The order statistics come from a sorted copy, while the mean and moments use the
 * values in their present order. The sum of squared deviations is formed once and passed on to the
 * skewness and kurtosis.
 */
#include <cmath>

#include "analysis/analyses.h"
#include "analysis/measures.h"
#include "driver/context.h"
#include "report/output_channel.h"
#include "report/result_lines.h"

namespace korvanti {

namespace {

constexpr int kLabelWidth = 20;
constexpr int kFieldWidth = 13;
constexpr int kDecimals = 4;

void RealLine(Context& ctx, std::string_view label, Real x) {
  WriteRealLine(ctx, label, x, kLabelWidth, kFieldWidth, kDecimals);
}

void FlaggedLine(Context& ctx, std::string_view label, Real x, bool flagged) {
  WriteFlaggedRealLine(ctx, label, x, flagged, kLabelWidth, kFieldWidth, kDecimals);
}

}  // namespace

// One overflow flag runs through the block: the first step that fails turns every later
// flagged line into "overflow" without computing it.
void ReportStandardMeasures(Context& ctx) {
  DataSet& data = ctx.data;
  const int n = data.PresentCount;
  const ValueSlots& x = *data.PresentValues;
  WriteIntegerLine(ctx, "N", n, kLabelWidth, kFieldWidth);

  // The copy must be sorted before the minimum, maximum and median are read, as they are taken by
  // position, counting from 1.
  MakeSortedCopy(data, n);
  const ValueSlots& s = *data.SortedValues;
  const Real lowest = s[1];
  const Real highest = s[static_cast<std::size_t>(n)];
  RealLine(ctx, "MINIMUM", lowest);
  RealLine(ctx, "MAXIMUM", highest);
  RealLine(ctx, "RANGE", std::fabs(lowest - highest));

  const Real mean = Mean(n, x);
  RealLine(ctx, "MEAN", mean);
  RealLine(ctx, "MEDIAN", Median(n, s));

  bool overflow = false;
  const Real s2 = DeviationPowerSum(ctx, n, x, 2, overflow);
  Real variance = 0;
  Real deviation = 0;
  if (!overflow) {
    // s2 stays the undivided sum, because Skewness and Kurtosis divide it by n - 1 themselves.
    variance = s2 / (n - 1);
    deviation = std::sqrt(variance);
  }
  FlaggedLine(ctx, "STD DEVIATION", deviation, overflow);
  FlaggedLine(ctx, "VARIANCE", variance, overflow);

  // The flag goes in and comes out here: a mean closer to 0 than DIVISOR_LIMIT sets it, so the
  // skewness and kurtosis then print as overflow too.
  const Real cv = CoefficientOfVariation(mean, deviation, overflow);
  FlaggedLine(ctx, "COEFF OF VARIATION", cv, overflow);

  Real skewness = 0;
  if (!overflow) skewness = Skewness(ctx, n, x, s2, overflow);
  FlaggedLine(ctx, "SKEWNESS", skewness, overflow);
  // This depends on n alone, so it is printed even when the skewness has overflowed.
  RealLine(ctx, "STD.ERR OF SKEWNESS", std::sqrt(6.0 / n));

  Real kurtosis = 0;
  if (!overflow) kurtosis = Kurtosis(ctx, n, x, s2, overflow);
  FlaggedLine(ctx, "KURTOSIS", kurtosis, overflow);
  RealLine(ctx, "STD.ERR OF KURTOSIS", std::sqrt(24.0 / n));

  AnnounceWritten(ctx, ctx.out.OutputToFile, "ANALYSIS");
}

}  // namespace korvanti
