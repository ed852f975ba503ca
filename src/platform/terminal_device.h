#pragma once
// The console on a real terminal: raw keyboard, the screen model drawn at the top left by
// difference, the user's terminal settings put back on every way out, signals included.
#include <chrono>
#include <string>

#include "platform/console_device.h"
#include "platform/key_parser.h"
#include "platform/terminal_painter.h"

namespace korvanti {

// Status when the terminal window is smaller than the 80 x 25 screen.
inline constexpr int kTerminalTooSmallStatus = 202;

// Standard input and output are both terminals and TERM names one that takes escape sequences.
bool TerminalUsable();
CursorDialect DialectOfTerm(const char* term);

class TerminalDevice : public ConsoleDevice {
 public:
  TerminalDevice(int input_fd, int output_fd, CursorDialect dialect);
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;
  ~TerminalDevice() override;  // restores, whatever way the program left

  void Attach(ScreenModel& screen) override;
  void Present(const ScreenModel& screen) override;
  std::uint8_t ReadKey(const ScreenModel& screen) override;
  bool KeyPressed() override;
  void FlushKeyboard() override;
  void WriteStandardOutput(std::string_view cp437) override;
  void Finish(const ScreenModel& screen) override;

  // Puts back the terminal's settings, attributes, scroll region and cursor; once only.
  void Restore();

 private:
  // Raw mode, signal handlers and the first full drawing, at the first time the screen shows:
  // an information screen on standard output never touches the terminal's settings.
  void Start(const ScreenModel& screen);
  void Send(const std::string& bytes);
  // Feeds what can be read now, waiting at most timeout_ms (-1: until a byte comes).
  void ReadAvailable(int timeout_ms);
  // Passes to the parser the time since the last byte, so that a lone Esc resolves.
  void TickParser();

  int input_fd_, output_fd_;
  TerminalPainter painter_;
  KeyParser parser_;
  ScreenModel* screen_ = nullptr;
  bool started_ = false;
  bool restored_ = false;
  int bells_ = 0;
  std::chrono::steady_clock::time_point last_tick_{};
};

}  // namespace korvanti
