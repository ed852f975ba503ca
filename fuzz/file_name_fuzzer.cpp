// File-name checking and full-path expansion on arbitrary bytes: no crash, a name is refused with
// a message exactly when it breaks a rule, and the expansion is a clean upper-case path on its
// drive that expands to itself again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "driver/context.h"
#include "files/file_names.h"
#include "platform/console.h"
#include "platform/drive.h"
#include "platform/platform.h"
#include "platform/scripted_device.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

bool Allowed(unsigned char c) {
  if (c >= 128) return c != 255;
  return std::string_view("!#$%&'()-.0123456789:@ABCDEFGHIJKLMNOPQRSTUVWXYZ\\_`"
                          "abcdefghijklmnopqrstuvwxyz{}~")
             .find(static_cast<char>(c)) != std::string_view::npos;
}

// The rules read independently: a last part of 1 to 8 characters with at most 3 after its last
// point, only allowed characters, and none of ".", "..", "clock$".
bool Acceptable(const std::string& name) {
  for (unsigned char c : name) {
    if (!Allowed(c)) return false;
  }
  const std::size_t sep = name.find_last_of("\\:");
  const std::string last = sep == std::string::npos ? name : name.substr(sep + 1);
  if (last.empty()) return false;
  const std::size_t dot = last.rfind('.');
  const std::string base = dot == std::string::npos ? last : last.substr(0, dot);
  const std::string ext = dot == std::string::npos ? "" : last.substr(dot + 1);
  if (ext.size() > 3 || base.size() > 8) return false;
  return name != "." && name != ".." && korvanti::ToLowerCase(name) != "clock$";
}

struct Harness {
  korvanti::ScriptedDevice device;
  korvanti::Console console{device};
  korvanti::Platform platform;
  korvanti::Context ctx{console, platform};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size > 255) return 0;  // an answer is at most 255 characters
  static Harness harness;
  const std::string name(reinterpret_cast<const char*>(bytes), size);

  harness.device.lines.clear();
  bool ok = false;
  korvanti::ValidateFileName(harness.ctx, name, ok);
  harness.console.FlushKeyboard();
  Require(ok == Acceptable(name));
  Require(ok == harness.device.lines.empty());

  const std::string full = korvanti::FullPath(harness.ctx, name);
  char drive = 'C';
  if (name.size() >= 2 && name[1] == ':' &&
      ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z')))
    drive = static_cast<char>(name[0] & ~0x20);
  Require(full.size() >= 3 && full[0] == drive && full.compare(1, 2, ":\\") == 0);
  Require(full.find('/') == std::string::npos);
  Require(full.find("\\\\") == std::string::npos);
  for (char c : full) Require(!(c >= 'a' && c <= 'z'));
  const std::string wrapped = "\\" + full.substr(3) + "\\";
  Require(wrapped.find("\\.\\") == std::string::npos && wrapped.find("\\..\\") == std::string::npos);
  Require(korvanti::FullPath(harness.ctx, full) == full);

  // A host name that fits 8.3 matches itself and every "*.*" search.
  if (const auto dos = korvanti::DosNameOf(name)) {
    Require(korvanti::MatchesDosPattern(*dos, *dos));
    Require(korvanti::MatchesDosPattern(*dos, "*.*"));
  }
  korvanti::MatchesDosPattern(name, name);
  return 0;
}
