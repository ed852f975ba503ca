#include "platform/transcript_device.h"

#include "platform/cp437.h"
#include "platform/fatal_error.h"
#include "platform/fd_io.h"

namespace korvanti {

namespace {
constexpr std::size_t kReadChunk = 512;
constexpr std::size_t kOutputChunk = 8192;  // written early past this much
}  // namespace

TranscriptDevice::TranscriptDevice(int input_fd, int output_fd)
    : input_fd_(input_fd), output_fd_(output_fd) {}

void TranscriptDevice::Attach(ScreenModel& screen) {
  screen_ = &screen;
  pending_output_.reserve(2 * kOutputChunk);
  screen.on_row_left = [this](int row) { AppendRow(row); };
  screen.on_bell = [this] { pending_output_ += '\a'; };
}

// The row as RowText gives it (trailing blanks dropped), in UTF-8, read from the cells directly.
void TranscriptDevice::AppendRow(int row) {
  const auto& cells = screen_->Cells(row);
  char text[kScreenWidth * 3 + 1];  // no CP437 glyph takes more than three bytes
  const int ascii = CopyAsciiRowText(cells, text);
  std::size_t length = 0;
  if (ascii >= 0) {
    length = static_cast<std::size_t>(ascii);
  } else {
    const int last = TextLength(cells);
    for (int col = 0; col < last; ++col) {
      const std::uint8_t ch = cells[static_cast<std::size_t>(col)].ch;
      if (ch >= 32 && ch < 127) {
        text[length++] = static_cast<char>(ch);
        continue;
      }
      scratch_.clear();
      AppendUtf8(scratch_, Cp437ToUnicode(ch));
      for (const char byte : scratch_) text[length++] = byte;
    }
  }
  text[length++] = '\n';
  pending_output_.append(text, length);
  if (pending_output_.size() > kOutputChunk) Flush();
}

void TranscriptDevice::Flush() {
  if (pending_output_.empty()) return;
  // Emptied before a failure is reported, so that nothing is sent twice; the room stays.
  const int error = WriteAll(output_fd_, pending_output_);
  pending_output_.clear();
  if (error != 0) FatalConsoleError(error, "writing the standard output");
}

void TranscriptDevice::Present(const ScreenModel&) { Flush(); }

void TranscriptDevice::ReadInput() {
  char buffer[kReadChunk];
  std::size_t got = 0;
  if (const int error = ReadSome(input_fd_, buffer, sizeof buffer, got); error != 0)
    FatalConsoleError(error, "reading a key from the standard input");
  if (got == 0) {
    input_ended_ = true;
    parser_.Resolve();  // an Esc at the very end is a lone Esc
    return;
  }
  for (std::size_t i = 0; i < got; ++i) parser_.Feed(static_cast<std::uint8_t>(buffer[i]));
}

std::uint8_t TranscriptDevice::ReadKey(const ScreenModel&) {
  // No waiting on an Esc: the next byte of the script, or its end, settles it. The lines so far
  // go out before the program may wait for input; keys typed ahead need no wait, so the output
  // gathers on into larger writes.
  while (!parser_.HasCode()) {
    Flush();
    if (input_ended_) EndOfKeyboardInput();
    ReadInput();
  }
  return parser_.TakeCode();
}

bool TranscriptDevice::KeyPressed() {
  while (!parser_.HasCode() && !input_ended_) {
    bool readable = false;
    if (WaitReadable(input_fd_, 0, readable) != 0 || !readable) break;
    ReadInput();
  }
  return parser_.HasCode();
}

void TranscriptDevice::WriteStandardOutput(std::string_view cp437) {
  pending_output_ += Cp437TextToUtf8(cp437);
  if (pending_output_.size() > kOutputChunk) Flush();
}

void TranscriptDevice::Finish(const ScreenModel&) {
  if (screen_) screen_->FlushPendingRow();
  Flush();
}

}  // namespace korvanti
