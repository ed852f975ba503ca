// Names and observations typed at the keyboard: scripted keys on the screen model.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/key_codes.h"
#include "input/data_input.h"
#include "input_fixture.h"

namespace korvanti::test {
namespace {

// Shows compares whole console rows, so this and the next text must each be the complete first row
// of their help.
constexpr char kNamesHelpFirstLine[] =
    "Give the variable names separated by blanks or commas, e.g.";
constexpr char kObservationHelpFirstLine[] =
    "Give the observation, separate its items by blanks or commas, e.g.";
// Compared character for character with a whole console row, so the spelling must match what the
// program prints.
const std::string kCapacity = "CAPACITY EXCEEDED: MAXIMUM 400 OBSERVERVATIONS";

// A test queues its keys first and then calls ReadNames or ReadRows, which take them from the
// scripted device in order. Nothing is typed while a read runs, so the script must also hold the
// answers to every repeated prompt.
class KeyboardEntry : public InputFixture {
 protected:
  void Type(const std::string& text) { keys().Type(text); }
  void Up() { keys().Extended(kKeyUp); }
  // Starting from true shows that the reader really clears the flag. A refused row is asked again
  // inside the same call, so tests see refusals through bells and console rows, not through this
  // flag.
  void ReadNames() {
    bool failed = true;
    ReadVariableNames(ctx(), false, false, failed);
    EXPECT_FALSE(failed) << "the keyboard path returns only with accepted names";
  }
  // The script has to finish with an end row, since that is what makes the reader return. The
  // check of the remaining keys catches a read that stops before the script is used up.
  void ReadRows() {
    bool failed = true;
    ReadObservations(ctx(), false, false, failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(keys().KeysLeft(), 0u) << "every scripted key is consumed";
  }
  // Stores the names directly, so no names row reaches the console and Lines starts at the first
  // observation prompt. The count set here decides how many values an observation must have.
  void UseNames(std::vector<std::string> names) {
    data().VariableCount = static_cast<int>(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
      (*data().VariableNames)[static_cast<int>(i) + 1] = names[i];
  }
  // Names are stored from index 1, so the copy skips element 0 and takes VariableCount names after
  // it.
  std::vector<std::string> StoredNames() {
    return {data().VariableNames->begin() + 1,
            data().VariableNames->begin() + 1 + data().VariableCount};
  }
  bool Shows(const std::string& line) {
    for (const auto& l : Lines())
      if (l == line) return true;
    return false;
  }
};

// Cursor up brings back the refused x1 x1, the backspace removes its last 1, and the typed 2 makes
// x1 x2. RowMemory keeps the row as typed, in lower case, while the stored names are upper-cased.
TEST_F(KeyboardEntry, ARefusedNamesRowIsAskedAgainWithTheRowOnCursorUp) {
  Type("x1 x1\r");
  Up();
  Type("\b2\r");
  ReadNames();
  EXPECT_EQ(StoredNames(), (std::vector<std::string>{"X1", "X2"}));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"VARIABLES> x1 x1", "DUPLICATE NAME X1",
                                               "VARIABLES> x1 x2"}));
  EXPECT_EQ(Bells(), 1);
  EXPECT_EQ((*data().RowMemory)[1], "x1 x2");
}

// In the case of two rows, A & is accepted as a first part and B & C is refused. The answer OK
// then has to be the only name: a count of 1 proves that the pending A was dropped together with
// the refused row.
TEST_F(KeyboardEntry, EveryKindOfRefusalAsksForTheWholeNamesRowAgain) {
  struct Refusal {
    std::vector<std::string> rows;
    std::string message;
  } cases[] = {
      {{"1 2"}, "VARIABLE NAME(S) MISSING, AT LEAST ONE LETTER REQUIRED"},
      {{"X_1"}, "ILLEGAL CHARACTER _"},
      {{"A &", "B & C"}, "MISPLACED CONTINUATION MARK (& or * or \\)"},
      {{"ABCDEFGHIJK"}, "OVER 10 CHARACTERS IN ABCDEFGHIJK"},
      {{"loppu"}, "Name LOPPU is reserved"},
      {{"RESIDUALS"}, "Name RESIDUALS is reserved"},
  };
  for (const auto& c : cases) {
    InputRig rig;
    for (const auto& row : c.rows) rig.keys().Type(row + "\r");
    rig.keys().Type("OK\r");
    bool failed = true;
    ReadVariableNames(rig.ctx(), false, false, failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(rig.data().VariableCount, 1) << c.message;
    EXPECT_EQ((*rig.data().VariableNames)[1], "OK") << c.message;
    const auto lines = rig.Lines();
    ASSERT_GE(lines.size(), 2u);
    // The accepted row is the last one on the console, so the message of the refusal stands
    // directly above it.
    EXPECT_EQ(lines[lines.size() - 2], c.message);
    EXPECT_EQ(lines.back(), "VARIABLES> OK") << "the first prompt again";
    EXPECT_EQ(rig.Bells(), 1) << c.message;
    EXPECT_EQ(rig.Text().find("ERROR IN FILE"), std::string::npos)
        << "no file line at the keyboard";
  }
}

// The loop types ten continued rows, A & to J &, and K ends the names as the eleventh. Slot 9
// therefore holds I &, while slot 10 first took J & and was then overwritten by K.
TEST_F(KeyboardEntry, ContinuedRowsGetBlankPromptsAndTheirOwnRecallSlots) {
  const std::string letters = "ABCDEFGHIJK";
  for (std::size_t i = 0; i + 1 < letters.size(); ++i) Type(std::string(1, letters[i]) + " &\r");
  Type("K\r");
  ReadNames();
  ASSERT_EQ(data().VariableCount, 11);
  EXPECT_EQ((*data().VariableNames)[11], "K");
  const auto lines = Lines();
  EXPECT_EQ(lines[0], "VARIABLES> A &");
  EXPECT_EQ(lines[1], "         > B &");
  EXPECT_EQ(lines[10], "         > K");
  EXPECT_EQ((*data().RowMemory)[1], "A &");
  EXPECT_EQ((*data().RowMemory)[9], "I &");
  EXPECT_EQ((*data().RowMemory)[10], "K") << "the tenth and later rows share the last slot";
}

TEST_F(KeyboardEntry, QuestionMarkShowsTheHelpAndStartsTheRowOver) {
  (*data().RowMemory)[1] = "OLD";
  // The first row goes into slot 1 in place of OLD. Cursor up later recalls A &, two backspaces
  // leave A, and B makes AB; a slot still holding OLD would give OB instead.
  Type("A &\r?\r");
  Up();  // "?" is not remembered: the slot still holds the first row typed before the help
  Type("\b\bB\r");
  ReadNames();
  EXPECT_EQ(StoredNames(), (std::vector<std::string>{"AB"}));
  EXPECT_TRUE(Shows(kNamesHelpFirstLine)) << Text();
  EXPECT_EQ(Lines().back(), "VARIABLES> AB");
  EXPECT_EQ(Bells(), 0);

  InputRig blank_first;
  blank_first.keys().Type(" ? A\rA\r");
  bool failed = true;
  ReadVariableNames(blank_first.ctx(), false, false, failed);
  EXPECT_EQ(blank_first.Lines()[1], "ILLEGAL CHARACTER ?") << "only a bare ? asks for help";
}

// Of the five rows before the end row, two are refused. Cursor up turns 3 x into 3 4 for
// observation 2, and a second cursor up followed by Enter stores 3 4 again as observation 3. A
// question mark with a blank after it is no request for help but an illegal character, which makes
// the second bell.
TEST_F(KeyboardEntry, ObservationsAreNumberedAndARefusedOneIsAskedAgainUnderItsNumber) {
  UseNames({"A", "B"});
  Type("1 2\r3 x\r");
  Up();
  Type("\b4\r");
  Up();  // the previous observation's first row
  Type("\r? \r");
  Type("end\r");
  ReadRows();
  EXPECT_EQ(data().ObservationCount, 3);
  EXPECT_EQ(Value(2, 2), 4);
  EXPECT_EQ(Value(1, 3), 3);
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"OBSERV001> 1 2", "OBSERV002> 3 x", "ILLEGAL CHARACTER X",
                                      "OBSERV002> 3 4", "OBSERV003> 3 4", "OBSERV004> ?",
                                      "ILLEGAL CHARACTER ?", "OBSERV004> end"}));
  EXPECT_EQ(Bells(), 2);
}

// Each script types the bad row, then 7 # as the accepted answer, then the end row. The row 1 2
// 3E5 has three items for two variables, yet the message is about the letter E: characters are
// checked before the values are counted.
TEST_F(KeyboardEntry, ObservationRefusalsBeepAndAskAgain) {
  struct Refusal {
    std::string row, message;
  } cases[] = {
      {"1", "EXACTLY 2 VALUES NOW REQUIRED IN AN OBSERVATION"},
      {"1 #5", "ILLEGAL REAL VALUE #5"},
      {"1 2 3E5", "ILLEGAL CHARACTER E"},
      {"1 & 2", "MISPLACED CONTINUATION MARK (& or * or \\)"},
  };
  for (const auto& c : cases) {
    InputRig rig;
    rig.data().VariableCount = 2;
    rig.keys().Type(c.row + "\r7 #\rLOPPU\r");
    bool failed = true;
    ReadObservations(rig.ctx(), false, false, failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(rig.data().ObservationCount, 1) << c.row;
    EXPECT_EQ(rig.Value(1, 1), 7) << c.row;
    EXPECT_TRUE(rig.Missing(2, 1)) << c.row;
    EXPECT_EQ(rig.Lines(), (std::vector<std::string>{"OBSERV001> " + c.row, c.message,
                                                     "OBSERV001> 7 #", "OBSERV002> LOPPU"}));
    EXPECT_EQ(rig.Bells(), 1) << c.row;
  }
}

// Help inside a continued row drops the part already typed. With one variable, a kept 5 would make
// the row 5,6 and be refused for its two values; the stored 6 shows that the observation started
// afresh.
TEST_F(KeyboardEntry, HelpAtAnObservationKeepsItsNumber) {
  UseNames({"A"});
  Type("5 &\r?\r6\rEND\r");
  ReadRows();
  EXPECT_EQ(data().ObservationCount, 1);
  EXPECT_EQ(Value(1, 1), 6);
  EXPECT_TRUE(Shows(kObservationHelpFirstLine)) << Text();
  const auto lines = Lines();
  EXPECT_EQ(lines[0], "OBSERV001> 5 &");
  EXPECT_EQ(lines[1], "         > ?");
  EXPECT_EQ(lines[lines.size() - 2], "OBSERV001> 6");
}

TEST_F(KeyboardEntry, AFullDataSetRefusesEveryRowButTheEndRow) {
  // The value -55 marks the last slot, so a refused row that was stored there before the capacity
  // check would be noticed.
  UseNames({"A"});
  for (int k = 1; k <= 400; ++k) Type(std::to_string(k) + "\r");
  (*data().ObservationValues)[1][OBSERVATION_SLOTS] = -55;
  // The row 1 2 x has too many values and an illegal character, but only the capacity message
  // appears, so that check comes first. The question mark still shows the help and rings no bell,
  // which leaves two bells for two refused rows.
  Type("401\r?\r1 2 x\rEND\r");
  ReadRows();
  EXPECT_EQ(data().ObservationCount, 400);
  EXPECT_EQ(Value(1, 400), 400);
  EXPECT_EQ(Value(1, OBSERVATION_SLOTS), -55) << "nothing of a refused row is stored";
  const auto lines = Lines();
  const auto first = std::find(lines.begin(), lines.end(), "OBSERV401> 401");
  ASSERT_NE(first, lines.end());
  EXPECT_EQ(std::vector<std::string>(first, first + 3),
            (std::vector<std::string>{"OBSERV401> 401", kCapacity, "TYPE END"}));
  EXPECT_EQ(first[3], "OBSERV401> ?");
  EXPECT_EQ(first[4], kObservationHelpFirstLine);
  EXPECT_EQ(
      std::vector<std::string>(lines.end() - 4, lines.end()),
      (std::vector<std::string>{"OBSERV401> 1 2 x", kCapacity, "TYPE END", "OBSERV401> END"}));
  EXPECT_EQ(Bells(), 2);
}

TEST_F(KeyboardEntry, CtrlCAsksForConfirmationAndAnyOtherKeyAsksTheRowAgain) {
  UseNames({"A"});
  // Ctrl-C comes after 12, and the x declines the abort. The row then starts empty, so the stored
  // value is 3 and not 123. The hex escape ends at x because x is no hex digit; a letter from a to
  // f there would be taken into the escape.
  Type("12\x03x3\rEND\r");
  ReadRows();
  EXPECT_EQ(data().ObservationCount, 1);
  EXPECT_EQ(Value(1, 1), 3);
  EXPECT_TRUE(Shows("You requested program abort"));
  EXPECT_EQ(Lines().back(), "OBSERV002> END");

  // Here the tab confirms the abort. The program stops with status 0, and the observation accepted
  // before it stays in the data set.
  InputRig confirmed;
  confirmed.data().VariableCount = 1;
  confirmed.keys().Type("1\r\x03\t");
  bool failed = false;
  EXPECT_EQ(StopStatus([&] { ReadObservations(confirmed.ctx(), false, false, failed); }), 0);
  EXPECT_EQ(confirmed.data().ObservationCount, 1);
}

// Reading names at the keyboard leaves the file untouched, so the observations start at its first
// row. The title row is skipped, and X1 X2 is then taken as an observation and refused at its X.
TEST_F(KeyboardEntry, NamesFromTheKeyboardThenObservationsFromTheFile) {
  UseFile("!!Title\r\nX1 X2\r\n1 2\r\n");
  Type("A B\r");
  ReadNames();
  EXPECT_EQ(ctx().PageTitle, "");
  bool failed = false;
  ReadObservations(ctx(), true, false, failed);
  EXPECT_TRUE(failed);
  EXPECT_EQ(ctx().PageTitle, "") << "a title row among the observations is only a comment";
  const auto lines = Lines();
  EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
            (std::vector<std::string>{"ERROR IN FILE c:\\data\\sales.dat", "ILLEGAL CHARACTER X"}));
}

}  // namespace
}  // namespace korvanti::test
