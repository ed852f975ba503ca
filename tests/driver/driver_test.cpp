/*
 * Runs the whole program from parameters and scripted keys, and checks what stays on the screen,
 * in the transcript and in the context. A run ends in one of three ways: RunDriver returns
 * normally, giving nullopt; it stops with status 0; or the keys run out and it stops with
 * kEndOfInputStatus. Several tests use the third on purpose, to look at the screen while a
 * question is waiting. Keys must therefore be typed before RunWith, and a script for a full pass
 * needs one more answer for the AGAIN question.
 */
#include "driver/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "console/text.h"
#include "platform/platform.h"
#include "support/test_context.h"

namespace korvanti {
namespace {

using test::StopStatus;
using test::TestContext;

using test::Attr;

std::optional<int> RunWith(TestContext& t, const std::vector<std::string>& parameters) {
  return StopStatus([&] { RunDriver(t.ctx, parameters); });
}

// The screen row that holds the text, or 0.
int RowWith(const TestContext& t, const std::string& text) {
  for (int row = 1; row <= kScreenHeight; ++row)
    if (t.Row(row) == text) return row;
  return 0;
}

const char* const kStatusLine =
    "Free for non-profit use - PLEASE SHARE - send comments to us, 25(vars)*400(obs)";

// Keys of a whole keyboard pass: three observations of two variables, each loop left with N.
const char* const kKeyboardPass =
    "n\r"          // INPUT FROM FILE
    "a b\r"        // VARIABLES>
    "1 2\r3 5\r4 4\rend\r"
    "\r"           // PRINT OBSERVATIONS
    "a\rn\r"       // standard measures
    "n\r"          // autocorrelations
    "n\r"          // runs
    "end\r";       // distribution diagram

// Help goes to standard output and leaves the screen rows empty, and the data blocks are not
// allocated. A switch after the ? makes no difference.
TEST(RunDriver, QuestionMarkFirstShowsInformationAndUsageOnly) {
  for (const std::vector<std::string>& parameters :
       {std::vector<std::string>{"?"}, std::vector<std::string>{"?", "/c3"},
        std::vector<std::string>{"/h"}}) {
    TestContext t;
    EXPECT_EQ(RunWith(t, parameters), std::optional<int>(0));
    const std::string& out = t.device.standard_output;
    // 22 lines, an empty line, then the usage line without a line end.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 23);
    const std::string usage =
        "\nquestion.\n\nUsage: KORVANTI [/h(elp)] [/iInputFile] [/oOutputFile] [/cColumnsPerRow]";
    ASSERT_GE(out.size(), usage.size());
    EXPECT_EQ(out.substr(out.size() - usage.size()), usage);
    EXPECT_EQ(out.substr(0, 9), "\nKORVANTI");
    for (int row = 1; row <= kScreenHeight; ++row) EXPECT_EQ(t.Row(row), "") << row;
    EXPECT_FALSE(t.ctx.data.Allocated());
  }
}

// A ? asks for help in first place; later it is ignored, and start-up goes on until the first
// question finds no key.
TEST(RunDriver, QuestionMarkLaterStartsTheRun) {
  TestContext t;
  EXPECT_EQ(RunWith(t, {"x", "?"}), std::optional<int>(kEndOfInputStatus));
  EXPECT_EQ(t.device.standard_output, "");
  EXPECT_EQ(t.Row(1), "KORVANTI Suite, Ver 2.0 - interactive statistics by Quillmaron");
  EXPECT_EQ(t.Row(8), "INPUT FROM FILE (n,Y)?");
}

TEST(RunDriver, StartUpDrawsTheFrameThenTheDialogueWindow) {
  TestContext t;
  EXPECT_EQ(RunWith(t, {}), std::optional<int>(kEndOfInputStatus));
  EXPECT_EQ(t.Row(1), "KORVANTI Suite, Ver 2.0 - interactive statistics by Quillmaron");
  EXPECT_EQ(t.Row(2), "P.O. Box 417, 12345 Northfield    23-Sep-92");
  EXPECT_EQ(t.Row(3), std::string(80, '-'));
  EXPECT_EQ(t.Row(4), "HEAP AVAILABLE: " + std::to_string(test::kTestMemory) +
                          ", REQUIRED: 87582");
  // The blank also ends the hex escape; an E straight after \xBA would be read as one more hex
  // digit.
  EXPECT_EQ(t.Row(6), "\xBA Enter ? for information on any item below \xBA");
  EXPECT_EQ(t.Row(8), "INPUT FROM FILE (n,Y)?");
  EXPECT_EQ(t.Row(25), kStatusLine);
  // The window leaves out rows 1 to 3 and row 25, so the dialogue can be cleared without touching
  // the frame.
  const Window& window = t.console.Screen().GetWindow();
  EXPECT_EQ(window.top, 4);
  EXPECT_EQ(window.bottom, 24);
  EXPECT_EQ(window.left, 1);
  EXPECT_EQ(window.right, 80);
  // In the hint box the border is at column 1 and a blank at 2, so column 3 is the first letter of
  // its text.
  EXPECT_EQ(t.console.Screen().At(6, 3).attr, Attr(HelpColour, NormalBackground));
  EXPECT_EQ(t.console.Screen().At(8, 1).attr, Attr(NormalColour, NormalBackground));
  EXPECT_TRUE(t.ctx.data.Allocated());
  EXPECT_TRUE(t.ctx.InputFromFile);
  EXPECT_TRUE(t.ctx.NamesInFile);
  EXPECT_FALSE(t.ctx.EchoInput);
}

TEST(RunDriver, SwitchesPresetTheRecallTexts) {
  TestContext t;
  EXPECT_EQ(RunWith(t, {"/iData.In", "/oRep.Out", "/c4"}), std::optional<int>(kEndOfInputStatus));
  EXPECT_EQ(t.ctx.InputNameDefault, "Data.In");
  EXPECT_EQ(t.ctx.OutputNameDefault, "Rep.Out");
  EXPECT_EQ(t.ctx.ColumnsPerRow, 4);
}

TEST(RunDriver, FaultySwitchStopsBeforeTheFrame) {
  TestContext t;
  EXPECT_EQ(RunWith(t, {"/c0"}), std::optional<int>(0));
  EXPECT_EQ(t.Row(6), "/c switch value out of range [1..15]");
  EXPECT_EQ(RowWith(t, std::string(80, '-')), 0);
  EXPECT_FALSE(t.ctx.data.Allocated());
}

TEST(RunDriver, OutOfMemoryStopsWithTheFrameLeftStanding) {
  TestContext t;
  // Exactly the required amount is still too little: the run goes on just when more than 87582 is
  // available.
  t.platform.available_memory = [] { return std::int64_t{87582}; };
  EXPECT_EQ(RunWith(t, {}), std::optional<int>(0));
  EXPECT_EQ(t.Row(3), std::string(80, '-'));
  EXPECT_EQ(t.Row(4), "HEAP AVAILABLE: 87582, REQUIRED: 87582");
  EXPECT_EQ(t.Row(5), "OUT OF MEMORY");
  EXPECT_EQ(t.Row(6), "");
  EXPECT_EQ(t.Row(25), kStatusLine);
  EXPECT_EQ(t.device.bells, 1);
  EXPECT_FALSE(t.ctx.data.Allocated());
}

TEST(RunDriver, VariableListInGreyAndHintInYellow) {
  TestContext t;
  t.device.Type("n\ra b\r1 2\r3 5\r4 4\rend\r\r");
  EXPECT_EQ(RunWith(t, {}), std::optional<int>(kEndOfInputStatus));
  // Names are right-aligned in fields of 13, so A stands at column 13, where its colour is checked
  // below. The row is searched for because it depends on how much dialogue came before.
  const int list = RowWith(t, "            A            B");
  ASSERT_GT(list, 0);
  EXPECT_EQ(t.Row(list + 1),
            "To go to the next part (autocorrelations) type N, to exit type END");
  EXPECT_EQ(t.Row(list + 2), "ANALYZE WHICH VARIABLE?");
  EXPECT_EQ(t.console.Screen().At(list, 13).attr, Attr(ListColour, NormalBackground));
  EXPECT_EQ(t.console.Screen().At(list + 1, 1).attr, Attr(NormalColour, NormalBackground));
}

TEST(RunDriver, NormalEndReleasesMemoryAndWritesTheClosingLine) {
  TestContext t;
  t.device.Type(kKeyboardPass);
  t.device.Type("\r");  // AGAIN (from the beginning of the program): N
  EXPECT_EQ(RunWith(t, {}), std::nullopt);
  ASSERT_FALSE(t.device.lines.empty());
  // An elapsed time of zero needs a clock that gives the same time at both ends of the run.
  EXPECT_EQ(t.device.lines.back(), " DATE: Tue-7-March-1995 09:05:03   ELAPSED: 00:00:00.00");
  EXPECT_EQ(t.device.lines[t.device.lines.size() - 2],
            "AGAIN (from the beginning of the program) (N,y)?");
  EXPECT_FALSE(t.ctx.data.Allocated());
  EXPECT_EQ(t.device.KeysLeft(), 0u);
}

// The second pass starts in the cleared window at row 4 and not at row 8, because the memory line
// and the hint box belong to start-up. The n typed in the first pass has turned the default of the
// prompt from Y to N.
TEST(RunDriver, AgainClearsOnlyTheDialogueWindowAndKeepsTheLastAnswers) {
  TestContext t;
  t.device.Type(kKeyboardPass);
  t.device.Type("y\r");
  EXPECT_EQ(RunWith(t, {}), std::optional<int>(kEndOfInputStatus));
  EXPECT_EQ(t.Row(1), "KORVANTI Suite, Ver 2.0 - interactive statistics by Quillmaron");
  EXPECT_EQ(t.Row(3), std::string(80, '-'));
  EXPECT_EQ(t.Row(25), kStatusLine);
  // The keyboard answer is the next default; the hint box is not shown again.
  EXPECT_EQ(t.Row(4), "INPUT FROM FILE (N,y)?");
  for (int row = 5; row <= 24; ++row) EXPECT_EQ(t.Row(row), "") << row;
  // Column 27 is the P of PLEASE SHARE, whose blink bit must survive the clearing. The cast is
  // needed since | yields an int.
  EXPECT_EQ(t.console.Screen().At(25, 27).attr,
            static_cast<std::uint8_t>(Attr(StatusColour, StatusBackground) | kBlinkBit));
}

TEST(RunDriver, TooFewCompleteObservationsSkipToTheEndOfThePass) {
  TestContext t;
  // A # makes an observation incomplete: the first and third have one, which leaves two complete.
  // The single Enter after end answers the AGAIN question.
  t.device.Type("n\ra b\r1 #\r2 3\r# 4\r5 6\rend\r\r");
  EXPECT_EQ(RunWith(t, {}), std::nullopt);
  const auto& lines = t.device.lines;
  const auto only = std::find(lines.begin(), lines.end(),
                              "ONLY 2 COMPLETE OBSERVATIONS, NO ANALYSIS");
  ASSERT_NE(only, lines.end());
  EXPECT_EQ(*(only + 1), "AGAIN (from the beginning of the program) (N,y)?");
}

TEST(RunDriver, DiagramLoopRefusesNAndHelpIsNotARefusal) {
  TestContext t;
  t.device.Type("n\ra b\r1 2\r3 5\r4 4\rend\r\r");
  // One N each leaves the standard measures, the autocorrelations and the runs.
  t.device.Type("n\rn\rn\r");  // on to the diagram loop
  t.device.Type("n\r?\rend\r\r");
  EXPECT_EQ(RunWith(t, {}), std::nullopt);
  // The last nine lines reach from the hint of the diagram loop to the closing line. The hint is
  // not repeated after the refusal or the help.
  std::vector<std::string> tail(t.device.lines.end() - 9, t.device.lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{
                      "To exit type END",
                      "DISTRIBUTION DIAGRAM OF WHICH VARIABLE? n",
                      "CHOICE N IS NOT RELEVANT HERE",
                      "DISTRIBUTION DIAGRAM OF WHICH VARIABLE? ?",
                      "To draw a distribution diagram give the name of the variable.",
                      "To exit the program type END",
                      "DISTRIBUTION DIAGRAM OF WHICH VARIABLE? end",
                      "AGAIN (from the beginning of the program) (N,y)?",
                      " DATE: Tue-7-March-1995 09:05:03   ELAPSED: 00:00:00.00"}));
}

}  // namespace
}  // namespace korvanti
