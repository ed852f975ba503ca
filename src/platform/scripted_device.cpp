/*
 * Plays queued key codes to the program and, through hooks on the attached screen, counts bells
 * and records written rows as the cursor leaves them.
 */
#include "platform/scripted_device.h"

#include "platform/platform.h"
#include "platform/program_stop.h"

namespace korvanti {

void ScriptedDevice::Type(std::string_view keys) {
  for (unsigned char c : keys) keys_.push_back(c);
}
void ScriptedDevice::Key(std::uint8_t code) { keys_.push_back(code); }
void ScriptedDevice::Extended(std::uint8_t second_code) {
  keys_.push_back(0);
  keys_.push_back(second_code);
}

void ScriptedDevice::Attach(ScreenModel& screen) {
  screen_ = &screen;
  screen.on_bell = [this] { ++bells; };
  // Called before a line feed scrolls the window, so the row number still finds the finished text.
  screen.on_row_left = [this](int row) { lines.push_back(screen_->RowText(row)); };
}

std::uint8_t ScriptedDevice::ReadKey(const ScreenModel&) {
  if (keys_.empty()) StopProgram(kEndOfInputStatus);
  const std::uint8_t key = keys_.front();
  keys_.pop_front();
  return key;
}

void ScriptedDevice::FlushKeyboard() {
  ++flushes;
  if (flush_discards) keys_.clear();
}

void ScriptedDevice::Finish(ScreenModel const& screen) {
  (void)screen;
  // Flushing needs the non-const screen kept by Attach; a last row without a line feed reaches
  // lines here.
  if (screen_) screen_->FlushPendingRow();
}

}  // namespace korvanti
