/*
 * Owns one host descriptor and turns each system call's outcome into 0 or an errno value. The open
 * calls all go through OpenWith, which drops the old descriptor first and refuses directories. A
 * value of -1 in fd_ means closed; reads and writes then give EBADF, and moving an object leaves
 * its source in that state so that a descriptor has one owner.
 */
#include "platform/host_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace korvanti {

HostFile::HostFile(HostFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

HostFile& HostFile::operator=(HostFile&& other) noexcept {
  // Without this test a self-move would close the very descriptor it is meant to keep.
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

HostFile::~HostFile() {
  if (fd_ >= 0) ::close(fd_);
}

namespace {
int OpenWith(int& fd, const std::string& path, int flags) {
  if (fd >= 0) {
    ::close(fd);
    // Cleared at once, so a failed open leaves the object closed rather than holding a stale
    // number.
    fd = -1;
  }
  do {
    // O_CLOEXEC keeps the descriptor out of programs started later; the umask narrows mode 0666
    // for a new file.
    fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno;
  // A directory opens for reading on the host but is no file to the program.
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    fd = -1;
    return EISDIR;
  }
  return 0;
}
}  // namespace

int HostFile::OpenRead(const std::string& host_path) { return OpenWith(fd_, host_path, O_RDONLY); }

int HostFile::Create(const std::string& host_path) {
  return OpenWith(fd_, host_path, O_WRONLY | O_CREAT | O_TRUNC);
}

int HostFile::OpenWrite(const std::string& host_path) {
  // O_NOCTTY: opening a terminal as an output device must not make it the controlling terminal.
  return OpenWith(fd_, host_path, O_WRONLY | O_NOCTTY);
}

int HostFile::OpenWriteNonBlocking(const std::string& host_path) {
  return OpenWith(fd_, host_path, O_WRONLY | O_NONBLOCK | O_NOCTTY);
}

int HostFile::Read(char* buffer, std::size_t size, std::size_t& got) {
  got = 0;
  if (fd_ < 0) return EBADF;
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, size);
    if (n >= 0) {
      got = static_cast<std::size_t>(n);
      return 0;
    }
    if (errno != EINTR) return errno;
  }
}

int HostFile::Write(const char* data, std::size_t size) {
  if (fd_ < 0) return EBADF;
  while (size > 0) {
    const ssize_t n = ::write(fd_, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

// The deadline is looked at only when the device refuses data, so a device that keeps accepting
// may run past it. Bytes taken before a timeout stay written, and the caller is not told how many.
int HostFile::WriteBefore(const char* data, std::size_t size,
                          std::chrono::steady_clock::time_point deadline) {
  if (fd_ < 0) return EBADF;
  while (size > 0) {
    const ssize_t n = ::write(fd_, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
      continue;
    }
    if (n == 0) return EIO;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return errno;
    // Worked out anew on each pass, so interrupted waits do not add up beyond the deadline. The
    // cast cuts fractions: 0.9 ms left counts as 0 and times out.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return ETIMEDOUT;
    pollfd ready{fd_, POLLOUT, 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
    if (polled < 0 && errno != EINTR) return errno;
    if (polled > 0 && (ready.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return EIO;
  }
  return 0;
}

bool HostFile::IsCharacterDevice() const {
  struct stat st {};
  return fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISCHR(st.st_mode);
}

bool HostFile::IsRegularFile() const {
  struct stat st {};
  return fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
}

int HostFile::Close() {
  if (fd_ < 0) return 0;
  // fd_ is given up before the close, so neither a second Close nor the destructor can close a
  // number that may since belong to another file.
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0 && errno != EINTR) return errno;
  return 0;
}

std::int64_t HostFileSize(const std::string& host_path) {
  HostFile file;
  if (file.OpenRead(host_path) != 0) return -1;
  struct stat st {};
  if (::fstat(file.Descriptor(), &st) != 0) return -1;
  if (!S_ISREG(st.st_mode)) return 0;  // devices measure 0
  return static_cast<std::int64_t>(st.st_size);
}

std::string ErrorDescription(int error_number) { return std::strerror(error_number); }

}  // namespace korvanti
