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

// The index of the first byte from `from` on with its high bit set, or size when there is none;
// 32 bytes at a time, then eight, up to the word that holds it.
std::size_t FirstHighByte(const char* bytes, std::size_t from, std::size_t size) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  const auto word_at = [bytes](std::size_t i) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + i, 8);
    return word;
  };
  std::size_t i = from;
  while (i + 32 <= size &&
         ((word_at(i) | word_at(i + 8) | word_at(i + 16) | word_at(i + 24)) & kHighBits) == 0)
    i += 32;
  while (i + 8 <= size && (word_at(i) & kHighBits) == 0) i += 8;
  while (i < size && static_cast<unsigned char>(bytes[i]) < 0x80) ++i;
  return i;
}

// True when no byte has its high bit set.
bool IsAscii(const std::string& bytes) {
  return FirstHighByte(bytes.data(), 0, bytes.size()) == bytes.size();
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
  const void* const mark = std::memchr(buffer_.data(), kEndOfFileMark, got);
  mark_ = mark != nullptr
              ? static_cast<std::size_t>(static_cast<const char*>(mark) - buffer_.data())
              : got;
  high_ = 0;
  return 0;
}

int DataFile::AtEnd(bool& at_end) {
  at_end = true;
  if (const int error = Fill(); error != 0) return error;
  if (!ended_ && buffer_[position_] == kEndOfFileMark) ended_ = true;
  at_end = ended_;
  return 0;
}

bool DataFile::ReadPlainLine(std::string& line) {
  const char* const begin = buffer_.data() + position_;
  const auto* const line_end =
      static_cast<const char*>(std::memchr(begin, '\n', filled_ - position_));
  if (line_end == nullptr) return false;
  const auto end = static_cast<std::size_t>(line_end - buffer_.data());
  // No code 26 comes before the line end: meeting one ends the reading, so mark_ lies ahead.
  if (mark_ < end) return false;
  if (high_ < position_) high_ = FirstHighByte(buffer_.data(), position_, filled_);
  if (high_ < end) return false;
  std::size_t length = end - position_;
  if (length > 0 && begin[length - 1] == '\r') --length;
  // clear and append reuse the line's room without the general replace.
  line.clear();
  line.append(begin, std::min(length, MAX_LINE_LENGTH));
  position_ = end + 1;
  return true;
}

int DataFile::ReadLine(std::string& line) {
  if (const int error = Fill(); error != 0) return error;
  if (!ended_ && ReadPlainLine(line)) return 0;
  return ReadAnyLine(line);
}

int DataFile::ReadAnyLine(std::string& line) {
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
