/*
 * Drives the question about the report's destination with queued keys and checks the console lines
 * in order, the bells and the resulting fields of ctx.out. ChooseOutput asks for a name, may ask
 * about overwriting, and for a file or a ready printer goes on to form feeds and the left margin.
 * An accepted new file therefore takes three answers, each ended by Enter. Recall texts and
 * OutputPrefillUsed live in ctx and outlast one dialogue, so tests that depend on them set them
 * first.
 */
#include "report/output_dialogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/help_screens.h"
#include "report/report_fixture.h"

namespace korvanti::test {
namespace {

using Lines = std::vector<std::string>;

constexpr std::uint8_t kCursorUpCode = 72;
// The questions as they stand after a bare Enter; a typed answer follows after a blank.
constexpr char kFormFeedQuestion[] = "FORMFEED TO SEPARATE PAGES (N,y)?";
constexpr char kMarginQuestion[] = "LEFT MARGIN (DEFAULT = 0)?";
constexpr char kPrinterPause[] = "TO CONTINUE: PRESS \xAE\xCD\xBC";

class OutputDialogueTest : public ReportTest {
 protected:
  // The base fixture names c:\data\sales.dat as the input, so answering with that file gives the
  // duplicate-name refusal. old.txt exists to bring up the overwrite question.
  OutputDialogueTest() {
    PutFile("data/sales.dat", "X\r\n1\r\n");
    PutFile("old.txt", "old report\r\n");
    ctx.OutputPrefillUsed = true;  // only the prefill test wants the first question of a run
  }

  // Runs the dialogue on the typed keys; fails the test when it wanted more keys than typed.
  bool Choose(const std::string& keys, bool input_from_file = true) {
    // Typed keys join the end of the queue: what a test queued with Key or Extended before this
    // call is read first.
    t.device.Type(keys);
    bool ok = false;
    const auto status = StopStatus([&] { ChooseOutput(ctx, input_from_file, ok); });
    EXPECT_FALSE(status.has_value()) << "stopped with status " << status.value_or(-1);
    EXPECT_EQ(t.device.KeysLeft(), 0u) << "keys left over";
    return ok;
  }
};

// name is the resolved file name and recall the answer as typed: OLD.TXT leaves c:\old.txt in the
// first and OLD.TXT in the second. In the rows where ok is false, to_file is false as well.
struct DialogueCase {
  const char* what;
  const char* keys;
  bool ok;
  bool to_file;
  const char* name;  // OutputFileName afterwards
  Lines lines;
  int bells;
  const char* recall = "";  // OutputNameDefault afterwards
  int margin = 0;
  bool form_feeds = false;
};

TEST_F(OutputDialogueTest, AnswersLeadToTheirDestinations) {
  // com with exactly one digit is refused, 0 included, while com and com10 are ordinary files. A
  // refused margin repeats only its own question: 21 and -1 cost one bell each, then 20 is taken.
  // A refused overwrite ends the dialogue without a bell.
  const DialogueCase cases[] = {
      {"empty answer is the screen", "\r", true, false, "con",
       {"OUTPUT FILE NAME?", "OUTPUT DIRECTED TO SCREEN"}, 0},
      {"CON", "CON\r", true, false, "CON",
       {"OUTPUT FILE NAME? CON", "OUTPUT DIRECTED TO SCREEN"}, 0, "CON"},
      {"Con", "Con\r", true, false, "Con",
       {"OUTPUT FILE NAME? Con", "OUTPUT DIRECTED TO SCREEN"}, 0, "Con"},
      {"com1", "com1\r", false, false, "com1",
       {"OUTPUT FILE NAME? com1", "com1 IS NOT ACCEPTABLE"}, 1, "com1"},
      {"COM9", "COM9\r", false, false, "COM9",
       {"OUTPUT FILE NAME? COM9", "COM9 IS NOT ACCEPTABLE"}, 1, "COM9"},
      {"com0", "com0\r", false, false, "com0",
       {"OUTPUT FILE NAME? com0", "com0 IS NOT ACCEPTABLE"}, 1, "com0"},
      {"com10 is a file", "com10\r\r\r", true, true, "c:\\com10",
       {"OUTPUT FILE NAME? com10", "ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE c:\\com10",
        kFormFeedQuestion, kMarginQuestion},
       0, "com10"},
      {"com is a file", "com\r\r\r", true, true, "c:\\com",
       {"OUTPUT FILE NAME? com", "ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE c:\\com",
        kFormFeedQuestion, kMarginQuestion},
       0, "com"},
      {"clock$ refused by the name check, asked again", "clock$\r\r", true, false, "con",
       {"OUTPUT FILE NAME? clock$", "FILENAME clock$ ILLEGAL", "OUTPUT FILE NAME?",
        "OUTPUT DIRECTED TO SCREEN"},
       1, "clock$"},
      {"input name in another case", "C:\\DATA\\SALES.DAT\r", false, false, "c:\\data\\sales.dat",
       {"OUTPUT FILE NAME? C:\\DATA\\SALES.DAT", "DUPLICATE NAME c:\\data\\sales.dat"}, 1,
       "C:\\DATA\\SALES.DAT"},
      {"input name as a relative name", "data\\Sales.dat\r", false, false, "c:\\data\\sales.dat",
       {"OUTPUT FILE NAME? data\\Sales.dat", "DUPLICATE NAME c:\\data\\sales.dat"}, 1,
       "data\\Sales.dat"},
      {"existing file, Enter keeps N", "old.txt\r\r", false, false, "c:\\old.txt",
       {"OUTPUT FILE NAME? old.txt", "FILE c:\\old.txt ALREADY EXISTS", "OVERWRITE (N,y)?"}, 0,
       "old.txt"},
      {"existing file overwritten, form feeds, margin 3", "OLD.TXT\ry\ry\r3\r", true, true,
       "c:\\old.txt",
       {"OUTPUT FILE NAME? OLD.TXT", "FILE c:\\old.txt ALREADY EXISTS", "OVERWRITE (N,y)? y",
        "ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE c:\\old.txt",
        "FORMFEED TO SEPARATE PAGES (N,y)? y", "LEFT MARGIN (DEFAULT = 0)? 3"},
       0, "OLD.TXT", 3, true},
      {"nul exists like a file", "nul\ry\r\r\r", true, true, "nul",
       {"OUTPUT FILE NAME? nul", "FILE nul ALREADY EXISTS", "OVERWRITE (N,y)? y",
        "ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE nul", kFormFeedQuestion,
        kMarginQuestion},
       0, "nul"},
      {"margins 21 and -1 refused", "new.txt\r\r21\r-1\r20\r", true, true, "c:\\new.txt",
       {"OUTPUT FILE NAME? new.txt", "ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE c:\\new.txt",
        kFormFeedQuestion, "LEFT MARGIN (DEFAULT = 0)? 21", "OUT OF BOUNDS",
        "LEFT MARGIN (DEFAULT = 0)? -1", "OUT OF BOUNDS", "LEFT MARGIN (DEFAULT = 0)? 20"},
       2, "new.txt", 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    t.device.lines.clear();
    t.device.bells = 0;
    ctx.OutputNameDefault.clear();
    // Margin 7 and form feeds on are deliberately not the starting values, so rows that expect 0
    // and false, refused names included, prove that the dialogue resets both.
    ctx.out.LeftMargin = 7;
    ctx.out.FormFeedPages = true;
    EXPECT_EQ(Choose(c.keys), c.ok);
    EXPECT_EQ(ctx.out.OutputToFile, c.to_file);
    EXPECT_EQ(ctx.out.OutputFileName, c.name);
    EXPECT_EQ(t.device.lines, c.lines);
    EXPECT_EQ(t.device.bells, c.bells);
    EXPECT_EQ(ctx.OutputNameDefault, c.recall);
    EXPECT_EQ(ctx.out.LeftMargin, c.margin);
    EXPECT_EQ(ctx.out.FormFeedPages, c.form_feeds);
  }
}

TEST_F(OutputDialogueTest, KeyboardDataAskNothing) {
  ctx.out.OutputFileName = "c:\\last.txt";
  ctx.out.OutputToFile = true;
  ctx.out.LeftMargin = 5;
  // With keyboard data the output goes to the screen without a question: the margin returns to 0,
  // but the last file name stays.
  EXPECT_TRUE(Choose("", false));
  EXPECT_FALSE(ctx.out.OutputToFile);
  EXPECT_EQ(ctx.out.OutputFileName, "c:\\last.txt");
  EXPECT_EQ(ctx.out.LeftMargin, 0);
  EXPECT_TRUE(t.device.lines.empty());
}

TEST_F(OutputDialogueTest, PrinterNotReadyPausesAndRecallsTheNameInLowerCase) {
  // The folder no-such-dir does not exist, so the printer cannot be opened and the dialogue
  // pauses.
  ctx.platform.drive.MapDevice("PRN", HostPath("no-such-dir/lp0"));
  t.device.Type("PRN\r\r");
  t.device.Extended(kCursorUpCode);
  // The keys in order: PRN and Enter, Enter to end the first pause, Cursor Up to bring back prn.
  // Of these three Enters one accepts prn, one ends the second pause and one, as an empty answer,
  // picks the screen.
  EXPECT_TRUE(Choose("\r\r\r"));
  const Lines expected = {
      "OUTPUT FILE NAME? PRN", "OUTPUT DIRECTED TO PRINTER", "PRINTER NOT READY", kPrinterPause,
      "OUTPUT FILE NAME? prn", "OUTPUT DIRECTED TO PRINTER", "PRINTER NOT READY", kPrinterPause,
      "OUTPUT FILE NAME?",     "OUTPUT DIRECTED TO SCREEN"};
  EXPECT_EQ(t.device.lines, expected);
  EXPECT_EQ(t.device.bells, 2);
  EXPECT_GE(t.device.flushes, 2) << "typed-ahead keys must not end the pause";
  EXPECT_FALSE(ctx.out.OutputToFile);
}

TEST_F(OutputDialogueTest, ReadyPrinterIsNoExistingFile) {
  PutFile("printer.out", "");
  ctx.platform.drive.MapDevice("LPT1", HostPath("printer.out"));
  // The mapped host file exists, yet no overwrite question comes for a printer, so the second
  // Enter already answers the form feed question and 2 is the margin.
  EXPECT_TRUE(Choose("lpt1\r\r2\r"));
  const Lines expected = {"OUTPUT FILE NAME? lpt1", "OUTPUT DIRECTED TO PRINTER", kFormFeedQuestion,
                          "LEFT MARGIN (DEFAULT = 0)? 2"};
  EXPECT_EQ(t.device.lines, expected);
  EXPECT_TRUE(ctx.out.OutputToFile);
  EXPECT_EQ(ctx.out.OutputFileName, "lpt1");
  EXPECT_EQ(ctx.out.LeftMargin, 2);
}

TEST_F(OutputDialogueTest, CommandLineNameIsTypedInAtTheFirstQuestionOnly) {
  ctx.OutputPrefillUsed = false;
  ctx.CommandLineOutput = "res.txt";
  ctx.OutputNameDefault = "res.txt";
  // The first Enter accepts the name that is already typed in; the other two answer form feeds and
  // margin.
  EXPECT_TRUE(Choose("\r\r\r"));
  EXPECT_EQ(ctx.out.OutputFileName, "c:\\res.txt");
  EXPECT_EQ(t.device.lines.at(0), "OUTPUT FILE NAME? res.txt");
  t.device.lines.clear();
  // The first dialogue used the prefill up, so the same Enter is now an empty answer and means the
  // screen.
  EXPECT_TRUE(Choose("\r"));
  EXPECT_EQ(t.device.lines, (Lines{"OUTPUT FILE NAME?", "OUTPUT DIRECTED TO SCREEN"}));
}

TEST_F(OutputDialogueTest, RecallBringsBackTheInputNameWhenNoOutputNameWasGiven) {
  // OutputNameDefault is left empty here, so Cursor Up falls back to the input name, which is then
  // refused as a duplicate.
  ctx.InputNameDefault = "data\\sales.dat";
  t.device.Extended(kCursorUpCode);
  EXPECT_FALSE(Choose("\r"));
  EXPECT_EQ(t.device.lines,
            (Lines{"OUTPUT FILE NAME? data\\sales.dat", "DUPLICATE NAME c:\\data\\sales.dat"}));
}

TEST_F(OutputDialogueTest, RefusedNameIsTheRecallTextForItsCorrection) {
  ctx.InputNameDefault = "data\\sales.dat";
  t.device.Type("report.text\r");
  t.device.Extended(kCursorUpCode);
  // The backspace takes the last letter off the recalled report.text, and the three Enters accept
  // report.tex, no form feeds and margin 0.
  EXPECT_TRUE(Choose("\b\r\r\r"));
  EXPECT_EQ(t.device.lines.at(1), "EXTENSION MUST NOT EXCEED THREE CHARACTERS");
  EXPECT_EQ(t.device.lines.at(2), "OUTPUT FILE NAME? report.tex");
  EXPECT_EQ(ctx.out.OutputFileName, "c:\\report.tex");
  EXPECT_EQ(t.device.bells, 1);
}

TEST_F(OutputDialogueTest, NameAnswerBecomesTheSharedRecall) {
  ctx.SharedAnswerRecall = "earlier";
  EXPECT_TRUE(Choose("\r"));
  EXPECT_EQ(ctx.SharedAnswerRecall, "earlier") << "an empty answer changes no recall text";
  // com3 is refused but still recorded: the recall takes a name whether or not it is accepted.
  EXPECT_FALSE(Choose("com3\r"));
  EXPECT_EQ(ctx.SharedAnswerRecall, "com3");
}

TEST_F(OutputDialogueTest, QuestionMarkShowsTheHelpAndAsksAgain) {
  // The help is printed into a second context and its lines are taken from there, so rewording the
  // help text does not break this test.
  TestContext reference;
  HelpOutputFileName(reference.ctx);
  Lines expected = {"OUTPUT FILE NAME? ?"};
  expected.insert(expected.end(), reference.device.lines.begin(), reference.device.lines.end());
  expected.push_back("OUTPUT FILE NAME?");
  expected.push_back("OUTPUT DIRECTED TO SCREEN");
  EXPECT_TRUE(Choose("?\r\r"));
  EXPECT_EQ(t.device.lines, expected);
  EXPECT_EQ(ctx.OutputNameDefault, "") << "\"?\" is no name to recall";
}

TEST_F(OutputDialogueTest, CancelledAbortAsksTheNameAgain) {
  t.device.Key(3);  // Ctrl-C, then a key that cancels
  EXPECT_TRUE(Choose("x\r"));
  ASSERT_GE(t.device.lines.size(), 2u);
  EXPECT_EQ(t.device.lines.back(), "OUTPUT DIRECTED TO SCREEN");
  // Counted from the end, because the abort question writes lines of its own in between.
  EXPECT_EQ(t.device.lines.at(t.device.lines.size() - 2), "OUTPUT FILE NAME?");
}

TEST_F(OutputDialogueTest, CancelledAbortAsksAgainWithTheCommandLineNameStillTypedIn) {
  ctx.OutputPrefillUsed = false;
  ctx.CommandLineOutput = "res.txt";
  ctx.OutputNameDefault = "res.txt";
  t.device.Key(3);  // Ctrl-C, then a key that cancels
  EXPECT_TRUE(Choose("x\r\r\r"));
  EXPECT_EQ(t.device.lines.at(0), "OUTPUT FILE NAME? res.txt");
  // Index 3 relies on two console lines between the two name questions; a change in the abort
  // dialogue's line count moves it.
  EXPECT_EQ(t.device.lines.at(3), "OUTPUT FILE NAME? res.txt") << "asked with the same arguments";
  EXPECT_EQ(ctx.out.OutputFileName, "c:\\res.txt");
}

TEST_F(OutputDialogueTest, ConfirmedAbortEndsTheProgram) {
  t.device.Key(3);
  t.device.Key(9);  // Tab confirms
  bool ok = false;
  // ChooseOutput is called directly because Choose treats a stop as a failure.
  EXPECT_EQ(StopStatus([&] { ChooseOutput(ctx, true, ok); }), std::optional<int>(0));
}

}  // namespace
}  // namespace korvanti::test
