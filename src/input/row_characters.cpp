/*
 * Checks an assembled row against the characters its kind may hold, before it is split into items.
 * The rule is written once in Allowed and turned into two lookup tables at compile time.
 * CheckRowCharacters picks the table, lets HoldsRefused scan the row, and searches for the
 * offending character only when the scan finds one.
 */
#include "input/row_characters.h"

#include <algorithm>
#include <array>
#include <string_view>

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

// Letters are refused in observations, so "1E5" stops here and does not reach the number
// conversion; signs and points are refused in names.
constexpr bool Allowed(bool reading_observations, unsigned char c) {
  if (IsDigit(c) || IsSeparator(c)) return true;
  if (reading_observations) return IsNumberSign(c) || c == kMissingMark;
  return NameLetter(c);
}

// The rule as a table per row kind: 1 marks a character the row may not hold.
struct RefusedTable {
  std::array<unsigned char, 256> names{};
  std::array<unsigned char, 256> observations{};
};
constexpr RefusedTable kRefused = [] {
  RefusedTable table;
  for (int c = 0; c < 256; ++c) {
    table.names[c] = Allowed(false, static_cast<unsigned char>(c)) ? 0 : 1;
    table.observations[c] = Allowed(true, static_cast<unsigned char>(c)) ? 0 : 1;
  }
  return table;
}();

// True when some character of row is refused. The marks are gathered eight characters at a time
// without a branch; which character it was is sought only when there is one.
bool HoldsRefused(std::string_view row, const std::array<unsigned char, 256>& refused) {
  // The cast matters where char is signed: code 142 would otherwise index at -114.
  const auto mark = [&](std::size_t i) { return refused[static_cast<unsigned char>(row[i])]; };
  unsigned marks = 0;
  std::size_t i = 0;
  for (; i + 8 <= row.size(); i += 8)
    marks |= mark(i) | mark(i + 1) | mark(i + 2) | mark(i + 3) | mark(i + 4) | mark(i + 5) |
             mark(i + 6) | mark(i + 7);
  // The rest that fills no group of eight: a row of 20 leaves four.
  for (; i < row.size(); ++i) marks |= mark(i);
  return marks != 0;
}
}  // namespace

bool IsNameLetter(unsigned char c) { return NameLetter(c); }

void CheckRowCharacters(Context& ctx, bool reading_observations, const std::string& combined_row,
                        int combined_length, bool from_file, bool& ok) {
  ok = false;
  // ReadLogicalRow pads combined_row with blanks, so only the used length is examined.
  const std::string_view row(combined_row.data(), static_cast<std::size_t>(combined_length));
  if (!reading_observations) {
    bool has_letter = false;
    // This test comes first, so the names row "12-3" is reported as lacking a letter and not for
    // its "-".
    for (const char c : row) has_letter = has_letter || IsNameLetter(static_cast<unsigned char>(c));
    if (!has_letter) {
      if (from_file) WriteFileErrorLine(ctx);
      ctx.console.WriteLine("VARIABLE NAME(S) MISSING, AT LEAST ONE LETTER REQUIRED");
      return;
    }
  }
  const auto& refused = reading_observations ? kRefused.observations : kRefused.names;
  if (HoldsRefused(row, refused)) {
    // The search uses the same table as HoldsRefused, so it must find a character; the leftmost
    // one is named.
    const char c = *std::find_if(row.begin(), row.end(), [&](char c) {
      return refused[static_cast<unsigned char>(c)] != 0;
    });
    if (from_file) WriteFileErrorLine(ctx);
    ctx.console.WriteLine(std::string("ILLEGAL CHARACTER ") + c);
    return;
  }
  ok = true;
}

}  // namespace korvanti
