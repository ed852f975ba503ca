#pragma once
// The one drive C: that the program sees. Its root is a host folder ("/" in production); every
// name the program uses is a DOS name (CP437, backslashes, 8.3) that is mapped to a host path
// here, component by component and without regard to letter case. The reserved device names map
// to host devices; CON is the console, which has no host path.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_file.h"

namespace korvanti {

inline constexpr int kReadOnlyAttribute = 1;
inline constexpr int kHiddenAttribute = 2;
inline constexpr int kSystemAttribute = 4;
inline constexpr int kVolumeLabelAttribute = 8;
inline constexpr int kDirectoryAttribute = 16;
inline constexpr int kArchiveAttribute = 32;
inline constexpr int kAllEntryKinds = 63;

// One entry of a directory search: the 8.3 name in upper case ("SALES.DAT", "DATA", "..").
struct DirEntry {
  std::string name;
  int attributes = 0;
};

// Bytes free and in all on a drive; -1 when the platform cannot tell.
struct DriveSpace {
  std::int64_t free_bytes = -1;
  std::int64_t total_bytes = -1;
};

class Drive {
 public:
  explicit Drive(std::string host_root = "/");
  const std::string& HostRoot() const { return host_root_; }

  // The host's current directory as "C:\..." in the host's spelling; "C:\" when it lies outside
  // the root.
  std::string CurrentDirectory() const;
  // The name with drive and directories, "." and ".." resolved, in upper case. A name that ends
  // in a separator, an empty name and a bare drive keep the final backslash ("C:\WORK\").
  std::string FullPath(std::string_view name) const;

  // The host device of a reserved device name given alone (NUL -> /dev/null); nothing for CON,
  // CLOCK$ and every other name.
  std::optional<std::string> DeviceHostPath(std::string_view name) const;
  // Points a device name at another host device (tests probe a printer on /dev/null).
  void MapDevice(std::string_view name, std::string host_path);
  // True when the name denotes a device: its last part, without extension, is a reserved name
  // (so "nul", "c:\data\nul.txt" and "Con" all do).
  static bool NamesDevice(std::string_view name);
  // True when the name denotes the console device CON in the same way.
  static bool NamesConsole(std::string_view name);

  // The host path of an existing file, device or directory; nothing when it is not there, is on
  // another drive or is the console.
  std::optional<std::string> HostPathForRead(std::string_view name) const;
  // The host path under which a file of that name is created or replaced: an existing entry
  // matching the name in any letter case, else the name as given in an existing directory.
  std::optional<std::string> HostPathForCreate(std::string_view name) const;

  // Opening by DOS name; 0 or the host's error number (ENOENT when the name cannot be mapped,
  // ENODEV for the console and CLOCK$, which no file can stand for).
  int OpenRead(std::string_view name, HostFile& file) const;
  int Create(std::string_view name, HostFile& file) const;
  int OpenWriteNonBlocking(std::string_view name, HostFile& file) const;
  // True when the name opens for reading (devices always count); a directory does not.
  bool Exists(std::string_view name) const;
  // A plain file, not a device: only such a file can be read as data (a host device reached by
  // its path, such as c:\dev\zero, would never end a line).
  bool IsRegularFile(std::string_view name) const;
  // Length in bytes, 0 for a device, -1 when the name cannot be opened for reading.
  std::int64_t Size(std::string_view name) const;

  // The entries of directory `dir` ("C:\DATA\") whose names fit 8.3 and match the DOS wildcard
  // pattern ("*.DAT"): "." and ".." first in a subdirectory, then the rest in name order. An
  // unknown drive or directory gives no entries.
  std::vector<DirEntry> Search(std::string_view dir, std::string_view pattern) const;
  // Drive 3 is C:, the only one; others give -1 for both figures.
  DriveSpace Space(int drive_number) const;
  // Makes Space report fixed figures for C: (tests compare whole listing lines).
  void FixSpace(DriveSpace space) { fixed_space_ = space; }

 private:
  std::string host_root_;
  std::map<std::string, std::string> device_hosts_;  // upper-case device name -> host path
  std::optional<DriveSpace> fixed_space_;
};

// DOS wildcard matching of an 8.3 name against a pattern: name and extension are matched
// separately, "?" matches one character or the blank padding, "*" fills the rest of its part.
bool MatchesDosPattern(std::string_view name, std::string_view pattern);
// The upper-case 8.3 form of a host name, or nothing when it does not fit (too long, two points,
// a leading point, a character no DOS name may hold).
std::optional<std::string> DosNameOf(std::string_view host_name);

}  // namespace korvanti
