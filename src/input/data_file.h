#pragma once
// The data file being read: opened read-only and read through a 2048-byte buffer. A line ends at
// LF or CR LF, a code 26 ends the file, and a line longer than 255 characters keeps its first 255.
#include <array>
#include <cstddef>
#include <string>

#include "platform/host_file.h"

namespace korvanti {

inline constexpr std::size_t DATA_FILE_BUFFER_SIZE = 2048;
inline constexpr std::size_t MAX_LINE_LENGTH = 255;

class DataFile {
 public:
  // Each returns 0 or the host's error number.
  int Open(const std::string& host_path);
  int Close();
  bool IsOpen() const { return file_.IsOpen(); }

  // at_end becomes true when no line is left: the end of the file or a code 26 comes next.
  int AtEnd(bool& at_end);
  // The next line without its line end, in CP437 (DecodeDataLine of the platform), at most 255
  // characters.
  int ReadLine(std::string& line);

 private:
  // Makes the next byte available in the buffer unless the file has ended.
  int Fill();
  // Reads the line that lies whole in the buffer in plain ASCII; false leaves it to the general
  // reading.
  bool ReadPlainLine(std::string& line);
  // The general reading: across buffer loads, up to a code 26, decoded unless plain ASCII.
  int ReadAnyLine(std::string& line);

  HostFile file_;
  std::array<char, DATA_FILE_BUFFER_SIZE> buffer_{};
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  std::size_t mark_ = 0;  // the buffer's first code 26, or filled_ when it holds none
  std::size_t high_ = 0;  // a byte at or beyond position_ such that none between is above 127
  bool ended_ = false;    // the physical end or a code 26 was met
  std::string raw_;       // bytes of the line being read, kept across calls to avoid reallocation
};

}  // namespace korvanti
