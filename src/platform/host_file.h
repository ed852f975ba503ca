#pragma once
// A host file or device opened by its host path. Every operation returns 0 or the host's error
// number; reads and writes retry interrupted calls and finish partial writes.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace korvanti {

class HostFile {
 public:
  HostFile() = default;
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;
  HostFile(HostFile&& other) noexcept;
  HostFile& operator=(HostFile&& other) noexcept;
  ~HostFile();

  int OpenRead(const std::string& host_path);    // read-only
  int Create(const std::string& host_path);      // write, created or truncated
  int OpenWrite(const std::string& host_path);   // write to an existing file or device
  int OpenWriteNonBlocking(const std::string& host_path);  // devices probed without waiting
  // got is 0 at the end of the file.
  int Read(char* buffer, std::size_t size, std::size_t& got);
  int Write(const char* data, std::size_t size);
  // For a descriptor opened without blocking: waits for the device to take the data until the
  // deadline; ETIMEDOUT when it has not taken all of it by then.
  int WriteBefore(const char* data, std::size_t size,
                  std::chrono::steady_clock::time_point deadline);
  int Close();
  bool IsOpen() const { return fd_ >= 0; }
  // What the open descriptor is: a character device gets every line at once, and only a regular
  // file is data (an endless device such as /dev/zero never ends a line).
  bool IsCharacterDevice() const;
  bool IsRegularFile() const;
  int Descriptor() const { return fd_; }

 private:
  int fd_ = -1;
};

// Size in bytes of a host file, or -1 when it cannot be opened for reading.
std::int64_t HostFileSize(const std::string& host_path);
// The host's description of an error number.
std::string ErrorDescription(int error_number);

}  // namespace korvanti
