/*
 * Checks how observations from a data file are stored, refused and counted, and whether enough
 * complete ones remain for an analysis. ReadFile writes the bytes, reads the names row to set the
 * number of variables, and then reads the observations; the tests compare the failure flag, the
 * stored data, the console text and the bells. Tests with a table build a new InputRig for each
 * case, so no data or console row carries over. The test of the conversion skips the file and
 * fills the row items itself.
 */
#include "input/observations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/data_input.h"
#include "input_fixture.h"

namespace korvanti::test {
namespace {

const std::string kFileLine = "ERROR IN FILE c:\\data\\sales.dat\n";
const std::string kCapacity = "CAPACITY EXCEEDED: MAXIMUM 400 OBSERVERVATIONS\n";

// Reads the names row and the observations from the file as the driver does.
void ReadFile(InputRig& rig, const std::string& bytes, bool& failed, bool echo = false) {
  // The names must be read first: that call moves the file past its first row and sets
  // VariableCount, which the observations are checked against.
  rig.UseFile(bytes);
  ReadVariableNames(rig.ctx(), true, echo, failed);
  // A failed ASSERT returns from this helper only, and the calling test goes on with its own
  // checks.
  ASSERT_FALSE(failed) << rig.Text();
  // Drops the console rows written for the names, such as their echo, so Text shows only what the
  // observations wrote.
  rig.t_.device.lines.clear();
  ReadObservations(rig.ctx(), true, echo, failed);
}

// The defaults describe an accepted file: nothing on the console and no failure.
struct ObservationCase {
  std::string rows;  // below the names row "A B C"
  int count;         // observations stored
  std::string console = "";
  bool failed = false;
};

// A refused row leaves the rows before it stored: in 1 2 1,5 the comma splits the last value,
// giving four values instead of three, and the count stays at 1. Illegal characters, too many
// items and misplaced marks are reported below the file line; a wrong number of values or a bad
// real value is reported without it. The NUL cases need explicit lengths, because a plain literal
// would end at the NUL.
TEST(ObservationsFromFile, StoreAcceptedRowsAndFailAtTheFirstRefusedOne) {
  const ObservationCase cases[] = {
      {"1 2 3\r\n", 1},
      {"1,2,3\r\n4 5 6\r\n", 2},
      {"1 2 &\r\n3\r\n", 1},
      {"1 # 3\r\n", 1},
      {"END\r\n", 0},
      {"1 2 3\r\nEND\r\n7 8 9\r\n", 1},
      {"1 2 3\r\nloppu\r\n", 1},
      {"1 2\r\n", 0, "EXACTLY 3 VALUES NOW REQUIRED IN AN OBSERVATION\n", true},
      {"1 2 3\r\n1 2 1,5\r\n", 1, "EXACTLY 3 VALUES NOW REQUIRED IN AN OBSERVATION\n", true},
      {"1 #5 3\r\n", 0, "ILLEGAL REAL VALUE #5\n", true},
      {"1 - 3\r\n", 0, "ILLEGAL REAL VALUE -\n", true},
      {"1 2 3.4.5\r\n", 0, "ILLEGAL REAL VALUE 3.4.5\n", true},
      {"1 2 3E5\r\n", 0, kFileLine + "ILLEGAL CHARACTER E\n", true},
      {"1 2 x\r\n", 0, kFileLine + "ILLEGAL CHARACTER X\n", true},
      {"1\t2 3\r\n", 0, kFileLine + "ILLEGAL CHARACTER \t\n", true},
      {std::string("1 2 \0003\r\n", 8), 0, kFileLine + std::string("ILLEGAL CHARACTER \0\n", 20),
       true},
      {"A B C\r\n", 0, kFileLine + "ILLEGAL CHARACTER A\n", true},
      {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26\r\n", 0,
       kFileLine + "NUMBER OF ITEMS ON A ROW IS LIMITED TO 25\n", true},
      {"1 2 &\r\n", 0, "PREMATURE END OF FILE c:\\data\\sales.dat\n", true},
      {"1 & 2 3\r\n", 0, kFileLine + "MISPLACED CONTINUATION MARK (& or * or \\)\n", true},
  };
  for (const ObservationCase& c : cases) {
    InputRig rig;
    // Starts as the opposite of the expected result, so a reader that never sets the flag fails
    // the test.
    bool failed = !c.failed;
    ReadFile(rig, "A B C\r\n" + c.rows, failed);
    EXPECT_EQ(failed, c.failed) << c.rows;
    EXPECT_EQ(rig.data().ObservationCount, c.count) << c.rows;
    EXPECT_EQ(rig.Text(), c.console) << c.rows;
    EXPECT_EQ(rig.Bells(), c.failed ? 1 : 0) << c.rows;
  }
}

// Both tables are indexed by variable first and observation second, from 1. The numeric value
// behind a missing item is not checked, only its flag.
TEST_F(InputFixture, StoresValuesAndMissingFlagsVariableByVariable) {
  bool failed = true;
  ReadFile(*this, "A B C\r\n1.5 # -3\r\n+4 5. #\r\n", failed);
  ASSERT_FALSE(failed);
  ASSERT_EQ(data().ObservationCount, 2);
  EXPECT_EQ(Value(1, 1), 1.5);
  EXPECT_TRUE(Missing(2, 1));
  EXPECT_EQ(Value(3, 1), -3);
  EXPECT_FALSE(Missing(1, 1));
  EXPECT_FALSE(Missing(3, 1));
  EXPECT_EQ(Value(1, 2), 4);
  EXPECT_EQ(Value(2, 2), 5);
  EXPECT_TRUE(Missing(3, 2));
  EXPECT_FALSE(Missing(2, 2));
}

// The second file has two variables and one observation. Only VariableCount and ObservationCount
// tell which slots are current: variable 1 of observation 2 still holds the 2 from the first
// file's row 2 3 4.
TEST_F(InputFixture, ASecondPassOverwritesOnlyItsOwnObservations) {
  bool failed = true;
  ReadFile(*this, ObservationFile(5), failed);
  ASSERT_EQ(data().ObservationCount, 5);
  ctx().DataFileStream.Close();
  ReadFile(*this, "X Y\r\n9 # \r\n", failed);
  EXPECT_EQ(data().VariableCount, 2);
  EXPECT_EQ(data().ObservationCount, 1);
  EXPECT_EQ(Value(1, 1), 9);
  EXPECT_TRUE(Missing(2, 1));
  EXPECT_EQ(Value(1, 2), 2);  // stale, beyond the count
}

// A row beyond the limit is counted before the read fails, so the count is 401 both for 401 and
// for 450 rows: nothing after the 401st is taken. Code that uses the count must look at the
// failure flag first.
TEST(ObservationsFromFile, HoldAtMost400Observations) {
  struct CapacityCase {
    std::string tail;
    int rows, count;
    bool failed;
  } cases[] = {
      {"", 400, 400, false},       {"END\r\n", 400, 400, false},
      {"", 401, 401, true},  // the 401st is the file's last row
      {"END\r\n", 401, 401, true}, {"", 450, 401, true},
  };
  for (const auto& c : cases) {
    InputRig rig;
    bool failed = !c.failed;
    ReadFile(rig, ObservationFile(c.rows, c.tail), failed);
    EXPECT_EQ(failed, c.failed) << c.rows;
    EXPECT_EQ(rig.data().ObservationCount, c.count) << c.rows;
    // One mark for five observations gives 400 / 5 = 80 marks; the 401st observation adds none.
    const std::string marks(80, '.');
    // 80 progress marks fill the whole screen row, so it counts as left.
    EXPECT_EQ(rig.Text(), marks + "\n" + (c.failed ? kFileLine + kCapacity : "")) << c.rows;
    EXPECT_EQ(rig.Bells(), c.failed ? 1 : 0);
  }
}

// The division drops the remainder, so 12 rows give two marks. With 4 rows there is no mark, and
// then no line end is written either.
TEST(ObservationsFromFile, WriteAProgressMarkEveryFifthObservationWithEchoOff) {
  for (const int rows : {4, 5, 12, 15}) {
    InputRig rig;
    bool failed = true;
    ReadFile(rig, ObservationFile(rows), failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(rig.Text(),
              std::string(static_cast<std::size_t>(rows / 5), '.') + (rows >= 5 ? "\n" : ""))
        << rows;
  }
}

// The comment row is echoed under OBSERV006 because a prompt belongs to the row being awaited; it
// completes no observation, so the file ends normally after five.
TEST_F(InputFixture, EchoReplacesTheProgressMarks) {
  bool failed = true;
  ReadFile(*this, ObservationFile(5, "! done\r\n"), failed, true);
  EXPECT_FALSE(failed);
  EXPECT_EQ(Text(),
            "OBSERV001> 1 2 3\nOBSERV002> 2 3 4\nOBSERV003> 3 4 5\nOBSERV004> 4 5 6\n"
            "OBSERV005> 5 6 7\nOBSERV006> ! done\n");
}

// One missing value makes the whole observation incomplete. In the second case four rows are
// stored but two contain a #, leaving 2, which is too few; in the third case one of four is
// incomplete, and the remaining 3 are enough.
TEST(CompleteObservations, NeedMoreThanTwoWithoutAnyMissingValue) {
  struct CompleteCase {
    std::string rows;
    bool ok;
    std::string console;
  } cases[] = {
      {"1 2\r\n3 4\r\n5 6\r\n", true, ""},
      {"1 2\r\n3 4\r\n# 6\r\n5 #\r\n", false, "ONLY 2 COMPLETE OBSERVATIONS, NO ANALYSIS\n"},
      {"1 2\r\n# 4\r\n5 6\r\n8 9\r\n", true, ""},
      {"END\r\n", false, "ONLY 0 COMPLETE OBSERVATIONS, NO ANALYSIS\n"},
      {"# #\r\n# #\r\n# #\r\n# #\r\n", false, "ONLY 0 COMPLETE OBSERVATIONS, NO ANALYSIS\n"},
  };
  for (const auto& c : cases) {
    InputRig rig;
    bool failed = true;
    ReadFile(rig, "A B\r\n" + c.rows, failed);
    ASSERT_FALSE(failed) << c.rows;
    bool ok = !c.ok;
    CheckCompleteObservations(rig.ctx(), ok);
    EXPECT_EQ(ok, c.ok) << c.rows;
    EXPECT_EQ(rig.Text(), c.console) << c.rows;
    EXPECT_EQ(rig.Bells(), c.ok ? 0 : 1) << c.rows;
  }
}

// Items 2 and 3 are both bad, but only ZZ is reported. The 77 placed beforehand in the third value
// shows that the conversion did not go on past the second item, while the first value is already
// converted.
TEST_F(InputFixture, ConversionStopsAtTheFirstBadItem) {
  (*data().RowItems)[1] = "1";
  (*data().RowItems)[2] = "ZZ";
  (*data().RowItems)[3] = "Y";
  (*data().RowValues)[3] = 77;
  bool ok = true;
  ConvertRowValues(ctx(), 3, 3, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(Text(), "ILLEGAL REAL VALUE ZZ\n");
  EXPECT_EQ((*data().RowValues)[1], 1);
  EXPECT_EQ((*data().RowValues)[3], 77);
  EXPECT_EQ(Bells(), 0);  // the caller beeps
}

}  // namespace
}  // namespace korvanti::test
