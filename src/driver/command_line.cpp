#include "driver/command_line.h"

#include <cstdint>
#include <optional>
#include <string>

#include "console/beep.h"
#include "driver/context.h"
#include "driver/program_texts.h"
#include "platform/program_stop.h"

namespace korvanti {

namespace {

constexpr int kDefaultColumnsPerRow = 6;
constexpr int kLowestColumnsPerRow = 1;
constexpr int kHighestColumnsPerRow = 15;

// A decimal whole number with an optional sign; anything else, or a value beyond a 32-bit
// signed integer, is not a number.
std::optional<std::int32_t> ParseWholeNumber(std::string_view text) {
  std::size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  if (pos == text.size()) return std::nullopt;
  std::int64_t magnitude = 0;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > std::int64_t{INT32_MAX} + 1) return std::nullopt;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::string SwitchKey(std::string_view parameter) {
  std::string key(parameter.substr(0, 2));
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

[[noreturn]] void InvalidSwitch(Context& ctx, std::string_view parameter) {
  ctx.console.WriteLine("Invalid switch " + std::string(parameter));
  Beep(ctx);
  // No key has been awaited yet, so the screen may never have been shown.
  ctx.console.Present();
  StopProgram(0);
}

}  // namespace

void ParseCommandLine(Context& ctx, const std::vector<std::string>& parameters) {
  ctx.HelpRequested = false;
  ctx.ColumnsPerRow = kDefaultColumnsPerRow;
  ctx.CommandLineInput.clear();
  ctx.CommandLineOutput.clear();
  for (const std::string& p : parameters) {
    if (p.empty() || p[0] != '/') continue;
    const std::string key = SwitchKey(p);
    if (key == "/h") {
      ctx.HelpRequested = true;
    } else if (key == "/c") {
      std::int64_t columns = kDefaultColumnsPerRow;
      if (p.size() > 2) {
        const auto number = ParseWholeNumber(std::string_view(p).substr(2));
        if (!number) InvalidSwitch(ctx, p);
        columns = *number;
      }
      // Compared as read, so that no huge value can wrap into the range.
      if (columns < kLowestColumnsPerRow || columns > kHighestColumnsPerRow)
        CommandLineError(ctx, "/c switch value out of range [1..15]");
      ctx.ColumnsPerRow = static_cast<int>(columns);
    } else if (key == "/i") {
      if (p.size() > 2) ctx.CommandLineInput = p.substr(2);
    } else if (key == "/o") {
      if (p.size() > 2) ctx.CommandLineOutput = p.substr(2);
    } else {
      // A mistyped switch is stopped here rather than silently giving a run without it.
      InvalidSwitch(ctx, p);
    }
  }
}

void ShowUsage(Context& ctx) {
  ctx.console.Write("Usage: " + std::string(ProgramName) +
                    " [/h(elp)] [/iInputFile] [/oOutputFile] [/cColumnsPerRow]");
}

void CommandLineError(Context& ctx, std::string_view message) {
  Console& console = ctx.console;
  console.WriteLine();
  console.WriteLine(std::string(ProgramName) + std::string(AuthorNotice) + ", (Ver. " +
                    ctx.VersionText + ") " + std::string(ReleaseDate));
  console.WriteLine(Institution);
  console.WriteLine(NetworkAddresses);
  console.WriteLine();
  console.WriteLine(message);
  Beep(ctx);
  console.Present();
  StopProgram(0);
}

}  // namespace korvanti
