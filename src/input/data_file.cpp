#include "input/data_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/cp437.h"

namespace korvanti {

namespace {
constexpr char kEndOfFileMark = 26;
// Enough bytes for 255 characters of up to four UTF-8 bytes each; the rest of a line is skipped.
constexpr std::size_t kRawLineLimit = 4 * MAX_LINE_LENGTH;

// True when no byte has its high bit set; looked at eight bytes at a time.
bool IsAscii(const std::string& bytes) {
  std::uint64_t seen = 0;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, 8);
    seen |= word;
  }
  for (; i < bytes.size(); ++i) seen |= static_cast<unsigned char>(bytes[i]);
  return (seen & 0x8080808080808080ULL) == 0;
}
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
    // The bytes up to the next line feed or code 26 that the buffer holds, taken at once.
    const char* const begin = buffer_.data() + position_;
    const char* const end = buffer_.data() + filled_;
    const auto available = static_cast<std::size_t>(end - begin);
    const auto* line_end = static_cast<const char*>(std::memchr(begin, '\n', available));
    const char* stop = line_end != nullptr ? line_end : end;
    const auto* mark = static_cast<const char*>(
        std::memchr(begin, kEndOfFileMark, static_cast<std::size_t>(stop - begin)));
    if (mark != nullptr) stop = mark;
    const auto count = static_cast<std::size_t>(stop - begin);
    const std::size_t kept = std::min(count, kRawLineLimit - raw_.size());
    raw_.append(begin, kept);
    length += count;
    position_ += count;
    if (stop == end) continue;
    if (*stop == kEndOfFileMark) {
      ended_ = true;
      break;
    }
    ++position_;
    line_feed = true;
    break;
  }
  // CR LF ends a line as LF does; a CR elsewhere is an ordinary character.
  if (line_feed && length == raw_.size() && !raw_.empty() && raw_.back() == '\r') raw_.pop_back();
  // A plain ASCII line is its own CP437 text; it is copied into the caller's room as it stands.
  if (IsAscii(raw_))
    line.assign(raw_, 0, MAX_LINE_LENGTH);
  else
    line = DecodeDataLine(raw_);
  if (line.size() > MAX_LINE_LENGTH) line.resize(MAX_LINE_LENGTH);
  return 0;
}

}  // namespace korvanti
