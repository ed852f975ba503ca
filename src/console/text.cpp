#include "console/text.h"

namespace korvanti {

std::string TrimRight(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
  return std::string(text.substr(0, end));
}

std::string ToUpperCase(std::string_view text) {
  std::string result(text);
  for (char& ch : result) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z')
      ch = static_cast<char>(c - 'a' + 'A');
    else if (c == 134)
      ch = static_cast<char>(143);
    else if (c == 132)
      ch = static_cast<char>(142);
    else if (c == 148)
      ch = static_cast<char>(153);
  }
  return result;
}

}  // namespace korvanti
