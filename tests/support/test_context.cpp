/*
 * Supplies tests with a platform whose clock and memory figure stay constant, and turns a
 * ProgramStop exception into a comparable value.
 */
#include "support/test_context.h"

#include "platform/program_stop.h"

namespace korvanti::test {

LocalTime FixedTestTime() {
  LocalTime t;
  t.year = 1995;
  t.month = 3;
  t.day = 7;
  // Not computed from the date above; change them together.
  t.weekday = 2;  // Tuesday
  t.hour = 9;
  t.minute = 5;
  t.second = 3;
  t.hundredths = 0;
  return t;
}

Platform MakeTestPlatform() {
  Platform platform;
  platform.now = FixedTestTime;
  platform.available_memory = [] { return kTestMemory; };
  return platform;
}

std::optional<int> StopStatus(const std::function<void()>& run) {
  try {
    run();
  } catch (const ProgramStop& stop) {
    return stop.status;
  }
  // Reached only on normal return; other exceptions propagate to the caller.
  return std::nullopt;
}

}  // namespace korvanti::test
