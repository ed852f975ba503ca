/*
 * Checks the observation listing, on the screen and in a file, and the display of variable names.
 * A test fills the data set with SetData, then ListOnScreen or ListToFile chooses the output,
 * opens the report and runs ObservationListing with cells 12 wide and 3 decimals. Screen results
 * stay in t.device.lines, while ListToFile returns the text of the written file. The name tests
 * call ShowVariableNames directly, without opening a report.
 */
#include "report/observation_listing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "report/output_channel.h"
#include "report/report_fixture.h"

namespace korvanti::test {
namespace {

using Lines = std::vector<std::string>;

// NaN compares unequal even to itself, so missing values are recognised with std::isnan and not
// with ==.
constexpr Real kMissing = std::numeric_limits<Real>::quiet_NaN();

// One name cell or value cell as it reads on the screen: a blank and 12 characters.
std::string Cell(const std::string& text) {
  // The text may have at most 12 characters, as the unsigned subtraction would wrap around beyond
  // that. "A" becomes 12 blanks and the letter, 13 characters in all.
  return " " + std::string(12 - text.size(), ' ') + text;
}

class ObservationListingTest : public ReportTest {
 protected:
  // SetData writes through the pointers in ctx.data, so the blocks have to exist before a test
  // body runs.
  ObservationListingTest() { AllocateBlocks(ctx.data); }

  // rows[j][i]: observation j+1 of variable i+1; kMissing marks a missing value.
  void SetData(const std::vector<std::string>& names, const std::vector<std::vector<Real>>& rows) {
    DataSet& data = ctx.data;
    data.VariableCount = static_cast<int>(names.size());
    data.ObservationCount = static_cast<int>(rows.size());
    // The data set is indexed from 1 and by variable first, while the vectors count from 0 and
    // hold one row per observation. With no rows only the names are set.
    for (int i = 1; i <= data.VariableCount; ++i) {
      (*data.VariableNames)[i] = names[i - 1];
      for (int j = 1; j <= data.ObservationCount; ++j) {
        // Each row needs a value for every name. A missing one is stored as a raised flag with the
        // value 0, so NaN itself does not enter the data set.
        const Real x = rows[j - 1][i - 1];
        (*data.MissingFlags)[i][j] = std::isnan(x);
        (*data.ObservationValues)[i][j] = std::isnan(x) ? 0 : x;
      }
    }
  }

  // The listing on the screen; fails the test when it waited for more keys than typed.
  void ListOnScreen(const std::string& keys = "") {
    ctx.out.OutputToFile = false;
    ASSERT_EQ(OpenReport(ctx), 0);
    t.device.Type(keys);
    const auto status = StopStatus([&] { ObservationListing(ctx, 12, 3); });
    EXPECT_FALSE(status.has_value()) << "stopped with status " << status.value_or(-1);
    // A key left over means that the listing paused fewer times than the test expected.
    EXPECT_EQ(t.device.KeysLeft(), 0u);
  }

  std::string ListToFile(int margin) {
    ctx.out.OutputToFile = true;
    ctx.out.OutputFileName = "c:\\listing.txt";
    ctx.out.LeftMargin = margin;
    EXPECT_EQ(OpenReport(ctx), 0);
    // No keys are typed here, so a listing that waited for one would show up as a stop.
    const auto status = StopStatus([&] { ObservationListing(ctx, 12, 3); });
    EXPECT_FALSE(status.has_value()) << "a listing to a file waited for a key";
    EXPECT_EQ(CloseReport(ctx), 0);
    return FileText("listing.txt");
  }
};

TEST_F(ObservationListingTest, SixVariablesFillOneLinePerObservation) {
  SetData({"A", "B", "C", "D", "E", "LONGERNAME"}, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}});
  ListOnScreen();
  const std::string heading =
      Cell("A") + Cell("B") + Cell("C") + Cell("D") + Cell("E") + Cell("LONGERNAME");
  // Six cells of 13 characters make 78.
  EXPECT_EQ(heading.size(), 78u);
  const Lines expected = {
      "",
      heading,
      "OBSERVATION 1",
      Cell("1.000") + Cell("2.000") + Cell("3.000") + Cell("4.000") + Cell("5.000") + Cell("6.000"),
      "OBSERVATION 2",
      Cell("7.000") + Cell("8.000") + Cell("9.000") + Cell("10.000") + Cell("11.000") +
          Cell("12.000"),
  };
  // The whole list is compared, so an extra blank line or a pause prompt would fail the test too.
  EXPECT_EQ(t.device.lines, expected);
}

TEST_F(ObservationListingTest, SeventhVariableTakesASecondLine) {
  SetData({"A", "B", "C", "D", "E", "F", "G"}, {{1, 2, 3, 4, 5, 6, 7}});
  ListOnScreen();
  const Lines expected = {
      "",
      Cell("A") + Cell("B") + Cell("C") + Cell("D") + Cell("E") + Cell("F"),
      Cell("G"),
      "OBSERVATION 1",
      Cell("1.000") + Cell("2.000") + Cell("3.000") + Cell("4.000") + Cell("5.000") + Cell("6.000"),
      Cell("7.000"),
  };
  EXPECT_EQ(t.device.lines, expected);
}

TEST_F(ObservationListingTest, OneCellPerLineEachWithTheMargin) {
  ctx.ColumnsPerRow = 1;
  ctx.PageTitle = "Two series";
  SetData({"X", "Y"}, {{1.5, kMissing}, {-2, 0}});
  std::string expected;
  // The margin of 4 stands before every line, even the four empty ones at the top, which become
  // four blanks and CR LF.
  for (const std::string& text :
       {std::string(), std::string(), std::string(), std::string(),
        std::string("KORVANTI Suite for PC compatibles by Quillmaron"),
        std::string("Tue-7-March-1995 09:05:03"), std::string("C:\\DATA\\SALES.DAT"),
        std::string("Two series"), Cell("X"), Cell("Y"), std::string("OBSERVATION 1"),
        Cell("1.500"), Cell("missing"), std::string("OBSERVATION 2"), Cell("-2.000"),
        Cell("0.000")})
    expected += "    " + text + "\r\n";
  EXPECT_EQ(ListToFile(4), expected);
}

struct CellCase {
  Real x;
  const char* cell;  // the 12 characters after the cell's blank
};

TEST_F(ObservationListingTest, ValueCellsKeepFixedNotationOrShowStars) {
  // A value that needs more than 12 characters turns into stars with the point kept in its place.
  // 99999999.999 fits exactly, but its negative needs 13. 0.0125 rounds up to 0.013, and -0.0004
  // keeps its minus sign although the digits shown are all zero.
  const CellCase cases[] = {
      {kMissing, "     missing"},
      {-1.5, "      -1.500"},
      {123456789, "********.***"},
      {99999999.999, "99999999.999"},
      {-9999999.999, "-9999999.999"},
      {-99999999.999, "********.***"},
      {0, "       0.000"},
      {0.0125, "       0.013"},
      {-0.0004, "      -0.000"},
      {2.5e36, "********.***"},
      {1e38, "********.***"},
      {12345678.9, "12345678.900"},
  };
  // Six values a listing, so that no screen pause comes between them.
  for (std::size_t first = 0; first < std::size(cases); first += 6) {
    std::vector<std::vector<Real>> rows;
    // The inner loops take six cases at a time, so the number of cases must stay a multiple of
    // six.
    for (std::size_t k = first; k < first + 6; ++k) rows.push_back({cases[k].x});
    SetData({"V"}, rows);
    // The device keeps the lines of the previous listing, which would shift the indexes used
    // below.
    t.device.lines.clear();
    ListOnScreen();
    // An empty line, the heading and two lines for each of six observations. For k = 2 the
    // observation's title is at index 6 and its cell at 7.
    ASSERT_EQ(t.device.lines.size(), 14u);
    for (std::size_t k = 0; k < 6; ++k) {
      SCOPED_TRACE(cases[first + k].cell);
      EXPECT_EQ(t.device.lines[2 + 2 * k], "OBSERVATION " + std::to_string(k + 1));
      EXPECT_EQ(t.device.lines[3 + 2 * k], std::string(" ") + cases[first + k].cell);
    }
  }
}

TEST_F(ObservationListingTest, ScreenPausesAfterEighteenLines) {
  std::vector<std::vector<Real>> rows(9, {1, 2, 3});
  SetData({"A", "B", "C"}, rows);
  // The single Enter answers the one expected pause, and ListOnScreen checks that it was used up.
  ListOnScreen("\r");
  const Lines& lines = t.device.lines;
  // 18 lines before the pause, the prompt itself, and the two lines of observation 9.
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[16], "OBSERVATION 8");
  EXPECT_EQ(lines[18], "ENTER TO CONTINUE:") << "the empty line, the heading and 8 observations";
  EXPECT_EQ(lines[19], "OBSERVATION 9");
  EXPECT_GE(t.device.flushes, 1) << "keys typed before the pause must not end it";
}

TEST_F(ObservationListingTest, FileListingHasTheHeaderAndNeverPauses) {
  // On the screen, 30 observations would take 62 lines, far past the 18 after which a pause comes.
  std::vector<std::vector<Real>> rows(30, {1, 2, 3});
  SetData({"A", "B", "C"}, rows);
  const std::string text = ListToFile(0);
  // Searching backwards from position 0 can match only at the very start, so this tests how the
  // text begins.
  EXPECT_EQ(text.rfind("\r\n\r\n\r\n\r\nKORVANTI Suite for PC compatibles by Quillmaron\r\n", 0),
            0u);
  EXPECT_EQ(text.find("ENTER"), std::string::npos);
  EXPECT_NE(
      text.find("OBSERVATION 30\r\n" + Cell("1.000") + Cell("2.000") + Cell("3.000") + "\r\n"),
      std::string::npos);
  EXPECT_TRUE(t.device.lines.empty()) << "nothing of the listing reaches the console";
}

TEST_F(ObservationListingTest, FailedWriteEndsTheListing) {
  // With the drive rooted at "/", the name below leads to /dev/full, which opens normally on Linux
  // but fails every write for lack of space. The error therefore arises while writing, after
  // OpenReport has succeeded.
  t.platform.drive = Drive("/");
  SetData({"A"}, {{1}});
  ctx.out.OutputToFile = true;
  ctx.out.OutputFileName = "c:\\dev\\full";
  ASSERT_EQ(OpenReport(ctx), 0);
  // The failed write ends the listing through a stop with status 0, not through a normal return.
  EXPECT_EQ(StopStatus([&] { ObservationListing(ctx, 12, 3); }), std::optional<int>(0));
  EXPECT_EQ(t.device.lines, (Lines{"I/O error: Device not ready or is full"}));
}

TEST_F(ObservationListingTest, VariableNamesSixToALine) {
  SetData({"A", "B", "C", "D", "E", "F"}, {});
  ShowVariableNames(ctx);
  EXPECT_EQ(t.device.lines,
            (Lines{Cell("A") + Cell("B") + Cell("C") + Cell("D") + Cell("E") + Cell("F")}));
  EXPECT_EQ(t.console.WhereX(), 1);
  EXPECT_EQ(t.console.WhereY(), 2) << "exactly one line end";

  t.device.lines.clear();
  // Clearing the window brings the cursor back to the top, so that row 3 below means two line ends
  // since then.
  t.console.ClearWindow();
  SetData({"A", "B", "C", "D", "E", "F", "SEVENTH"}, {});
  ShowVariableNames(ctx);
  EXPECT_EQ(t.device.lines,
            (Lines{Cell("A") + Cell("B") + Cell("C") + Cell("D") + Cell("E") + Cell("F"),
                   Cell("SEVENTH")}));
  EXPECT_EQ(t.console.WhereX(), 1);
  EXPECT_EQ(t.console.WhereY(), 3) << "the short line is ended once";
}

}  // namespace
}  // namespace korvanti::test
