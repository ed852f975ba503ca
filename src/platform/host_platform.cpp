#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <time.h>

#include <algorithm>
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
  t.second = std::min(local.tm_sec, 59);
  t.hundredths = static_cast<int>(ts.tv_nsec / 10'000'000);
  return t;
}

// The smaller of what the system reports available and what the resource limits leave.
std::int64_t HostAvailableMemory() {
  std::int64_t available = std::numeric_limits<std::int64_t>::max();
  struct sysinfo info {};
  if (sysinfo(&info) == 0)
    available = static_cast<std::int64_t>(info.freeram + info.bufferram) * info.mem_unit;
  for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
    rlimit limit{};
    if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
      available = std::min<std::int64_t>(available, static_cast<std::int64_t>(limit.rlim_cur));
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
