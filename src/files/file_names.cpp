/*
 * Judges typed names and answers simple questions about the drive. The device tests compare the
 * whole name without regard to case, while ValidateFileName checks its characters and lengths and
 * writes its own message at the first breach. Existence, size and full path come from
 * ctx.platform.drive. PrinterReady goes through IsPrinterName first, so that its test writes reach
 * printers only.
 */
#include "files/file_names.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>

#include "driver/context.h"
#include "platform/fatal_error.h"
#include "platform/host_file.h"

namespace korvanti {

namespace {

constexpr std::array<std::string_view, 5> kPrinterNames = {"PRN", "LPT1", "LPT2", "LPT3", "LPT4"};
constexpr std::array<std::string_view, 13> kDeviceNames = {
    "CON",  "PRN",  "LPT1", "LPT2", "LPT3", "LPT4",  "NUL",
    "COM1", "COM2", "COM3", "COM4", "AUX",  "CLOCK$"};

// Only a to z change: the device names are plain ASCII.
std::string UpperLetters(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

template <std::size_t N>
bool IsOneOf(const std::array<std::string_view, N>& names, std::string_view name) {
  // The name must match as a whole: "lpt1" is found, "lpt1.txt" is not.
  const std::string upper = UpperLetters(name);
  return std::find(names.begin(), names.end(), upper) != names.end();
}

// Refuses codes 0 to 32, the double quote, * + , / ; < = > ? [ ] ^ | and codes 127 and 255. Colon
// and backslash pass because a name may carry a drive and directories.
bool IsAllowedFileNameChar(unsigned char c) {
  if (c >= 128) return c != 255;
  if (c == 33 || (c >= 35 && c <= 41) || c == 45 || c == 46) return true;
  if ((c >= 48 && c <= 58) || (c >= 64 && c <= 90) || c == 92) return true;
  return (c >= 95 && c <= 123) || c == 125 || c == 126;
}

// The printer probe: blanks and carriage returns, which print nothing and do not move the paper.
constexpr std::string_view kPrinterProbe = "    \r";
constexpr int kPrinterProbeWrites = 5;
constexpr std::chrono::milliseconds kPrinterWait{1000};

}  // namespace

std::string ToLowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool IsConsoleName(std::string_view name) { return ToLowerCase(name) == "con"; }

bool IsDeviceName(std::string_view name) { return IsOneOf(kDeviceNames, name); }

bool IsPrinterName(std::string_view name) { return IsOneOf(kPrinterNames, name); }

// Device names such as CON pass these rules, so a caller that cannot use a device must also ask
// IsDeviceName.
void ValidateFileName(Context& ctx, std::string_view name, bool& ok) {
  ok = true;
  const std::string text(name);
  const std::size_t length = name.size();
  // Positions count from 1; 0 means none.
  const std::size_t last_sep = name.find_last_of("\\:");
  const std::size_t sep = last_sep == std::string_view::npos ? 0 : last_sep + 1;
  if (length == sep) {
    ctx.console.WriteLine("NO FILENAME");
    ok = false;
    return;
  }
  for (char c : name) {
    if (!IsAllowedFileNameChar(static_cast<unsigned char>(c))) {
      ctx.console.WriteLine("CHARACTER " + std::string(1, c) + " NOT ALLOWED IN FILENAME " + text);
      ok = false;
      return;
    }
  }
  const std::size_t last_dot = name.rfind('.');
  // In C:\DATA\A.TXT sep is 8, dot is 10 and length is 13: one character of name, three of
  // extension. In A.B\C the dot at 2 lies before the separator at 4, belongs to a directory and
  // counts as none.
  const std::size_t dot =
      (last_dot == std::string_view::npos || last_dot + 1 < sep) ? 0 : last_dot + 1;
  if (dot > sep && length - dot > 3) {
    ctx.console.WriteLine("EXTENSION MUST NOT EXCEED THREE CHARACTERS");
    ok = false;
    return;
  }
  if ((dot > 0 && dot - sep - 1 > 8) || (dot == 0 && length - sep > 8)) {
    ctx.console.WriteLine("FILENAME " + text + " TOO LONG");
    ok = false;
    return;
  }
  // These three satisfy the character and length rules above, so they need a test of their own.
  if (name == "." || name == ".." || ToLowerCase(name) == "clock$") {
    ctx.console.WriteLine("FILENAME " + text + " ILLEGAL");
    ok = false;
  }
}

bool FileExists(Context& ctx, std::string_view name) { return ctx.platform.drive.Exists(name); }

std::int32_t FileSizeOf(Context& ctx, std::string_view name) {
  // A size beyond 32 bits is capped, not wrapped: 3000000000 is returned as 2147483647.
  const std::int64_t size = ctx.platform.drive.Size(name);
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(size, std::numeric_limits<std::int32_t>::max()));
}

bool PrinterReady(Context& ctx, std::string_view name) {
  if (!IsPrinterName(name)) return true;
  // A missing device or a refused open is a printer that is not ready, not a program failure.
  HostFile device;
  if (ctx.platform.drive.OpenWriteNonBlocking(name, device) != 0) return false;
  // Set once and shared by all the writes, so the wait is for the whole probe and not for each
  // write.
  const auto deadline = std::chrono::steady_clock::now() + kPrinterWait;
  bool ready = true;
  for (int i = 0; i < kPrinterProbeWrites && ready; ++i) {
    ready = device.WriteBefore(kPrinterProbe.data(), kPrinterProbe.size(), deadline) == 0;
  }
  // Reached after a failed write too, so the device does not stay open.
  if (const int error = device.Close(); error != 0)
    FatalIoError(ctx.console, error, "closing " + std::string(name));
  return ready;
}

std::string FullPath(Context& ctx, std::string_view name) {
  return ctx.platform.drive.FullPath(name);
}

}  // namespace korvanti
