#pragma once
// The escape sequences the terminal backend sends, by name:
//   CSI r;c H      cursor to row r, column c (from 1)
//   CSI n C/D      cursor n columns right / left
//   CSI ... m      colours: 0 reset, 5 blink, 25 no blink, 30-37/90-97 text, 40-47 background
//   CSI t;b r      scroll region rows t to b; CSI r resets it to the whole screen
//   CSI 2 J        erase the screen
//   CSI ? 25 l/h   hide / show the cursor
//   CSI n SP q     cursor shape (DECSCUSR): 0 the user's default, 2 block, 4 underline
//   CSI ? n c      the Linux console's cursor shape: 0 default, 2 underline, 8 block
#include <string>

namespace korvanti::seq {

inline void CursorTo(std::string& out, int row, int col) {
  out += "\x1b[";
  if (row != 1 || col != 1) {
    out += std::to_string(row);
    if (col != 1) {
      out += ';';
      out += std::to_string(col);
    }
  }
  out += 'H';
}
inline void CursorRight(std::string& out, int n) {
  out += "\x1b[";
  if (n != 1) out += std::to_string(n);
  out += 'C';
}
inline void CursorLeft(std::string& out, int n) {
  out += "\x1b[";
  if (n != 1) out += std::to_string(n);
  out += 'D';
}
inline void ScrollRegion(std::string& out, int top, int bottom) {
  out += "\x1b[" + std::to_string(top) + ';' + std::to_string(bottom) + 'r';
}
inline constexpr const char* kResetScrollRegion = "\x1b[r";
inline constexpr const char* kEraseScreen = "\x1b[2J";
inline constexpr const char* kResetAttributes = "\x1b[0m";
inline constexpr const char* kHideCursor = "\x1b[?25l";
inline constexpr const char* kShowCursor = "\x1b[?25h";
inline constexpr const char* kBlockCursor = "\x1b[2 q";
inline constexpr const char* kUnderlineCursor = "\x1b[4 q";
inline constexpr const char* kDefaultCursor = "\x1b[0 q";
inline constexpr const char* kLinuxBlockCursor = "\x1b[?8c";
inline constexpr const char* kLinuxUnderlineCursor = "\x1b[?2c";
inline constexpr const char* kLinuxDefaultCursor = "\x1b[?0c";

}  // namespace korvanti::seq
