// Bytes the terminal backend sends per typed character while an answer is typed at a question.
// The real line editor runs on the real screen model; a console device paints the model with the
// terminal backend's painter before every key wait, exactly as the terminal device does, and
// counts what it would write.
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "console/line_editor.h"
#include "driver/context.h"
#include "platform/console.h"
#include "platform/platform.h"
#include "platform/terminal_painter.h"

namespace korvanti {
namespace {

class CountingDevice : public ConsoleDevice {
 public:
  void Attach(ScreenModel& screen) override {
    screen.on_bell = [this] { ++bells_; };
    screen.on_scroll = [this](const Window& w) { painter_.NoteScroll(w); };
  }
  void Present(const ScreenModel& screen) override {
    std::string out(static_cast<std::size_t>(bells_), '\a');
    bells_ = 0;
    painter_.Paint(screen, out);
    flushes.push_back(out.size());
  }
  std::uint8_t ReadKey(const ScreenModel& screen) override {
    Present(screen);
    const std::uint8_t key = keys.front();
    keys.pop_front();
    return key;
  }
  bool KeyPressed() override { return !keys.empty(); }
  void FlushKeyboard() override {}
  void WriteStandardOutput(std::string_view) override {}
  void Finish(const ScreenModel& screen) override { Present(screen); }

  std::deque<std::uint8_t> keys;
  std::vector<std::size_t> flushes;  // bytes of each write, in order

 private:
  TerminalPainter painter_;
  int bells_ = 0;
};

struct Figures {
  double per_character;
  std::size_t prompt_bytes, enter_bytes;
};

// Types `answer` (after `keys_before`) and Enter at a question on the bottom row of the window.
Figures Measure(const std::string& keys_before, const std::string& answer) {
  CountingDevice device;
  Console console(device);
  Platform platform = MakeHostPlatform();
  Context ctx(console, platform);
  console.SetTextColour(14);
  console.Write("KORVANTI Suite, Ver 2.0\r\n\r\n" + std::string(80, '-'));
  console.GotoXY(1, 25);
  console.SetTextColour(0);
  console.SetTextBackground(2);
  console.Write("status line");
  console.SetTextColour(14);
  console.SetTextBackground(0);
  console.SetWindow(1, 4, 80, 24);
  for (int i = 0; i < 30; ++i) console.WriteLine("an earlier line of the dialogue " + std::to_string(i));
  console.Present();
  device.flushes.clear();

  for (unsigned char c : keys_before) device.keys.push_back(c);
  for (unsigned char c : answer) device.keys.push_back(c);
  device.keys.push_back(13);
  std::string result;
  bool abort_request = false;
  EDREABLN(ctx, "VARIABLES> ", "", "", 79, result, abort_request);
  console.Present();

  // flushes: the prompt, one per key before the answer, one per typed character, and Enter.
  const std::size_t first = 1 + keys_before.size();
  std::size_t typed = 0;
  for (std::size_t i = first; i < first + answer.size(); ++i) typed += device.flushes[i];
  return {static_cast<double>(typed) / static_cast<double>(answer.size()), device.flushes[0],
          device.flushes.back()};
}

}  // namespace
}  // namespace korvanti

int main() {
  std::string answer;
  for (int i = 0; i < 60; ++i) answer.push_back(static_cast<char>('a' + i % 26));
  const auto at_end = korvanti::Measure("", answer);
  std::printf("editor_bytes: typing 60 characters at the end of the answer: %.2f bytes per "
              "character (target <= 16); prompt %zu bytes, Enter %zu bytes\n",
              at_end.per_character, at_end.prompt_bytes, at_end.enter_bytes);
  // For comparison: typed in insert mode in front of 20 characters, which move along each time.
  std::string before(20, 'X');
  before.push_back('\0');
  before.push_back(71);  // Home
  const auto in_front = korvanti::Measure(before, answer.substr(0, 40));
  std::printf("editor_bytes: typing 40 characters in front of 20 others: %.2f bytes per character\n",
              in_front.per_character);
  return at_end.per_character <= 16.0 ? 0 : 1;
}
