/*
 * Lets the program use DOS names on a POSIX host: one host directory plays the root of drive C,
 * and reserved device names stand for host device files. A name is expanded against the current
 * directory into a DosPath, then HostPathForRead walks it part by part, finding each host entry by
 * exact spelling or else without regard to case; HostPathForCreate lets the last part be new. The
 * open, size and search methods build on these two. In the other direction, DosNameOf gives host
 * entries their DOS spelling for Search.
 */
#include "platform/drive.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "platform/cp437.h"


namespace korvanti {

namespace {

constexpr std::array<std::string_view, 12> kDeviceNames = {
    "CON", "PRN", "LPT1", "LPT2", "LPT3", "LPT4", "NUL", "AUX", "COM1", "COM2", "COM3", "COM4"};
constexpr std::string_view kClockDevice = "CLOCK$";

// Host names are UTF-8, the program's are CP437.
std::string HostNameFromProgram(std::string_view cp437) { return Cp437ToUtf8(cp437); }

// Nothing when the host name is no valid UTF-8 or holds a character without a CP437 code.
std::optional<std::string> ProgramNameFromHost(std::string_view utf8) {
  const auto characters = DecodeUtf8(utf8);
  if (!characters) return std::nullopt;
  std::string out;
  for (char32_t c : *characters) {
    const auto code = UnicodeToCp437(c);
    if (!code) return std::nullopt;
    out += static_cast<char>(*code);
  }
  return out;
}

// Letter case as DOS folds names: a to z, and the three national letters of the code page.
std::string FoldCase(std::string_view cp437) {
  std::string out(cp437);
  for (char& c : out) {
    // In CP437, 134, 132 and 148 are a with ring, a and o with umlaut, and 143, 142 and 153 their
    // capitals. Other accented letters keep their case.
    switch (static_cast<unsigned char>(c)) {
      case 134: c = static_cast<char>(143); break;
      case 132: c = static_cast<char>(142); break;
      case 148: c = static_cast<char>(153); break;
      default:
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return out;
}

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = UpperAscii(c);
  return out;
}

// A DOS name taken apart: its drive letter and the directories and name below the root, in the
// spelling given (the letter case matters when a file is created).
struct DosPath {
  char drive = 'C';
  std::vector<std::string> parts;
  // Also true for the bare root and after a final . or .., where the path can only mean a
  // directory.
  bool ends_in_separator = false;
};

// Empty pieces are kept, so \A\\B gives "", A, "", B, and an empty string gives one empty piece;
// Expand drops them.
std::vector<std::string> SplitBackslashes(std::string_view s) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = s.find('\\', start);
    parts.emplace_back(s.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

// With C:\DATA current, c:..\x.txt starts from the part DATA, loses it to .. and ends as C:\x.txt.
// The work is on the text alone; no file is looked at.
DosPath Expand(std::string_view name, std::string_view current_directory) {
  std::string s(name);
  std::replace(s.begin(), s.end(), '/', '\\');
  DosPath path;
  std::string_view rest = s;
  if (rest.size() >= 2 && rest[1] == ':' &&
      ((rest[0] >= 'a' && rest[0] <= 'z') || (rest[0] >= 'A' && rest[0] <= 'Z'))) {
    path.drive = UpperAscii(rest[0]);
    rest.remove_prefix(2);
  }
  if (rest.empty() || rest.front() != '\\') {
    // Relative to the drive's current directory; other drives stand at their root.
    if (path.drive == 'C' && current_directory.size() > 3) {
      for (auto& part : SplitBackslashes(current_directory.substr(3))) {
        if (!part.empty()) path.parts.push_back(std::move(part));
      }
    }
  }
  path.ends_in_separator = true;
  if (rest.empty()) return path;
  const auto given = SplitBackslashes(rest);
  for (const auto& part : given) {
    if (part.empty() || part == ".") {
      path.ends_in_separator = true;
    } else if (part == "..") {
      // At the root .. has nothing to remove and the path stays there.
      if (!path.parts.empty()) path.parts.pop_back();
      path.ends_in_separator = true;
    } else {
      path.parts.push_back(part);
      path.ends_in_separator = false;
    }
  }
  return path;
}

std::string JoinDos(const DosPath& path) {
  std::string out{path.drive};
  out += ":\\";
  for (std::size_t i = 0; i < path.parts.size(); ++i) {
    if (i > 0) out += '\\';
    out += path.parts[i];
  }
  if (path.ends_in_separator && !path.parts.empty()) out += '\\';
  return out;
}

std::string JoinHost(const std::string& dir, const std::string& name) {
  return dir == "/" ? "/" + name : dir + "/" + name;
}

bool EntryExists(const std::string& host_path) {
  struct stat st {};
  // lstat does not follow links, so a link whose target is gone still counts as an entry.
  return ::lstat(host_path.c_str(), &st) == 0;
}

bool IsHostDirectory(const std::string& host_path) {
  struct stat st {};
  return ::stat(host_path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> HostDirectoryNames(const std::string& host_dir) {
  std::vector<std::string> names;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(host_dir.c_str()), ::closedir);
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  // readdir has no set order; sorting makes the listing repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

// Whether a host name, read as the program would, folds to `folded`. Plain ASCII names, most of a
// directory, are compared in place: only a to z fold among them.
bool SameFoldedName(std::string_view host_name, std::string_view folded) {
  const bool ascii = std::all_of(host_name.begin(), host_name.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 128; });
  if (!ascii) {
    const auto program_name = ProgramNameFromHost(host_name);
    return program_name && FoldCase(*program_name) == folded;
  }
  if (host_name.size() != folded.size()) return false;
  for (std::size_t i = 0; i < host_name.size(); ++i) {
    char c = host_name[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != folded[i]) return false;
  }
  return true;
}

// The host entry in host_dir that stands for the program's name part: the exact spelling, else
// the first entry in name order that differs only in letter case.
std::optional<std::string> FindEntry(const std::string& host_dir, const std::string& part) {
  const std::string host_name = HostNameFromProgram(part);
  // An empty part would name the directory itself, and a slash would lead below it.
  if (host_name.empty() || host_name.find('/') != std::string::npos) return std::nullopt;
  // Checked ahead of the scan, since two entries may differ just in case. With Data.txt beside
  // DATA.txt, asking for data.txt gets DATA.txt, the lesser in byte order, whatever order readdir
  // returns.
  if (EntryExists(JoinHost(host_dir, host_name))) return host_name;
  const std::string folded = FoldCase(part);
  std::optional<std::string> first;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(host_dir.c_str()), ::closedir);
  if (!dir) return first;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view candidate = entry->d_name;
    if (candidate == "." || candidate == "..") continue;
    if (first && !(candidate < *first)) continue;  // only an earlier name can be the first match
    if (!SameFoldedName(candidate, folded)) continue;
    first = std::string(candidate);
  }
  return first;
}

// The last part of a name, without its extension, in upper case: what DOS compares with its
// reserved device names.
std::string DeviceStem(std::string_view name) {
  // C:\DIR\nul.txt gives NUL and C:NUL gives NUL too, while a name ending in a separator gives an
  // empty stem, which is no device.
  const std::size_t sep = name.find_last_of("\\/:");
  std::string_view last = sep == std::string_view::npos ? name : name.substr(sep + 1);
  // "lpt1:" is no device name to the program, but a drive colon in front of one is.
  if (sep != std::string_view::npos && name[sep] == ':' && sep != 1) return {};
  const std::size_t dot = last.find('.');
  if (dot != std::string_view::npos) last = last.substr(0, dot);
  return UpperAscii(last);
}

bool IsReservedStem(std::string_view stem) {
  return stem == kClockDevice ||
         std::find(kDeviceNames.begin(), kDeviceNames.end(), stem) != kDeviceNames.end();
}

// Characters a DOS name part may hold besides letters and digits.
bool IsDosNameChar(unsigned char c) {
  // 255 is the no-break space of the code page. Blank, dot, * and ? are missing from the list
  // below and so refused.
  if (c >= 128) return c != 255;
  if (c >= '0' && c <= '9') return true;
  if (c >= 'A' && c <= 'Z') return true;
  if (c >= 'a' && c <= 'z') return true;
  return std::string_view("!#$%&'()-@_`{}~").find(static_cast<char>(c)) != std::string_view::npos;
}

// A name or pattern part laid out in a fixed field: "*" fills the rest with "?", the rest is
// padded with blanks, as the DOS directory search compares them.
std::string Field(std::string_view part, std::size_t width, bool is_pattern) {
  // DA* in width 8 becomes DA and six question marks; plain DA becomes DA and six blanks.
  // Characters past the width are cut off.
  std::string field;
  for (char c : part) {
    if (field.size() == width) break;
    if (is_pattern && c == '*') {
      field.resize(width, '?');
      break;
    }
    field += UpperAscii(c);
  }
  field.resize(width, ' ');
  return field;
}

}  // namespace

// Trailing slashes go, so that CurrentDirectory can compare root plus one slash with the working
// directory; /srv/dos/ is kept as /srv/dos.
Drive::Drive(std::string host_root) : host_root_(std::move(host_root)) {
  while (host_root_.size() > 1 && host_root_.back() == '/') host_root_.pop_back();
  if (host_root_.empty()) host_root_ = "/";
  // CON and CLOCK$ are reserved but have no host file here, so opening them gives ENODEV until
  // MapDevice supplies one.
  device_hosts_ = {{"NUL", "/dev/null"},    {"PRN", "/dev/lp0"},    {"LPT1", "/dev/lp0"},
                   {"LPT2", "/dev/lp1"},    {"LPT3", "/dev/lp2"},   {"LPT4", "/dev/lp3"},
                   {"AUX", "/dev/ttyS0"},   {"COM1", "/dev/ttyS0"}, {"COM2", "/dev/ttyS1"},
                   {"COM3", "/dev/ttyS2"},  {"COM4", "/dev/ttyS3"}};
}

// Replaces or adds an entry under the upper-case name that DeviceHostPath looks up. Opening a name
// reaches it only if the name is in the reserved list.
void Drive::MapDevice(std::string_view name, std::string host_path) {
  device_hosts_[UpperAscii(name)] = std::move(host_path);
}

// With the root at /srv/dos, a working directory of /srv/dos/data gives C:\data. One outside the
// root, or one that getcwd cannot tell, is shown as C:\.
std::string Drive::CurrentDirectory() const {
  std::array<char, PATH_MAX> buffer{};
  if (::getcwd(buffer.data(), buffer.size()) == nullptr) return "C:\\";
  std::string cwd = buffer.data();
  std::string root = host_root_;
  if (root != "/") {
    // Compare resolved paths, so that a root given through a link still contains the cwd.
    if (char* resolved = ::realpath(root.c_str(), nullptr)) {
      root = resolved;
      std::free(resolved);
    }
  }
  std::string relative;
  if (root == "/") {
    relative = cwd.substr(1);
  } else if (cwd == root) {
    relative.clear();
  } else if (cwd.size() > root.size() && cwd.compare(0, root.size(), root) == 0 &&
             cwd[root.size()] == '/') {
    // The slash was tested because /srv/dos2 also begins with /srv/dos but does not lie in it.
    relative = cwd.substr(root.size() + 1);
  } else {
    return "C:\\";
  }
  std::string out = "C:\\";
  // A path with a character outside CP437 keeps its host bytes; only the separators are turned.
  for (char c : ProgramNameFromHost(relative).value_or(relative)) out += c == '/' ? '\\' : c;
  return out;
}

std::string Drive::FullPath(std::string_view name) const {
  // Spelling only: the name need not exist, and letters beyond a to z keep their case.
  return UpperAscii(JoinDos(Expand(name, CurrentDirectory())));
}

std::optional<std::string> Drive::DeviceHostPath(std::string_view name) const {
  const auto found = device_hosts_.find(UpperAscii(name));
  if (found == device_hosts_.end()) return std::nullopt;
  return found->second;
}

bool Drive::NamesDevice(std::string_view name) { return IsReservedStem(DeviceStem(name)); }

bool Drive::NamesConsole(std::string_view name) { return DeviceStem(name) == "CON"; }

// Device names are settled first, so C:\DIR\NUL is the null device whether or not DIR exists.
// Otherwise the parts are followed down from the root; with no parts the result is the root
// itself, so directories resolve here as well as files.
std::optional<std::string> Drive::HostPathForRead(std::string_view name) const {
  if (NamesDevice(name)) return DeviceHostPath(DeviceStem(name));
  const DosPath path = Expand(name, CurrentDirectory());
  if (path.drive != 'C') return std::nullopt;
  std::string host = host_root_;
  for (const auto& part : path.parts) {
    if (!IsHostDirectory(host)) return std::nullopt;
    const auto entry = FindEntry(host, part);
    if (!entry) return std::nullopt;
    host = JoinHost(host, *entry);
  }
  return host;
}

std::optional<std::string> Drive::HostPathForCreate(std::string_view name) const {
  if (NamesDevice(name)) return DeviceHostPath(DeviceStem(name));
  DosPath path = Expand(name, CurrentDirectory());
  // Creation needs a file name: a root, a trailing separator or a final .. leaves none.
  if (path.drive != 'C' || path.parts.empty() || path.ends_in_separator) return std::nullopt;
  const std::string file = path.parts.back();
  path.parts.pop_back();
  // The trailing separator makes DeviceStem see an empty last part, so a parent directory named
  // AUX is not taken for the device.
  path.ends_in_separator = true;
  const auto dir = HostPathForRead(JoinDos(path));
  if (!dir || !IsHostDirectory(*dir)) return std::nullopt;
  // An entry differing only in case is reused; otherwise creating DATA.TXT would put a second file
  // beside data.txt.
  if (const auto existing = FindEntry(*dir, file)) return JoinHost(*dir, *existing);
  const std::string host_name = HostNameFromProgram(file);
  if (host_name.find('/') != std::string::npos) return std::nullopt;
  return JoinHost(*dir, host_name);
}

int Drive::OpenRead(std::string_view name, HostFile& file) const {
  const auto host = HostPathForRead(name);
  if (!host) return NamesDevice(name) ? ENODEV : ENOENT;
  return file.OpenRead(*host);
}

int Drive::Create(std::string_view name, HostFile& file) const {
  const auto host = HostPathForCreate(name);
  if (!host) return NamesDevice(name) ? ENODEV : ENOENT;
  // A device is opened as it is; creating a file in its place would hide a missing device.
  if (NamesDevice(name)) return file.OpenWrite(*host);
  return file.Create(*host);
}

int Drive::OpenWriteNonBlocking(std::string_view name, HostFile& file) const {
  // Goes through the read look-up, so a name that does not resolve gives ENOENT and is not
  // created.
  const auto host = HostPathForRead(name);
  if (!host) return NamesDevice(name) ? ENODEV : ENOENT;
  return file.OpenWriteNonBlocking(*host);
}

bool Drive::Exists(std::string_view name) const {
  // A reserved name counts as present even when it has no host path; other names must open for
  // reading.
  if (NamesDevice(name)) return true;
  HostFile file;
  return OpenRead(name, file) == 0;
}

bool Drive::IsRegularFile(std::string_view name) const {
  if (NamesDevice(name)) return false;
  HostFile file;
  return OpenRead(name, file) == 0 && file.IsRegularFile();
}

std::int64_t Drive::Size(std::string_view name) const {
  if (NamesDevice(name)) return 0;
  const auto host = HostPathForRead(name);
  if (!host) return -1;
  return HostFileSize(*host);
}

std::vector<DirEntry> Drive::Search(std::string_view dir, std::string_view pattern) const {
  std::vector<DirEntry> entries;
  const DosPath path = Expand(dir, CurrentDirectory());
  if (path.drive != 'C') return entries;
  const auto host_dir = HostPathForRead(JoinDos(path));
  if (!host_dir || !IsHostDirectory(*host_dir)) return entries;
  if (!path.parts.empty()) {
    for (const char* dots : {".", ".."}) {
      if (MatchesDosPattern(dots, pattern)) entries.push_back({dots, kDirectoryAttribute});
    }
  }
  std::vector<DirEntry> found;
  for (const auto& host_name : HostDirectoryNames(*host_dir)) {
    const auto dos_name = DosNameOf(host_name);
    if (!dos_name || !MatchesDosPattern(*dos_name, pattern)) continue;
    const std::string host_path = JoinHost(*host_dir, host_name);
    struct stat st {};
    if (::stat(host_path.c_str(), &st) != 0) continue;  // a dangling link is no entry
    int attributes = S_ISDIR(st.st_mode) ? kDirectoryAttribute : 0;
    if (::access(host_path.c_str(), W_OK) != 0) attributes |= kReadOnlyAttribute;
    found.push_back({*dos_name, attributes});
  }
  // Host order is not DOS order once case is folded. a.txt and A.TXT both appear as A.TXT, and the
  // stable sort keeps them in host name order.
  std::stable_sort(found.begin(), found.end(),
                   [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  entries.insert(entries.end(), found.begin(), found.end());
  return entries;
}

DriveSpace Drive::Space(int drive_number) const {
  DriveSpace space;
  // 3 is drive C when A counts as 1; other numbers return the default DriveSpace.
  if (drive_number != 3) return space;
  if (fixed_space_) return *fixed_space_;
  struct statvfs vfs {};
  if (::statvfs(host_root_.c_str(), &vfs) != 0) return space;
  // f_bavail leaves out blocks reserved for the superuser, and both counts are in units of
  // f_frsize. The factors are widened first so that the product is formed in 64 bits.
  space.free_bytes = static_cast<std::int64_t>(vfs.f_bavail) * static_cast<std::int64_t>(vfs.f_frsize);
  space.total_bytes = static_cast<std::int64_t>(vfs.f_blocks) * static_cast<std::int64_t>(vfs.f_frsize);
  return space;
}

bool MatchesDosPattern(std::string_view name, std::string_view pattern) {
  std::string_view base = name;
  std::string_view ext;
  // Without this test .. would lose its last dot to an empty extension.
  if (name != "." && name != "..") {
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) {
      base = name.substr(0, dot);
      ext = name.substr(dot + 1);
    }
  }
  std::string_view pattern_base = pattern;
  std::string_view pattern_ext;
  const std::size_t dot = pattern.find('.');
  if (dot != std::string_view::npos) {
    pattern_base = pattern.substr(0, dot);
    pattern_ext = pattern.substr(dot + 1);
  }
  // *.TXT becomes eight ? and TXT, which fits DATA.TXT. A lone * leaves the extension blank, so it
  // finds only names without one.
  const std::string wanted = Field(pattern_base, 8, true) + Field(pattern_ext, 3, true);
  const std::string actual = Field(base, 8, false) + Field(ext, 3, false);
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (wanted[i] != '?' && wanted[i] != actual[i]) return false;
  }
  return true;
}

std::optional<std::string> DosNameOf(std::string_view host_name) {
  const auto program_name = ProgramNameFromHost(host_name);
  if (!program_name) return std::nullopt;
  const std::string_view name = *program_name;
  if (name.empty() || name.front() == '.') return std::nullopt;
  const std::size_t dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  const std::string_view ext = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
  // The split is at the first dot, so data.tar.gz has the extension tar.gz, which is too long.
  if (base.empty() || base.size() > 8 || ext.size() > 3) return std::nullopt;
  if (dot != std::string_view::npos && ext.empty()) return std::nullopt;
  for (std::string_view part : {base, ext}) {
    for (char c : part) {
      // Refuses a second dot too: a.b.c passes the length test with b.c and stops here.
      if (!IsDosNameChar(static_cast<unsigned char>(c))) return std::nullopt;
    }
  }
  return FoldCase(name);
}

}  // namespace korvanti
