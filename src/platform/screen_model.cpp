#include "platform/screen_model.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace korvanti {

namespace {

// Fills cells with blanks in one colour, several cells to a store.
void BlankCells(Cell* first, int count, std::uint8_t attr) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i blanks =
      _mm_unpacklo_epi8(_mm_set1_epi8(' '), _mm_set1_epi8(static_cast<char>(attr)));
  for (; i + 8 <= count; i += 8) _mm_storeu_si128(reinterpret_cast<__m128i*>(first + i), blanks);
#endif
  for (; i < count; ++i) first[i] = Cell{' ', attr};
}

// Stores the leading glyphs of bytes[0, count) as cells, up to the first byte that moves the
// cursor; returns how many were stored.
std::size_t StoreGlyphs(Cell* cells, const std::uint8_t* bytes, std::size_t count,
                        std::uint8_t attr) {
  std::size_t i = 0;
#if defined(__SSE2__)
  // Sixteen glyphs at a time, each byte paired with the attribute as a cell is laid out. The
  // last sixteen are taken again to store the few left over, when no byte ahead moved the cursor.
  const __m128i attrs = _mm_set1_epi8(static_cast<char>(attr));
  const auto store_sixteen = [&](std::size_t at) {
    const __m128i glyphs = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
    const __m128i moves =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(glyphs, _mm_set1_epi8(7)),
                                  _mm_cmpeq_epi8(glyphs, _mm_set1_epi8(8))),
                     _mm_or_si128(_mm_cmpeq_epi8(glyphs, _mm_set1_epi8(10)),
                                  _mm_cmpeq_epi8(glyphs, _mm_set1_epi8(13))));
    if (_mm_movemask_epi8(moves) != 0) return false;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cells + at), _mm_unpacklo_epi8(glyphs, attrs));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cells + at + 8), _mm_unpackhi_epi8(glyphs, attrs));
    return true;
  };
  while (i + 16 <= count && store_sixteen(i)) i += 16;
  if (i < count && i + 16 > count && count >= 16 && store_sixteen(count - 16)) return count;
#endif
  for (; i < count; ++i) {
    const std::uint8_t byte = bytes[i];
    if (byte < 14 && MovesTheCursor(byte)) break;
    cells[i] = Cell{byte, attr};
  }
  return i;
}

}  // namespace

bool MovesTheCursor(std::uint8_t byte) {
  return byte == 7 || byte == 8 || byte == 10 || byte == 13;
}

static_assert(sizeof(Cell) == 2, "cells are stored as pairs of bytes, several to a store");

int TextLength(const std::array<Cell, kScreenWidth>& cells) {
  int length = kScreenWidth;
#if defined(__SSE2__)
  // Eight blank cells at a time from the end: the character bytes are the even ones.
  const __m128i blanks = _mm_set1_epi16(' ');
  const __m128i characters = _mm_set1_epi16(0x00FF);
  static_assert(kScreenWidth % 8 == 0);
  while (length > 0) {
    const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&cells[length - 8]));
    const __m128i blank = _mm_cmpeq_epi16(_mm_and_si128(eight, characters), blanks);
    if (_mm_movemask_epi8(blank) != 0xFFFF) break;
    length -= 8;
  }
#endif
  while (length > 0 && cells[static_cast<std::size_t>(length - 1)].ch == ' ') --length;
  return length;
}

int CopyAsciiRowText(const std::array<Cell, kScreenWidth>& cells, char* out) {
#if defined(__SSE2__)
  // Sixteen cells at a time: their character bytes packed together and stored, checked for
  // anything but printable ASCII, and the last that is not blank noted.
  static_assert(kScreenWidth % 16 == 0);
  const __m128i characters = _mm_set1_epi16(0x00FF);
  int length = 0;
  for (int i = 0; i < kScreenWidth; i += 16) {
    const auto* chunk = reinterpret_cast<const __m128i*>(&cells[static_cast<std::size_t>(i)]);
    const __m128i text = _mm_packus_epi16(_mm_and_si128(_mm_loadu_si128(chunk), characters),
                                          _mm_and_si128(_mm_loadu_si128(chunk + 1), characters));
    // Signed bytes: 128-255 are negative, so they fail the first test.
    const __m128i printable = _mm_and_si128(_mm_cmpgt_epi8(text, _mm_set1_epi8(31)),
                                            _mm_cmplt_epi8(text, _mm_set1_epi8(127)));
    if (_mm_movemask_epi8(printable) != 0xFFFF) return -1;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), text);
    const auto blanks =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(text, _mm_set1_epi8(' '))));
    const unsigned written = ~blanks & 0xFFFF;
    if (written != 0) length = i + 32 - __builtin_clz(written);
  }
  return length;
#else
  int length = 0;
  for (int i = 0; i < kScreenWidth; ++i) {
    const std::uint8_t ch = cells[static_cast<std::size_t>(i)].ch;
    if (ch < 32 || ch >= 127) return -1;
    out[i] = static_cast<char>(ch);
    if (ch != ' ') length = i + 1;
  }
  return length;
#endif
}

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
