#pragma once
// What shows the screen model and delivers the keys: the terminal, the transcript on standard
// streams, or a scripted device in tests. Keys arrive as the original codes: one byte for an
// ordinary key, 0 followed by a second code for an extended key.
#include <cstdint>
#include <string_view>

#include "platform/screen_model.h"

namespace korvanti {

class ConsoleDevice {
 public:
  virtual ~ConsoleDevice() = default;

  // Called once when the console takes the device; a device hooks the model's row and bell events.
  virtual void Attach(ScreenModel& screen) = 0;
  // Shows what the model holds now (the terminal sends what changed). Called before every wait.
  virtual void Present(const ScreenModel& screen) = 0;
  // Blocks for the next key code. Ends the program (console read failure) when input has ended.
  virtual std::uint8_t ReadKey(const ScreenModel& screen) = 0;
  virtual bool KeyPressed() = 0;
  virtual void FlushKeyboard() = 0;
  // Plain sequential output on the process's standard output (after UseStandardStreams), CP437.
  virtual void WriteStandardOutput(std::string_view cp437) = 0;
  // The program ends: show the final state (the transcript writes the unfinished line).
  virtual void Finish(const ScreenModel& screen) = 0;
};

}  // namespace korvanti
