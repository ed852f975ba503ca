#include "report/observation_listing.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/questions.h"
#include "driver/context.h"
#include "report/output_channel.h"
#include "report/result_lines.h"

namespace korvanti {

namespace {
constexpr int kNamesPerLine = 6;
constexpr int kLinesPerScreen = 18;
// Wide enough that FormatReal always keeps the fixed notation for values that can fit a cell.
constexpr int kFixedNotationWidth = 40;

// A text cell put at the end of out: right-aligned, or all stars when the text does not fit.
void AppendTextCell(std::string& out, std::string_view text, int width) {
  if (static_cast<int>(text.size()) > width)
    out.append(static_cast<std::size_t>(width), '*');
  else
    AppendPadLeft(out, text, width);
}

std::string TextCell(std::string_view text, int width) {
  std::string cell;
  AppendTextCell(cell, text, width);
  return cell;
}

// A value in fixed notation; too long for the cell, it becomes stars with the decimal point.
std::string ValueCell(Real x, int width, int decimals) {
  const std::string wide = FormatReal(x, kFixedNotationWidth, decimals);
  const std::string_view text =
      std::string_view(wide).substr(std::min(wide.find_first_not_of(' '), wide.size()));
  if (static_cast<int>(text.size()) <= width) return PadLeft(text, width);
  std::string stars(static_cast<std::size_t>(width), '*');
  const int point = width - decimals;  // counted from 1
  if (decimals > 0 && point >= 1) stars[static_cast<std::size_t>(point - 1)] = '.';
  return stars;
}

// Counts one finished line and pauses after a screenful.
void CountLine(Context& ctx, int& line_count) {
  ++line_count;
  if (line_count > kLinesPerScreen - 1) WaitForEnter(ctx, line_count);
}

void EndReportLine(Context& ctx, int& line_count) {
  ReportEndLine(ctx);
  CheckReportWrites(ctx);
  CountLine(ctx, line_count);
}

// One cell in the report; the line ends after every ColumnsPerRow-th and after the last cell.
void WriteReportCell(Context& ctx, std::string_view cell, int index, int cell_count,
                     int& line_count) {
  const int per_row = ctx.ColumnsPerRow > 0 ? ctx.ColumnsPerRow : 1;
  if ((index - 1) % per_row == 0) WriteMargin(ctx);
  ReportWrite(ctx, " ");
  ReportWrite(ctx, cell);
  CheckReportWrites(ctx);
  if (index % per_row == 0 || index == cell_count) EndReportLine(ctx, line_count);
}
}  // namespace

void ObservationListing(Context& ctx, int cell_width, int decimals) {
  const DataSet& data = ctx.data;
  int line_count = 0;
  if (ctx.out.OutputToFile) {
    WritePageHeader(ctx, ctx.PageTitle, ctx.DateTimeText);
  } else {
    WriteMargin(ctx);
    EndReportLine(ctx, line_count);
  }

  const int variables = data.VariableCount;
  for (int i = 1; i <= variables; ++i)
    WriteReportCell(ctx, TextCell((*data.VariableNames)[i], cell_width), i, variables, line_count);

  for (int j = 1; j <= data.ObservationCount; ++j) {
    WriteMargin(ctx);
    ReportWrite(ctx, "OBSERVATION " + std::to_string(j));
    EndReportLine(ctx, line_count);
    for (int i = 1; i <= variables; ++i) {
      const std::string cell =
          (*data.MissingFlags)[i][j]
              ? TextCell("missing", cell_width)
              : ValueCell((*data.ObservationValues)[i][j], cell_width, decimals);
      WriteReportCell(ctx, cell, i, variables, line_count);
    }
  }
}

void ShowVariableNames(Context& ctx) {
  const DataSet& data = ctx.data;
  constexpr int kNameCellWidth = 12;
  int line_count = 0;
  std::string line;  // the cells of one screen line, written at once
  line.reserve(kNamesPerLine * (1 + kNameCellWidth));
  for (int i = 1; i <= data.VariableCount; ++i) {
    line += ' ';
    AppendTextCell(line, (*data.VariableNames)[i], kNameCellWidth);
    if (i % kNamesPerLine == 0 || i == data.VariableCount) {
      ctx.console.WriteLine(line);
      line.clear();
      CountLine(ctx, line_count);
    }
  }
}

}  // namespace korvanti
