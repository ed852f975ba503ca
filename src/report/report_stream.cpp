#include <utility>

#include "platform/cp437.h"
#include "report/output_channel.h"

namespace korvanti {

void ReportStream::BindConsole() {
  file_.Close();
  buffer_.clear();
  target_ = Target::kConsole;
  failed_ = false;
  first_error_ = 0;
}

void ReportStream::Attach(HostFile file, bool device) {
  file_ = std::move(file);
  buffer_.clear();
  failed_ = false;
  first_error_ = 0;
  target_ = device ? Target::kDevice : Target::kFile;
}

bool ReportStream::TakesText() {
  // Text for a stream that is not open is lost; that must not pass unnoticed.
  if (target_ == Target::kClosed) failed_ = true;
  return target_ == Target::kFile || target_ == Target::kDevice;
}

void ReportStream::Write(std::string_view cp437) {
  if (!TakesText()) return;
  for (const char ch : cp437) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 128) {
      Append(ch);
      continue;
    }
    // Only 128-255 change in a report file: the form feed and the line ends stay single bytes.
    scratch_.clear();
    AppendUtf8(scratch_, Cp437ToUnicode(c));
    for (const char byte : scratch_) Append(byte);
  }
}

void ReportStream::EndLine() {
  if (!TakesText()) return;
  Append('\r');
  Append('\n');
  if (target_ == Target::kDevice) Flush();
}

void ReportStream::Append(char byte) {
  if (buffer_.size() >= REPORT_BUFFER_SIZE) Flush();
  buffer_.push_back(byte);
}

void ReportStream::Flush() {
  if (buffer_.empty()) return;
  const int error = file_.Write(buffer_.data(), buffer_.size());
  buffer_.clear();
  if (error != 0) {
    failed_ = true;
    if (first_error_ == 0) first_error_ = error;
  }
}

int ReportStream::Close() {
  if (target_ == Target::kConsole || target_ == Target::kClosed) {
    target_ = Target::kClosed;
    return 0;
  }
  Flush();
  const int write_error = first_error_;
  const int close_error = file_.Close();
  target_ = Target::kClosed;
  buffer_.clear();
  return write_error != 0 ? write_error : close_error;
}

}  // namespace korvanti
