/*
 * Checks how physical rows of the data file become one logical row and how that row is split into
 * items. ReadOneRow runs the reader on the file of an InputRig and turns its flags into the row
 * text, kEnd or kFailed, which the tables compare together with console text and bells. The
 * splitting tests call SplitRowItems directly on a row they pad themselves, so they need no file.
 * A second, simple splitter supplies the expected items for many generated rows.
 */
#include "input/row_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "input_fixture.h"

namespace korvanti::test {
namespace {

const std::string kFileLine = "ERROR IN FILE c:\\data\\sales.dat\n";
// The reader's message is compared as a whole, including its line end, because Text adds one after
// each console row.
const std::string kTooLong =
    "A ROW MUST NOT EXCEED 132 CHARACTERS, APPLY CONTINUATION MARK (& or * or \\)\n";
const std::string kMisplaced = "MISPLACED CONTINUATION MARK (& or * or \\)\n";

// An accepted row and an ordinary end of data are silent, so the defaults expect no console text
// and no bell; refusals give both.
struct RowCase {
  std::string name;
  std::string bytes;
  std::string result;  // the logical row, kEnd or kFailed
  std::string console = "";
  int bells = 0;
};

using RowReader = InputFixture;

// Reads just one logical row from each file, so bytes after it are not examined. A new rig for
// each case keeps console rows and bells apart.
void RunCases(const std::vector<RowCase>& cases, bool observations) {
  for (const RowCase& c : cases) {
    InputRig one;
    one.UseFile(c.bytes);
    EXPECT_EQ(one.ReadOneRow(observations), c.result) << c.name;
    EXPECT_EQ(one.Text(), c.console) << c.name;
    EXPECT_EQ(one.Bells(), c.bells) << c.name;
  }
}

TEST(RowReaderFile, AssemblesObservationRows) {
  // Each of the ten rows has 101 digits and a mark. Joined, a mark becomes a comma, so they give
  // 10 * 102 = 1020 characters; a last row of 111 makes 1023, the longest accepted, and 1111 makes
  // 1024. The longer text must be built before 111 is appended to the shared beginning.
  std::string continued_1023, continued_1024;
  for (int i = 0; i < 10; ++i) continued_1023 += std::string(101, '1') + "&\r\n";
  continued_1024 = continued_1023 + "1111\r\n";
  continued_1023 += "111\r\n";
  const std::string joined_1020 = [] {
    std::string s;
    for (int i = 0; i < 10; ++i) s += std::string(101, '1') + ",";
    return s;
  }();
  // Pairs of a digit and a comma: 66 * 2 = 132 characters, the longest physical row that is
  // accepted.
  std::string row_132;
  for (int i = 0; i < 66; ++i) row_132 += "1,";

  // The length limit applies to the row as it stands in the file, before comments and trailing
  // blanks are removed: 1 followed by 132 blanks is refused, although only one character would
  // remain. An end row drops a pending continuation, while a file that ends during one is a
  // failure. END counts as an end row only with nothing but blanks or control codes before it, as
  // E END shows, and ENDING counts as well.
  RunCases(
      {
          {"plain row", "1 2 3\r\n", "1 2 3"},
          {"continued with a blank before the mark", "1 2 &\r\n3\r\n", "1 2,3"},
          {"continued without a blank", "1 2&\n3\n", "1 2,3"},
          {"star and backslash", "1 *\n2 \\\n3\n", "1,2,3"},
          {"a lone mark adds nothing", "*\n1 2\n", "1 2"},
          {"comment after the mark", "1 2 & !c\r\n3\r\n", "1 2,3"},
          {"comment row inside a continuation", "1 2 &\n! note\n\n3\n", "1 2,3"},
          {"comment and blank rows skipped", "! c\n\n   \n   ! note\n1\n", "1"},
          {"comment cut off", "1 2 ! 3\n", "1 2"},
          {"title row is a comment here", "!!Title\n1\n", "1"},
          {"upper-cased", "1 2 x\n", "1 2 X"},
          {"CP437 letters upper-cased", "\x84x\x94\x81\n", "\x8eX\x99\x81"},
          {"tab at the end trimmed", "1 2\t\n", "1 2"},
          {"tab between items kept", "1\t2\n", "1\t2"},
          {"exactly 132 characters", row_132 + "\n", row_132},
          {"combined row of 1023", continued_1023, joined_1020 + "111"},
          {"no end row", "", kEnd},
          {"end", "end\n", kEnd},
          {"blanks before END", "  END\n", kEnd},
          {"tab and control codes before END", "\t\x01 END\n", kEnd},
          {"a letter E before END", "E END\n", "E END"},
          {"LOPPU after a continuation blank row", "1 &\n  Loppu\n", kEnd},
          {"ENDING", "ENDING\n", kEnd},
          {"END OF DATA", "END OF DATA\n", kEnd},
          {"LOPPU", "loppu\r\n", kEnd},
          {"END drops a pending continuation", "1 2 &\nEND\n", kEnd},
          {"END after items", "1 2 END\n", "1 2 END"},
          {"END LOPPU tests the later one", "END LOPPU\n", "END LOPPU"},
          {"LOPPU END tests the later one", "LOPPU END\n", "LOPPU END"},
          {"premature end", "1 2 &\r\n", kFailed, "PREMATURE END OF FILE c:\\data\\sales.dat\n", 1},
          {"premature end after a lone mark", "&\n! c\n", kFailed,
           "PREMATURE END OF FILE c:\\data\\sales.dat\n", 1},
          {"misplaced mark", "1 & 2\n", kFailed, kFileLine + kMisplaced, 1},
          {"two marks", "1 2 &&\n3\n", kFailed, kFileLine + kMisplaced, 1},
          {"133 characters, mostly comment", "1 !" + std::string(130, 'x') + "\n", kFailed,
           kFileLine + kTooLong, 1},
          {"133 trailing blanks", "1" + std::string(132, ' ') + "\n", kFailed, kFileLine + kTooLong,
           1},
          {"combined row of 1024", continued_1024, kFailed,
           kFileLine + "THE COMBINED ROW EXCEEDS 1023 CHARACTERS\n", 1},
      },
      true);
}

// With observations false, a row starting with !! in its first column sets the title, and its text
// is neither trimmed nor upper-cased. An empty title counts as not yet set, so a later title row
// can still fill it. END is an ordinary name at this level; refusing it is left to the code that
// checks names.
TEST(RowReaderFile, ReadsTheNamesRowAndThePageTitle) {
  struct TitleCase {
    std::string name, bytes, row, title;
  } cases[] = {
      {"title kept as written", "!!Weekly sales\nX1 X2\n", "X1 X2", "Weekly sales"},
      {"title with blanks and case", "!!  Mixed Case  \r\nA\r\n", "A", "  Mixed Case  "},
      {"only the first title", "!!First\n!!Second\nA\n", "A", "First"},
      {"an empty title leaves room for a later one", "!!\n!!Later\nA\n", "A", "Later"},
      {"indented !! is a comment", "  !!x\nA\n", "A", ""},
      {"END is no end row for names", "end\n", "END", ""},
      {"names continued", "X1 X2 &\nX3\n", "X1 X2,X3", ""},
  };
  for (const auto& c : cases) {
    InputRig one;
    one.UseFile(c.bytes);
    EXPECT_EQ(one.ReadOneRow(false), c.row) << c.name;
    EXPECT_EQ(one.ctx().PageTitle, c.title) << c.name;
    EXPECT_EQ(one.Bells(), 0) << c.name;
  }
  // Comments, blank rows and a title do not count as a names row, so such files get the same
  // message as an empty one. In the last case the literal is split after the code 26 because the A
  // that follows would otherwise be read as a hex digit of the escape.
  const std::string empty = "PREMATURE END OF FILE c:\\data\\sales.dat (MAY BE EMPTY)\n";
  RunCases({{"empty file", "", kFailed, empty, 1},
            {"only comments and blanks", "! a\n\n  \n!!Title\n", kFailed, empty, 1},
            {"code 26 at once",
             "\x1a"
             "A B\n",
             kFailed, empty, 1}},
           false);
}

// The three calls share one open file, and each continues where the one before stopped. Comment
// and blank rows inside the continuation are echoed under the blank prompt although they add
// nothing to the row. OBSERV001 appears twice because ReadOneRow passes observation number 1 on
// every call.
TEST_F(RowReader, EchoesEveryFileRowAfterItsPrompt) {
  UseFile("!!Title\r\nA B\r\n1 &\r\n! c\r\n\r\n2\r\nEND\r\n");
  EXPECT_EQ(ReadOneRow(false, true), "A B");
  EXPECT_EQ(ReadOneRow(true, true), "1,2");
  EXPECT_EQ(ReadOneRow(true, true), kEnd);
  EXPECT_EQ(Text(),
            "VARIABLES> !!Title\n"
            "VARIABLES> A B\n"
            "OBSERV001> 1 &\n"
            "         > ! c\n"
            "         >\n"  // the screen row ends at its last character
            "         > 2\n"
            "OBSERV001> END\n");
}

// The number is padded with zeros to three digits but never cut, so 1234 keeps all four. For names
// it is ignored.
TEST(RowPromptText, NumbersObservationsWithAtLeastThreeDigits) {
  EXPECT_EQ(RowPromptText(false, 7), "VARIABLES");
  EXPECT_EQ(RowPromptText(true, 1), "OBSERV001");
  EXPECT_EQ(RowPromptText(true, 42), "OBSERV042");
  EXPECT_EQ(RowPromptText(true, 401), "OBSERV401");
  EXPECT_EQ(RowPromptText(true, 1234), "OBSERV1234");
}

// Blanks and commas separate items in any mixture, and a run of them makes no empty item, so
// X2,,X3 gives two items. A tab is part of an item here; the check of characters deals with it
// elsewhere.
TEST_F(RowReader, SplitsItemsAtBlanksAndCommas) {
  struct SplitCase {
    std::string row;
    std::vector<std::string> items;
    bool ok;
  } cases[] = {
      {"X1 X2 X3", {"X1", "X2", "X3"}, true},
      {"X1,X2,X3", {"X1", "X2", "X3"}, true},
      {"  X1 , X2,,X3 ,", {"X1", "X2", "X3"}, true},
      {"1\t2", {"1\t2"}, true},
      {"", {}, true},
      {" , ", {}, true},
  };
  for (const auto& c : cases) {
    // SplitRowItems gets a row of the full COMBINED_ROW_SIZE, with the used length passed
    // separately. It changes the row, so each case needs its own copy.
    std::string row = c.row + std::string(COMBINED_ROW_SIZE - c.row.size(), ' ');
    int count = -1;
    bool ok = !c.ok;
    SplitRowItems(ctx(), row, static_cast<int>(c.row.size()), true, count, ok);
    EXPECT_EQ(ok, c.ok) << c.row;
    ASSERT_EQ(count, static_cast<int>(c.items.size())) << c.row;
    for (int i = 1; i <= count; ++i) EXPECT_EQ((*data().RowItems)[i], c.items[i - 1]) << c.row;
    // The splitter writes its end marker directly behind the used part, so the length must leave
    // one character free.
    EXPECT_EQ(row[c.row.size()], '/');
  }
  EXPECT_EQ(Text(), "");
}

TEST_F(RowReader, LimitsARowTo25Items) {
  std::string items_25;
  for (int i = 1; i <= 25; ++i) items_25 += std::to_string(i) + " ";
  // The blank after the last number has to go: a separator behind the 25th item is already
  // refused, as the case with a comma shows.
  items_25.pop_back();
  struct LimitCase {
    std::string row;
    bool from_file, ok;
    std::string console;
  } cases[] = {
      {items_25, true, true, ""},
      {items_25 + " 26", true, false, kFileLine + "NUMBER OF ITEMS ON A ROW IS LIMITED TO 25\n"},
      {items_25 + ",", true, false, kFileLine + "NUMBER OF ITEMS ON A ROW IS LIMITED TO 25\n"},
      {items_25 + " 26", false, false, "NUMBER OF ITEMS ON A ROW IS LIMITED TO 25\n"},
  };
  for (const auto& c : cases) {
    InputRig one;
    std::string row = c.row + std::string(COMBINED_ROW_SIZE - c.row.size(), ' ');
    int count = 0;
    bool ok = !c.ok;
    SplitRowItems(one.ctx(), row, static_cast<int>(c.row.size()), c.from_file, count, ok);
    EXPECT_EQ(ok, c.ok) << c.row;
    // The first 25 items stay stored even when the row is refused, so the count alone does not
    // tell whether the row was accepted.
    EXPECT_EQ(count, 25) << c.row;
    EXPECT_EQ((*one.data().RowItems)[25], "25");
    EXPECT_EQ(one.Text(), c.console) << c.row;
    EXPECT_EQ(one.Bells(), 0) << "the caller beeps";
  }
}

TEST_F(RowReader, CutsItemsTo255Characters) {
  const std::string long_item(300, '7');
  // 300 digits, a blank and the 8 make the length of 302. The 45 digits beyond the kept 255 must
  // be skipped, not turned into an item of their own.
  std::string row = long_item + " 8" + std::string(COMBINED_ROW_SIZE - 302, ' ');
  int count = 0;
  bool ok = false;
  SplitRowItems(ctx(), row, 302, true, count, ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(count, 2);
  EXPECT_EQ((*data().RowItems)[1], std::string(255, '7'));
  EXPECT_EQ((*data().RowItems)[2], "8");
}

// The items read plainly, one character at a time: runs of characters other than blanks and
// commas up to the first end marker, each cut to 255; the 25th item must be followed by the end.
struct PlainSplit {
  std::vector<std::string> items;
  bool ok = true;
};
// The added slash closes the last item like any other separator. If the row has a slash of its
// own, substr stops there; without one, find returns npos and the whole row is taken.
PlainSplit PlainSplitOf(const std::string& row) {
  PlainSplit split;
  const std::string text = row.substr(0, row.find('/')) + "/";
  std::string item;
  for (const char c : text) {
    if (c != ' ' && c != ',' && c != '/') {
      item += c;
      continue;
    }
    if (!item.empty()) {
      split.items.push_back(item.substr(0, 255));
      item.clear();
      // Tested at the moment the 25th item is closed: only the end may close it. A blank or comma
      // there is refused even if no 26th item follows.
      if (split.items.size() == 25 && c != '/') {
        split.ok = false;
        break;
      }
    }
  }
  return split;
}

// Rows of items of every length, odd and even, between runs of blanks and commas, with or
// without separators before the end, some past 25 items, some with an early end marker.
TEST(RowReaderSplit, SplitsManyRowsAsThePlainReadingDoes) {
  // The fixed seed makes a failing round repeatable with the same build.
  std::mt19937 random(77);
  const auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  const std::string item_characters = "0123456789.-+#AZ\t\x8e";
  // One rig serves all rounds, so items of earlier, longer rows may remain behind the new ones;
  // only the first count items may be compared.
  InputRig rig;
  for (int round = 0; round < 3000; ++round) {
    std::string row;
    const std::size_t items = below(30);
    // An item is started only below 700 characters and adds at most 2 + 300 + 1 = 303, so a row
    // ends at 1002 characters or less.
    for (std::size_t i = 0; i < items && row.size() < 700; ++i) {
      row.append(below(3), below(2) ? ' ' : ',');
      const std::size_t length = below(8) == 0 ? 1 + below(300) : 1 + below(9);
      for (std::size_t k = 0; k < length; ++k)
        row += item_characters[below(item_characters.size())];
      // A separator is forced between two items, since the run at the start of the next one may be
      // empty and the two would join. After the last item it comes by chance, which covers rows
      // ending in an item and rows ending in a separator.
      if (i + 1 < items || below(2)) row += below(2) ? " " : ",";
    }
    // The slash may replace a separator or cut an item in two; in both cases the items behind it
    // must disappear.
    if (below(10) == 0 && !row.empty()) row[below(row.size())] = '/';
    // Keeps at least one character behind the row for the end marker.
    if (row.size() >= COMBINED_ROW_SIZE) row.resize(COMBINED_ROW_SIZE - 1);
    const PlainSplit expected = PlainSplitOf(row);

    std::string combined = row + std::string(COMBINED_ROW_SIZE - row.size(), ' ');
    int count = -1;
    // Starts as the wrong answer, so the splitter has to set the flag in every round.
    bool ok = !expected.ok;
    SplitRowItems(rig.ctx(), combined, static_cast<int>(row.size()), false, count, ok);
    const std::string shown = '"' + row + '"';
    ASSERT_EQ(ok, expected.ok) << shown;
    ASSERT_EQ(count, static_cast<int>(expected.items.size())) << shown;
    for (int i = 1; i <= count; ++i)
      ASSERT_EQ((*rig.data().RowItems)[i], expected.items[static_cast<std::size_t>(i - 1)])
          << shown;
  }
}

// The message shows the upper-cased InputFileName of the rig, not the path that was opened here.
// StopStatus returns the status the program stops with, which is the error number itself, so
// ReadOneRow never gets to its own checks.
TEST_F(RowReader, AFileReadErrorEndsTheProgramWithItsNumber) {
  ASSERT_EQ(ctx().DataFileStream.Open("/proc/self/mem"), 0);
  const auto status = StopStatus([&] { ReadOneRow(true); });
  EXPECT_EQ(status, EIO);
  EXPECT_NE(Text().find("I/O ERROR 5"), std::string::npos) << Text();
  EXPECT_NE(Text().find("READING C:\\DATA\\SALES.DAT"), std::string::npos) << Text();
}

}  // namespace
}  // namespace korvanti::test
