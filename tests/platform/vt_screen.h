/*
 * Feed walks a byte string and turns it into changes to a cell grid, a cursor, a scroll region and
 * the current colours. It handles control bytes and printable characters itself and hands a
 * complete CSI sequence to Csi. State carries over between calls, so output may be fed in pieces,
 * but neither a sequence nor a UTF-8 character may be split across two calls. ExpectShows then
 * compares grid and cursor with a ScreenModel, translating model cells through Expected.
 */
#pragma once
// A small terminal for tests: it understands exactly the sequences a correct terminal backend
// may send (cursor moves, CR, LF, colours, scroll region, erase, UTF-8) and fails on others, so
// a test can check that what was sent shows the screen model.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/cp437.h"
#include "platform/screen_model.h"

namespace korvanti::testing {

struct VtScreen {
  struct VtCell {
    char32_t ch = U' ';
    int fg = 37, bg = 40;
    bool blink = false;
    bool operator==(const VtCell&) const = default;
  };
  std::array<std::array<VtCell, kScreenWidth>, kScreenHeight> cells{};
  // Positions count from 1, as in the sequences, so cells are reached with row - 1 and col - 1.
  // top and bottom are both inside the scroll region.
  int row = 1, col = 1, top = 1, bottom = kScreenHeight;
  int fg = 37, bg = 40;
  // A character in the last column leaves the cursor there and sets wrap_pending; the line feed
  // waits for the next printed character, so filling the bottom row does not scroll by itself.
  bool blink = false, wrap_pending = false;
  std::string cursor_shape;  // the last DECSCUSR or Linux cursor sequence
  int bells = 0;

  void Feed(const std::string& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1b) {
        ASSERT_LT(i + 1, bytes.size());
        ASSERT_EQ(bytes[i + 1], '[') << "only CSI sequences are expected";
        // Bytes below 0x40 are gathered as parameters and the first one at or above it ends the
        // sequence: "\x1b[2;5H" gives "2;5" and 'H'.
        std::size_t j = i + 2;
        std::string params;
        while (j < bytes.size() && (static_cast<unsigned char>(bytes[j]) < 0x40)) params += bytes[j++];
        ASSERT_LT(j, bytes.size());
        Csi(params, bytes[j]);
        i = j + 1;
      } else if (b == '\r') {
        col = 1, wrap_pending = false, ++i;
      } else if (b == '\n') {
        LineFeed();
        ++i;
      } else if (b == '\a') {
        ++bells, ++i;
      } else {
        ASSERT_GE(b, 0x20) << "control byte " << int(b);
        const std::size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        const auto decoded = DecodeUtf8(bytes.substr(i, len));
        ASSERT_TRUE(decoded && decoded->size() == 1) << "bad UTF-8 at " << i;
        Print((*decoded)[0]);
        i += len;
      }
    }
  }

  void LineFeed() {
    wrap_pending = false;
    if (row == bottom) {
      // Index r holds the row below row r. With top 2 and bottom 4, rows 3 and 4 move to rows 2
      // and 3, then row 4 is blanked in the current background.
      for (int r = top; r < bottom; ++r) cells[r - 1] = cells[r];
      cells[bottom - 1].fill(VtCell{U' ', 37, bg, false});
    } else if (row < kScreenHeight) {
      ++row;
    }
  }

  void Print(char32_t ch) {
    if (wrap_pending) {
      col = 1;
      LineFeed();
    }
    cells[row - 1][col - 1] = VtCell{ch, fg, bg, blink};
    if (col == kScreenWidth)
      wrap_pending = true;
    else
      ++col;
  }

  static std::vector<int> Numbers(const std::string& params) {
    std::vector<int> n;
    std::string cur;
    // The added ';' closes the last number, so the result has at least one entry: "" gives {0} and
    // "2;5" gives {2, 5}.
    for (char c : params + ";") {
      if (c == ';') {
        n.push_back(cur.empty() ? 0 : std::stoi(cur));
        cur.clear();
      } else {
        cur += c;
      }
    }
    return n;
  }

  void Csi(const std::string& params, char final_byte) {
    wrap_pending = false;
    if (params.find(' ') != std::string::npos || params.find('?') != std::string::npos) {
      if (final_byte == 'q' || final_byte == 'c') cursor_shape = "\x1b[" + params + final_byte;
      return;  // cursor visibility and shape do not change cells
    }
    const std::vector<int> n = Numbers(params);
    // A missing or zero parameter counts as 1 for cursor moves.
    const int first = n[0] == 0 ? 1 : n[0];
    switch (final_byte) {
      case 'H':
        row = first;
        col = n.size() > 1 && n[1] ? n[1] : 1;
        break;
      case 'C': col = std::min(kScreenWidth, col + first); break;
      case 'D': col = std::max(1, col - first); break;
      case 'J':
        ASSERT_EQ(n[0], 2);
        for (auto& r : cells) r.fill(VtCell{U' ', 37, bg, false});
        break;
      case 'r':
        top = params.empty() ? 1 : n[0];
        bottom = params.empty() ? kScreenHeight : n[1];
        row = col = 1;
        break;
      case 'm':
        for (int code : n) {
          if (code == 0) fg = 37, bg = 40, blink = false;
          else if (code == 5) blink = true;
          else if (code == 25) blink = false;
          else if ((code >= 30 && code <= 37) || (code >= 90 && code <= 97)) fg = code;
          else if (code >= 40 && code <= 47) bg = code;
          else FAIL() << "SGR " << code;
        }
        break;
      default: FAIL() << "unexpected CSI " << params << final_byte;
    }
  }

  // What the model's cell should look like on this terminal.
  static VtCell Expected(const Cell& cell) {
    // The attribute has blue in its lowest bit and SGR has red there, so the table swaps them:
    // attribute 0x1E gives foreground 93 and background 44.
    static constexpr int kSgr[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    const int fg = cell.attr & 0x0F, bg = (cell.attr >> 4) & 7;
    return VtCell{Cp437ToUnicode(cell.ch), fg < 8 ? 30 + kSgr[fg] : 90 + kSgr[fg - 8],
                  40 + kSgr[bg], (cell.attr & kBlinkBit) != 0};
  }

  void ExpectShows(const ScreenModel& screen) const {
    for (int r = 1; r <= kScreenHeight; ++r)
      for (int c = 1; c <= kScreenWidth; ++c)
        ASSERT_EQ(cells[r - 1][c - 1], Expected(screen.At(r, c))) << "row " << r << " col " << c;
    EXPECT_EQ(row, screen.CursorRow());
    EXPECT_EQ(col, screen.CursorCol());
  }
};

}  // namespace korvanti::testing
