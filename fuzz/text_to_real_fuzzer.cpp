// TextToReal against an independent reading of the same rules: the verdict must agree, a refused
// text gives exactly 0, and an accepted one lies within rounding of the C library's conversion.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "input/text_to_real.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// The accepted form read as a grammar: [sign] digits* [. digits*], some digit, <= 38 before the
// point.
bool Acceptable(const std::string& text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t integer_digits = 0, fraction_digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++integer_digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++fraction_digits;
  }
  return i == text.size() && integer_digits + fraction_digits > 0 && integer_digits <= 38;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size > 255) return 0;  // an item is at most 255 characters
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  korvanti::Real value = 123;
  bool ok = false;
  korvanti::TextToReal(text, value, ok);
  Require(ok == Acceptable(text));
  if (!ok) {
    Require(value == 0 && !std::signbit(value));
    return 0;
  }
  Require(std::isfinite(value) && std::fabs(value) < 1e38);
  Require(!(value == 0 && std::signbit(value)));
  std::string plain = text;
  if (plain.back() == '.') plain.pop_back();  // strtod reads "5." too, but keep it plain
  const double reference = std::strtod(plain.c_str(), nullptr);
  Require(std::fabs(value - reference) <= 1e-13 * std::fabs(reference) + 1e-300);
  return 0;
}
