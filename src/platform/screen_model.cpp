#include "platform/screen_model.h"

#include <algorithm>

namespace korvanti {

ScreenModel::ScreenModel() {
  for (auto& row : cells_) row.fill(Cell{});
}

void ScreenModel::SetTextColour(int colour) {
  attr_ = static_cast<std::uint8_t>((attr_ & 0x70) | (colour & 0x8F));
}

void ScreenModel::SetTextBackground(int background) {
  attr_ = static_cast<std::uint8_t>((attr_ & 0x8F) | ((background & 0x07) << 4));
}

void ScreenModel::SetWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > kScreenWidth || bottom > kScreenHeight || left > right ||
      top > bottom)
    return;
  LeaveRow();
  window_ = Window{left, top, right, bottom};
  row_ = top;
  col_ = left;
}

void ScreenModel::GotoXY(int x, int y) {
  const int col = window_.left + x - 1;
  const int row = window_.top + y - 1;
  if (col < window_.left || col > window_.right || row < window_.top || row > window_.bottom) return;
  if (row != row_) LeaveRow();
  row_ = row;
  col_ = col;
}

void ScreenModel::LeaveRow() {
  if (row_pending_) {
    row_pending_ = false;
    if (on_row_left) on_row_left(row_);
  }
}

void ScreenModel::FlushPendingRow() { LeaveRow(); }

void ScreenModel::ScrollUp() {
  if (window_.left == 1 && window_.right == kScreenWidth) {
    // Whole rows lie one after another: the block moves up at once.
    std::copy(cells_.begin() + window_.top, cells_.begin() + window_.bottom,
              cells_.begin() + (window_.top - 1));
  } else {
    for (int r = window_.top; r < window_.bottom; ++r) {
      const auto& from = cells_[r];
      std::copy(from.begin() + (window_.left - 1), from.begin() + window_.right,
                cells_[r - 1].begin() + (window_.left - 1));
    }
  }
  for (int c = window_.left; c <= window_.right; ++c)
    cells_[window_.bottom - 1][c - 1] = Cell{' ', attr_};
  if (on_scroll) on_scroll(window_);
}

void ScreenModel::LineFeed() {
  row_pending_ = true;  // an empty line ended by a line feed is still a line
  LeaveRow();
  if (row_ < window_.bottom)
    ++row_;
  else
    ScrollUp();
}

void ScreenModel::Put(std::uint8_t byte) {
  switch (byte) {
    case 7:
      if (on_bell) on_bell();
      return;
    case 8:
      if (col_ > window_.left) --col_;
      return;
    case 10:
      LineFeed();
      return;
    case 13:
      col_ = window_.left;
      return;
    default:
      break;
  }
  cells_[row_ - 1][col_ - 1] = Cell{byte, attr_};
  row_pending_ = true;
  if (col_ < window_.right) {
    ++col_;
  } else {
    col_ = window_.left;
    LineFeed();
  }
}

namespace {
bool MovesTheCursor(std::uint8_t byte) { return byte == 7 || byte == 8 || byte == 10 || byte == 13; }
}  // namespace

void ScreenModel::Write(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    // Glyphs left of the window's last column never wrap: they go straight into the row.
    auto& row = cells_[row_ - 1];
    while (i < text.size() && col_ < window_.right) {
      const auto byte = static_cast<std::uint8_t>(text[i]);
      if (MovesTheCursor(byte)) break;
      row[col_ - 1] = Cell{byte, attr_};
      row_pending_ = true;
      ++col_;
      ++i;
    }
    if (i < text.size()) Put(static_cast<std::uint8_t>(text[i++]));
  }
}

void ScreenModel::ClearWindow() {
  LeaveRow();
  for (int r = window_.top; r <= window_.bottom; ++r)
    for (int c = window_.left; c <= window_.right; ++c) cells_[r - 1][c - 1] = Cell{' ', attr_};
  row_ = window_.top;
  col_ = window_.left;
}

void ScreenModel::ClearToEndOfLine() {
  row_pending_ = true;  // the row now reads differently from what was reported of it
  for (int c = col_; c <= window_.right; ++c) cells_[row_ - 1][c - 1] = Cell{' ', attr_};
}

std::string ScreenModel::RowText(int row) const {
  std::string text;
  for (const Cell& cell : cells_[row - 1]) text.push_back(static_cast<char>(cell.ch));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace korvanti
