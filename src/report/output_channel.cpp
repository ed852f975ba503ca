/*
 * Sends report text to the console or to a file or device, whichever ctx.out.ReportFile is bound
 * to. OpenReport makes that choice, and ReportWrite and ReportEndLine look it up on each call, so
 * the code that composes lines is the same for both. Those two return no error; CheckReportWrites
 * asks the stream afterwards and, on a failure, ends in a message and StopProgram.
 */
#include "report/output_channel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "console/beep.h"
#include "console/text.h"
#include "driver/context.h"
#include "files/file_names.h"
#include "platform/drive.h"
#include "platform/program_stop.h"

namespace korvanti {

namespace {
constexpr char kFormFeed = 12;
constexpr std::string_view kBlanks = "                                                                ";
}  // namespace

int OpenReport(Context& ctx) {
  ReportStream& stream = ctx.out.ReportFile;
  if (!ctx.out.OutputToFile) {
    stream.BindConsole();
    return 0;
  }
  const std::string& name = ctx.out.OutputFileName;
  // OutputToFile stays true here, so code that tests the flag, such as ObservationListing, still
  // writes a page header, now on the console.
  if (Drive::NamesConsole(name)) {
    stream.BindConsole();
    return 0;
  }
  HostFile file;
  if (const int error = ctx.platform.drive.Create(name, file); error != 0) return error;
  // Settled before the move below gives the file away.
  const bool device = Drive::NamesDevice(name) || file.IsCharacterDevice();
  stream.Attach(std::move(file), device);
  return 0;
}

int CloseReport(Context& ctx) { return ctx.out.ReportFile.Close(); }

void ReportWrite(Context& ctx, std::string_view text) {
  ReportStream& stream = ctx.out.ReportFile;
  if (stream.BoundToConsole())
    ctx.console.Write(text);
  else
    stream.Write(text);
}

void ReportEndLine(Context& ctx) {
  ReportStream& stream = ctx.out.ReportFile;
  if (stream.BoundToConsole())
    ctx.console.WriteLine();
  else
    stream.EndLine();
}

void CheckReportWrites(Context& ctx) {
  if (ctx.out.ReportFile.Failed()) ReportWriteFailure(ctx);
}

void WriteReportLine(Context& ctx, std::string_view text) {
  WriteMargin(ctx);
  ReportWrite(ctx, text);
  ReportEndLine(ctx);
  CheckReportWrites(ctx);
}

void WriteMargin(Context& ctx) {
  // A negative margin must stop here, since the cast below would turn it into a huge count.
  if (ctx.out.LeftMargin <= 0) return;
  // Blanks from one fixed run, as many pieces of it as the margin takes.
  for (auto left = static_cast<std::size_t>(ctx.out.LeftMargin); left > 0;) {
    // A margin one longer than kBlanks goes out as the full run, then a single blank.
    const std::size_t piece = std::min(left, kBlanks.size());
    ReportWrite(ctx, kBlanks.substr(0, piece));
    left -= piece;
  }
  CheckReportWrites(ctx);
}

void ReportWriteFailure(Context& ctx) {
  Beep(ctx);
  ctx.console.WriteLine("I/O error: Device not ready or is full");
  StopProgram(0);
}

void WritePageHeader(Context& ctx, std::string_view title, std::string_view date_time) {
  if (ctx.out.FormFeedPages) {
    WriteMargin(ctx);
    // The length is given because a lone char has no terminating zero.
    ReportWrite(ctx, std::string_view(&kFormFeed, 1));
    ReportEndLine(ctx);
  } else {
    for (int i = 0; i < 4; ++i) {
      WriteMargin(ctx);
      ReportEndLine(ctx);
    }
  }
  WriteMargin(ctx);
  ReportWrite(ctx, "KORVANTI Suite");
  ReportWrite(ctx, " for PC compatibles by ");
  ReportWrite(ctx, AuthorName);
  ReportEndLine(ctx);
  WriteMargin(ctx);
  ReportWrite(ctx, date_time);
  ReportEndLine(ctx);
  WriteMargin(ctx);
  ReportWrite(ctx, ToUpperCase(ctx.InputFileName));
  ReportEndLine(ctx);
  if (!title.empty()) {
    WriteMargin(ctx);
    ReportWrite(ctx, title);
    ReportEndLine(ctx);
  }
  // With no left margin, WriteMargin returns before its own check, so this call is what catches a
  // failed header.
  CheckReportWrites(ctx);
}

void AnnounceWritten(Context& ctx, bool to_file, std::string_view what) {
  if (!to_file) return;
  if (IsPrinterName(ctx.out.OutputFileName)) return;
  // Built in the shared LineText, whose earlier content is replaced.
  std::string& line = ctx.out.LineText;
  line.assign(what);
  line += " WRITTEN TO FILE ";
  line += ctx.out.OutputFileName;
  ctx.console.WriteLine(line);
}

void ReportFileReady(Context& ctx, std::string_view name) {
  // Printers and serial ports have no size worth telling; the null device does (0).
  if (IsDeviceName(name) && ToLowerCase(name) != "nul") return;
  std::string line = "FILE ";
  line += name;
  line += " READY, SIZE ";
  line += std::to_string(FileSizeOf(ctx, name));
  line += " BYTES";
  ctx.console.WriteLine(line);
}

}  // namespace korvanti
