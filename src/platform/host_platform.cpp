/*
 * Supplies the host's clock and memory figures. MakeHostPlatform stores the two functions, not
 * their results, so each call measures afresh. The memory figure starts from what the system
 * reports and is then lowered by each resource limit that is set.
 */
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <time.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <limits>

#include "platform/platform.h"

namespace korvanti {

namespace {

LocalTime HostNow() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  localtime_r(&ts.tv_sec, &local);
  LocalTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.weekday = local.tm_wday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  // A leap second may arrive as 60; it is reported as 59.
  t.second = std::min(local.tm_sec, 59);
  // 987,654,321 ns gives 98.
  t.hundredths = static_cast<int>(ts.tv_nsec / 10'000'000);
  return t;
}

// A "Key:   1234 kB" figure of a /proc status file, in bytes; -1 when it is not there.
std::int64_t ProcFigure(const char* path, std::string_view key) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    // The colon must follow directly, so a key that is only the beginning of a longer one does not
    // match.
    if (line.compare(0, key.size(), key) != 0 || line.size() <= key.size() ||
        line[key.size()] != ':')
      continue;
    // Extraction skips the blanks and stops before the unit: "   2048 kB" gives 2048, returned as
    // 2,097,152.
    std::istringstream fields(line.substr(key.size() + 1));
    std::int64_t kilobytes = -1;
    if (fields >> kilobytes) return kilobytes * 1024;
  }
  return -1;
}

// The smaller of what the system reports available and what the resource limits leave: each
// limit less what the process already uses of it.
std::int64_t HostAvailableMemory() {
  std::int64_t available = ProcFigure("/proc/meminfo", "MemAvailable");
  // Kernels without the MemAvailable line are asked through sysinfo. If that fails too, the
  // largest value stands in, so the limits below alone decide.
  if (available < 0) {
    struct sysinfo info {};
    available = sysinfo(&info) == 0
                    ? static_cast<std::int64_t>(info.freeram + info.bufferram) * info.mem_unit
                    : std::numeric_limits<std::int64_t>::max();
  }
  const std::pair<int, const char*> limits[] = {{RLIMIT_AS, "VmSize"}, {RLIMIT_DATA, "VmData"}};
  for (const auto& [resource, used_key] : limits) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) continue;
    // A missing figure comes back as -1 and counts as nothing used.
    const std::int64_t used = std::max<std::int64_t>(0, ProcFigure("/proc/self/status", used_key));
    const std::int64_t left = static_cast<std::int64_t>(limit.rlim_cur) - used;
    // A limit of 100 MB with 30 MB in use leaves 70 MB; use above the limit counts as 0, not as a
    // negative amount.
    available = std::min(available, std::max<std::int64_t>(0, left));
  }
  return available;
}

}  // namespace

Platform MakeHostPlatform() {
  Platform platform;
  platform.now = HostNow;
  platform.available_memory = HostAvailableMemory;
  return platform;
}

}  // namespace korvanti
