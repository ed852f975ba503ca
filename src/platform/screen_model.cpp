#include "platform/screen_model.h"

#include <algorithm>
#include <cstring>

namespace korvanti {

namespace {

// Fills cells with blanks in one colour, four cells to a store.
void BlankCells(Cell* first, int count, std::uint8_t attr) {
  const Cell blanks[4] = {{' ', attr}, {' ', attr}, {' ', attr}, {' ', attr}};
  std::uint64_t four;
  std::memcpy(&four, blanks, sizeof four);
  int i = 0;
  for (; i + 4 <= count; i += 4) std::memcpy(static_cast<void*>(first + i), &four, sizeof four);
  for (; i < count; ++i) first[i] = Cell{' ', attr};
}

bool MovesTheCursor(std::uint8_t byte) { return byte == 7 || byte == 8 || byte == 10 || byte == 13; }

// Stores the leading glyphs of bytes[0, count) as cells, up to the first byte that moves the
// cursor; returns how many were stored.
std::size_t StoreGlyphs(Cell* cells, const std::uint8_t* bytes, std::size_t count,
                        std::uint8_t attr) {
  std::size_t i = 0;
  for (; i < count; ++i) {
    const std::uint8_t byte = bytes[i];
    if (byte < 14 && MovesTheCursor(byte)) break;
    cells[i] = Cell{byte, attr};
  }
  return i;
}

}  // namespace

static_assert(sizeof(Cell) == 2, "cells are stored four to a 64-bit word");

ScreenModel::ScreenModel() {
  for (auto& row : rows_) row.fill(Cell{});
  for (int r = 0; r < kScreenHeight; ++r) order_[r] = static_cast<std::uint8_t>(r);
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
  const int width = window_.right - window_.left + 1;
  if (width == kScreenWidth) {
    // Whole rows: the window's rows move up a place in the order, its top row comes in blank at
    // the bottom.
    const std::uint8_t top = order_[window_.top - 1];
    std::copy(order_.begin() + window_.top, order_.begin() + window_.bottom,
              order_.begin() + (window_.top - 1));
    order_[window_.bottom - 1] = top;
  } else {
    for (int r = window_.top; r < window_.bottom; ++r) {
      const auto& from = Row(r + 1);
      std::copy(from.begin() + (window_.left - 1), from.begin() + window_.right,
                Row(r).begin() + (window_.left - 1));
    }
  }
  BlankCells(&Row(window_.bottom)[window_.left - 1], width, attr_);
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
  Row(row_)[col_ - 1] = Cell{byte, attr_};
  row_pending_ = true;
  if (col_ < window_.right) {
    ++col_;
  } else {
    col_ = window_.left;
    LineFeed();
  }
}

void ScreenModel::Write(std::string_view text) {
  const auto* next = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto* const end = next + text.size();
  while (next != end) {
    // Glyphs left of the window's last column never wrap: a run of them goes straight into the row.
    const auto room = std::min(static_cast<std::size_t>(window_.right - col_),
                               static_cast<std::size_t>(end - next));
    const std::size_t stored = StoreGlyphs(&Row(row_)[col_ - 1], next, room, attr_);
    if (stored > 0) {
      row_pending_ = true;
      col_ += static_cast<int>(stored);
      next += stored;
    }
    if (next != end) Put(*next++);
  }
}

void ScreenModel::ClearWindow() {
  LeaveRow();
  for (int r = window_.top; r <= window_.bottom; ++r)
    BlankCells(&Row(r)[window_.left - 1], window_.right - window_.left + 1, attr_);
  row_ = window_.top;
  col_ = window_.left;
}

void ScreenModel::ClearToEndOfLine() {
  row_pending_ = true;  // the row now reads differently from what was reported of it
  BlankCells(&Row(row_)[col_ - 1], window_.right - col_ + 1, attr_);
}

std::string ScreenModel::RowText(int row) const {
  std::string text;
  for (const Cell& cell : Cells(row)) text.push_back(static_cast<char>(cell.ch));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace korvanti
