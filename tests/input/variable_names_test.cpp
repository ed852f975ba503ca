/*
 * Checks how a row of variable names is read from a file, checked and stored. InputRig gives each
 * case its own context, input file and captured console, and a refused row must leave its exact
 * message and one bell. StoreVariableNames and CheckRowCharacters are also called directly: the
 * first to show what is kept when a name is refused, the second to compare each byte value, place
 * by place, with character classes written out in the tests.
 */
#include "input/variable_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/data_input.h"
#include "input/row_characters.h"
#include "input_fixture.h"

namespace korvanti::test {
namespace {

// Stands before refusals that concern the row as a whole, such as a bad character or too many
// items. Refusals of a single name, for its length, a duplicate or a reserved word, come without
// it.
const std::string kFileLine = "ERROR IN FILE c:\\data\\sales.dat\n";

// The names list also carries the verdict: when it is empty the row must be refused, so an
// accepted case has to list at least one name.
struct NamesCase {
  std::string row;
  std::vector<std::string> names;  // accepted names; empty when refused
  std::string console = "";        // the refusal's lines
};

// Names(3, "V") gives "V1 V2 V3 " with a blank at the end. That blank does not count as an item,
// so 25 names pass, while the same row with a comma added goes over the limit.
std::string Names(int count, const char* prefix) {
  std::string row;
  for (int i = 1; i <= count; ++i) row += prefix + std::to_string(i) + " ";
  return row;
}

TEST(VariableNamesFromFile, AcceptsOrRefusesTheNamesRow) {
  std::vector<std::string> names_25;
  for (int i = 1; i <= 25; ++i) names_25.push_back("V" + std::to_string(i));
  // RESIDUAL and REGRESSED are refused as beginnings of a name, so RESIDUALS and REGRESSED2 fail
  // while RESIDUA and XRESIDUAL pass. N, END and LOPPU count only as whole names, so NN, ENDX and
  // LOPPUX pass. An & at the end of a row continues the names on the next one, and a letter after
  // ! does not satisfy the need for one letter.
  const NamesCase cases[] = {
      {"X1 X2 X3", {"X1", "X2", "X3"}},
      {"X1,X2,X3", {"X1", "X2", "X3"}},
      {"x1 , x2,,x3", {"X1", "X2", "X3"}},
      {"X1 X2 &\r\nX3", {"X1", "X2", "X3"}},
      {"A 1 2", {"A", "1", "2"}},
      {"\xc3\x84\xc3\x96 \xc3\xa5", {"\x8e\x99", "\x8f"}},  // ÄÖ å in UTF-8
      {"\x84\x94 \x86", {"\x8e\x99", "\x8f"}},              // the same in CP437
      {"ABCDEFGHIJ", {"ABCDEFGHIJ"}},
      {"XRESIDUAL NN ENDX", {"XRESIDUAL", "NN", "ENDX"}},
      {"RESIDUA REGRESSE LOPPUX", {"RESIDUA", "REGRESSE", "LOPPUX"}},
      {Names(25, "v"), names_25},
      {"1 2 3", {}, kFileLine + "VARIABLE NAME(S) MISSING, AT LEAST ONE LETTER REQUIRED\n"},
      {"1 2 ! X", {}, kFileLine + "VARIABLE NAME(S) MISSING, AT LEAST ONE LETTER REQUIRED\n"},
      {"X_1", {}, kFileLine + "ILLEGAL CHARACTER _\n"},
      {"X1 X-2", {}, kFileLine + "ILLEGAL CHARACTER -\n"},
      {"X1/X2", {}, kFileLine + "ILLEGAL CHARACTER /\n"},
      {"X1;X2 #", {}, kFileLine + "ILLEGAL CHARACTER ;\n"},
      {"X1 \x81", {}, kFileLine + "ILLEGAL CHARACTER \x81\n"},  // ü has no upper case here
      {"X1\tX2", {}, kFileLine + "ILLEGAL CHARACTER \t\n"},
      {"ABCDEFGHIJK", {}, "OVER 10 CHARACTERS IN ABCDEFGHIJK\n"},
      {"A ABCDEFGHIJKLMNOP B", {}, "OVER 10 CHARACTERS IN ABCDEFGHIJKLMNOP\n"},
      {"X1 X2 x1", {}, "DUPLICATE NAME X1\n"},
      {"A B C B A", {}, "DUPLICATE NAME A\n"},
      {"N", {}, "Name N is reserved\n"},
      {"END", {}, "Name END is reserved\n"},
      {"X LOPPU", {}, "Name LOPPU is reserved\n"},
      {"N LOPPU END", {}, "Name END is reserved\n"},  // the words are tested in their order
      {"RESIDUALS", {}, "Name RESIDUALS is reserved\n"},
      {"REGRESSED2", {}, "Name REGRESSED2 is reserved\n"},
      {"A RESIDUAL REGRESSED N", {}, "Name N is reserved\n"},
      {"A RESIDUAL REGRESSED", {}, "Name RESIDUAL is reserved\n"},
      {Names(26, "V"), {}, kFileLine + "NUMBER OF ITEMS ON A ROW IS LIMITED TO 25\n"},
      {Names(25, "V") + ",", {}, kFileLine + "NUMBER OF ITEMS ON A ROW IS LIMITED TO 25\n"},
  };
  for (const NamesCase& c : cases) {
    InputRig rig;
    // The line before the names must be skipped and the numbers after them left alone, or the
    // count and the names below would not match.
    rig.UseFile("! names\r\n" + c.row + "\r\n1 2 3\r\n");
    // Starts as the opposite of the expected verdict, so a reader that leaves the flag untouched
    // fails.
    bool failed = !c.names.empty();
    ReadVariableNames(rig.ctx(), true, false, failed);
    EXPECT_EQ(failed, c.names.empty()) << c.row;
    EXPECT_EQ(rig.Text(), c.console) << c.row;
    EXPECT_EQ(rig.Bells(), c.names.empty() ? 1 : 0) << c.row;
    // Nothing is asked about the stored names of a refused row, since some may have been stored
    // before the refusal.
    if (c.names.empty()) continue;
    ASSERT_EQ(rig.data().VariableCount, static_cast<int>(c.names.size())) << c.row;
    // VariableNames counts from 1, the expected vector from 0.
    for (int i = 1; i <= rig.data().VariableCount; ++i)
      EXPECT_EQ((*rig.data().VariableNames)[i], c.names[i - 1]) << c.row;
  }
}

TEST_F(InputFixture, NamesReaderEmptiesThePageTitleAndTakesTheFilesTitle) {
  ctx().PageTitle = "old title";
  UseFile("!!Weekly sales\r\nX1 X2\r\n");
  bool failed = true;
  ReadVariableNames(ctx(), true, false, failed);
  EXPECT_FALSE(failed);
  EXPECT_EQ(ctx().PageTitle, "Weekly sales");

  // A file without a title shows the emptying on its own: if the reader only replaced titles, "old
  // title" would still be there.
  InputRig untitled;
  untitled.ctx().PageTitle = "old title";
  untitled.UseFile("X1\r\n");
  ReadVariableNames(untitled.ctx(), true, false, failed);
  EXPECT_EQ(untitled.ctx().PageTitle, "");
}

// Fills the row items by hand, so that storing is tested without reading a file. SECONDNAME has
// exactly 10 characters and fits; THIRDNAMEXX has 11 and ends the storing. The list is therefore
// already changed when ok comes back false, and a caller cannot count on the old names still being
// there.
TEST_F(InputFixture, NamesBeforeAnOverlongOneAreStored) {
  (*data().RowItems)[1] = "FIRST";
  (*data().RowItems)[2] = "SECONDNAME";
  (*data().RowItems)[3] = "THIRDNAMEXX";
  (*data().RowItems)[4] = "FOURTH";
  bool ok = true;
  StoreVariableNames(ctx(), 4, *data().VariableNames, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ((*data().VariableNames)[1], "FIRST");
  EXPECT_EQ((*data().VariableNames)[2], "SECONDNAME");
  EXPECT_NE((*data().VariableNames)[4], "FOURTH");
  EXPECT_EQ(Text(), "OVER 10 CHARACTERS IN THIRDNAMEXX\n");
  // The message comes without a bell here, although ReadVariableNames rings once for the same
  // refusal.
  EXPECT_EQ(Bells(), 0);
}

TEST(RowCharacters, AllowTheirOwnClassesForEachKindOfRow) {
  // Byte 0 is left out here; the test of every place in a long row covers it, looking at the
  // verdict only.
  for (int c = 1; c < 256; ++c) {
    const auto byte = static_cast<unsigned char>(c);
    const bool digit = c >= '0' && c <= '9';
    const bool separator = c == ' ' || c == ',';
    // 142, 143 and 153 are the CP437 codes of the capitals Ä, Å and Ö. Lower-case letters are
    // refused at this level, although ReadVariableNames accepts x1 and stores X1.
    const bool letter = (c >= 'A' && c <= 'Z') || c == 142 || c == 143 || c == 153;
    const bool number_sign = c == '+' || c == '-' || c == '.';
    EXPECT_EQ(IsNameLetter(byte), letter) << c;
    for (const bool observations : {false, true}) {
      InputRig rig;
      // The A supplies the letter that a names row must have, so the verdict depends on the last
      // byte alone.
      const std::string row = std::string("A1 ") + static_cast<char>(byte);
      const std::string observation = std::string("1 ") + static_cast<char>(byte);
      bool ok = false;
      CheckRowCharacters(rig.ctx(), observations, observations ? observation : row,
                         observations ? 3 : 4, false, ok);
      const bool allowed = digit || separator || (observations ? number_sign || c == '#' : letter);
      EXPECT_EQ(ok, allowed) << c << (observations ? " in an observation" : " in names");
      // The bell, backspace, line feed and carriage return act on the screen instead of showing.
      const bool shows = c != 7 && c != 8 && c != 10 && c != 13;
      if (allowed)
        EXPECT_EQ(rig.Text(), "") << c;
      else if (shows)
        EXPECT_EQ(rig.Text(), std::string("ILLEGAL CHARACTER ") + static_cast<char>(byte) + "\n")
            << c;
      else
        EXPECT_TRUE(rig.Text().starts_with("ILLEGAL CHARACTER")) << c;
    }
  }
}

TEST_F(InputFixture, OnlyTheFirstIllegalCharacterIsReported) {
  bool ok = true;
  // The true before ok asks for the file line in front of the message; calls that pass false get
  // the message alone.
  CheckRowCharacters(ctx(), true, "1 X Y Z", 7, true, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(Text(), kFileLine + "ILLEGAL CHARACTER X\n");
  // Only the row's own length counts: what lies beyond it is not looked at.
  InputRig rig;
  CheckRowCharacters(rig.ctx(), true, "1 2/ZZZ", 3, true, ok);
  EXPECT_TRUE(ok);
}

// Every byte value at every place of a row long enough for whole blocks and a rest, so that each
// way of looking at the characters meets each of them.
TEST(RowCharacters, AllowTheirOwnClassesAtEveryPlaceOfALongRow) {
  const std::string observation = "1.5 -2,+3 # 44 55 6";  // 19 characters
  const std::string names = "A1 B2,C3 D4 E5 F6 GH";
  InputRig rig;  // only the verdicts are looked at
  for (int c = 0; c < 256; ++c) {
    const bool digit = c >= '0' && c <= '9';
    const bool separator = c == ' ' || c == ',';
    const bool letter = (c >= 'A' && c <= 'Z') || c == 142 || c == 143 || c == 153;
    const bool number_sign = c == '+' || c == '-' || c == '.';
    for (const bool observations : {false, true}) {
      const bool allowed = digit || separator || (observations ? number_sign || c == '#' : letter);
      const std::string& clean = observations ? observation : names;
      // Place 0 keeps its character: the A there satisfies the letter rule of a names row whatever
      // byte is put in later.
      for (std::size_t at = 1; at < clean.size(); ++at) {
        std::string row = clean;
        row[at] = static_cast<char>(c);
        bool ok = !allowed;
        CheckRowCharacters(rig.ctx(), observations, row, static_cast<int>(row.size()), false, ok);
        ASSERT_EQ(ok, allowed) << c << " at " << at << (observations ? " in an observation" : "");
      }
    }
  }
}

// Long rows are looked at in blocks of characters: a refused one is found at every place, in a
// block or in the rest after the last whole block, and the first of two is the one named.
TEST(RowCharacters, FindTheFirstRefusedCharacterAtEveryPlaceOfALongRow) {
  const std::string observation = "1.5 -2,+3 # 44 55 66.0 7 8 9 10 11 12 13";
  const std::string names = "A1 B2,C3 D4 E5 F6 G7 H8 I9 J10 K11 L12MN";
  for (const bool observations : {false, true}) {
    const std::string& clean = observations ? observation : names;
    for (std::size_t at = 0; at < clean.size(); ++at) {
      // When later equals at, the '!' overwrites the 'z' and the row has one bad character;
      // otherwise a second one stands at the end. The '!' must be written last for this to work.
      for (const std::size_t later : {at, clean.size() - 1}) {
        std::string row = clean;
        row[later] = 'z';
        row[at] = '!';
        InputRig rig;
        bool ok = true;
        CheckRowCharacters(rig.ctx(), observations, row, static_cast<int>(row.size()), false, ok);
        EXPECT_FALSE(ok) << row;
        EXPECT_EQ(rig.Text(), "ILLEGAL CHARACTER !\n") << row;
        // The same row cut just before the refused character is accepted (a names row needs its
        // first letter).
        InputRig cut;
        CheckRowCharacters(cut.ctx(), observations, row, static_cast<int>(at), false, ok);
        // Cut at 0 the row is empty, which passes as an observation but not as names.
        EXPECT_EQ(ok, observations || at > 0) << row << " cut at " << at;
      }
    }
  }
}

}  // namespace
}  // namespace korvanti::test
