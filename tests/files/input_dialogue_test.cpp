// The input file dialogue on the screen model with scripted keys.
#include "files/input_dialogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/temp_drive.h"
#include "platform/key_codes.h"
#include "support/test_context.h"

namespace korvanti {
namespace {

using Lines = std::vector<std::string>;

// A context whose drive C: is a temporary folder, the current directory being C:\WORK.
struct DialogueTest : ::testing::Test {
  test::TempDrive temp;
  test::TestContext t;
  bool ok = false;

  DialogueTest() {
    t.platform.drive = temp.MakeDrive();
    t.platform.drive.FixSpace({1000, 5000});
    temp.WriteFile("work/sales.dat");
  }
  // Runs ChooseInput on the context's own settings; the status when the program stopped.
  std::optional<int> Choose() {
    return test::StopStatus(
        [&] { ChooseInput(t.ctx, t.ctx.InputFromFile, t.ctx.InputFileName, ok); });
  }
};

TEST_F(DialogueTest, KeyboardInputAsksNoFileName) {
  t.device.Type("n\r");
  ASSERT_EQ(Choose(), std::nullopt);
  EXPECT_TRUE(ok);
  EXPECT_FALSE(t.ctx.InputFromFile);
  EXPECT_EQ(t.device.lines, (Lines{"INPUT FROM FILE (n,Y)? n"}));
  // The next pass offers the previous choice.
  t.device.Type("\r");
  ASSERT_EQ(Choose(), std::nullopt);
  EXPECT_EQ(t.device.lines.back(), "INPUT FROM FILE (N,y)?");
  EXPECT_FALSE(t.ctx.InputFromFile);
}

TEST_F(DialogueTest, ExistingFileGivesItsFullLowerCasePath) {
  temp.WriteFile("data/Costs.DAT");
  t.device.Type("\rSales.Dat\r");
  ASSERT_EQ(Choose(), std::nullopt);
  EXPECT_TRUE(ok);
  EXPECT_EQ(t.ctx.InputFileName, "c:\\work\\sales.dat");
  EXPECT_EQ(t.ctx.InputNameDefault, "Sales.Dat");
  EXPECT_EQ(t.ctx.SharedAnswerRecall, "Sales.Dat");
  EXPECT_EQ(t.device.bells, 0);
  // Another directory, a different letter case on the host.
  t.device.Type("\r..\\DATA\\costs.dat\r");
  ASSERT_EQ(Choose(), std::nullopt);
  EXPECT_TRUE(ok);
  EXPECT_EQ(t.ctx.InputFileName, "c:\\data\\costs.dat");
}

TEST_F(DialogueTest, DevicesAreRefusedAndAskedAgain) {
  t.device.Type("\rcon\rlpt1\rNul\rclock$\r\rsales.dat\r");
  ASSERT_EQ(Choose(), std::nullopt);
  EXPECT_TRUE(ok);
  EXPECT_EQ(t.ctx.InputFileName, "c:\\work\\sales.dat");
  EXPECT_EQ(t.device.lines,
            (Lines{"INPUT FROM FILE (n,Y)?",
                   "INPUT FILE NAME? con",
                   "CON IS NOT ACCEPTABLE FOR INPUT",
                   "TO READ FROM THE KEYBOARD, YOU SHOULD ANSWER N(o) TO THE PREVIOUS QUESTION",
                   "INPUT FILE NAME? lpt1",
                   "LPT1 IS NOT ACCEPTABLE FOR INPUT",
                   "INPUT FILE NAME? Nul",
                   "NUL IS NOT ACCEPTABLE FOR INPUT",
                   "INPUT FILE NAME? clock$",
                   "FILENAME clock$ ILLEGAL",
                   "CLOCK$ IS NOT ACCEPTABLE FOR INPUT",
                   "INPUT FILE NAME?",
                   "NO FILENAME",
                   "INPUT FILE NAME? sales.dat"}));
  EXPECT_EQ(t.device.bells, 5);
  // The empty answer left the recall text alone.
  EXPECT_EQ(t.ctx.InputNameDefault, "sales.dat");
}

TEST_F(DialogueTest, MissingFileEndsTheDialogueAndOffersTheDirectory) {
  t.device.Type("\rsales\r\r");
  ASSERT_EQ(Choose(), std::nullopt);
  EXPECT_FALSE(ok);
  EXPECT_EQ(t.device.lines, (Lines{"INPUT FROM FILE (n,Y)?", "INPUT FILE NAME? sales",
                                   "FILE c:\\work\\sales NOT FOUND", "DIRECTORY (N,y)?"}));
  EXPECT_EQ(t.device.bells, 1);
  EXPECT_EQ(t.ctx.InputFileName, "c:\\work\\sales");

  // Back through the driver's questions: the mistyped name is the recall text, to be corrected.
  t.device.Type("\r");
  t.device.Extended(kKeyUp);
  t.device.Type(".dat\r");
  ASSERT_EQ(Choose(), std::nullopt);
  EXPECT_TRUE(ok);
  EXPECT_EQ(t.ctx.InputFileName, "c:\\work\\sales.dat");
}

// Only a plain file is data: a host device reached by its path would never end a line, and a
// reserved name with an extension opens the device, so both count as not found.
TEST_F(DialogueTest, DevicesByPathOrExtensionAreNotDataFiles) {
  std::filesystem::create_symlink("/dev/zero", temp.Root() / "work" / "zero.dat");
  temp.WriteFile("work/lpt4.dbe");
  for (const char* answer : {"zero.dat", "lpt4.dbe"}) {
    t.device.lines.clear();
    t.device.Type(std::string("\r") + answer + "\r\r");
    ASSERT_EQ(Choose(), std::nullopt) << answer;
    EXPECT_FALSE(ok) << answer;
    EXPECT_EQ(t.device.lines.at(2), "FILE c:\\work\\" + std::string(answer) + " NOT FOUND");
  }
}

TEST_F(DialogueTest, DirectoryAfterAMissingFileListsUntilZero) {
  t.device.Type("\rsales\ry\r\r0\r");
  ASSERT_EQ(Choose(), std::nullopt);
  EXPECT_FALSE(ok);
  EXPECT_EQ(t.device.lines,
            (Lines{"INPUT FROM FILE (n,Y)?", "INPUT FILE NAME? sales",
                   "FILE c:\\work\\sales NOT FOUND", "DIRECTORY (N,y)? y",
                   "Enter a directory mask, e.g. *.* (Enter 0 to exit directory)", "?",
                   "Directory using mask C:\\WORK\\*.*",
                   ".d             ..d            SALES.DAT",
                   "   1 files, 2 directories, 1000 bytes free of 5000 on C:",
                   "Enter a directory mask, e.g. *.* (Enter 0 to exit directory)", "? 0"}));
}

TEST_F(DialogueTest, CommandLineNameIsPrefilledOnlyOnce) {
  t.ctx.CommandLineInput = "sales.dat";
  t.ctx.InputNameDefault = "sales.dat";
  t.device.Type("\r\r");
  ASSERT_EQ(Choose(), std::nullopt);
  EXPECT_TRUE(ok);
  EXPECT_EQ(t.device.lines.back(), "INPUT FILE NAME? sales.dat");
  EXPECT_EQ(t.ctx.InputFileName, "c:\\work\\sales.dat");
  t.device.Type("\r\rsales.dat\r");
  ASSERT_EQ(Choose(), std::nullopt);
  EXPECT_EQ(t.device.lines[t.device.lines.size() - 3], "INPUT FILE NAME?");
  EXPECT_EQ(t.device.lines[t.device.lines.size() - 2], "NO FILENAME");
}

TEST_F(DialogueTest, HelpScreensAndTheQuestionAgain) {
  t.ctx.InputNameDefault = "old.dat";
  t.device.Type("?\r\r?\r");
  t.device.Extended(kKeyUp);  // "?" did not replace the recall text
  t.device.Type("\r\r");
  ASSERT_EQ(Choose(), std::nullopt);
  EXPECT_FALSE(ok);
  const Lines& lines = t.device.lines;
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "INPUT FROM FILE (n,Y)? ?");
  EXPECT_EQ(lines[1], "Input can be given from the keyboard, or can be read from a file.");
  const auto name_help = std::find(lines.begin(), lines.end(),
                                   "Give the name of the file where you have your data.");
  ASSERT_NE(name_help, lines.end());
  EXPECT_EQ(*(name_help - 1), "INPUT FILE NAME? ?");
  EXPECT_EQ(lines[lines.size() - 3], "INPUT FILE NAME? old.dat");
  EXPECT_EQ(lines[lines.size() - 2], "FILE c:\\work\\old.dat NOT FOUND");
  EXPECT_EQ(t.ctx.SharedAnswerRecall, "old.dat");
}

TEST_F(DialogueTest, AbortAtTheNameQuestion) {
  // Cancelled: the question again; confirmed with Tab: the program ends with status 0.
  t.device.Type("\r\x03x");
  t.device.Type("sales.dat\r");
  ASSERT_EQ(Choose(), std::nullopt);
  EXPECT_TRUE(ok);
  EXPECT_EQ(t.device.lines.back(), "INPUT FILE NAME? sales.dat");
  t.device.Type("\r\x03\t");
  EXPECT_EQ(Choose(), 0);
}

}  // namespace
}  // namespace korvanti
