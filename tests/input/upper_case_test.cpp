#include <gtest/gtest.h>

#include <string>

#include "console/text.h"

namespace korvanti {
namespace {

// The rule one character at a time, to hold the word-at-a-time conversion against.
char UpperOf(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if (c == 134) return static_cast<char>(143);
  if (c == 132) return static_cast<char>(142);
  if (c == 148) return static_cast<char>(153);
  return ch;
}

// Every byte value at every place of a row long enough for whole words and a tail, among
// neighbours that are plain digits, lower-case letters or other high bytes.
TEST(ToUpperCaseInPlace, EveryByteAtEveryPlaceOfAWord) {
  for (const char neighbour : {'5', 'q', static_cast<char>(200), '`', '{'}) {
    for (std::size_t length : {1u, 7u, 8u, 9u, 16u, 19u}) {
      for (std::size_t at = 0; at < length; ++at) {
        for (int c = 0; c < 256; ++c) {
          std::string row(length, neighbour);
          row[at] = static_cast<char>(c);
          std::string expected = row;
          for (char& ch : expected) ch = UpperOf(ch);
          ToUpperCaseInPlace(row);
          ASSERT_EQ(row, expected) << "byte " << c << " at " << at << " of " << length;
          ASSERT_EQ(ToUpperCase(expected), expected);
        }
      }
    }
  }
}

}  // namespace
}  // namespace korvanti
