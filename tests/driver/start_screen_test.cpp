/*
 * Runs the program's opening steps against a TestContext, whose console is a screen model that can
 * be read back cell by cell and whose device records bells, finished lines and standard output.
 * The banner and status line are checked by text, colour attribute and cursor position, the
 * information text by its exact output. The memory check is fed made-up figures and must either
 * fill the context's data set or stop, and release must then empty that same data set.
 */
#include "driver/start_screen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/text.h"
#include "support/test_context.h"

namespace korvanti {
namespace {

using test::StopStatus;
using test::TestContext;

using test::Attr;

TEST(ShowBanner, WritesTitleAddressAndRuleInNormalColours) {
  TestContext t;
  // Leaves an odd colour and some text behind first, so the checks below fail unless the banner
  // clears the old screen and sets its own colours.
  t.console.SetTextColour(4);
  t.console.Write("junk");
  ShowBanner(t.ctx);
  EXPECT_EQ(t.Row(1), "KORVANTI Suite, Ver 2.0 - interactive statistics by Quillmaron");
  EXPECT_EQ(t.Row(2), "P.O. Box 417, 12345 Northfield    23-Sep-92");
  EXPECT_EQ(t.Row(3), std::string(80, '-'));
  // The full rule moves the cursor to the start of row 4.
  EXPECT_EQ(t.console.Screen().CursorRow(), 4);
  EXPECT_EQ(t.console.Screen().CursorCol(), 1);
  const ScreenModel& screen = t.console.Screen();
  // Blank cells count too, so the clearing itself must use the normal colours. ASSERT stops at the
  // first wrong cell instead of reporting up to 25 * 80 = 2000 of them.
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col)
      ASSERT_EQ(screen.At(row, col).attr, Attr(NormalColour, NormalBackground))
          << row << "," << col;
}

TEST(DrawStatusLine, Writes79CharactersOnGreenWithTwelveBlinking) {
  TestContext t;
  DrawStatusLine(t.ctx);
  const std::string status = t.Row(25);
  EXPECT_EQ(status, "Free for non-profit use - PLEASE SHARE - send comments to us, 25(vars)*400(obs)");
  EXPECT_EQ(status.size(), 79u);
  const ScreenModel& screen = t.console.Screen();
  for (int col = 1; col <= 80; ++col) {
    // "Free for non-profit use - " takes 26 columns, so the 12 letters of "PLEASE SHARE" stand in
    // columns 27 to 38. Column 80 holds no text but must still be green.
    const bool blinking = col >= 27 && col <= 38;
    const std::uint8_t expected = static_cast<std::uint8_t>(
        Attr(StatusColour, StatusBackground) | (blinking ? kBlinkBit : 0));
    EXPECT_EQ(screen.At(25, col).attr, expected) << "column " << col;
  }
  // Nothing outside row 25 is touched, and the one-row window never scrolled.
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(t.Row(row), "") << row;
  EXPECT_EQ(screen.CursorRow(), 25);
  // 79 characters leave the cursor in the last column. An 80th would wrap, as the banner's 80-dash
  // rule does, and in a one-row window that means scrolling.
  EXPECT_EQ(screen.CursorCol(), 80);
  EXPECT_EQ(screen.TextAttr(), Attr(NormalColour, NormalBackground));
  // The colours are put back but the window is not: it stays on row 25, so later output lands
  // there until a caller sets another window.
  EXPECT_EQ(screen.GetWindow().top, 25);
  EXPECT_EQ(screen.GetWindow().bottom, 25);
}

TEST(ShowInformation, WritesTheTwentyTwoLinesToStandardOutput) {
  TestContext t;
  ShowInformation(t.ctx);
  EXPECT_EQ(t.device.standard_output,
            "\n"
            "KORVANTI Suite - interactive statistics by Quillmaron, (Ver. 2.0)\n"
            "P.O. Box 417, 12345 Northfield  23-Sep-92\n"
            "E-mail: quillmaron@stat.northfield.example, quillmaron@example.net\n"
            "\n"
            "Part of the interactive statistical system by Quillmaron.\n"
            "Calculates for a set of observations in accordance with the user's choice:\n"
            " 1) Standard statistical measures\n"
            " 2) Autocorrelations\n"
            " 3) Runs\n"
            " 4) Draws frequency diagrams\n"
            "The data is given e.g. as follows:\n"
            "   X1 X2 X3\n"
            "   3.56 6.32 -1.73\n"
            "   5.12 -4.21 9.18\n"
            "   14.2 5.11 0.31\n"
            "   END\n"
            "The maximum number of variables is 25. The maximum number of observations\n"
            "is 400 (for each variable).\n"
            "\n"
            "Includes a built-in help system, which can be invoked by ? at each interactive\n"
            "question.\n");
  // The screen is neither cleared nor framed.
  EXPECT_TRUE(t.device.lines.empty());
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(t.Row(row), "");
}

struct MemoryCase {
  std::int64_t available;
  bool enough;
};

class CheckAndAllocateMemoryAt : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(CheckAndAllocateMemoryAt, StopsUnlessMoreThanRequiredIsFree) {
  const MemoryCase& c = GetParam();
  TestContext t;
  t.platform.available_memory = [&] { return c.available; };
  // StopStatus yields nullopt when the call returns normally and the exit status when it stops the
  // program.
  const auto status = StopStatus([&] { CheckAndAllocateMemory(t.ctx); });
  const std::string heap =
      "HEAP AVAILABLE: " + std::to_string(c.available) + ", REQUIRED: 87582";
  if (c.enough) {
    EXPECT_EQ(status, std::nullopt);
    EXPECT_EQ(t.device.lines, std::vector<std::string>{heap});
    EXPECT_EQ(t.device.bells, 0);
    ASSERT_TRUE(t.ctx.data.Allocated());
    EXPECT_NE(t.ctx.data.RowMemory, nullptr);
    // Slots are numbered from 1 up to and including ROW_MEMORY_SLOTS, and must start out as empty
    // strings.
    for (int slot = 1; slot <= ROW_MEMORY_SLOTS; ++slot)
      EXPECT_EQ((*t.ctx.data.RowMemory)[slot], "");
  } else {
    // Running out of memory still ends with status 0; the bell and the second line are what tell
    // the user.
    EXPECT_EQ(status, std::optional<int>(0));
    EXPECT_EQ(t.device.lines, (std::vector<std::string>{heap, "OUT OF MEMORY"}));
    EXPECT_EQ(t.device.bells, 1);
    EXPECT_FALSE(t.ctx.data.Allocated());
  }
}

// The comparison is strict: 87582 free against 87582 required is refused, and 87583 is the first
// figure accepted. 2^40 has its low 32 bits all zero, so a figure cut to 32 bits would read as 0
// and be refused.
INSTANTIATE_TEST_SUITE_P(Figures, CheckAndAllocateMemoryAt,
                         ::testing::Values(MemoryCase{0, false}, MemoryCase{87581, false},
                                           MemoryCase{87582, false}, MemoryCase{87583, true},
                                           MemoryCase{std::int64_t{1} << 40, true}));

TEST(ReleaseMemory, GivesBackEveryBlock) {
  TestContext t;
  CheckAndAllocateMemory(t.ctx);
  ReleaseMemory(t.ctx);
  // The blocks are listed by name, so a new block in DataSet needs its own line here to be
  // covered.
  const DataSet& d = t.ctx.data;
  EXPECT_EQ(d.ObservationValues, nullptr);
  EXPECT_EQ(d.RowValues, nullptr);
  EXPECT_EQ(d.VariableNames, nullptr);
  EXPECT_EQ(d.RowItems, nullptr);
  EXPECT_EQ(d.MissingFlags, nullptr);
  EXPECT_EQ(d.RowMissing, nullptr);
  EXPECT_EQ(d.ColumnValues, nullptr);
  EXPECT_EQ(d.PresentValues, nullptr);
  EXPECT_EQ(d.SortedValues, nullptr);
  EXPECT_EQ(d.ColumnMissing, nullptr);
  EXPECT_EQ(d.LagTable, nullptr);
  EXPECT_EQ(d.ClassTable, nullptr);
  EXPECT_EQ(d.RowMemory, nullptr);
}

}  // namespace
}  // namespace korvanti
