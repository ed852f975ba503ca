#include "input/data_file.h"

#include "platform/cp437.h"

namespace korvanti {

namespace {
constexpr char kEndOfFileMark = 26;
// Enough bytes for 255 characters of up to four UTF-8 bytes each; the rest of a line is skipped.
constexpr std::size_t kRawLineLimit = 4 * MAX_LINE_LENGTH;
}  // namespace

int DataFile::Open(const std::string& host_path) {
  position_ = 0;
  filled_ = 0;
  ended_ = false;
  raw_.reserve(kRawLineLimit);
  return file_.OpenRead(host_path);
}

int DataFile::Close() {
  position_ = 0;
  filled_ = 0;
  ended_ = false;
  return file_.Close();
}

int DataFile::Fill() {
  if (ended_ || position_ < filled_) return 0;
  position_ = 0;
  filled_ = 0;
  std::size_t got = 0;
  if (const int error = file_.Read(buffer_.data(), buffer_.size(), got); error != 0) return error;
  filled_ = got;
  if (got == 0) ended_ = true;
  return 0;
}

int DataFile::AtEnd(bool& at_end) {
  at_end = true;
  if (const int error = Fill(); error != 0) return error;
  if (!ended_ && buffer_[position_] == kEndOfFileMark) ended_ = true;
  at_end = ended_;
  return 0;
}

int DataFile::ReadLine(std::string& line) {
  raw_.clear();
  std::size_t length = 0;  // bytes of the line, kept or skipped
  bool line_feed = false;
  for (;;) {
    if (const int error = Fill(); error != 0) return error;
    if (ended_) break;
    const char c = buffer_[position_];
    if (c == kEndOfFileMark) {
      ended_ = true;
      break;
    }
    ++position_;
    if (c == '\n') {
      line_feed = true;
      break;
    }
    if (raw_.size() < kRawLineLimit) raw_.push_back(c);
    ++length;
  }
  // CR LF ends a line as LF does; a CR elsewhere is an ordinary character.
  if (line_feed && length == raw_.size() && !raw_.empty() && raw_.back() == '\r') raw_.pop_back();
  line = DecodeDataLine(raw_);
  if (line.size() > MAX_LINE_LENGTH) line.resize(MAX_LINE_LENGTH);
  return 0;
}

}  // namespace korvanti
