/*
 * Checks the bytes TerminalPainter produces to bring a terminal in line with a ScreenModel. A test
 * changes the model, Paint turns the difference since the last paint into escape sequences, and
 * VtScreen interprets them so that its cells, cursor and colours can be compared with the model.
 * Some tests demand exact bytes, to keep the output small, while others look only at the resulting
 * screen. RestoreSequence, the way out at the program's end, is fed to the same emulator, and a
 * random run at the end mixes the operations.
 */
#include "platform/terminal_painter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>

#include "platform/vt_screen.h"

namespace korvanti {
namespace {

using testing::VtScreen;

// A painter with the model already on its terminal, so that a test sees only what a change sends.
struct PaintedScreen {
  ScreenModel screen;
  TerminalPainter painter;
  VtScreen vt;

  explicit PaintedScreen(CursorDialect dialect = CursorDialect::kDecscusr) : painter(dialect) {
    // Scrolls reach the painter as they happen, between paints. The lambda holds this, so a
    // PaintedScreen must stay where it was built and not be copied.
    screen.on_scroll = [this](const Window& w) { painter.NoteScroll(w); };
    Paint();
  }
  std::string Paint() {
    std::string out;
    painter.Paint(screen, out);
    vt.Feed(out);
    return out;
  }
};

TEST(TerminalPainter, FirstPaintErasesAndDrawsTheWholeScreenThenNothingIsResent) {
  ScreenModel screen;
  screen.SetTextColour(14);
  screen.Write("KORVANTI");
  TerminalPainter painter;
  std::string first;
  painter.Paint(screen, first);
  // The order matters: attributes are reset before the erase, because many terminals erase with
  // the current background, and the scroll region is opened to the full screen. rfind with
  // position 0 tests for a prefix.
  EXPECT_EQ(first.rfind("\x1b[?25l\x1b[0m\x1b[r\x1b[2J", 0), 0u) << first.substr(0, 20);
  VtScreen vt;
  vt.Feed(first);
  vt.ExpectShows(screen);
  std::string second;
  painter.Paint(screen, second);
  EXPECT_EQ(second, "");
}

TEST(TerminalPainter, SendsOnlyTheBytesOfAChange) {
  struct Case {
    const char* name;
    void (*change)(ScreenModel&);
    std::string bytes;
  };
  // Each case starts from a freshly painted screen with the cursor at the top left. PC colours
  // count blue as 1 and red as 4, the terminal the reverse, so text colour 4 gives 31 and 14 gives
  // 93. GotoXY takes the column first but the sequence the row first, so (5, 10) becomes 10;5. In
  // the case that goes back along the row, writing abXdef leaves the cursor in column 7 and the
  // model wants 4, hence three to the left.
  const Case cases[] = {
      {"a character at the cursor", [](ScreenModel& s) { s.Write("x"); }, "x"},
      {"three characters", [](ScreenModel& s) { s.Write("abc"); }, "abc"},
      {"a new colour", [](ScreenModel& s) { s.SetTextColour(14); s.Write("y"); }, "\x1b[93my"},
      {"blink and a background", [](ScreenModel& s) {
         s.SetTextColour(4 + kBlinkBit); s.SetTextBackground(2); s.Write("z"); },
       "\x1b[5;31;42mz"},
      {"a box character in UTF-8", [](ScreenModel& s) { s.Write("\xcd"); }, "\xe2\x95\x90"},
      {"a cell elsewhere", [](ScreenModel& s) { s.GotoXY(5, 10); s.Write("q"); s.GotoXY(1, 1); },
       "\x1b[10;5Hq\x1b[H"},
      {"the cursor only, along its row", [](ScreenModel& s) { s.GotoXY(30, 1); }, "\x1b[29C"},
      {"back to the first column", [](ScreenModel& s) { s.Write("abcdef\r"); }, "abcdef\r"},
      {"back along the row",
       [](ScreenModel& s) { s.Write("abcdef\r"); s.GotoXY(3, 1); s.Write("X"); }, "abXdef\x1b[3D"},
      {"the insert cursor", [](ScreenModel& s) { s.SetCursorShape({3, 7}); }, "\x1b[2 q"},
  };
  for (const Case& c : cases) {
    PaintedScreen p;
    c.change(p.screen);
    EXPECT_EQ(p.Paint(), c.bytes) << c.name;
    p.vt.ExpectShows(p.screen);
  }
}

TEST(TerminalPainter, AShortGapOnTheRowIsCrossedByRewritingIt) {
  PaintedScreen p;
  p.screen.Write("abcdef\r");
  p.Paint();
  p.screen.GotoXY(3, 1);
  p.screen.Write("X");
  // From column 1 to the X in column 3, resending "ab" takes two bytes where a cursor move takes
  // four.
  EXPECT_EQ(p.Paint(), "abX");
  p.screen.GotoXY(5, 1);
  p.screen.SetTextColour(14);
  p.screen.Write("Y");
  // The d in column 4 still has the old colour, so it is resent before the pen changes to 93.
  EXPECT_EQ(p.Paint(), "d\x1b[93mY");
  p.screen.SetTextColour(7);
  p.screen.GotoXY(8, 1);
  p.screen.Write("W");  // the gap has another colour than the terminal's pen: moved over instead
  EXPECT_EQ(p.Paint(), "\x1b[2C\x1b[37mW");
  p.vt.ExpectShows(p.screen);
}

TEST(TerminalPainter, CursorShapeFollowsTheInsertModeInBothDialects) {
  for (const auto& [dialect, block, underline] :
       {std::tuple{CursorDialect::kDecscusr, "\x1b[2 q", "\x1b[4 q"},
        std::tuple{CursorDialect::kLinuxConsole, "\x1b[?8c", "\x1b[?2c"}}) {
    PaintedScreen p(dialect);
    EXPECT_EQ(p.vt.cursor_shape, underline);  // the normal shape, set with the first drawing
    // The pair {3, 7} gives the block and {6, 7} the underline, in either dialect.
    p.screen.SetCursorShape({3, 7});
    p.Paint();
    EXPECT_EQ(p.vt.cursor_shape, block);
    p.screen.SetCursorShape({6, 7});
    p.Paint();
    EXPECT_EQ(p.vt.cursor_shape, underline);
    // This painter has drawn nothing, yet its way out must still reset the shape, the scroll
    // region and the attributes and show the cursor.
    TerminalPainter painter(dialect);
    const std::string restore = painter.RestoreSequence(ScreenModel{});
    EXPECT_NE(restore.find(dialect == CursorDialect::kDecscusr ? "\x1b[0 q" : "\x1b[?0c"),
              std::string::npos);
    EXPECT_NE(restore.find("\x1b[r"), std::string::npos);
    EXPECT_NE(restore.find("\x1b[0m"), std::string::npos);
    EXPECT_NE(restore.find("\x1b[?25h"), std::string::npos);
  }
}

// The frame as the program draws it: banner rows 1 to 3 on the whole screen, a status line in
// row 25, and the dialogue window of rows 4 to 24.
void DrawFrame(ScreenModel& screen) {
  screen.SetTextColour(14);
  screen.Write("KORVANTI Suite\r\nbanner two\r\n----");
  screen.SetWindow(1, 25, 80, 25);
  screen.SetTextColour(0);
  screen.SetTextBackground(2);
  screen.Write(" status");
  screen.SetTextColour(14);
  screen.SetTextBackground(0);
  // Left as the active window: later writes start at row 4 and GotoXY counts from there.
  screen.SetWindow(1, 4, 80, 24);
}

TEST(TerminalPainter, TheWayOutLeavesTheFrameAndPutsTheCursorBelowTheLastWrittenRow) {
  struct Case {
    const char* name;
    void (*draw)(ScreenModel&);
    int exit_row;
  };
  // The exit row is the first free one below both the text in the active window and the cursor's
  // progress; the status line in row 25 does not count. After READY in row 4 and a blank line the
  // cursor is in row 6, so the exit is 6, not 5. In the case with text below the cursor, window
  // row 9 is screen row 12, so the exit is 13 although the cursor went back up to row 5.
  const Case cases[] = {
      {"a closing line ends the dialogue", [](ScreenModel& s) {
         DrawFrame(s); s.Write("INPUT FROM FILE (n,Y)? n\r\n DATE: 22-12-2026\r\n"); }, 6},
      {"a question half answered", [](ScreenModel& s) {
         DrawFrame(s); s.Write("\r\n\r\nINPUT FILE NAME? sal"); }, 7},
      {"a blank line written after the text", [](ScreenModel& s) {
         DrawFrame(s); s.Write("READY\r\n\r\n"); }, 6},
      {"text below the cursor", [](ScreenModel& s) {
         DrawFrame(s); s.GotoXY(1, 9); s.Write("lower"); s.GotoXY(1, 2); }, 13},
      {"a dialogue ending on its last row", [](ScreenModel& s) {
         DrawFrame(s);
         for (int i = 0; i < 30; ++i) s.Write("line " + std::to_string(i) + "\r\n");
       }, 24},
      {"messages before any frame", [](ScreenModel& s) {
         s.Write("\r\nInvalid switch /x\r\n"); }, 3},
  };
  for (const Case& c : cases) {
    PaintedScreen p;
    c.draw(p.screen);
    p.Paint();
    // Copied before the restore, which may move the cursor but must not change a cell here.
    const auto shown = p.vt.cells;
    p.vt.Feed(p.painter.RestoreSequence(p.screen));
    EXPECT_EQ(p.vt.cells, shown) << c.name << ": the screen moved";
    EXPECT_EQ(p.vt.row, c.exit_row) << c.name;
    EXPECT_EQ(p.vt.col, 1) << c.name;
    EXPECT_EQ(p.vt.top, 1) << c.name;
    EXPECT_EQ(p.vt.bottom, kScreenHeight) << c.name;
    EXPECT_EQ(std::tuple(p.vt.fg, p.vt.bg, p.vt.blink), std::tuple(37, 40, false)) << c.name;
    EXPECT_EQ(p.vt.cursor_shape, "\x1b[0 q") << c.name;
  }
}

// Text down to the screen's last row is not written over: the way out scrolls it up one line.
TEST(TerminalPainter, TheWayOutScrollsOnlyPastAWrittenLastRow) {
  struct Case {
    const char* name;
    void (*draw)(ScreenModel&);
  };
  const Case cases[] = {
      {"the whole screen written", [](ScreenModel& s) {
         // The last row gets no line end, since that would already scroll the model.
         for (int i = 1; i <= 25; ++i) s.Write("row " + std::to_string(i) + (i < 25 ? "\r\n" : ""));
       }},
      {"a question on the dialogue's last row, the status line below", [](ScreenModel& s) {
         DrawFrame(s);
         // The question ends in row 24 and the row below it holds the status line, so there is no
         // free row and the whole screen has to move up.
         for (int i = 0; i < 30; ++i) s.Write("\r\nENTER TO CONTINUE: ");
       }},
  };
  for (const Case& c : cases) {
    PaintedScreen p;
    c.draw(p.screen);
    p.Paint();
    const auto shown = p.vt.cells;
    p.vt.Feed(p.painter.RestoreSequence(p.screen));
    // Old row r must now stand at r - 1; only the top row is lost.
    for (int r = 1; r < kScreenHeight; ++r) EXPECT_EQ(p.vt.cells[r - 1], shown[r]) << c.name << " row " << r;
    EXPECT_EQ(p.vt.cells[kScreenHeight - 1][0].ch, U' ') << c.name;
    // A row scrolled in may take the current background, so the colours must be back to normal
    // before the scroll.
    EXPECT_EQ(p.vt.cells[kScreenHeight - 1][0].bg, 40) << c.name;
    EXPECT_EQ(std::tuple(p.vt.row, p.vt.col), std::tuple(25, 1)) << c.name;
  }
}

TEST(TerminalPainter, ATypedCharacterAtTheEndOfALineCostsOneByte) {
  PaintedScreen p;
  p.screen.SetWindow(1, 4, 80, 24);
  p.screen.Write("INPUT FROM FILE (n,Y)? ");
  p.Paint();
  std::size_t bytes = 0;
  for (char c : std::string("sales.dat")) {
    p.screen.Write(std::string(1, c));
    bytes += p.Paint().size();
  }
  // Nine characters, nine bytes: no cursor move or colour is sent in between.
  EXPECT_EQ(bytes, 9u);
  p.vt.ExpectShows(p.screen);
}

TEST(TerminalPainter, AScrolledWindowScrollsTheTerminalAndRedrawsOnlyTheNewRow) {
  PaintedScreen p;
  p.screen.Write("BANNER");
  p.screen.GotoXY(1, 25);
  p.screen.Write("STATUS");
  p.screen.SetWindow(1, 4, 80, 24);
  // Twenty lines fill rows 4 to 23 and "last row" lands in 24, so nothing has scrolled before the
  // first Paint and the next line end scrolls exactly once.
  for (int i = 0; i < 20; ++i) p.screen.Write(std::string(60, static_cast<char>('a' + i)) + "\r\n");
  p.screen.Write("last row");
  p.Paint();
  p.screen.Write("\r\nnew line");
  const std::string out = p.Paint();
  // Limits scrolling to rows 4 to 24, sends a line feed on the bottom one, then lifts the limit,
  // so banner and status line stay put.
  EXPECT_EQ(out.find("\x1b[4;24r\x1b[24H\n\x1b[r"), 0u) << out;
  EXPECT_LT(out.size(), 150u);  // not 21 rows of text
  p.vt.ExpectShows(p.screen);
  EXPECT_EQ(p.vt.cells[0][0].ch, U'B');
  EXPECT_EQ(p.vt.cells[24][0].ch, U'S');
}

TEST(TerminalPainter, InvalidateDrawsEverythingAgain) {
  PaintedScreen p;
  p.screen.Write("abc");
  p.Paint();
  p.vt = VtScreen{};  // the terminal lost its contents (a resize)
  p.vt.Feed("\x1b[7;7Hjunk");
  // The model has not changed since the last paint, so without this call the painter would find
  // nothing to send and the junk would stay.
  p.painter.Invalidate();
  p.Paint();
  p.vt.ExpectShows(p.screen);
}

// Random writes, windows, colours and scrolls: after every paint the terminal shows the model.
TEST(TerminalPainter, TheTerminalAlwaysShowsTheModel) {
  // The fixed seed makes a failing step come up again when the same build is rerun.
  std::mt19937 random(12345);
  PaintedScreen p;
  auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int step = 0; step < 3000; ++step) {
    switch (pick(0, 7)) {
      case 0: p.screen.SetWindow(1, pick(1, 12), 80, pick(13, 25)); break;
      // Usually narrower than the screen. A terminal's scroll region covers whole rows, so
      // scrolling such a window must not drag along the cells beside it.
      case 1: p.screen.SetWindow(pick(1, 40), pick(1, 12), pick(41, 80), pick(13, 25)); break;
      case 2: p.screen.SetTextColour(pick(0, 15) + (pick(0, 3) == 0 ? kBlinkBit : 0)); break;
      case 3: p.screen.SetTextBackground(pick(0, 7)); break;
      // The position may lie outside the current window, which puts the model's handling of such
      // coordinates to use as well.
      case 4: p.screen.GotoXY(pick(1, 80), pick(1, 25)); break;
      case 5: p.screen.ClearWindow(); break;
      // Picks 6 and 7 both write, so text comes up twice as often as any other operation. About
      // one character in ten is a line feed, which forces scrolls; the rest mix printable
      // characters with some high bytes and a few control codes.
      default: {
        std::string text;
        for (int n = pick(1, 120); n > 0; --n)
          text.push_back(static_cast<char>(pick(0, 9) == 0 ? '\n' : pick(0, 9) == 0 ? pick(128, 255)
                                        : pick(0, 19) == 0 ? pick(1, 31) : pick(32, 126)));
        p.screen.Write(text);
      }
    }
    // Painting after only about a third of the steps lets several scrolls, windows and colours
    // pile up into one difference.
    if (pick(0, 2) == 0) {
      p.Paint();
      p.vt.ExpectShows(p.screen);
      // Stops at the first mismatch, as later steps would only repeat it.
      if (::testing::Test::HasFailure()) FAIL() << "after step " << step;
    }
  }
}

}  // namespace
}  // namespace korvanti
