#pragma once
// A console device for tests and fuzzing: keys come from a script, the screen model is inspected
// directly, bells are counted and standard output is kept in a string.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console_device.h"

namespace korvanti {

class ScriptedDevice : public ConsoleDevice {
 public:
  // Appends key codes; extended keys are two codes, 0 and the second code.
  void Type(std::string_view keys);
  void Key(std::uint8_t code);
  void Extended(std::uint8_t second_code);
  std::size_t KeysLeft() const { return keys_.size(); }

  void Attach(ScreenModel& screen) override;
  void Present(const ScreenModel&) override {}
  // When the script has run out the program ends with kEndOfInputStatus, as at the end of input.
  std::uint8_t ReadKey(const ScreenModel& screen) override;
  bool KeyPressed() override { return !keys_.empty(); }
  // Tests type ahead of the prompts, so flushing discards nothing unless asked to.
  void FlushKeyboard() override;
  void WriteStandardOutput(std::string_view cp437) override { standard_output += cp437; }
  void Finish(const ScreenModel& screen) override;

  bool flush_discards = false;  // make FlushKeyboard drop waiting keys, as a real keyboard does
  int bells = 0;
  std::string standard_output;
  // Every row as it was when the cursor left it, in order: the transcript of the session.
  std::vector<std::string> lines;
  int flushes = 0;

 private:
  std::deque<std::uint8_t> keys_;
  ScreenModel* screen_ = nullptr;
};

}  // namespace korvanti
