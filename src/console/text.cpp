#include "console/text.h"

#include <array>
#include <cstdint>
#include <cstring>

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
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  std::size_t i = 0;
  // Eight plain ASCII bytes at a time: a byte's high bit marks it a-z after adding 0x1F and not
  // after adding 0x05 (no carry crosses bytes below 0x80), and a-z lose their 0x20 bit.
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + i, 8);
    if ((word & kHighBits) != 0) {
      for (std::size_t k = i; k < i + 8; ++k)
        text[k] = static_cast<char>(kUpperCase[static_cast<unsigned char>(text[k])]);
      continue;
    }
    const std::uint64_t lower = (word + 0x1F * kOnes) & ~(word + 0x05 * kOnes) & kHighBits;
    if (lower == 0) continue;
    word ^= lower >> 2;
    std::memcpy(text.data() + i, &word, 8);
  }
  for (; i < text.size(); ++i)
    text[i] = static_cast<char>(kUpperCase[static_cast<unsigned char>(text[i])]);
}

std::string ToUpperCase(std::string_view text) {
  std::string result(text);
  ToUpperCaseInPlace(result);
  return result;
}

}  // namespace korvanti
