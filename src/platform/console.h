#pragma once
// The console text stream of questions, messages and on-screen reports: the screen model driven
// as a text-mode window, and the keyboard. All text is CP437.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console_device.h"
#include "platform/screen_model.h"

namespace korvanti {

class Console {
 public:
  explicit Console(ConsoleDevice& device);

  void Write(std::string_view text);
  void WriteLine(std::string_view text = {});
  void WriteChar(char c);
  // The bell (code 7): a beep on the terminal, BEL in a transcript.
  void Bell();

  void SetTextColour(int colour);
  void SetTextBackground(int background);
  void SetWindow(int left, int top, int right, int bottom);
  void ClearWindow();
  void GotoXY(int x, int y);
  int WhereX() const;
  int WhereY() const;
  CursorShape GetCursorShape() const;
  void SetCursorShape(CursorShape shape);

  std::uint8_t ReadKey();
  bool KeyPressed();
  void FlushKeyboard();

  // From now on text goes, as plain lines, to the process's standard output (information screen).
  void UseStandardStreams();
  bool UsingStandardStreams() const { return standard_streams_; }

  // Shows the screen now (before a long computation or at the end of the program).
  void Present();
  void Finish();

  ScreenModel& Screen() { return screen_; }
  const ScreenModel& Screen() const { return screen_; }
  ConsoleDevice& Device() { return device_; }

 private:
  ConsoleDevice& device_;
  ScreenModel screen_;
  bool standard_streams_ = false;
};

}  // namespace korvanti
