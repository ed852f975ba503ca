/*
 * Feeds scripted keys to the yes/no, integer and variable questions and to the pause, then checks
 * answers, help flags, finished lines, beeps and recall texts. The keys are typed on the device
 * before the question is asked, because a question that runs out of keys stops the run with
 * kEndOfInputStatus; StopStatus turns a stop into a value to compare. Yes/no questions keep a
 * recall text of their own for one call, while integer and variable questions share
 * SharedAnswerRecall, so an answer to one can come back in the next.
 */
#include "console/questions.h"

#include <gtest/gtest.h>

#include <functional>

#include "console/integer_text.h"
#include "console_keys.h"
#include "support/test_context.h"

namespace korvanti::test {
namespace {

const std::string kYesNoHint = "Type N or Y or ? or just press Enter (for the Upper-case choice)";

// The lines run question, hint, question: a case has one line when the first answer is accepted
// and three when one answer is refused.
struct YesNoCase {
  const char* name;
  char default_letter;
  std::string keys;
  bool answer;
  std::vector<std::string> lines;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type.
void PrintTo(const YesNoCase& c, std::ostream* os) { *os << c.name; }

class YesNo : public ::testing::TestWithParam<YesNoCase> {};

TEST_P(YesNo, AcceptsYOrNAndRefusesTheRest) {
  const YesNoCase& c = GetParam();
  TestContext t;
  t.device.Type(c.keys);
  // Both outputs start at the wrong value, so a call that leaves one of them unwritten fails.
  bool answer = !c.answer;
  bool help = true;
  AskYesNo(t.ctx, "INPUT FROM FILE", c.default_letter, answer, help);
  EXPECT_EQ(answer, c.answer);
  EXPECT_FALSE(help);
  // The transcript length also gives the beeps below: one line gives (1 - 1) / 2 = 0, three lines
  // give (3 - 1) / 2 = 1.
  EXPECT_EQ(t.device.lines, c.lines);
  // One beep for every refused answer.
  EXPECT_EQ(t.device.bells, static_cast<int>(c.lines.size() - 1) / 2);
}

// The default is the capital letter in the prompt; for x neither letter is a capital and Enter
// alone is refused. A blank typed first is part of the answer, so " y" is refused and its line
// shows two blanks after the question mark.
INSTANTIATE_TEST_SUITE_P(
    Answers, YesNo,
    ::testing::Values(
        YesNoCase{"EmptyTakesDefaultY", 'Y', "\r", true, {"INPUT FROM FILE (n,Y)?"}},
        YesNoCase{"EmptyTakesDefaultN", 'N', "\r", false, {"INPUT FROM FILE (N,y)?"}},
        YesNoCase{"LowerCaseDefault", 'n', "\r", false, {"INPUT FROM FILE (N,y)?"}},
        YesNoCase{"SmallY", 'N', "y\r", true, {"INPUT FROM FILE (N,y)? y"}},
        YesNoCase{"CapitalY", 'N', "Y\r", true, {"INPUT FROM FILE (N,y)? Y"}},
        YesNoCase{"SmallN", 'Y', "n\r", false, {"INPUT FROM FILE (n,Y)? n"}},
        YesNoCase{"CapitalN", 'Y', "N\r", false, {"INPUT FROM FILE (n,Y)? N"}},
        YesNoCase{"WordRefused", 'Y', "yes\r\r", true,
                  {"INPUT FROM FILE (n,Y)? yes", kYesNoHint, "INPUT FROM FILE (n,Y)?"}},
        YesNoCase{"LeadingBlankRefused", 'Y', " y\rn\r", false,
                  {"INPUT FROM FILE (n,Y)?  y", kYesNoHint, "INPUT FROM FILE (n,Y)? n"}},
        YesNoCase{"TwoLettersRefused", 'Y', "Yn\ry\r", true,
                  {"INPUT FROM FILE (n,Y)? Yn", kYesNoHint, "INPUT FROM FILE (n,Y)? y"}},
        YesNoCase{"OtherDefaultRefusesEmpty", 'x', "\ry\r", true,
                  {"INPUT FROM FILE (n,y)?", "Type N or Y or ?", "INPUT FROM FILE (n,y)? y"}},
        // The refused answer is the recall text of the next try: CursorUp, BackSpace twice.
        YesNoCase{"RecallsItsOwnLastAnswer", 'N', "yes\r" + kUp + "\b\b\r", true,
                  {"INPUT FROM FILE (N,y)? yes", kYesNoHint, "INPUT FROM FILE (N,y)? y"}}),
    [](const auto& info) { return std::string(info.param.name); });

// No keys are typed, so the questions stop at their first read and leave prompt and cursor as they
// stood. Columns count from 1: INPUT FROM FILE (n,Y)? fills 22, the blank is column 23 and the
// answer starts at 24.
TEST(Questions, AnswerStartsAfterTheFullPromptAndItsBlank) {
  struct Case {
    const char* name;
    std::function<void(Context&)> ask;
    std::string shown;
    int answer_column;
  };
  bool yes = false;
  bool help = false;
  int number = 0;
  for (const Case& c : std::vector<Case>{
           {"yes/no Y", [&](Context& ctx) { AskYesNo(ctx, "INPUT FROM FILE", 'Y', yes, help); },
            "INPUT FROM FILE (n,Y)?", 24},
           {"yes/no N", [&](Context& ctx) { AskYesNoSelfHelp(ctx, "DIRECTORY", 'N', yes); },
            "DIRECTORY (N,y)?", 18},
           {"integer", [&](Context& ctx) { AskInteger(ctx, "UP TO LAG [5]", 1, 5, "5", number, help); },
            "UP TO LAG [5]?", 16},
           {"pause", [&](Context& ctx) { WaitForEnter(ctx, number); }, "ENTER TO CONTINUE:", 20}}) {
    TestContext t;
    EXPECT_EQ(StopStatus([&] { c.ask(t.ctx); }), kEndOfInputStatus) << c.name;
    EXPECT_EQ(t.Row(1), c.shown) << c.name;
    EXPECT_EQ(t.console.WhereX(), c.answer_column) << c.name;
  }
}

TEST(YesNoQuestion, QuestionMarkRequestsHelpAndLeavesTheAnswer) {
  // Both start values are tried, since a call that wrote a fixed answer would match one of them by
  // chance.
  for (bool before : {false, true}) {
    TestContext t;
    t.device.Type("?\r");
    bool answer = before;
    bool help = false;
    AskYesNo(t.ctx, "PRINT OBSERVATIONS", 'N', answer, help);
    EXPECT_TRUE(help);
    EXPECT_EQ(answer, before);
    EXPECT_EQ(t.device.bells, 0);
  }
}

// The n of the first call is gone when the second starts: CursorUp beeps, and Enter on the still
// empty line takes the default Y. The first call sets the answer to false, so the final true comes
// from the second.
TEST(YesNoQuestion, RecallStartsEmptyAtEachCall) {
  TestContext t;
  t.ctx.SharedAnswerRecall = "shared";
  t.device.Type("n\r" + kUp + "\r");
  bool answer = true;
  bool help = false;
  AskYesNo(t.ctx, "ECHO INPUT ON SCREEN", 'N', answer, help);
  AskYesNo(t.ctx, "ECHO INPUT ON SCREEN", 'Y', answer, help);
  EXPECT_TRUE(answer);
  EXPECT_EQ(t.device.bells, 1) << "CursorUp found nothing to recall";
  EXPECT_EQ(t.ctx.SharedAnswerRecall, "shared");
}

TEST(YesNoQuestion, AbortCancelledAsksAgainAndTabEndsTheRun) {
  {
    TestContext t;
    // The x answers the abort prompt and is used up there, so the repeated question sees just y.
    t.device.Type(kCtrlCKey + "x" + "y\r");
    bool answer = false;
    bool help = false;
    AskYesNo(t.ctx, "INPUT FROM FILE", 'N', answer, help);
    EXPECT_TRUE(answer);
    EXPECT_EQ(t.device.lines,
              (std::vector<std::string>{"INPUT FROM FILE (N,y)?", "You requested program abort",
                                        "Press TAB to confirm, any other key to cancel",
                                        "INPUT FROM FILE (N,y)? y"}));
  }
  {
    TestContext t;
    t.device.Type(kCtrlCKey + "\t");
    bool answer = false;
    EXPECT_EQ(StopStatus([&] { AskYesNoSelfHelp(t.ctx, "DIRECTORY", 'N', answer); }), 0);
    // The closing line goes on with date and time, so just its fixed start is compared.
    EXPECT_EQ(t.device.lines.back().substr(0, 7), " DATE: ");
  }
}

TEST(YesNoQuestion, SelfHelpShowsTheGeneralHelpAndAsksAgain) {
  TestContext t;
  // "?" becomes the recall text, so CursorUp asks for the help a second time.
  t.device.Type("?\r" + kUp + "\r" + "\r");
  bool answer = true;
  AskYesNoSelfHelp(t.ctx, "AGAIN (from the beginning of the program)", 'N', answer);
  EXPECT_FALSE(answer);
  EXPECT_EQ(t.device.lines,
            (std::vector<std::string>{"AGAIN (from the beginning of the program) (N,y)? ?",
                                      "The item is self-explanatory.",
                                      "AGAIN (from the beginning of the program) (N,y)? ?",
                                      "The item is self-explanatory.",
                                      "AGAIN (from the beginning of the program) (N,y)?"}));
  EXPECT_EQ(t.device.bells, 0);
}

TEST(YesNoQuestion, SelfHelpRefusesLikeTheHelpForm) {
  TestContext t;
  t.device.Type("maybe\ry\r");
  bool answer = false;
  AskYesNoSelfHelp(t.ctx, "OVERWRITE", 'N', answer);
  EXPECT_TRUE(answer);
  EXPECT_EQ(t.device.lines[1], kYesNoHint);
  EXPECT_EQ(t.device.bells, 1);
}

TEST(TypeNorY, HintNamesEnterOnlyForAYesOrNoDefault) {
  struct Case {
    char d;
    std::string line;
  };
  for (const Case& c : {Case{'Y', kYesNoHint}, Case{'N', kYesNoHint}, Case{'n', kYesNoHint},
                        Case{'X', "Type N or Y or ?"}}) {
    TestContext t;
    TypeNorY(t.ctx, c.d);
    EXPECT_EQ(t.device.lines, std::vector<std::string>{c.line}) << c.d;
    EXPECT_EQ(t.device.bells, 1);
  }
}

// ---- integers ----

struct ConversionCase {
  std::string text;
  bool ok;
  // The converted value when ok is true, otherwise the position of the first character that cannot
  // be used, counted from 1.
  int value_or_position;
};

// Text that ends too early fails one past its last character: the empty text at 1, three blanks at
// 4, a lone sign at 2. Overflow fails at the digit that exceeds 2147483647: in 99999999999 nine
// digits fit and the tenth does not, and in $80000000 the dollar sign is position 1, so the eighth
// hex digit is position 9. Leading zeros do not count towards the limit, and leading blanks pass
// where a trailing one fails.
TEST(ConvertInteger, AcceptsBlanksSignDecimalAndHexUpToTheLargestMagnitude) {
  for (const ConversionCase& c : std::vector<ConversionCase>{
           {"0", true, 0},
           {"20", true, 20},
           {"   7", true, 7},
           {"+7", true, 7},
           {"-12", true, -12},
           {"$A", true, 10},
           {"$ff", true, 255},
           {"-$10", true, -16},
           {"2147483647", true, 2147483647},
           {"-2147483647", true, -2147483647},
           {"$7FFFFFFF", true, 2147483647},
           {"", false, 1},
           {"   ", false, 4},
           {"-", false, 2},
           {"$", false, 2},
           {"+-1", false, 2},
           {"1x2", false, 2},
           {"5 ", false, 2},
           {"1.5", false, 2},
           {"$G", false, 2},
           {"12a", false, 3},
           {"2147483648", false, 10},
           {"99999999999", false, 10},
           {"$80000000", false, 9},
           {"00000000000000000001", true, 1},
       }) {
    int value = -99;
    int position = -99;
    const bool ok = ConvertInteger(c.text, value, position);
    EXPECT_EQ(ok, c.ok) << '"' << c.text << '"';
    EXPECT_EQ(ok ? value : position, c.value_or_position) << '"' << c.text << '"';
  }
}

const std::string kMarginPrompt = "LEFT MARGIN (DEFAULT = 0)? ";  // the answer starts at column 28

struct IntegerCase {
  const char* name;
  std::string keys;  // one wrong answer at most, then "7"
  int value;
  std::vector<std::string> messages;  // the lines between the first answer line and the next
};

void PrintTo(const IntegerCase& c, std::ostream* os) { *os << c.name; }

class Integer : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(Integer, AcceptsANumberInRangeAndAsksAgainOtherwise) {
  const IntegerCase& c = GetParam();
  TestContext t;
  t.device.Type(c.keys);
  int value = -99;
  bool help = true;
  AskInteger(t.ctx, "LEFT MARGIN (DEFAULT = 0)", 0, 20, "0", value, help);
  EXPECT_EQ(value, c.value);
  EXPECT_FALSE(help);
  // The messages stand between two question lines, so two messages make 2 + 2 = 4 lines. The
  // ASSERT keeps the slice below from running past a shorter transcript.
  ASSERT_EQ(t.device.lines.size(), c.messages.empty() ? 1u : c.messages.size() + 2);
  EXPECT_EQ(std::vector<std::string>(t.device.lines.begin() + 1,
                                     t.device.lines.begin() + 1 + c.messages.size()),
            c.messages);
  EXPECT_EQ(t.device.bells, c.messages.empty() ? 0 : 1);
}

// The answer starts at column 28, so its second character stands at 29 and needs 28 blanks before
// the caret.
const std::string kCaretUnderColumn29 = std::string(28, ' ') + "^";

// The upper bound belongs to the range: 20 passes, 21 does not. A number outside the range gets
// one message without a caret, while text that is no number gets a caret line and an error line. A
// lone minus fails behind its end, at position 2, the same column as the x in 1x2.
INSTANTIATE_TEST_SUITE_P(
    Answers, Integer,
    ::testing::Values(
        IntegerCase{"EmptyTakesDefault", "\r", 0, {}},
        IntegerCase{"Highest", "20\r", 20, {}},
        IntegerCase{"LeadingBlank", " 5\r", 5, {}},
        IntegerCase{"Hex", "$A\r", 10, {}},
        IntegerCase{"AboveHighest", "21\r7\r", 7, {"OUT OF BOUNDS"}},
        IntegerCase{"BelowLowest", "-1\r7\r", 7, {"OUT OF BOUNDS"}},
        IntegerCase{"FarAbove", "70000\r7\r", 7, {"OUT OF BOUNDS"}},
        IntegerCase{"CaretUnderTheX", "1x2\r7\r", 7, {kCaretUnderColumn29, "ERROR IN INTEGER VALUE"}},
        IntegerCase{"TrailingBlankFails", "5 \r7\r", 7, {kCaretUnderColumn29, "ERROR IN INTEGER VALUE"}},
        IntegerCase{"LoneSignFailsAtTheEnd", "-\r7\r", 7, {kCaretUnderColumn29, "ERROR IN INTEGER VALUE"}},
        // 2147483647 still fits; the eleventh digit is the one too many.
        IntegerCase{"TooLargeFailsAtItsDigit", "21474836470\r7\r", 7,
                    {std::string(27 + 10, ' ') + "^", "ERROR IN INTEGER VALUE"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IntegerQuestion, CaretStandsUnderTheOffendingCharacter) {
  TestContext t;
  t.device.Type("1x2\r7\r");
  int value = 0;
  bool help = false;
  AskInteger(t.ctx, "LEFT MARGIN (DEFAULT = 0)", 0, 20, "0", value, help);
  ASSERT_GE(t.device.lines.size(), 2u);
  EXPECT_EQ(t.device.lines[0], kMarginPrompt + "1x2");
  EXPECT_EQ(t.device.lines[1].find('^'), t.device.lines[0].find('x'));
}

// 21 is out of range and the question is asked again; Enter then takes the default. The empty text
// replaces the older recall text, so CursorUp would not bring 21 back.
TEST(IntegerQuestion, EveryAnswerBecomesTheSharedRecall) {
  TestContext t;
  t.ctx.SharedAnswerRecall = "earlier";
  t.device.Type("21\r\r");
  int value = 5;
  bool help = false;
  AskInteger(t.ctx, "LEFT MARGIN (DEFAULT = 0)", 0, 20, "0", value, help);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(t.ctx.SharedAnswerRecall, "") << "an empty answer is remembered too";
}

TEST(IntegerQuestion, RecallBringsBackTheSharedAnswer) {
  TestContext t;
  t.ctx.SharedAnswerRecall = "12";
  t.device.Type(kUp + "\r");
  int value = 0;
  bool help = false;
  AskInteger(t.ctx, "UP TO LAG [20]", 1, 20, "20", value, help);
  EXPECT_EQ(value, 12);
  EXPECT_EQ(t.device.lines.front(), "UP TO LAG [20]? 12");
}

// The first question leaves value alone but puts its question mark into the shared recall.
// CursorUp at the variable question brings it back, and there a help request also sets choice to
// 0.
TEST(IntegerQuestion, QuestionMarkRequestsHelpAndIsRecalledAtTheNextQuestion) {
  TestContext t;
  AllocateBlocks(t.ctx.data);
  t.device.Type("?\r" + kUp + "\r");
  int value = 3;
  bool help = false;
  AskInteger(t.ctx, "UP TO LAG [20]", 1, 20, "20", value, help);
  EXPECT_TRUE(help);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(t.ctx.SharedAnswerRecall, "?");
  int choice = 5;
  AskVariable(t.ctx, "ANALYZE WHICH VARIABLE? ", choice, help);
  EXPECT_TRUE(help);
  EXPECT_EQ(choice, 0);
}

TEST(IntegerQuestion, AbortCancelledAsksAgain) {
  TestContext t;
  // The abort drops the 3 already typed, and the delete key cancels without becoming part of the
  // answer, so the result is 4 and not 34.
  t.device.Type("3" + kCtrlCKey + kDel + "4\r");
  int value = 0;
  bool help = false;
  AskInteger(t.ctx, "LEFT MARGIN (DEFAULT = 0)", 0, 20, "0", value, help);
  EXPECT_EQ(value, 4);
  EXPECT_EQ(t.device.lines.back(), kMarginPrompt + "4");
}

// ---- variables ----

class VariableQuestion : public ::testing::Test {
 protected:
  // The blocks come first, because VariableNames is dereferenced right after. Names are stored
  // from index 1 on, and that index is the choice AskVariable gives.
  VariableQuestion() {
    AllocateBlocks(t.ctx.data);
    t.ctx.data.VariableCount = 2;
    (*t.ctx.data.VariableNames)[1] = "X1";
    (*t.ctx.data.VariableNames)[2] = "Y2";
  }
  // Serves scripts that end in an accepted choice, not in a help request. The context lives for
  // the whole test, so lines, beeps and the recall text carry over from one call to the next.
  int Ask(std::string_view keys) {
    t.device.Type(keys);
    int choice = 99;
    bool help = true;
    AskVariable(t.ctx, "ANALYZE WHICH VARIABLE? ", choice, help);
    EXPECT_FALSE(help);
    return choice;
  }
  TestContext t;
};

// A found name gives its index, N gives -1 and END gives -2; letter case and trailing blanks do
// not matter.
TEST_F(VariableQuestion, FindsTheNameOrTheReservedWords) {
  struct Case {
    std::string keys;
    int choice;
  };
  for (const Case& c : {Case{"x1\r", 1}, Case{"X1\r", 1}, Case{"y2\r", 2}, Case{"x1  \r", 1},
                        Case{"n\r", -1}, Case{"N\r", -1}, Case{"end\r", -2}, Case{"End  \r", -2}}) {
    EXPECT_EQ(Ask(c.keys), c.choice) << c.keys;
  }
  EXPECT_EQ(t.device.bells, 0);
}

// Trailing blanks are cut before the lookup but leading ones stay, so " x1" is not X1 and its
// message shows two blanks. Blanks alone count as empty, and ends shows that END must match as a
// whole.
TEST_F(VariableQuestion, RefusesUnknownAndEmptyNamesAndAsksAgain) {
  struct Case {
    std::string wrong;
    std::string message;
  };
  for (const Case& c : {Case{" x1", "VARIABLE  X1 NOT FOUND"}, Case{"z9 ", "VARIABLE Z9 NOT FOUND"},
                        Case{"", "NO VARIABLE"}, Case{"   ", "NO VARIABLE"},
                        Case{"ends", "VARIABLE ENDS NOT FOUND"}}) {
    // The previous case left its transcript and beep in the shared context, which would spoil the
    // counts below.
    t.device.lines.clear();
    t.device.bells = 0;
    EXPECT_EQ(Ask(c.wrong + "\ry2\r"), 2) << '"' << c.wrong << '"';
    ASSERT_EQ(t.device.lines.size(), 3u);
    EXPECT_EQ(t.device.lines[1], c.message);
    EXPECT_EQ(t.device.bells, 1);
  }
}

TEST_F(VariableQuestion, RemembersNonEmptyAnswersAsTyped) {
  t.ctx.SharedAnswerRecall = "earlier";
  Ask("\rx1  \r");
  EXPECT_EQ(t.ctx.SharedAnswerRecall, "x1  ");
}

TEST_F(VariableQuestion, RecallBringsTheLastSharedAnswer) {
  t.ctx.SharedAnswerRecall = "y2";
  EXPECT_EQ(Ask(kUp + "\r"), 2);
}

// The question mark leaves the shared recall alone here, while the integer question stores it.
// Choice 0 collides neither with a name, counted from 1, nor with -1 and -2.
TEST_F(VariableQuestion, HelpGivesChoiceZeroAndIsNotRemembered) {
  t.ctx.SharedAnswerRecall = "x1";
  t.device.Type("?\r");
  int choice = 7;
  bool help = false;
  AskVariable(t.ctx, "RUNS FOR WHICH VARIABLE? ", choice, help);
  EXPECT_TRUE(help);
  EXPECT_EQ(choice, 0);
  EXPECT_EQ(t.ctx.SharedAnswerRecall, "x1");
}

// ---- the pause ----

TEST(WaitForEnter, PausesOnTheScreenUntilEnter) {
  // The pause echoes what is typed up to Enter. The 4 characters of next were typed ahead and stay
  // for a later read.
  TestContext t;
  t.device.Type("typed\rnext");
  int lines = 17;
  WaitForEnter(t.ctx, lines);
  EXPECT_EQ(lines, 0);
  EXPECT_EQ(t.device.flushes, 1);
  EXPECT_EQ(t.device.lines, std::vector<std::string>{"ENTER TO CONTINUE: typed"});
  EXPECT_EQ(t.device.KeysLeft(), 4u);
}

TEST(WaitForEnter, NoPauseWhenTheReportGoesToAFile) {
  TestContext t;
  // With output going to a file the pause reads no key and writes nothing, yet the line counter is
  // still reset.
  t.ctx.out.OutputToFile = true;
  t.device.Type("\r");
  int lines = 18;
  WaitForEnter(t.ctx, lines);
  EXPECT_EQ(lines, 0);
  EXPECT_EQ(t.device.KeysLeft(), 1u);
  EXPECT_EQ(t.device.flushes, 0);
  EXPECT_TRUE(t.device.lines.empty());
}

// Cancelling an abort ends the pause, whereas the questions are asked again. A repeated pause
// would have read some of rest.
TEST(WaitForEnter, CancelledAbortEndsThePause) {
  TestContext t;
  t.device.Type(kCtrlCKey + "x" + "rest");
  int lines = 18;
  WaitForEnter(t.ctx, lines);
  EXPECT_EQ(lines, 0);
  EXPECT_EQ(t.device.KeysLeft(), 4u) << "the pause is not asked again";
  EXPECT_EQ(t.device.lines.back(), "Press TAB to confirm, any other key to cancel");
}

TEST(WaitForEnter, ConfirmedAbortEndsTheRun) {
  TestContext t;
  t.device.Type(kCtrlCKey + "\t");
  int lines = 18;
  EXPECT_EQ(StopStatus([&] { WaitForEnter(t.ctx, lines); }), 0);
}

}  // namespace
}  // namespace korvanti::test
