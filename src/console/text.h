#pragma once
// Shared text helpers and the colours of the program.
#include <string>
#include <string_view>

namespace korvanti {

inline constexpr int NormalColour = 14;
inline constexpr int NormalBackground = 0;
inline constexpr int HelpColour = 11;
inline constexpr int ListColour = 7;
inline constexpr int KeyHintColour = 0;
inline constexpr int KeyHintBackground = 2;
inline constexpr int StatusColour = 0;
inline constexpr int StatusBackground = 2;

inline constexpr std::string_view AuthorName = "Quillmaron";

// Without trailing characters of codes 0 to 32.
std::string TrimRight(std::string_view text);
// The same without a copy: a view of text's leading part.
std::string_view TrimRightView(std::string_view text);
// a-z to A-Z, and the CP437 letters 134, 132, 148 to 143, 142, 153.
std::string ToUpperCase(std::string_view text);
// The same on text itself.
void ToUpperCaseInPlace(std::string& text);

}  // namespace korvanti
