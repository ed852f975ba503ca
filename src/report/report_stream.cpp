#include <algorithm>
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
  const auto plain = [](char c) { return static_cast<unsigned char>(c) < 128; };
  if (buffer_.size() + cp437.size() <= REPORT_BUFFER_SIZE &&
      std::all_of(cp437.begin(), cp437.end(), plain)) {
    buffer_.append(cp437);  // the usual short piece of text: it fits as it stands
    return;
  }
  std::size_t i = 0;
  while (i < cp437.size()) {
    // A run of bytes below 128 is stored as it stands, as much at a time as the buffer takes.
    std::size_t run = i;
    while (run < cp437.size() && static_cast<unsigned char>(cp437[run]) < 128) ++run;
    if (run > i) {
      AppendBytes(cp437.substr(i, run - i));
      i = run;
      continue;
    }
    // Only 128-255 change in a report file: the form feed and the line ends stay single bytes.
    scratch_.clear();
    AppendUtf8(scratch_, Cp437ToUnicode(static_cast<unsigned char>(cp437[i])));
    AppendBytes(scratch_);
    ++i;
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

// As Append byte by byte: a full buffer is sent only when a further byte comes.
void ReportStream::AppendBytes(std::string_view bytes) {
  while (!bytes.empty()) {
    if (buffer_.size() >= REPORT_BUFFER_SIZE) Flush();
    const std::size_t room = REPORT_BUFFER_SIZE - buffer_.size();
    const std::size_t n = bytes.size() < room ? bytes.size() : room;
    buffer_.append(bytes.data(), n);
    bytes.remove_prefix(n);
  }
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
