#include "platform/terminal_painter.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/terminal_sequences.h"

namespace korvanti {

namespace {

// Text-mode colour order (blue first) to SGR order (red first).
constexpr int kSgrColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int ForegroundCode(int colour) {
  return colour < 8 ? 30 + kSgrColour[colour] : 90 + kSgrColour[colour - 8];
}
int BackgroundCode(int background) { return 40 + kSgrColour[background]; }

// Above this many bytes an update hides the cursor while it is drawn, so it does not flicker.
constexpr std::size_t kHideCursorAbove = 512;
// A gap this short on the cursor's row is crossed by writing its cells again.
constexpr int kRewriteGap = 4;

bool RowWritten(const ScreenModel& screen, int row) {
  for (int c = 1; c <= kScreenWidth; ++c) {
    const Cell& cell = screen.At(row, c);
    if ((cell.ch != ' ' && cell.ch != 0) || (cell.attr & 0x70) != 0) return true;
  }
  return false;
}

// Where the shell goes on: the row below everything written in the window and above it, and
// below the cursor's row once that has text. A written row under the window (the status line) is
// passed rather than written over, with a scroll when it is the screen's last.
int ExitRow(const ScreenModel& screen) {
  const Window& window = screen.GetWindow();
  int row = screen.CursorCol() > window.left ? screen.CursorRow() + 1 : screen.CursorRow();
  for (int r = window.bottom; r >= row; --r) {
    if (RowWritten(screen, r)) {
      row = r + 1;
      break;
    }
  }
  while (row <= kScreenHeight && RowWritten(screen, row)) ++row;
  return row;
}

}  // namespace

TerminalPainter::TerminalPainter(CursorDialect dialect) : dialect_(dialect) {}

void TerminalPainter::Invalidate() {
  erase_ = true;
  scrolls_.clear();
}

void TerminalPainter::NoteScroll(const Window& window) {
  if (erase_) return;
  if (scrolls_.size() >= 4 * kScreenHeight) return;  // the diff below redraws whatever is left
  scrolls_.push_back(window);
}

void TerminalPainter::ApplyScrolls(std::string& out) {
  std::size_t i = 0;
  while (i < scrolls_.size()) {
    const Window w = scrolls_[i];
    std::size_t j = i;
    while (j < scrolls_.size() && scrolls_[j].top == w.top && scrolls_[j].bottom == w.bottom &&
           scrolls_[j].left == w.left && scrolls_[j].right == w.right)
      ++j;
    // A scroll region spans whole rows, so only a full-width window scrolls on the terminal.
    if (w.left == 1 && w.right == kScreenWidth && w.top < w.bottom) {
      const int lines = std::min<int>(static_cast<int>(j - i), w.bottom - w.top + 1);
      seq::ScrollRegion(out, w.top, w.bottom);
      seq::CursorTo(out, w.bottom, 1);
      out.append(static_cast<std::size_t>(lines), '\n');
      out += seq::kResetScrollRegion;
      for (int n = 0; n < lines; ++n) {
        for (int r = w.top; r < w.bottom; ++r) {
          shown_[r - 1] = shown_[r];
          known_[r - 1] = known_[r];
        }
        known_[w.bottom - 1].fill(false);  // the terminal's new line has its own idea of colour
      }
      row_ = 1, col_ = 1;  // resetting the region homes the cursor
    }
    i = j;
  }
  scrolls_.clear();
}

void TerminalPainter::MoveTo(std::string& out, int row, int col) {
  if (row == row_ && col == col_) return;
  if (row == row_ && col_ != kUnknown) {
    if (col > col_) {
      bool rewrite = col - col_ <= kRewriteGap;
      for (int c = col_; rewrite && c < col; ++c)
        rewrite = known_[row - 1][c - 1] && shown_[row - 1][c - 1].attr == attr_ &&
                  shown_[row - 1][c - 1].ch < 128 && shown_[row - 1][c - 1].ch >= 32;
      if (rewrite) {
        for (int c = col_; c < col; ++c) out.push_back(static_cast<char>(shown_[row - 1][c - 1].ch));
      } else {
        seq::CursorRight(out, col - col_);
      }
    } else if (col == 1) {
      out.push_back('\r');
    } else {
      seq::CursorLeft(out, col_ - col);
    }
  } else if (row_ != kUnknown && row == row_ + 1 && col == 1) {
    out += "\r\n";  // not at the bottom of a region (none is set), so it never scrolls
  } else {
    seq::CursorTo(out, row, col);
  }
  row_ = row, col_ = col;
}

void TerminalPainter::SetAttribute(std::string& out, std::uint8_t attr) {
  if (attr_ == attr) return;
  const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
  const bool blink = (attr & kBlinkBit) != 0;
  std::string parts;
  auto add = [&parts](int code) {
    if (!parts.empty()) parts.push_back(';');
    parts += std::to_string(code);
  };
  if (attr_ == kUnknown) {
    add(0);
    if (blink) add(5);
    add(ForegroundCode(fg));
    add(BackgroundCode(bg));
  } else {
    const auto old = static_cast<std::uint8_t>(attr_);
    if (((old & kBlinkBit) != 0) != blink) add(blink ? 5 : 25);
    if ((old & 0x0F) != fg) add(ForegroundCode(fg));
    if (((old >> 4) & 0x07) != bg) add(BackgroundCode(bg));
  }
  out += "\x1b[" + parts + "m";
  attr_ = attr;
}

void TerminalPainter::PutCell(std::string& out, int row, int col, const Cell& cell) {
  AppendUtf8(out, Cp437ToUnicode(cell.ch));
  shown_[row - 1][col - 1] = cell;
  known_[row - 1][col - 1] = true;
  if (col < kScreenWidth) {
    col_ = col + 1;
  } else {
    row_ = col_ = kUnknown;  // terminals differ in where the cursor is after the last column
  }
}

void TerminalPainter::Paint(const ScreenModel& screen, std::string& out) {
  const std::size_t start = out.size();
  if (erase_) {
    out += seq::kResetAttributes;
    out += seq::kResetScrollRegion;
    out += seq::kEraseScreen;
    for (auto& row : known_) row.fill(false);
    row_ = col_ = attr_ = shape_ = kUnknown;
    erase_ = false;
  } else {
    ApplyScrolls(out);
  }
  for (int r = 1; r <= kScreenHeight; ++r) {
    for (int c = 1; c <= kScreenWidth; ++c) {
      const Cell& cell = screen.At(r, c);
      if (known_[r - 1][c - 1] && shown_[r - 1][c - 1] == cell) continue;
      MoveTo(out, r, c);
      SetAttribute(out, cell.attr);
      PutCell(out, r, c, cell);
    }
  }
  MoveTo(out, screen.CursorRow(), screen.CursorCol());

  const CursorShape shape = screen.GetCursorShape();
  const int block = (shape.start & 0x1F) <= 3 ? 1 : 0;  // the editor's insert mode starts at line 3
  if (block != shape_) {
    if (dialect_ == CursorDialect::kLinuxConsole)
      out += block ? seq::kLinuxBlockCursor : seq::kLinuxUnderlineCursor;
    else
      out += block ? seq::kBlockCursor : seq::kUnderlineCursor;
    shape_ = block;
  }
  const bool visible = screen.CursorVisible();
  if (visible != visible_) {
    out += visible ? seq::kShowCursor : seq::kHideCursor;
    visible_ = visible;
  }
  if (visible && out.size() - start > kHideCursorAbove) {
    out.insert(start, seq::kHideCursor);
    out += seq::kShowCursor;
  }
}

std::string TerminalPainter::RestoreSequence(const ScreenModel& screen) const {
  std::string out = seq::kResetAttributes;  // first, so that a line scrolled in below is plain
  out += seq::kResetScrollRegion;
  const int row = ExitRow(screen);
  if (row <= kScreenHeight) {
    seq::CursorTo(out, row, 1);
  } else {
    // The last screen row is written: a line feed from there scrolls a 25-row terminal by one
    // and only moves down on a taller one.
    seq::CursorTo(out, kScreenHeight, 1);
    out += "\r\n";
  }
  out += seq::kShowCursor;
  out += dialect_ == CursorDialect::kLinuxConsole ? seq::kLinuxDefaultCursor : seq::kDefaultCursor;
  return out;
}

}  // namespace korvanti
