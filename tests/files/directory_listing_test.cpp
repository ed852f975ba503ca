// The directory listing on the screen model with scripted keys.
#include "files/directory_listing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "console/text.h"
#include "files/temp_drive.h"
#include "platform/key_codes.h"
#include "support/test_context.h"

namespace korvanti {
namespace {

using Lines = std::vector<std::string>;

// Also marks where a listing ends in the recorded lines, so it must match the program's prompt
// exactly.
constexpr const char* kMaskPrompt = "Enter a directory mask, e.g. *.* (Enter 0 to exit directory)";

// Gives each test a temporary drive and a context that uses it. The mask lives in the fixture, not
// in List, so a second call to List starts with what the first one left, which the recall test
// depends on.
struct ListingTest : ::testing::Test {
  test::TempDrive temp;
  test::TestContext t;
  std::string mask;

  ListingTest() {
    t.platform.drive = temp.MakeDrive();
    // Fixed space figures make the totals line predictable: 1000 bytes free of 5000.
    t.platform.drive.FixSpace({1000, 5000});
  }
  std::optional<int> List() {
    return test::StopStatus([&] { DirectoryListing(t.ctx, mask, 80, 79); });
  }
  // The transcript lines from the first "Directory using mask" on, up to the next mask prompt.
  Lines Listing(std::size_t which = 0) const {
    Lines out;
    const Lines& lines = t.device.lines;
    std::size_t seen = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].rfind("Directory using mask ", 0) != 0) continue;
      // Listings count from 0. The post-increment passes over earlier headings, and once the
      // wanted one is taken later headings no longer match. With too few listings the result is
      // empty.
      if (seen++ != which) continue;
      for (std::size_t j = i; j < lines.size() && lines[j] != kMaskPrompt; ++j) out.push_back(lines[j]);
    }
    return out;
  }
};

TEST_F(ListingTest, FiveColumnsWithFlagsAndTotals) {
  temp.WriteFile("data/sales.dat");
  temp.WriteFile("data/costs.dat");
  temp.WriteFile("data/Notes.txt");
  temp.WriteFile("data/averyverylongname.dat");  // no 8.3 name: not shown
  temp.MakeDirectory("data/archive");
  temp.MakeDirectory("data/old");
  t.device.Type("c:\\data\\\r0\r");
  ASSERT_EQ(List(), std::nullopt);
  // Files and directories are mixed in one name order, five to a row. "." and ".." count as
  // directories, giving 2 + 2 = 4, and the long name is missing from the file count as well as
  // from the rows.
  EXPECT_EQ(Listing(), (Lines{"Directory using mask C:\\DATA\\*.*",
                              ".d             ..d            ARCHIVEd       COSTS.DAT      NOTES.TXT",
                              "OLDd           SALES.DAT",
                              "   3 files, 4 directories, 1000 bytes free of 5000 on C:"}));
  EXPECT_EQ(t.device.lines.front(), kMaskPrompt);
  EXPECT_EQ(t.device.lines[1], "? c:\\data\\");
  EXPECT_EQ(t.device.lines.back(), "? 0");
  // The closing 0 ends the dialogue without replacing the remembered mask.
  EXPECT_EQ(mask, "c:\\data\\");
}

// Relative masks start from C:\WORK, blanks inside a mask are dropped, and an empty answer means
// *.*. The pattern S* has no extension part and so does not match SALES.DAT, which is why that
// case lists no files.
TEST_F(ListingTest, MasksAndWhatTheyList) {
  temp.WriteFile("data/sales.dat");
  temp.WriteFile("data/notes.txt");
  temp.WriteFile("work/here.dat");
  struct Case {
    const char* typed;
    Lines listing;
  } cases[] = {
      {"c:\\data\\*.dat",
       {"Directory using mask C:\\DATA\\*.DAT", "SALES.DAT",
        "   1 files, 0 directories, 1000 bytes free of 5000 on C:"}},
      // Without the final backslash DATA is the pattern, in the root.
      {"c:\\data",
       {"Directory using mask C:\\DATA", "DATAd",
        "   0 files, 1 directories, 1000 bytes free of 5000 on C:"}},
      {"", {"Directory using mask C:\\WORK\\*.*", ".d             ..d            HERE.DAT",
            "   1 files, 2 directories, 1000 bytes free of 5000 on C:"}},
      {" *. dat", {"Directory using mask C:\\WORK\\*.DAT", "HERE.DAT",
                   "   1 files, 0 directories, 1000 bytes free of 5000 on C:"}},
      {"..\\data\\s*", {"Directory using mask C:\\DATA\\S*", "   0 files, 0 directories, 1000 bytes free of 5000 on C:"}},
      {"*.xyz", {"Directory using mask C:\\WORK\\*.XYZ",
                 "   0 files, 0 directories, 1000 bytes free of 5000 on C:"}},
      // Another drive: no volume line, no entries, no free space.
      {"a:*.*", {"Directory using mask A:\\*.*", "   0 files, 0 directories"}},
      {"c:\\nodir\\", {"Directory using mask C:\\NODIR\\*.*",
                       "   0 files, 0 directories, 1000 bytes free of 5000 on C:"}},
  };
  for (const auto& c : cases) {
    // A new context and an empty mask for each case keep one case's keys, lines and remembered
    // mask out of the next.
    test::TestContext fresh;
    fresh.platform.drive = temp.MakeDrive();
    fresh.platform.drive.FixSpace({1000, 5000});
    std::string own_mask;
    fresh.device.Type(std::string(c.typed) + "\r0\r");
    ASSERT_EQ(test::StopStatus([&] { DirectoryListing(fresh.ctx, own_mask, 80, 79); }),
              std::nullopt);
    Lines listing;
    bool in = false;
    for (const auto& line : fresh.device.lines) {
      if (line.rfind("Directory using mask", 0) == 0) in = true;
      // Tested before the line is stored, so the prompt that follows a listing is left out of it.
      if (line == kMaskPrompt) in = false;
      if (in) listing.push_back(line);
    }
    EXPECT_EQ(listing, c.listing) << c.typed;
    EXPECT_EQ(own_mask, c.typed) << "kept as typed";
  }
}

TEST_F(ListingTest, PausesAfterEveryEightyEntries) {
  for (int i = 1; i <= 79; ++i) {
    char name[16];
    // The two-digit number makes name order the same as number order, so the rows can be
    // predicted.
    std::snprintf(name, sizeof name, "data/f%02d.txt", i);
    temp.WriteFile(name);
  }
  // 79 files, "." and "..": 81 entries.
  t.device.Type("c:\\data\\\rignored\r0\r");
  ASSERT_EQ(List(), std::nullopt);
  const Lines listing = Listing();
  // Heading, 16 full rows (16 * 5 = 80 entries), the pause, one row for the 81st entry, and the
  // totals. With "." and ".." first, the page ends at F78 and F79 is left over.
  ASSERT_EQ(listing.size(), 1u + 16 + 1 + 1 + 1);
  EXPECT_EQ(listing[1], ".d             ..d            F01.TXT        F02.TXT        F03.TXT");
  EXPECT_EQ(listing[16], "F74.TXT        F75.TXT        F76.TXT        F77.TXT        F78.TXT");
  EXPECT_EQ(listing[17], "Return to continue ignored");
  EXPECT_EQ(listing[18], "F79.TXT");
  EXPECT_EQ(listing[19], "  79 files, 2 directories, 1000 bytes free of 5000 on C:");
  EXPECT_EQ(t.device.lines.back(), "? 0") << "the typed line went to the pause, not to the mask";
}

TEST_F(ListingTest, ExactlyOnePageHasNoFinalPartLine) {
  for (int i = 1; i <= 78; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "data/f%02d.txt", i);
    temp.WriteFile(name);
  }
  // The middle Enter answers the pause, which comes even though 78 + 2 = 80 entries leave nothing
  // more to show. Without it the pause would take the 0.
  t.device.Type("c:\\data\\\r\r0\r");
  ASSERT_EQ(List(), std::nullopt);
  const Lines listing = Listing();
  ASSERT_EQ(listing.size(), 1u + 16 + 1 + 1);
  EXPECT_EQ(listing[17], "Return to continue");
  EXPECT_EQ(listing[18], "  78 files, 2 directories, 1000 bytes free of 5000 on C:");
}

TEST_F(ListingTest, LastMaskIsRecalledAlsoAfterZero) {
  temp.WriteFile("work/here.dat");
  temp.WriteFile("work/there.txt");
  t.device.Type("*.dat\r0\r");
  ASSERT_EQ(List(), std::nullopt);
  EXPECT_EQ(mask, "*.dat");
  // The first Up comes after the 0 that closed the earlier call, the second after a listing within
  // the same call. Both must bring back *.dat.
  t.device.Extended(kKeyUp);
  t.device.Type("\r");
  t.device.Extended(kKeyUp);
  t.device.Type("\r0\r");
  ASSERT_EQ(List(), std::nullopt);
  // Number 0 is the listing from the first call, since the device keeps its lines across both
  // calls.
  EXPECT_EQ(Listing(1), (Lines{"Directory using mask C:\\WORK\\*.DAT", "HERE.DAT",
                               "   1 files, 0 directories, 1000 bytes free of 5000 on C:"}));
  EXPECT_EQ(Listing(2), Listing(1));
  EXPECT_EQ(mask, "*.dat");
}

TEST_F(ListingTest, PromptShowsTheKeyHintInItsColours) {
  t.device.Type("0\r");
  ASSERT_EQ(List(), std::nullopt);
  EXPECT_EQ(t.Row(1), kMaskPrompt);
  const std::string row = t.Row(1);
  const std::size_t hint = row.find("Enter 0 ");
  // The string index starts at 0 and screen columns at 1, hence the + 1.
  auto attr_at = [&](std::size_t index) { return t.console.Screen().At(1, static_cast<int>(index) + 1).attr; };
  // An attribute byte holds the background in the high four bits and the text colour in the low
  // four.
  const std::uint8_t key_hint = KeyHintBackground << 4 | KeyHintColour;
  const std::uint8_t normal = NormalBackground << 4 | NormalColour;
  // The hint is the 8 characters of "Enter 0 ", its trailing blank included; the colours change
  // back right after it.
  for (std::size_t i = hint; i < hint + 8; ++i) EXPECT_EQ(attr_at(i), key_hint) << i;
  EXPECT_EQ(attr_at(hint + 8), normal);
  EXPECT_EQ(attr_at(row.size() - 1), normal);
  EXPECT_EQ(t.console.Screen().TextAttr(), normal) << "normal colours stay in effect";
  EXPECT_TRUE(Listing().empty()) << "0 lists nothing";
}

TEST_F(ListingTest, AbortAtTheMaskQuestion) {
  // Ctrl-C followed by x does not stop the program: the mask is asked for again, and neither key
  // becomes part of the answer, which is a plain 0.
  t.device.Type("\x03x0\r");
  ASSERT_EQ(List(), std::nullopt);
  EXPECT_EQ(t.device.lines.back(), "? 0");
  t.device.Type("\x03\t");
  // Ctrl-C followed by Tab does stop it, with status 0, which differs from the nullopt of a normal
  // return.
  EXPECT_EQ(List(), 0);
}

// A column is 15 wide: 12 for the longest 8.3 name and 3 for the flags d, h and r in that order.
// Flags follow the name directly and blanks fill the rest, so a full name with all three flags
// leaves no gap. System and archive attributes show nothing.
TEST(ListingColumn, NameFlagsAndPadding) {
  struct Case {
    DirEntry entry;
    const char* column;
  } cases[] = {
      {{"AUTOEXEC.BAT", kHiddenAttribute | kReadOnlyAttribute}, "AUTOEXEC.BAThr "},
      {{"AUTOEXEC.BAT", kHiddenAttribute | kReadOnlyAttribute | kDirectoryAttribute}, "AUTOEXEC.BATdhr"},
      {{"CONFIG.SYS", kSystemAttribute | kArchiveAttribute}, "CONFIG.SYS     "},
      {{"DOS", kDirectoryAttribute | kReadOnlyAttribute}, "DOSdr          "},
      {{"..", kDirectoryAttribute}, "..d            "},
  };
  for (const auto& c : cases) EXPECT_EQ(ListingColumn(c.entry), c.column) << c.entry.name;
}

TEST(SplitMask, DirectoryAndPattern) {
  test::TempDrive temp;
  test::TestContext t;
  t.platform.drive = temp.MakeDrive();
  struct Case {
    const char* cleaned;
    const char* dir;
    const char* pattern;
  } cases[] = {
      {"", "C:\\WORK\\", "*.*"},         {"*.DAT", "C:\\WORK\\", "*.DAT"},
      {"C:\\DATA", "C:\\", "DATA"},      {"C:\\DATA\\", "C:\\DATA\\", "*.*"},
      {"..", "C:\\", "*.*"},             {"\\", "C:\\", "*.*"},
      {"A:", "A:\\", "*.*"},             {"X.", "C:\\WORK\\", "X."},
  };
  for (const auto& c : cases) {
    std::string dir, pattern;
    SplitMask(t.ctx, c.cleaned, dir, pattern);
    EXPECT_EQ(dir, c.dir) << c.cleaned;
    EXPECT_EQ(pattern, c.pattern) << c.cleaned;
  }
}

}  // namespace
}  // namespace korvanti
