#pragma once
// The report channel: a named file or device written through a 2048-byte buffer with CR LF line
// ends, or the console window; margins, page separation, headers and the console notes.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/host_file.h"

namespace korvanti {

struct Context;

inline constexpr std::size_t REPORT_BUFFER_SIZE = 2048;

// Where the report lines of a pass go. On a file or device the CP437 text is stored as UTF-8 in
// the buffer (control bytes such as the form feed stay single bytes); a device gets every line at
// once. Bound to the console, the lines are the console's business (see ReportWrite).
class ReportStream {
 public:
  ReportStream() = default;
  ReportStream(const ReportStream&) = delete;
  ReportStream& operator=(const ReportStream&) = delete;

  void BindConsole();
  // Takes a host file or device opened for writing; a device is sent every line at once.
  void Attach(HostFile file, bool device);
  bool BoundToConsole() const { return target_ == Target::kConsole; }
  bool IsOpen() const { return target_ != Target::kClosed; }

  // Text and line ends on a file or device; a failed write, or one to a stream that is not
  // open, sets the failed flag, and the text that could not be written is dropped.
  void Write(std::string_view cp437);
  void EndLine();
  // Sends what the buffer holds and closes: 0 or the first error number met.
  int Close();

  bool Failed() const { return failed_; }
  void ClearFailed() { failed_ = false; }

 private:
  enum class Target { kClosed, kConsole, kFile, kDevice };

  bool TakesText();
  bool AppendPlain(std::string_view text);
  void Append(char byte);
  void AppendBytes(std::string_view bytes);
  void Flush();

  Target target_ = Target::kClosed;
  HostFile file_;
  std::array<char, REPORT_BUFFER_SIZE> buffer_{};
  std::size_t used_ = 0;
  bool failed_ = false;
  int first_error_ = 0;  // of the writes since the stream was opened, for Close
};

struct OutputChannel {
  bool OutputToFile = false;
  std::string OutputFileName;
  int LeftMargin = 0;
  bool FormFeedPages = false;
  ReportStream ReportFile;
  // Where a line is put together before it is written at once; it keeps its room between lines.
  std::string LineText;
};

// Opening and closing the report of a pass: 0 or the host's error number.
int OpenReport(Context& ctx);
int CloseReport(Context& ctx);

// Report text without and with the line end, and the failure test after a line or group of lines
// (ReportWriteFailure when any write since the last test failed).
void ReportWrite(Context& ctx, std::string_view text);
void ReportEndLine(Context& ctx);
void CheckReportWrites(Context& ctx);
// A whole report line: the margin, the text, the line end and the failure test.
void WriteReportLine(Context& ctx, std::string_view text);

void WriteMargin(Context& ctx);
[[noreturn]] void ReportWriteFailure(Context& ctx);
void WritePageHeader(Context& ctx, std::string_view title, std::string_view date_time);
void AnnounceWritten(Context& ctx, bool to_file, std::string_view what);
void ReportFileReady(Context& ctx, std::string_view name);

}  // namespace korvanti
