/*
 * Checks ScreenModel, a text screen of 25 rows and 80 columns with a window, a cursor, colours and
 * scrolling. Fixed examples pin each rule, and three tests on generated data compare fast paths
 * with slow ones: Write with Put, the whole model with PlainScreen, and the row scans with reading
 * cell by cell. GotoXY, WhereX and WhereY count from the window's corner, while At, RowText,
 * CursorRow and CursorCol count from the screen's; both start at 1. Callbacks report bells,
 * scrolls and the rows the cursor has left.
 */
#include "platform/screen_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace korvanti {
namespace {

// The frame the program uses: banner rows 1-3, dialogue window 4-24, status row 25.
struct FramedScreen {
  ScreenModel screen;
  std::vector<std::string> left;  // rows as the cursor left them
  std::vector<int> left_rows;
  int bells = 0;
  int scrolls = 0;

  // The callbacks capture this, so a FramedScreen must stay where it was built: a copy's screen
  // would still report into the original's lists.
  FramedScreen() {
    screen.on_row_left = [this](int row) {
      left.push_back(screen.RowText(row));
      left_rows.push_back(row);
    };
    screen.on_bell = [this] { ++bells; };
    screen.on_scroll = [this](const Window&) { ++scrolls; };
    // The banner and the status row are written while the window is still the whole screen;
    // afterwards GotoXY cannot reach them.
    screen.Write("BANNER ONE\r\nBANNER TWO\r\n-----");
    screen.GotoXY(1, 25);
    screen.Write("STATUS");
    screen.SetWindow(1, 4, 80, 24);
    // Writing the frame and moving away from its rows has already reported them, so the lists are
    // emptied last and each test sees only its own rows.
    left.clear();
    left_rows.clear();
  }
};

TEST(ScreenModel, WritesAtTheCursorAndMovesIt) {
  ScreenModel screen;
  screen.GotoXY(5, 3);
  screen.Write("ab");
  EXPECT_EQ(screen.At(3, 5).ch, 'a');
  EXPECT_EQ(screen.At(3, 6).ch, 'b');
  EXPECT_EQ(screen.WhereX(), 7);
  EXPECT_EQ(screen.WhereY(), 3);
  screen.Write("\r");
  EXPECT_EQ(screen.WhereX(), 1);
  screen.Write("\n");
  EXPECT_EQ(screen.WhereX(), 1);  // a line feed keeps the column
  EXPECT_EQ(screen.WhereY(), 4);
  // The backspaces move from column 4 to column 2 without erasing, and the Q replaces the y.
  screen.Write("xyz\b\bQ");
  EXPECT_EQ(screen.RowText(4), "xQz");
  screen.GotoXY(81, 1);  // outside: ignored
  EXPECT_EQ(screen.WhereX(), 3);
  EXPECT_EQ(screen.WhereY(), 4);
}

TEST(ScreenModel, ControlBytesOtherThanTheFourAreGlyphs) {
  ScreenModel screen;
  int bells = 0;
  screen.on_bell = [&bells] { ++bells; };
  screen.Write(std::string("\x01\t\x1b\a", 4));
  EXPECT_EQ(bells, 1);
  EXPECT_EQ(screen.At(1, 1).ch, 1);
  // A tab fills one cell and does not jump to a tab stop.
  EXPECT_EQ(screen.At(1, 2).ch, 9);
  EXPECT_EQ(screen.At(1, 3).ch, 27);
  EXPECT_EQ(screen.WhereX(), 4);  // the bell takes no cell
}

TEST(ScreenModel, WrapsAtTheWindowsRightEdge) {
  FramedScreen f;
  f.screen.Write(std::string(79, 'a'));
  EXPECT_EQ(f.screen.WhereX(), 80);
  EXPECT_TRUE(f.left.empty());
  f.screen.Write("b");  // the 80th column: the cursor goes on to the next row at once
  EXPECT_EQ(f.screen.WhereX(), 1);
  EXPECT_EQ(f.screen.WhereY(), 2);
  EXPECT_EQ(f.screen.At(4, 80).ch, 'b');
  ASSERT_EQ(f.left.size(), 1u);
  EXPECT_EQ(f.left[0], std::string(79, 'a') + "b");

  ScreenModel narrow;
  // The window is 10 columns wide: the digits fill columns 11 to 20 of row 5, A and B go to row 6,
  // and the cursor stands in screen column 13, which is column 3 of the window.
  narrow.SetWindow(11, 5, 20, 8);
  narrow.Write("0123456789AB");
  EXPECT_EQ(narrow.RowText(5), std::string(10, ' ') + "0123456789");
  EXPECT_EQ(narrow.At(6, 11).ch, 'A');
  EXPECT_EQ(narrow.WhereX(), 3);
  narrow.Write("\r");
  EXPECT_EQ(narrow.CursorCol(), 11);
}

TEST(ScreenModel, ScrollsInsideTheWindowOnly) {
  FramedScreen f;
  f.screen.SetTextBackground(1);
  for (int i = 0; i < 21; ++i) f.screen.Write("line " + std::to_string(i) + "\r\n");
  EXPECT_EQ(f.scrolls, 1);
  EXPECT_EQ(f.screen.RowText(4), "line 1");
  EXPECT_EQ(f.screen.RowText(23), "line 20");
  EXPECT_EQ(f.screen.RowText(24), "");
  // 0x17 is background 1 in the high half and the starting colour 7 in the low half.
  EXPECT_EQ(f.screen.At(24, 1).attr, 0x17);  // the new row has the current colours
  EXPECT_EQ(f.screen.WhereY(), 21);
  EXPECT_EQ(f.screen.RowText(1), "BANNER ONE");
  EXPECT_EQ(f.screen.RowText(3), "-----");
  EXPECT_EQ(f.screen.RowText(25), "STATUS");
  // Each line was reported once, before it scrolled away.
  ASSERT_EQ(f.left.size(), 21u);
  EXPECT_EQ(f.left.front(), "line 0");
  EXPECT_EQ(f.left.back(), "line 20");

  // Writing the window's last cell scrolls too.
  f.screen.GotoXY(80, 21);
  f.screen.Write("z");
  EXPECT_EQ(f.scrolls, 2);
  EXPECT_EQ(f.screen.At(23, 80).ch, 'z');
  EXPECT_EQ(f.screen.RowText(25), "STATUS");
}

// Write takes runs of glyphs a row at a time; for any text, in any window, it must leave the
// screen, the cursor and the reported rows exactly as writing the bytes one by one does.
TEST(ScreenModel, WriteEqualsPuttingEveryByte) {
  struct Record {
    ScreenModel screen;
    std::vector<std::string> left;
    int bells = 0;
    int scrolls = 0;
    Record() {
      screen.on_row_left = [this](int row) { left.push_back(screen.RowText(row)); };
      screen.on_bell = [this] { ++bells; };
      screen.on_scroll = [this](const Window&) { ++scrolls; };
    }
  };
  const Window windows[] = {{1, 1, 80, 25}, {1, 4, 80, 24}, {10, 5, 30, 9}, {7, 3, 7, 6}};
  unsigned seed = 12345;
  // A small generator with a fixed start gives the same texts on each run. The upper 16 bits are
  // used because the low bits of such a generator repeat after few steps.
  const auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 16; };
  for (const Window& w : windows) {
    for (int round = 0; round < 40; ++round) {
      std::string text;
      const unsigned length = next() % 300;
      for (unsigned i = 0; i < length; ++i) {
        const unsigned pick = next() % 40;
        // Mostly letters, some of the four cursor bytes, now and then any byte at all.
        text += pick < 28   ? static_cast<char>('a' + pick % 26)
                : pick < 36 ? "\a\b\n\r"[pick % 4]
                            : static_cast<char>(next() % 256);
      }
      Record bulk, single;
      // Both screens start from the same window, colour and column, and the remainder keeps the
      // column inside the window. In the window that is one column wide each glyph wraps, so no
      // run is longer than one cell.
      for (Record* r : {&bulk, &single}) {
        r->screen.SetWindow(w.left, w.top, w.right, w.bottom);
        r->screen.SetTextColour(static_cast<int>(round % 16));
        r->screen.GotoXY(1 + static_cast<int>(round) % (w.right - w.left + 1), 1);
      }
      bulk.screen.Write(text);
      for (const char c : text) single.screen.Put(static_cast<std::uint8_t>(c));
      SCOPED_TRACE("window left " + std::to_string(w.left) + " round " + std::to_string(round));
      for (int row = 1; row <= kScreenHeight; ++row)
        for (int col = 1; col <= kScreenWidth; ++col)
          ASSERT_EQ(bulk.screen.At(row, col), single.screen.At(row, col)) << row << "," << col;
      EXPECT_EQ(bulk.screen.CursorRow(), single.screen.CursorRow());
      EXPECT_EQ(bulk.screen.CursorCol(), single.screen.CursorCol());
      EXPECT_EQ(bulk.left, single.left);
      EXPECT_EQ(bulk.bells, single.bells);
      EXPECT_EQ(bulk.scrolls, single.scrolls);
      // Text in the row where the cursor still stands has not been reported yet. Flushing shows
      // whether both screens agree that the row is waiting.
      bulk.screen.FlushPendingRow();
      single.screen.FlushPendingRow();
      EXPECT_EQ(bulk.left, single.left) << "the unfinished row";
    }
  }
}

// The screen model done the plain way: one cell at a time, scrolling by copying every cell up.
// The model keeps its rows in a reordered store and writes runs at once; it must not differ.
struct PlainScreen {
  // cells[r - 1][c - 1] is screen row r, column c. The row and col below are screen coordinates as
  // well, not places in the window.
  Cell cells[kScreenHeight][kScreenWidth];
  Window window;
  int row = 1, col = 1;
  std::uint8_t attr = 0x07;
  // Set when the current row has something to report: a glyph, a line feed or a clear to the end
  // of the line. Leave takes it back, so a row is not reported twice for the same writing.
  bool pending = false;
  std::vector<std::string> left;
  int bells = 0;
  int scrolls = 0;

  std::string Text(int r) const {
    std::string text;
    for (const Cell& cell : cells[r - 1]) text.push_back(static_cast<char>(cell.ch));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  // Has to run before row changes or cells are blanked, because it reads the text of the current
  // row as it stands at that moment.
  void Leave() {
    if (pending) left.push_back(Text(row));
    pending = false;
  }
  // Blanks from the given column to the window's right edge in the current colours; cells beyond
  // the window keep theirs.
  void Blank(int r, int from) {
    for (int c = from; c <= window.right; ++c) cells[r - 1][c - 1] = Cell{' ', attr};
  }
  void LineFeed() {
    // Marking the row first makes an empty line count as a line: a line feed reports its row even
    // when nothing was written there.
    pending = true;
    Leave();
    if (row < window.bottom) {
      ++row;
      return;
    }
    // Goes from the top down, so each row is read before it is overwritten. The cursor stays in
    // the bottom row, which is now blank, and its column does not change.
    for (int r = window.top; r < window.bottom; ++r)
      for (int c = window.left; c <= window.right; ++c) cells[r - 1][c - 1] = cells[r][c - 1];
    Blank(window.bottom, window.left);
    ++scrolls;
  }
  void Put(std::uint8_t byte) {
    if (byte == 7) {
      ++bells;
    } else if (byte == 8) {
      // Stops at the window's left edge and does not go back to the row above.
      if (col > window.left) --col;
    } else if (byte == 10) {
      LineFeed();
    } else if (byte == 13) {
      col = window.left;
    } else {
      cells[row - 1][col - 1] = Cell{byte, attr};
      pending = true;
      if (col < window.right) {
        ++col;
      } else {
        // Filling the last column wraps at once, not when the next glyph arrives. The line feed
        // then reports the full row and scrolls if it was the bottom one.
        col = window.left;
        LineFeed();
      }
    }
  }
  void GotoXY(int x, int y) {
    // With a window that starts in column 10, x = 3 is screen column 12. A place outside the
    // window changes nothing, not even the row waiting to be reported.
    const int c = window.left + x - 1, r = window.top + y - 1;
    if (c < window.left || c > window.right || r < window.top || r > window.bottom) return;
    // Moving along the same row keeps it waiting, so a prompt and its later corrections are
    // reported as one row.
    if (r != row) Leave();
    row = r;
    col = c;
  }
  void SetWindow(const Window& w) {
    // A refused window returns before Leave, so it neither reports the current row nor moves the
    // cursor.
    if (w.left < 1 || w.top < 1 || w.right > kScreenWidth || w.bottom > kScreenHeight ||
        w.left > w.right || w.top > w.bottom)
      return;
    Leave();
    window = w;
    row = w.top;
    col = w.left;
  }
  void ClearWindow() {
    // The row is reported before its text is wiped; the other way round an empty row would be
    // reported.
    Leave();
    for (int r = window.top; r <= window.bottom; ++r) Blank(r, window.left);
    row = window.top;
    col = window.left;
  }
  void ClearToEndOfLine() {
    // Clearing changes the row, so it is reported when the cursor leaves, even if no glyph was
    // written. The cursor itself does not move.
    pending = true;
    Blank(row, col);
  }
};

TEST(ScreenModel, BehavesAsThePlainCellByCellModel) {
  struct Model {
    ScreenModel screen;
    std::vector<std::string> left;
    int bells = 0;
    int scrolls = 0;
    Model() {
      screen.on_row_left = [this](int row) { left.push_back(screen.RowText(row)); };
      screen.on_bell = [this] { ++bells; };
      screen.on_scroll = [this](const Window&) { ++scrolls; };
    }
  };
  // Whole-width windows scroll by reordering rows, narrower ones by moving cells.
  const Window windows[] = {{1, 1, 80, 25}, {1, 4, 80, 24}, {1, 25, 80, 25}, {1, 2, 80, 3},
                            {10, 5, 30, 9}, {7, 3, 7, 6},   {2, 1, 80, 25},  {1, 1, 79, 25}};
  unsigned seed = 2024;
  const auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 16; };
  for (int session = 0; session < 60; ++session) {
    Model model;
    PlainScreen plain;
    for (int step = 0; step < 120; ++step) {
      const unsigned op = next() % 20;
      std::string trace = "session " + std::to_string(session) + " step " + std::to_string(step);
      if (op < 9) {
        // Some sessions have long runs of glyphs between the cursor bytes, some short ones; the
        // bytes next to the cursor bytes are glyphs like any other.
        const unsigned glyph_odds = session % 3 == 0 ? 400 : 40;
        std::string text;
        const unsigned length = next() % 200;
        for (unsigned i = 0; i < length; ++i) {
          // Of the 12 picks beyond glyph_odds, 8 give a cursor byte, 2 a neighbouring code and 2
          // any byte. A cursor byte thus comes about 8 times in 52 in the short sessions and 8
          // times in 412 in the long ones.
          const unsigned pick = next() % (glyph_odds + 12);
          text += pick < glyph_odds      ? static_cast<char>('A' + pick % 26)
                  : pick < glyph_odds + 8 ? "\a\b\n\r"[pick % 4]
                  : pick < glyph_odds + 10 ? "\x06\x09\x0b\x0c\x0e\x87\x8a\x8d"[next() % 8]
                                           : static_cast<char>(next() % 256);
        }
        model.screen.Write(text);
        for (const char c : text) plain.Put(static_cast<std::uint8_t>(c));
        trace += " write";
      } else if (op < 11) {
        // x runs from -1 to 82 and y from -1 to 26, so places before, inside and beyond the window
        // all occur.
        const int x = static_cast<int>(next() % 84) - 1, y = static_cast<int>(next() % 28) - 1;
        model.screen.GotoXY(x, y);
        plain.GotoXY(x, y);
        trace += " goto";
      } else if (op < 13) {
        Window w = windows[next() % std::size(windows)];
        // Swapping left and right makes the window invalid except for the one that is a single
        // column wide: {7, 3, 7, 6} becomes {7, 3, 7, 7} and is accepted.
        if (next() % 4 == 0) w = {w.right, w.top, w.left, w.bottom + 1};  // mostly refused
        model.screen.SetWindow(w.left, w.top, w.right, w.bottom);
        plain.SetWindow(w);
        trace += " window";
      } else if (op < 14) {
        model.screen.ClearWindow();
        plain.ClearWindow();
        trace += " clear";
      } else if (op < 15) {
        model.screen.ClearToEndOfLine();
        plain.ClearToEndOfLine();
        trace += " clear to end";
      } else if (op < 17) {
        const int colour = static_cast<int>(next() % 256);
        const int background = static_cast<int>(next() % 8);
        model.screen.SetTextColour(colour);
        model.screen.SetTextBackground(background);
        // The plain model takes over the finished attribute, so this test does not check how
        // colours combine; the test of colours and blink does.
        plain.attr = model.screen.TextAttr();
        trace += " colour";
      } else if (op < 18) {
        model.screen.FlushPendingRow();
        plain.Leave();
        trace += " flush";
      } else {
        // Half of these bytes are line feeds, which brings on scrolling often, even in sessions
        // with little text.
        const auto byte = static_cast<std::uint8_t>(next() % 2 ? 10 : next() % 256);
        model.screen.Put(byte);
        plain.Put(byte);
        trace += " put";
      }
      SCOPED_TRACE(trace);
      // Comparing everything after each step ties a difference to the one operation named in the
      // trace, before later steps can cover it.
      for (int row = 1; row <= kScreenHeight; ++row)
        for (int col = 1; col <= kScreenWidth; ++col)
          ASSERT_EQ(model.screen.At(row, col), plain.cells[row - 1][col - 1]) << row << "," << col;
      ASSERT_EQ(model.screen.CursorRow(), plain.row);
      ASSERT_EQ(model.screen.CursorCol(), plain.col);
      ASSERT_EQ(model.left, plain.left);
      ASSERT_EQ(model.bells, plain.bells);
      ASSERT_EQ(model.scrolls, plain.scrolls);
    }
  }
}

// The row scans used by the transcript read many cells at a time; they must agree with reading
// the cells one by one for every row and every stretch of it.
TEST(ScreenModel, RowScansAgreeWithReadingCellByCell) {
  unsigned seed = 77;
  const auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 16; };
  for (int round = 0; round < 3000; ++round) {
    std::array<Cell, kScreenWidth> cells;
    // Ranges from 0 to the full width, so wholly blank rows and rows without a blank tail both
    // occur.
    const unsigned blank_from = next() % (kScreenWidth + 1);
    for (unsigned c = 0; c < kScreenWidth; ++c) {
      // Every other round the row is plain ASCII but for a rare odd character.
      const unsigned pick = next() % (round % 2 == 0 ? 64 : 4000);
      // The first six picks are the blank and the codes at the edges of plain ASCII: 31, 127, 128,
      // 255 and 126. Even rounds draw from 64, so such cells are common and nearly every longer
      // row is refused. Odd rounds draw from 4000, which leaves many rows acceptable and puts a
      // lone odd character in some of the others.
      const auto ch = static_cast<std::uint8_t>(
          c >= blank_from ? ' '
          : pick < 6      ? " \x1f\x7f\x80\xff~"[pick]
          : pick < 14     ? next() % 256
          : pick < 20     ? ' '
                          : 32 + next() % 95);
      // Blanks in colour are still blanks; the attribute never counts as a character.
      cells[c] = Cell{ch, static_cast<std::uint8_t>(next() % 4 == 0 ? ' ' : next() % 256)};
    }
    int length = kScreenWidth;
    while (length > 0 && cells[static_cast<std::size_t>(length - 1)].ch == ' ') --length;
    ASSERT_EQ(TextLength(cells), length) << "round " << round;

    bool ascii = true;
    for (const Cell& cell : cells) ascii = ascii && cell.ch >= 32 && cell.ch < 127;
    char out[kScreenWidth];
    // The filler cannot occur in a plain ASCII row, so a character that was counted but not copied
    // shows up as a difference.
    std::fill(std::begin(out), std::end(out), '\x01');
    const int copied = CopyAsciiRowText(cells, out);
    // One character outside 32 to 126 anywhere in the row must give -1. What was written to out
    // before that is not looked at.
    if (!ascii) {
      ASSERT_EQ(copied, -1) << "round " << round;
      continue;
    }
    ASSERT_EQ(copied, length) << "round " << round;
    for (int i = 0; i < length; ++i)
      ASSERT_EQ(out[i], static_cast<char>(cells[static_cast<std::size_t>(i)].ch))
          << "round " << round << " at " << i;
  }
}

TEST(ScreenModel, ColoursAndBlinkMakeTheAttribute) {
  ScreenModel screen;
  screen.SetTextColour(14);
  screen.SetTextBackground(2);
  screen.Write("a");
  // Background 2 goes in the high half and colour 14 in the low half, giving 0x2E.
  EXPECT_EQ(screen.At(1, 1).attr, 0x2E);
  screen.SetTextColour(12 + kBlinkBit);
  screen.Write("b");
  // Blink sets the top bit: 0x80 + 0x20 + 12 gives 0xAC.
  EXPECT_EQ(screen.At(1, 2).attr, 0xAC);
  screen.SetTextBackground(9);  // only 0-7 exist: the high bit is dropped
  EXPECT_EQ(screen.TextAttr(), 0x9C);
  screen.SetTextColour(3);  // blink goes with the colour
  EXPECT_EQ(screen.TextAttr(), 0x13);
}

TEST(ScreenModel, ClearWindowBlanksOnlyTheWindowInTheCurrentColours) {
  FramedScreen f;
  f.screen.Write("question");
  f.screen.SetTextBackground(4);
  f.screen.ClearWindow();
  // The question was still waiting in its row, so clearing has to report it before the text is
  // gone.
  EXPECT_EQ(f.left, (std::vector<std::string>{"question"}));
  EXPECT_EQ(f.screen.RowText(4), "");
  EXPECT_EQ(f.screen.At(4, 1).attr, 0x47);
  EXPECT_EQ(f.screen.At(24, 80).attr, 0x47);
  // Rows 25 and 3 lie just outside the window and must keep their text and colours.
  EXPECT_EQ(f.screen.At(25, 1).ch, 'S');
  EXPECT_EQ(f.screen.At(3, 1).attr, 0x07);
  EXPECT_EQ(f.screen.WhereX(), 1);
  EXPECT_EQ(f.screen.WhereY(), 1);
}

TEST(ScreenModel, ARowIsReportedWhenTheCursorLeavesItNotBefore) {
  FramedScreen f;
  f.screen.Write("PROMPT? ");
  f.screen.GotoXY(3, 1);  // moving along the row is no leaving
  // The X replaces the O in column 3. The blank after the question mark is missing from the
  // reported row because RowText drops blanks at the end.
  f.screen.Write("X");
  EXPECT_TRUE(f.left.empty());
  f.screen.Write("\r\n");
  EXPECT_EQ(f.left, (std::vector<std::string>{"PRXMPT?"}));
  f.screen.Write("\r\n");  // an empty line is a line too
  f.screen.GotoXY(1, 5);   // a row not written to is not reported
  f.screen.GotoXY(1, 1);
  EXPECT_EQ(f.left, (std::vector<std::string>{"PRXMPT?", ""}));
  // The reported numbers are screen rows: 4 and 5 are the window's first two.
  EXPECT_EQ(f.left_rows, (std::vector<int>{4, 5}));
  f.screen.GotoXY(1, 5);
  f.screen.Write("last");
  f.screen.FlushPendingRow();
  // The first flush has already reported the row, so this one must add nothing.
  f.screen.FlushPendingRow();
  EXPECT_EQ(f.left.back(), "last");
  EXPECT_EQ(f.left.size(), 3u);
}

TEST(ScreenModel, ClearToEndOfLineBlanksFromTheCursor) {
  ScreenModel screen;
  std::vector<std::string> left;
  screen.on_row_left = [&](int row) { left.push_back(screen.RowText(row)); };
  screen.Write("abcdef");
  screen.Write("\r\n");
  screen.GotoXY(3, 1);
  // Row 1 was reported as "abcdef" by the line feed. Clearing makes it wait again, so leaving it a
  // second time reports the shortened text as a new row.
  screen.ClearToEndOfLine();
  EXPECT_EQ(screen.RowText(1), "ab");
  EXPECT_EQ(screen.WhereX(), 3);
  screen.GotoXY(1, 2);
  EXPECT_EQ(left, (std::vector<std::string>{"abcdef", "ab"}));
}

TEST(ScreenModel, InvalidWindowsAreIgnored) {
  ScreenModel screen;
  screen.SetWindow(1, 4, 80, 24);
  // Setting a valid window moves the cursor to its corner, so a cursor away from the corner shows
  // that a refused one was ignored altogether.
  screen.GotoXY(5, 5);
  // Each window breaks one rule: left below 1, right beyond 80, left past right, top past bottom,
  // bottom beyond 25.
  for (const Window w : {Window{0, 1, 80, 25}, Window{1, 1, 81, 25}, Window{10, 5, 9, 6},
                         Window{1, 20, 80, 19}, Window{1, 1, 80, 26}}) {
    screen.SetWindow(w.left, w.top, w.right, w.bottom);
    EXPECT_EQ(screen.GetWindow().top, 4);
    EXPECT_EQ(screen.WhereX(), 5);
  }
}

}  // namespace
}  // namespace korvanti
