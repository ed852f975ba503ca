#pragma once
// The 80 x 25 colour text screen as the program sees it: cells of a CP437 byte and an attribute,
// an output window that scrolls, a cursor and a cursor shape. Every way of showing the screen
// (terminal, transcript, tests) reads this model.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace korvanti {

inline constexpr int kScreenWidth = 80;
inline constexpr int kScreenHeight = 25;
inline constexpr std::uint8_t kBlinkBit = 128;

// Attribute byte as in text mode: bits 0-3 foreground, 4-6 background, 7 blink.
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// Scan lines of the text cursor. Normal is an underline; start line 3 makes the taller insert shape.
struct CursorShape {
  std::uint8_t start = 6;
  std::uint8_t end = 7;
  bool operator==(const CursorShape&) const = default;
};

// Window corners, absolute screen coordinates counted from 1, inclusive.
struct Window {
  int left = 1, top = 1, right = kScreenWidth, bottom = kScreenHeight;
};

// Bell, backspace, line feed and carriage return act on the cursor instead of showing a glyph.
bool MovesTheCursor(std::uint8_t byte);
// The columns of a row up to its last one that is not blank; 0 for a blank row.
int TextLength(const std::array<Cell, kScreenWidth>& cells);
// When all characters of a row are printable ASCII (32 to 126), copies them to out, which has
// room for a whole row, and gives the length of the text without its trailing blanks; otherwise
// gives -1.
int CopyAsciiRowText(const std::array<Cell, kScreenWidth>& cells, char* out);

class ScreenModel {
 public:
  ScreenModel();

  // Colour 0-15, plus kBlinkBit to blink; background 0-7.
  void SetTextColour(int colour);
  void SetTextBackground(int background);
  std::uint8_t TextAttr() const { return attr_; }
  void SetTextAttr(std::uint8_t attr) { attr_ = attr; }

  // Restricts output to a block of rows and columns; the cursor goes to the window's top left.
  void SetWindow(int left, int top, int right, int bottom);
  const Window& GetWindow() const { return window_; }

  // Window-relative cursor, counted from 1. Positions outside the window are ignored.
  void GotoXY(int x, int y);
  int WhereX() const { return col_ - window_.left + 1; }
  int WhereY() const { return row_ - window_.top + 1; }
  int CursorRow() const { return row_; }   // absolute
  int CursorCol() const { return col_; }   // absolute

  // Writes one byte as text mode does: 7 rings the bell, 8 moves left, 10 moves down (scrolling at
  // the window's bottom), 13 returns to the window's first column; every other byte is a glyph
  // written at the cursor, wrapping at the window's right edge.
  void Put(std::uint8_t byte);
  // Put for every byte, runs of glyphs stored a row at a time.
  void Write(std::string_view text);
  void ClearWindow();
  void ClearToEndOfLine();

  CursorShape GetCursorShape() const { return shape_; }
  void SetCursorShape(CursorShape shape) { shape_ = shape; }
  bool CursorVisible() const { return (shape_.start & 0x20) == 0; }

  const Cell& At(int row, int col) const { return Cells(row)[col - 1]; }
  const std::array<Cell, kScreenWidth>& Cells(int row) const { return rows_[order_[row - 1]]; }
  // The characters of an absolute row, trailing blanks dropped.
  std::string RowText(int row) const;

  // Hooks for the backends: a row that was written to and that the cursor now leaves (line feed,
  // wrap, scroll, cursor moved, window cleared or changed), and the bell.
  std::function<void(int row)> on_row_left;
  std::function<void()> on_bell;
  // The window's rows moved up one (a line feed at its bottom); lets a terminal scroll too.
  std::function<void(const Window& window)> on_scroll;
  // Reports the cursor's row as left if it was written to (the unfinished line at the end).
  void FlushPendingRow();

 private:
  void LeaveRow();
  void LineFeed();
  void ScrollUp();
  std::array<Cell, kScreenWidth>& Row(int row) { return rows_[order_[row - 1]]; }

  // The rows' cells, and which of them each screen row shows: a scroll of whole rows renumbers
  // the rows instead of moving their cells.
  std::array<std::array<Cell, kScreenWidth>, kScreenHeight> rows_{};
  std::array<std::uint8_t, kScreenHeight> order_{};
  Window window_{};
  int row_ = 1, col_ = 1;
  std::uint8_t attr_ = 0x07;
  CursorShape shape_{};
  bool row_pending_ = false;  // the cursor's row was written to since the cursor came to it
};

}  // namespace korvanti
