#include "console/line_editor.h"

#include <gtest/gtest.h>

#include "console/text.h"
#include "console_keys.h"
#include "support/test_context.h"

namespace korvanti::test {
namespace {

constexpr std::string_view kPrompt = "VARIABLES> ";  // 11 characters: room for 68 at width 79

struct EditResult {
  std::string answer;
  bool abort_request = false;
  std::optional<int> stop;
};

EditResult Edit(TestContext& t, std::string_view keys, std::string_view recall = {},
                std::string_view prefilled = {}, std::string_view prompt = kPrompt) {
  t.device.Type(keys);
  EditResult r;
  r.stop = StopStatus([&] { EDREABLN(t.ctx, prompt, recall, prefilled, 79, r.answer, r.abort_request); });
  return r;
}

struct AnswerCase {
  const char* name;
  std::string keys;  // ends with Enter
  std::string recall;
  std::string prefilled;
  std::string answer;
  int bells;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class EditorAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(EditorAnswers, GivesTheEditedTextAndShowsItBehindThePrompt) {
  const AnswerCase& c = GetParam();
  TestContext t;
  const EditResult r = Edit(t, c.keys, c.recall, c.prefilled);
  ASSERT_EQ(r.stop, std::nullopt);
  EXPECT_EQ(r.answer, c.answer);
  EXPECT_FALSE(r.abort_request);
  EXPECT_EQ(t.device.bells, c.bells);
  // The line reads as prompt and answer, with nothing left over from earlier edits.
  EXPECT_EQ(t.Row(1), TrimRight(std::string(kPrompt) + c.answer));
  EXPECT_EQ(t.console.WhereY(), 2) << "Enter ends the console line";
  EXPECT_EQ(t.console.WhereX(), 1);
}

const std::string k68(68, 'a');
const std::string kLongRecall(80, 'r');

INSTANTIATE_TEST_SUITE_P(
    Keys, EditorAnswers,
    ::testing::Values(
        AnswerCase{"Typing", "abc\r", "", "", "abc", 0},
        AnswerCase{"EnterAtOnce", "\r", "", "", "", 0},
        AnswerCase{"HomeThenType", "abc" + kHome + "X\r", "", "", "Xabc", 0},
        AnswerCase{"LeftThenType", "abc" + kLeft + "X\r", "", "", "abXc", 0},
        AnswerCase{"LeftStopsAtStartWithoutBeep", "abc" + kHome + kLeft + kLeft + "X\r", "", "",
                   "Xabc", 0},
        AnswerCase{"RightStopsAfterLastWithoutBeep",
                   "abc" + kHome + kRight + kRight + kRight + kRight + "X\r", "", "", "abcX", 0},
        AnswerCase{"EndThenType", "abc" + kHome + kEnd + "X\r", "", "", "abcX", 0},
        AnswerCase{"InsertSwitchesToOverwrite", "abc" + kHome + kIns + "XY\r", "", "", "XYc", 0},
        AnswerCase{"OverwriteAtEndAppends", "ab" + kIns + "cd\r", "", "", "abcd", 0},
        AnswerCase{"InsertTwiceInsertsAgain", "abc" + kHome + kIns + kIns + "X\r", "", "", "Xabc", 0},
        AnswerCase{"DeleteUnderCursor", "abc" + kHome + kRight + kDel + "\r", "", "", "ac", 0},
        AnswerCase{"DeleteAfterLastChangesNothing", "abc" + kDel + "\r", "", "", "abc", 0},
        AnswerCase{"BackSpaceAtEnd", "abc\b\r", "", "", "ab", 0},
        AnswerCase{"BackSpaceInside", "abc" + kLeft + "\b\r", "", "", "ac", 0},
        AnswerCase{"BackSpaceAtStartChangesNothing", "abc" + kHome + "\b\b\r", "", "", "abc", 0},
        AnswerCase{"EscClearsTheLine", "abc" + kEscKey + "x\r", "", "", "x", 0},
        AnswerCase{"RecallBringsTheText", kUp + "\r", "old", "", "old", 0},
        AnswerCase{"RecallReplacesTypedText", "zzzzzz" + kUp + "\r", "old", "", "old", 0},
        AnswerCase{"TypingAfterRecallAppends", kUp + "c\r", "ab", "", "abc", 0},
        AnswerCase{"RecallIsCutToTheRoom", kUp + "\r", kLongRecall, "", std::string(68, 'r'), 0},
        AnswerCase{"EmptyRecallBeeps", kUp + "\r", "", "", "", 1},
        AnswerCase{"EscAfterEditRecallsTheClearedText", "abc" + kEscKey + kUp + "\r", "old", "",
                   "abc", 0},
        AnswerCase{"SecondEscRecallsTheEmptyText", "abc" + kEscKey + kEscKey + kUp + "\r", "old",
                   "", "", 1},
        AnswerCase{"EscBeforeAnyEditKeepsCallersRecall", kEscKey + kUp + "\r", "old", "", "old", 0},
        AnswerCase{"EscAfterEditsThatEmptiedTheTextKeepsRecall", "a\b" + kEscKey + kUp + "\r",
                   "old", "", "old", 0},
        AnswerCase{"CursorKeysDoNotCountAsEdits", kUp + kEscKey + kUp + "\r", "old", "", "old", 0},
        AnswerCase{"PgUpBeeps", "a" + kPgUp + "\r", "", "", "a", 1},
        AnswerCase{"FunctionKeyBeeps", "a" + kF1 + "\r", "", "", "a", 1},
        AnswerCase{"TabBeeps", "a\tb\r", "", "", "ab", 1},
        AnswerCase{"OtherControlCodesBeep", std::string("a\x01\x0a\x1f\xff") + "\r", "", "", "a", 4},
        AnswerCase{"CodePageLettersAreTyped", "\x84\x94\xfe\r", "", "", "\x84\x94\xfe", 0},
        AnswerCase{"Only68FitBehindAnElevenCharacterPrompt", k68 + "b\r", "", "", k68, 1},
        AnswerCase{"FullTextRefusesOverwriteToo", k68 + kHome + kIns + "b\r", "", "", k68, 1},
        AnswerCase{"PrefilledAnswerReturnedUnchanged", "\r", "", "data.txt", "data.txt", 0},
        AnswerCase{"TypingGoesInFrontOfPrefilledAnswer", "c:\r", "", "data.txt", "c:data.txt", 0},
        AnswerCase{"OverwritePrefilledAnswer", kIns + "D\r", "", "data.txt", "Data.txt", 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct CursorCase {
  const char* name;
  std::string keys;  // no Enter: the script runs out while the editor waits for the next key
  std::string prefilled;
  int column;
  std::string line;
};

void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

class EditorCursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(EditorCursor, StandsWhereTheLastKeyLeftIt) {
  const CursorCase& c = GetParam();
  TestContext t;
  const EditResult r = Edit(t, c.keys, "recalled", c.prefilled);
  ASSERT_EQ(r.stop, kEndOfInputStatus);
  EXPECT_EQ(t.console.WhereX(), c.column);
  EXPECT_EQ(t.console.WhereY(), 1);
  EXPECT_EQ(t.Row(1), TrimRight(std::string(kPrompt) + c.line));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EditorCursor,
    ::testing::Values(CursorCase{"AtStartColumn", "", "", 12, ""},
                      CursorCase{"OnFirstCharacterOfPrefilled", "", "data", 12, "data"},
                      CursorCase{"AfterTyping", "abc", "", 15, "abc"},
                      CursorCase{"Home", "abc" + kHome, "", 12, "abc"},
                      CursorCase{"Left", "abc" + kLeft, "", 14, "abc"},
                      CursorCase{"EndOfPrefilled", kEnd, "data", 16, "data"},
                      CursorCase{"AfterRecall", kUp, "", 20, "recalled"},
                      CursorCase{"StartAfterEsc", "abc" + kEscKey, "", 12, ""},
                      CursorCase{"StaysOnDelete", "abc" + kLeft + kLeft + kDel, "", 13, "ac"},
                      CursorCase{"LeftOnBackSpace", "abc" + kLeft + "\b", "", 13, "ac"},
                      CursorCase{"OneBeyondAFullText", k68, "", 80, k68},
                      CursorCase{"LoneZeroDoesNothing", std::string("ab\0", 3), "", 14, "ab"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Editor, CursorRightStopsBelowTheLineWidthButEndGoesBeyond) {
  std::string rights;
  for (int i = 0; i < 70; ++i) rights += kRight;
  {
    TestContext t;
    EXPECT_EQ(Edit(t, k68 + kHome + rights).stop, kEndOfInputStatus);
    EXPECT_EQ(t.console.WhereX(), 79);
    EXPECT_EQ(t.device.bells, 0);
  }
  {
    TestContext t;
    EXPECT_EQ(Edit(t, k68 + kHome + rights + kEnd).stop, kEndOfInputStatus);
    EXPECT_EQ(t.console.WhereX(), 80);
  }
}

TEST(Editor, RedrawsOverWhateverTheLineHeldBehindThePrompt) {
  TestContext t;
  t.console.Write("OLD TEXT THAT IS LONGER THAN THE ANSWER");
  t.console.GotoXY(30, 1);
  const EditResult r = Edit(t, "ab\b\r");
  EXPECT_EQ(r.answer, "a");
  EXPECT_EQ(t.Row(1), "VARIABLES> a");
}

TEST(Editor, UsesTheCursorsLineAndTheWindowsColumns) {
  TestContext t;
  t.console.SetWindow(1, 4, 80, 24);
  t.console.WriteLine("first");
  t.console.Write("xx");
  const EditResult r = Edit(t, "abc" + kHome + kDel + "\r");
  EXPECT_EQ(r.answer, "bc");
  EXPECT_EQ(t.Row(5), "VARIABLES> bc");
  EXPECT_EQ(t.console.WhereY(), 3);
}

TEST(Editor, WritesInTheCurrentColours) {
  TestContext t;
  t.console.SetTextColour(14);
  Edit(t, "ab\r");
  EXPECT_EQ(t.console.Screen().At(1, 1).attr & 0x0F, 14);
  EXPECT_EQ(t.console.Screen().At(1, 12).attr & 0x0F, 14);
}

// The line already shows parts of the prompt, some in other colours: only the cells in the
// current colours that read right are left alone, the rest are written in stretches.
TEST(Editor, RewritesWhatDiffersInCharacterOrColourAndKeepsTheRest) {
  TestContext t;
  t.console.SetTextColour(14);
  t.console.Write("VARI");
  t.console.SetTextColour(12);
  t.console.Write("ABLES");
  t.console.SetTextColour(14);
  t.console.Write("x ");
  t.console.GotoXY(1, 1);
  const EditResult r = Edit(t, "q\r");
  EXPECT_EQ(r.answer, "q");
  EXPECT_EQ(t.Row(1), "VARIABLES> q");
  for (int col = 1; col <= 12; ++col)
    EXPECT_EQ(t.console.Screen().At(1, col).attr & 0x0F, 14) << "column " << col;
  EXPECT_EQ(t.device.lines, (std::vector<std::string>{"VARIABLES> q"})) << "the row is left once";
}

TEST(Editor, CtrlCReturnsAnEmptyAnswerWithTheAbortRequest) {
  TestContext t;
  t.device.Type("abc" + kCtrlCKey + "z");
  std::string answer = "stale";
  bool abort_request = false;
  EDREABLN(t.ctx, kPrompt, "", "", 79, answer, abort_request);
  EXPECT_EQ(answer, "");
  EXPECT_TRUE(abort_request);
  EXPECT_EQ(t.console.WhereY(), 1) << "the cursor stays on the input line";
  EXPECT_EQ(t.device.KeysLeft(), 1u) << "the editor returns at once";
}

TEST(Editor, AbortRequestIsClearedByANormalAnswer) {
  TestContext t;
  t.device.Type("a\r");
  std::string answer;
  bool abort_request = true;
  EDREABLN(t.ctx, kPrompt, "", "", 79, answer, abort_request);
  EXPECT_FALSE(abort_request);
}

TEST(Editor, CursorShapeShowsTheModeAndIsRestoredOnReturn) {
  const CursorShape saved{4, 9};
  const CursorShape insert{3, 9};
  struct Case {
    const char* name;
    std::string keys;
    CursorShape while_editing;
  };
  for (const Case& c : {Case{"insert at entry", "ab", insert},
                        Case{"overwrite", "ab" + kIns, saved},
                        Case{"insert again", "ab" + kIns + kIns, insert}}) {
    TestContext t;
    t.console.SetCursorShape(saved);
    EXPECT_EQ(Edit(t, c.keys).stop, kEndOfInputStatus);
    EXPECT_EQ(t.console.GetCursorShape(), c.while_editing) << c.name;
  }
  for (const std::string& ending : {std::string("\r"), kCtrlCKey}) {
    for (const std::string& mode : {std::string(), kIns}) {
      TestContext t;
      t.console.SetCursorShape(saved);
      EXPECT_EQ(Edit(t, "ab" + mode + ending).stop, std::nullopt);
      EXPECT_EQ(t.console.GetCursorShape(), saved) << "ending " << int(ending[0]) << " mode "
                                                   << mode.size();
    }
  }
}

TEST(Editor, StartCheckStopsWhenPromptAndDefaultDoNotFit) {
  const std::string prompt70(70, 'P');
  struct Case {
    std::string prefilled;
    bool stops;
  };
  for (const Case& c : {Case{std::string(8, 'd'), false}, Case{std::string(9, 'd'), true}}) {
    TestContext t;
    const EditResult r = Edit(t, "\r", "", c.prefilled, prompt70);
    if (c.stops) {
      EXPECT_EQ(r.stop, 0);
      ASSERT_FALSE(t.device.lines.empty());
      EXPECT_EQ(t.device.lines.back(),
                "Out of range error during EDREABLN, Prompt + default too long");
      EXPECT_EQ(t.device.bells, 1);
      EXPECT_EQ(t.device.KeysLeft(), 1u) << "no key is read";
    } else {
      EXPECT_EQ(r.stop, std::nullopt);
      EXPECT_EQ(r.answer, c.prefilled);
    }
  }
}

TEST(Editor, ShortFormStartCheckStopsWhenThePromptDoesNotFit) {
  struct Case {
    std::size_t prompt_length;
    bool stops;
  };
  for (const Case& c : {Case{78, false}, Case{79, true}}) {
    TestContext t;
    t.device.Type("\r");
    std::string answer;
    bool abort_request = false;
    const std::optional<int> stop = StopStatus([&] {
      EDREABLN(t.ctx, std::string(c.prompt_length, 'P'), "", 79, answer, abort_request);
    });
    if (c.stops) {
      EXPECT_EQ(stop, 0);
      ASSERT_FALSE(t.device.lines.empty());
      EXPECT_EQ(t.device.lines.back(), "Out of range error during EDREABLN, Prompt too long");
      EXPECT_EQ(t.device.bells, 1);
    } else {
      EXPECT_EQ(stop, std::nullopt);
      EXPECT_EQ(t.device.bells, 0);
    }
  }
}

TEST(Editor, ShortFormEditsLikeTheFullForm) {
  TestContext t;
  t.device.Type("*.dat" + kHome + kDel + kUp + "\r");
  std::string answer;
  bool abort_request = false;
  EDREABLN(t.ctx, "? ", "*.txt", 79, answer, abort_request);
  EXPECT_EQ(answer, "*.txt");
  EXPECT_EQ(t.device.lines.front(), "? *.txt");
}

}  // namespace
}  // namespace korvanti::test
