/*
 * Routes text either into the screen model or, once UseStandardStreams has been called, to the
 * device as plain output. Window, colour and cursor calls act on the model in both cases. The
 * device is handed the model at Present, ReadKey and Finish, so a write alone does not call for a
 * display.
 */
#include "platform/console.h"

namespace korvanti {

Console::Console(ConsoleDevice& device) : device_(device) { device_.Attach(screen_); }

void Console::Write(std::string_view text) {
  if (standard_streams_) {
    device_.WriteStandardOutput(text);
    return;
  }
  screen_.Write(text);
}

void Console::WriteLine(std::string_view text) {
  Write(text);
  if (standard_streams_)
    device_.WriteStandardOutput("\n");
  else {
    // The model gets both characters, return and line feed; the plain stream gets just the line
    // feed.
    screen_.Put('\r');
    screen_.Put('\n');
  }
}

void Console::WriteChar(char c) { Write(std::string_view(&c, 1)); }

void Console::Bell() { Write("\a"); }

void Console::SetTextColour(int colour) { screen_.SetTextColour(colour); }
void Console::SetTextBackground(int background) { screen_.SetTextBackground(background); }
void Console::SetWindow(int left, int top, int right, int bottom) {
  screen_.SetWindow(left, top, right, bottom);
}
void Console::ClearWindow() { screen_.ClearWindow(); }
void Console::GotoXY(int x, int y) { screen_.GotoXY(x, y); }
int Console::WhereX() const { return screen_.WhereX(); }
int Console::WhereY() const { return screen_.WhereY(); }
CursorShape Console::GetCursorShape() const { return screen_.GetCursorShape(); }
// Bit 5 of the start line hides the cursor; it is always cleared so the cursor stays visible.
void Console::SetCursorShape(CursorShape shape) {
  // For example 0x26 becomes 0x06: bit 5 goes, the line number stays.
  shape.start = static_cast<std::uint8_t>(shape.start & ~0x20);
  screen_.SetCursorShape(shape);
}

std::uint8_t Console::ReadKey() { return device_.ReadKey(screen_); }
bool Console::KeyPressed() { return device_.KeyPressed(); }
void Console::FlushKeyboard() { device_.FlushKeyboard(); }

// Nothing in the class clears the flag, so the switch lasts for the console's life.
void Console::UseStandardStreams() { standard_streams_ = true; }

void Console::Present() { device_.Present(screen_); }
void Console::Finish() { device_.Finish(screen_); }

}  // namespace korvanti
