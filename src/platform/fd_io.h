#pragma once
// Whole writes and single reads on a descriptor, with interrupted calls retried.
#include <cstddef>
#include <string_view>

namespace korvanti {

// Writes everything, waiting when the descriptor is non-blocking and full. 0 or errno.
int WriteAll(int fd, std::string_view data);
// One read of up to size bytes; got is 0 at the end of input. 0 or errno (never EINTR).
int ReadSome(int fd, char* buffer, std::size_t size, std::size_t& got);
// Whether a read would not block, within timeout_ms (-1 waits for ever). 0 or errno; EINTR is
// returned so that the caller can look at what the signal changed.
int WaitReadable(int fd, int timeout_ms, bool& readable);

}  // namespace korvanti
