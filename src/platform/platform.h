#pragma once
// The services the program takes from its host, reached through the context so that tests can
// put in a fixed clock, a chosen memory figure and a drive rooted in a temporary folder.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/drive.h"

namespace korvanti {

struct LocalTime {
  int year = 1995, month = 1, day = 1;  // month 1-12
  int weekday = 0;                      // 0 = Sunday
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

struct Platform {
  std::function<LocalTime()> now;
  // Largest block of memory the process could still obtain, in bytes.
  std::function<std::int64_t()> available_memory;
  Drive drive;
};

// The real host: local time, the system's memory figure and the drive C: rooted at "/".
Platform MakeHostPlatform();

// Status when standard input ends while a key is awaited, and other errors without a host number.
inline constexpr int kEndOfInputStatus = 201;

}  // namespace korvanti
