#pragma once
// Composes what a terminal must be sent to show the screen model: only the cells, colours,
// cursor position and shape that differ from what it shows already, in one buffer.
#include <array>
#include <string>
#include <vector>

#include "platform/screen_model.h"

namespace korvanti {

enum class CursorDialect { kDecscusr, kLinuxConsole };

class TerminalPainter {
 public:
  explicit TerminalPainter(CursorDialect dialect = CursorDialect::kDecscusr);

  // Appends to out what turns the terminal's screen into the model's.
  void Paint(const ScreenModel& screen, std::string& out);
  // The terminal's screen is unknown (start, resize): the next Paint erases and draws it all.
  void Invalidate();
  // The model scrolled a window; the next Paint scrolls the terminal the same way first.
  void NoteScroll(const Window& window);
  // What puts the terminal's cursor shape, attributes and scroll region back as the user had
  // them, and leaves its cursor at the start of the line below the last one the screen has
  // written, so that the frame stays in view and the shell goes on beneath it.
  std::string RestoreSequence(const ScreenModel& screen) const;

 private:
  static constexpr int kUnknown = -1;

  void ApplyScrolls(std::string& out);
  void MoveTo(std::string& out, int row, int col);
  void SetAttribute(std::string& out, std::uint8_t attr);
  void PutCell(std::string& out, int row, int col, const Cell& cell);

  CursorDialect dialect_;
  // What the terminal shows; a cell with known_ false is drawn whatever the model holds.
  std::array<std::array<Cell, kScreenWidth>, kScreenHeight> shown_{};
  std::array<std::array<bool, kScreenWidth>, kScreenHeight> known_{};
  bool erase_ = true;
  int row_ = kUnknown, col_ = kUnknown;  // terminal cursor, absolute from 1
  int attr_ = kUnknown;                  // attribute the terminal writes with
  int shape_ = kUnknown;                 // 1 block, 0 underline
  bool visible_ = true;                  // cursor shown
  std::vector<Window> scrolls_;          // since the last Paint, in order
};

}  // namespace korvanti
