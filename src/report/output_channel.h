#pragma once
// The report channel: a named file or device written through a 2048-byte buffer with CR LF line
// ends, or the console window; margins, page separation, headers and the console notes.
#include <string>
#include <string_view>

#include "platform/host_file.h"

namespace korvanti {

struct Context;

class ReportStream {
 public:
  // TODO(report): the stream on a host file or device, or bound to the console.
};

struct OutputChannel {
  bool OutputToFile = false;
  std::string OutputFileName;
  int LeftMargin = 0;
  bool FormFeedPages = false;
  ReportStream ReportFile;
};

// Opening and closing the report of a pass: 0 or the host's error number.
int OpenReport(Context& ctx);
int CloseReport(Context& ctx);

// Report text without and with the line end, and the failure test after a line or group of lines
// (ReportWriteFailure when any write since the last test failed).
void ReportWrite(Context& ctx, std::string_view text);
void ReportEndLine(Context& ctx);
void CheckReportWrites(Context& ctx);

void WriteMargin(Context& ctx);
[[noreturn]] void ReportWriteFailure(Context& ctx);
void WritePageHeader(Context& ctx, std::string_view title, std::string_view date_time);
void AnnounceWritten(Context& ctx, bool to_file, std::string_view what);
void ReportFileReady(Context& ctx, std::string_view name);

}  // namespace korvanti
