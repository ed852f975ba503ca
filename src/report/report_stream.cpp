#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "platform/cp437.h"
#include "report/output_channel.h"

namespace korvanti {

void ReportStream::BindConsole() {
  file_.Close();
  used_ = 0;
  target_ = Target::kConsole;
  failed_ = false;
  first_error_ = 0;
}

void ReportStream::Attach(HostFile file, bool device) {
  file_ = std::move(file);
  used_ = 0;
  failed_ = false;
  first_error_ = 0;
  target_ = device ? Target::kDevice : Target::kFile;
}

bool ReportStream::TakesText() {
  // Text for a stream that is not open is lost; that must not pass unnoticed.
  if (target_ == Target::kClosed) failed_ = true;
  return target_ == Target::kFile || target_ == Target::kDevice;
}

// Text that fits the buffer and holds only bytes below 128 is copied as it stands, eight bytes at
// a time (the last eight overlapping the ones before); otherwise nothing is stored and false
// returned.
bool ReportStream::AppendPlain(std::string_view text) {
  const std::size_t size = text.size();
  if (used_ + size > REPORT_BUFFER_SIZE) return false;
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  char* out = buffer_.data() + used_;
  const char* in = text.data();
  std::uint64_t high = 0;
  if (size >= 8) {
    std::uint64_t word;
    for (std::size_t i = 0; i + 8 < size; i += 8) {
      std::memcpy(&word, in + i, 8);
      std::memcpy(out + i, &word, 8);
      high |= word;
    }
    std::memcpy(&word, in + size - 8, 8);
    std::memcpy(out + size - 8, &word, 8);
    high |= word;
  } else {
    for (std::size_t i = 0; i < size; ++i) {
      out[i] = in[i];
      high |= static_cast<unsigned char>(in[i]);
    }
  }
  if ((high & kHighBits) != 0) return false;
  used_ += size;
  return true;
}

void ReportStream::Write(std::string_view cp437) {
  if (!TakesText()) return;
  if (AppendPlain(cp437)) return;  // the usual short piece of text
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
    std::string character;
    AppendUtf8(character, Cp437ToUnicode(static_cast<unsigned char>(cp437[i])));
    AppendBytes(character);
    ++i;
  }
}

void ReportStream::EndLine() {
  if (!TakesText()) return;
  if (used_ + 2 <= REPORT_BUFFER_SIZE) {
    buffer_[used_] = '\r';
    buffer_[used_ + 1] = '\n';
    used_ += 2;
  } else {
    Append('\r');
    Append('\n');
  }
  if (target_ == Target::kDevice) Flush();
}

void ReportStream::Append(char byte) {
  if (used_ >= REPORT_BUFFER_SIZE) Flush();
  buffer_[used_++] = byte;
}

// As Append byte by byte: a full buffer is sent only when a further byte comes.
void ReportStream::AppendBytes(std::string_view bytes) {
  while (!bytes.empty()) {
    if (used_ >= REPORT_BUFFER_SIZE) Flush();
    const std::size_t room = REPORT_BUFFER_SIZE - used_;
    const std::size_t n = bytes.size() < room ? bytes.size() : room;
    std::memcpy(buffer_.data() + used_, bytes.data(), n);
    used_ += n;
    bytes.remove_prefix(n);
  }
}

void ReportStream::Flush() {
  if (used_ == 0) return;
  const int error = file_.Write(buffer_.data(), used_);
  used_ = 0;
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
  used_ = 0;
  return write_error != 0 ? write_error : close_error;
}

}  // namespace korvanti
