/*
 * Moves bytes over raw descriptors, blocking or not. A full or empty non-blocking descriptor is
 * waited for with poll and the call is then repeated, so the caller never sees EAGAIN from a read
 * or write.
 */
#include "platform/fd_io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace korvanti {

int WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        pollfd p{fd, POLLOUT, 0};
        ::poll(&p, 1, -1);
        continue;
      }
      return errno;
    }
    // Nothing was taken and errno is not set; going on would repeat the same write for ever.
    if (n == 0) return EIO;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

int ReadSome(int fd, char* buffer, std::size_t size, std::size_t& got) {
  got = 0;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, size);
    if (n >= 0) {
      got = static_cast<std::size_t>(n);
      return 0;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      pollfd p{fd, POLLIN, 0};
      ::poll(&p, 1, -1);
      continue;
    }
    return errno;
  }
}

int WaitReadable(int fd, int timeout_ms, bool& readable) {
  readable = false;
  pollfd p{fd, POLLIN, 0};
  const int n = ::poll(&p, 1, timeout_ms);
  // A timeout gives n = 0: readable stays false and the result is still 0.
  if (n < 0) return errno;
  readable = n > 0;  // POLLHUP and POLLERR count: the read then tells what happened
  return 0;
}

}  // namespace korvanti
