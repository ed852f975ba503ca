#include "console/text.h"

#include <algorithm>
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

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

std::uint64_t WordAt(const char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, 8);
  return word;
}

// Eight bytes at a time: a plain ASCII byte's high bit marks it a-z after adding 0x1F and not after
// adding 0x05 (no carry crosses bytes below 0x80). Or-ed with the word itself, a high bit marks a
// byte that upper-casing may change.
std::uint64_t MayChange(std::uint64_t word) {
  return ((word + 0x1F * kOnes) & ~(word + 0x05 * kOnes)) | word;
}

// a-z lose their 0x20 bit; a word with a high byte goes through the table.
void UpperCaseWord(char* bytes) {
  std::uint64_t word = WordAt(bytes);
  if ((MayChange(word) & kHighBits) == 0) return;
  if ((word & kHighBits) != 0) {
    for (int k = 0; k < 8; ++k)
      bytes[k] = static_cast<char>(kUpperCase[static_cast<unsigned char>(bytes[k])]);
    return;
  }
  word ^= (MayChange(word) & kHighBits) >> 2;
  std::memcpy(bytes, &word, 8);
}

}  // namespace

std::string_view TrimRightView(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
  return text.substr(0, end);
}

std::string TrimRight(std::string_view text) { return std::string(TrimRightView(text)); }

void ToUpperCaseInPlace(std::string& text) {
  const std::size_t size = text.size();
  if (size < 8) {
    for (char& c : text) c = static_cast<char>(kUpperCase[static_cast<unsigned char>(c)]);
    return;
  }
  // Whole words, the last one ending at the last byte: it may take again bytes already done,
  // which upper-casing leaves as they are. Most rows hold nothing to change, which one pass that
  // only reads tells.
  char* const bytes = text.data();
  const std::size_t last = size - 8;
  std::uint64_t changes = MayChange(WordAt(bytes + last));
  for (std::size_t i = 0; i < last; i += 8) changes |= MayChange(WordAt(bytes + i));
  if ((changes & kHighBits) == 0) return;
  for (std::size_t i = 0;; i += 8) {
    const std::size_t at = std::min(i, last);
    UpperCaseWord(bytes + at);
    if (at == last) break;
  }
}

std::string ToUpperCase(std::string_view text) {
  std::string result(text);
  ToUpperCaseInPlace(result);
  return result;
}

}  // namespace korvanti
