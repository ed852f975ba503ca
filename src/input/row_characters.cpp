#include "input/row_characters.h"

#include <array>

#include "driver/context.h"
#include "input/row_reader.h"

namespace korvanti {

namespace {
constexpr bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
constexpr bool IsSeparator(unsigned char c) { return c == ' ' || c == ','; }
constexpr bool IsNumberSign(unsigned char c) { return c == '+' || c == '-' || c == '.'; }
constexpr unsigned char kMissingMark = '#';

constexpr bool NameLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || c == 142 || c == 143 || c == 153;
}

constexpr bool Allowed(bool reading_observations, unsigned char c) {
  if (IsDigit(c) || IsSeparator(c)) return true;
  if (reading_observations) return IsNumberSign(c) || c == kMissingMark;
  return NameLetter(c);
}

// The rule as a table per row kind, so that a long row costs one look-up per character.
struct AllowedTable {
  std::array<bool, 256> names{};
  std::array<bool, 256> observations{};
};
constexpr AllowedTable kAllowed = [] {
  AllowedTable table;
  for (int c = 0; c < 256; ++c) {
    table.names[c] = Allowed(false, static_cast<unsigned char>(c));
    table.observations[c] = Allowed(true, static_cast<unsigned char>(c));
  }
  return table;
}();
}  // namespace

bool IsNameLetter(unsigned char c) { return NameLetter(c); }

void CheckRowCharacters(Context& ctx, bool reading_observations, const std::string& combined_row,
                        int combined_length, bool from_file, bool& ok) {
  ok = false;
  const std::string_view row(combined_row.data(), static_cast<std::size_t>(combined_length));
  if (!reading_observations) {
    bool has_letter = false;
    for (const char c : row) has_letter = has_letter || IsNameLetter(static_cast<unsigned char>(c));
    if (!has_letter) {
      if (from_file) WriteFileErrorLine(ctx);
      ctx.console.WriteLine("VARIABLE NAME(S) MISSING, AT LEAST ONE LETTER REQUIRED");
      return;
    }
  }
  const auto& allowed = reading_observations ? kAllowed.observations : kAllowed.names;
  for (const char c : row) {
    if (!allowed[static_cast<unsigned char>(c)]) {
      if (from_file) WriteFileErrorLine(ctx);
      ctx.console.WriteLine(std::string("ILLEGAL CHARACTER ") + c);
      return;
    }
  }
  ok = true;
}

}  // namespace korvanti
