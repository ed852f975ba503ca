// The real host's clock and memory figure.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/platform.h"

namespace korvanti {
namespace {

TEST(HostPlatform, ClockReadsAPlausibleLocalTime) {
  const Platform platform = MakeHostPlatform();
  const LocalTime t = platform.now();
  EXPECT_GE(t.year, 2000);
  EXPECT_TRUE(t.month >= 1 && t.month <= 12);
  EXPECT_TRUE(t.day >= 1 && t.day <= 31);
  EXPECT_TRUE(t.weekday >= 0 && t.weekday <= 6);
  EXPECT_TRUE(t.hour >= 0 && t.hour <= 23);
  EXPECT_TRUE(t.minute >= 0 && t.minute <= 59);
  EXPECT_TRUE(t.second >= 0 && t.second <= 59);
  EXPECT_TRUE(t.hundredths >= 0 && t.hundredths <= 99);
}

std::int64_t VirtualSize() {
  std::ifstream in("/proc/self/status");
  std::string key;
  while (in >> key) {
    if (key == "VmSize:") {
      std::int64_t kilobytes = 0;
      in >> kilobytes;
      return kilobytes * 1024;
    }
  }
  return -1;
}

TEST(HostPlatform, MemoryIsWhatTheLimitLeavesAfterWhatIsUsed) {
  const Platform platform = MakeHostPlatform();
  EXPECT_GT(platform.available_memory(), 0);
  // In a child, so that the lowered limit does not touch the other tests.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const std::int64_t used = VirtualSize();
    constexpr std::int64_t kRoom = 64 << 20;
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = static_cast<rlim_t>(used + kRoom);
    if (used < 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(2);
    const std::int64_t available = MakeHostPlatform().available_memory();
    // What is left is the room, less the little the call itself may have mapped.
    ::_exit(available > 0 && available <= kRoom && available > kRoom / 2 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace korvanti
