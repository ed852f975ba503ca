#include "console/text.h"

#include <array>

namespace korvanti {

namespace {

// One look-up per character: the data reader upper-cases every row it reads.
constexpr std::array<unsigned char, 256> kUpperCase = [] {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(c);
  for (int c = 'a'; c <= 'z'; ++c) table[c] = static_cast<unsigned char>(c - 'a' + 'A');
  table[134] = 143;
  table[132] = 142;
  table[148] = 153;
  return table;
}();

}  // namespace

std::string_view TrimRightView(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
  return text.substr(0, end);
}

std::string TrimRight(std::string_view text) { return std::string(TrimRightView(text)); }

void ToUpperCaseInPlace(std::string& text) {
  for (char& ch : text) ch = static_cast<char>(kUpperCase[static_cast<unsigned char>(ch)]);
}

std::string ToUpperCase(std::string_view text) {
  std::string result(text);
  ToUpperCaseInPlace(result);
  return result;
}

}  // namespace korvanti
