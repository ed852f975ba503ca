#pragma once
// A fresh program context on the screen model: keys come from `device`, the clock always reads
// Tue 7 March 1995 09:05:03.00 and plenty of memory is available. The data set is not allocated;
// call AllocateBlocks(ctx.data) where a test needs it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "driver/context.h"
#include "platform/console.h"
#include "platform/platform.h"
#include "platform/scripted_device.h"

namespace korvanti::test {

inline constexpr std::int64_t kTestMemory = std::int64_t{1} << 30;

LocalTime FixedTestTime();
Platform MakeTestPlatform();

struct TestContext {
  ScriptedDevice device;
  Console console{device};
  Platform platform = MakeTestPlatform();
  Context ctx{console, platform};

  // The characters of an absolute screen row, trailing blanks dropped.
  std::string Row(int row) const { return console.Screen().RowText(row); }
};

// Runs `run`; the status of the ProgramStop that ended it, or nothing when it returned.
std::optional<int> StopStatus(const std::function<void()>& run);

// The attribute byte of a cell in the given text colour and background.
constexpr std::uint8_t Attr(int colour, int background) {
  return static_cast<std::uint8_t>(colour | (background << 4));
}

}  // namespace korvanti::test
