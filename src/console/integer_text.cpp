/*
 * Scans the text once from left to right with one index, so the place where the scan stops doubles
 * as the error position.
 */
#include "console/integer_text.h"

#include <cstdint>

namespace korvanti {

namespace {

constexpr std::int64_t kLargestMagnitude = 2147483647;

// The value of c as a digit of the base, or -1.
int DigitValue(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

bool ConvertInteger(std::string_view text, int& value, int& error_position) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  const std::size_t first_digit = i;
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i], base);
    if (digit < 0) break;
    magnitude = magnitude * base + digit;
    // Checking after each digit keeps the 64-bit product from overflowing on long input;
    // 2147483648 stops at its last digit, position 10.
    if (magnitude > kLargestMagnitude) break;
  }
  // The second test catches a missing digit: "$" alone reaches the end and reports position 2.
  if (i < text.size() || i == first_digit) {
    error_position = static_cast<int>(i) + 1;
    return false;
  }
  value = static_cast<int>(negative ? -magnitude : magnitude);
  return true;
}

}  // namespace korvanti
