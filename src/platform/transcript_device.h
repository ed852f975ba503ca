#pragma once
// The console on standard streams that are not both terminals: keys are the bytes of standard
// input, and standard output gets each screen line once, as UTF-8, when the cursor leaves it.
#include <string>

#include "platform/console_device.h"
#include "platform/key_parser.h"

namespace korvanti {

class TranscriptDevice : public ConsoleDevice {
 public:
  TranscriptDevice(int input_fd, int output_fd);

  void Attach(ScreenModel& screen) override;
  // Sends the lines finished so far; the line being typed waits for its end.
  void Present(const ScreenModel& screen) override;
  std::uint8_t ReadKey(const ScreenModel& screen) override;
  bool KeyPressed() override;
  // The input is a script typed in order: nothing typed ahead is dropped.
  void FlushKeyboard() override {}
  void WriteStandardOutput(std::string_view cp437) override;
  // Writes the unfinished line and everything still held.
  void Finish(const ScreenModel& screen) override;

 private:
  void AppendRow(int row);
  void Flush();
  // Reads once and feeds the parser; at the end of input the parser resolves what it holds.
  void ReadInput();

  int input_fd_, output_fd_;
  ScreenModel* screen_ = nullptr;
  KeyParser parser_;
  std::string pending_output_;
  std::string scratch_;  // the UTF-8 form of one glyph
  bool input_ended_ = false;
};

}  // namespace korvanti
