#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "analysis/analyses.h"
#include "driver/context.h"
#include "report/output_channel.h"
#include "report/result_lines.h"

namespace korvanti {

namespace {

constexpr int kFirstColumn = 9;
constexpr int kLastColumn = 63;
constexpr int kChartHeight = 16;
constexpr Real kAlmostConstant = 0.05;
constexpr int kScaleWidth = 12;
constexpr int kScaleDecimals = 3;

}  // namespace

// lo and hi are the centres of the first and last class columns; an almost constant variable
// gets a scale wide enough to put its values near the middle.
void ReportDistributionDiagram(Context& ctx, int count) {
  const ValueSlots& s = *ctx.data.SortedValues;
  auto& classes = *ctx.data.ClassTable;
  Real lo = s[1];
  Real hi = s[static_cast<std::size_t>(count)];
  if (std::fabs(hi - lo) < kAlmostConstant) {
    if (std::fabs(lo) < 1) {
      lo = -5;
      hi = 5;
    } else if (lo > 0) {
      hi = 2 * lo;
      lo = 0;
    } else {
      lo = 2 * lo;
      hi = 0;
    }
  }

  std::fill(classes.begin() + 1, classes.end(), 0);
  const Real span = kLastColumn - kFirstColumn;
  for (int i = 1; i <= count; ++i) {
    const Real v = s[static_cast<std::size_t>(i)];
    // std::round takes halves away from zero; the clamp only guards the table's bounds.
    const int c = static_cast<int>(std::round((span * (v - lo)) / (hi - lo) + kFirstColumn));
    ++classes[static_cast<std::size_t>(std::clamp(c, kFirstColumn, kLastColumn))];
  }

  // Row 0 is the top level; column c of the chart is character c of a row. A column's bar is
  // its count of stars from the bottom up; a count above the chart shows a point on top.
  char chart[kChartHeight][kLastColumn];
  std::memset(chart, ' ', sizeof chart);
  for (int c = kFirstColumn; c <= kLastColumn; ++c) {
    const int n = classes[static_cast<std::size_t>(c)];
    for (int row = kChartHeight - std::min(n, kChartHeight); row < kChartHeight; ++row)
      chart[row][c - 1] = '*';
    if (n > kChartHeight) chart[0][c - 1] = '.';
  }
  for (const auto& row : chart) {
    WriteMargin(ctx);
    ReportWrite(ctx, std::string_view(row, kLastColumn));
    ReportEndLine(ctx);
  }

  constexpr std::string_view kGap = "               ";
  std::string& scale = ctx.out.LineText;
  scale.clear();
  AppendFormattedReal(scale, lo, kScaleWidth, kScaleDecimals);
  scale += kGap;
  AppendFormattedReal(scale, lo / 2 + hi / 2, kScaleWidth, kScaleDecimals);
  scale += kGap;
  AppendFormattedReal(scale, hi, kScaleWidth, kScaleDecimals);
  WriteReportLine(ctx, scale);
}

}  // namespace korvanti
