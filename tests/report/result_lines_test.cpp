/*
 * Fixes the exact text of the result lines, column by column. FormatReal, IntegerDigits and the
 * padding functions are checked alone, on the strings they return or extend. The Write functions,
 * whose lines hold a padded label, "= " and a right-aligned field, are checked through what
 * reaches the test console. FormatReal has three forms: fixed decimals, scientific notation where
 * the fixed form lacks room, and stars above 1E37. Labels and numbers too long for their width
 * push the line out and are not cut.
 */
#include "report/result_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "driver/data_set.h"
#include "platform/host_file.h"
#include "report/output_channel.h"
#include "support/test_context.h"

namespace korvanti {
namespace {

// n must not be negative: the cast would turn it into a huge size.
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The tables fill this by position: value, field width, decimals, exact text.
struct FormatCase {
  Real x;
  int width;
  int decimals;
  std::string expected;
};

// Empty, since it only ties the tables to one test body. Each table is instantiated under its own
// name, which shows up in the names of its tests.
class FormatRealTable : public testing::TestWithParam<FormatCase> {};

// The fixed form needs a free column even for a positive number: 12345678 with 4 decimals would
// fill all 13 and turns scientific, while -1234567.5 fills 13 with its sign and stays fixed. The
// choice precedes rounding, so 9999999.99996, with seven integer digits, may still grow to
// 10000000.0000. In scientific form width 13 gives 13 - 6 = 7 digits; width 30 is held to 11, and
// width 4 is raised to 2 and overruns its field.
TEST_P(FormatRealTable, GivesTheExactText) {
  const FormatCase& c = GetParam();
  // Generated test names carry just the index of a case, so the message repeats its value, width
  // and decimals.
  EXPECT_EQ(FormatReal(c.x, c.width, c.decimals), c.expected)
      << "x=" << c.x << " w=" << c.width << " d=" << c.decimals;
}

// The reference table of the result lines' number format.
INSTANTIATE_TEST_SUITE_P(
    ReferenceTable, FormatRealTable,
    testing::Values(FormatCase{0, 13, 4, Blanks(7) + "0.0000"},
                    FormatCase{-0.5, 13, 4, Blanks(6) + "-0.5000"},
                    FormatCase{1234567.5, 13, 4, " 1234567.5000"},
                    FormatCase{-1234567.5, 13, 4, "-1234567.5000"},
                    FormatCase{12345678, 13, 4, " 1.234568E+07"},
                    FormatCase{-12345678, 13, 4, "-1.234568E+07"},
                    FormatCase{0.00012345, 13, 4, Blanks(7) + "0.0001"},
                    FormatCase{1E37, 13, 4, " 1.000000E+37"},
                    FormatCase{2E37, 13, 4, "********.****"},
                    FormatCase{123.4567, 12, 3, Blanks(5) + "123.457"}));

// Halves go away from zero on the decimal digits the value was written with, not on its binary
// expansion (0.125 is exact, 2.675 and 9.99995 lie just below their halves in binary).
INSTANTIATE_TEST_SUITE_P(
    DecimalTies, FormatRealTable,
    testing::Values(FormatCase{0.125, 13, 2, Blanks(9) + "0.13"},
                    FormatCase{-0.125, 13, 2, Blanks(8) + "-0.13"},
                    FormatCase{2.675, 8, 2, "    2.68"},
                    FormatCase{1.005, 8, 2, "    1.01"},
                    FormatCase{-1.005, 8, 2, "   -1.01"},
                    FormatCase{0.0005, 13, 3, Blanks(8) + "0.001"},
                    FormatCase{0.0004999, 13, 3, Blanks(8) + "0.000"},
                    FormatCase{2.5, 5, 0, "    3"},
                    FormatCase{-2.5, 5, 0, "   -3"},
                    FormatCase{9.99995, 13, 4, Blanks(6) + "10.0000"},
                    FormatCase{9.99994999, 13, 4, Blanks(7) + "9.9999"},
                    FormatCase{9999999.99996, 13, 4, "10000000.0000"},
                    FormatCase{9999999.99994, 13, 4, " 9999999.9999"}));

// The value is first held to 12 significant digits; the 13th decides that rounding and the
// shown decimals are then taken from those 12 digits.
INSTANTIATE_TEST_SUITE_P(
    TwelveSignificantDigits, FormatRealTable,
    testing::Values(FormatCase{0.1249999999996, 13, 2, Blanks(9) + "0.13"},
                    FormatCase{0.1249999999994, 13, 2, Blanks(9) + "0.12"},
                    FormatCase{1234567890123456789.0, 30, 0, Blanks(11) + "1234567890120000000"},
                    FormatCase{1E37, 45, 2,
                               Blanks(4) + "1" + std::string(37, '0') + ".00"},
                    FormatCase{0.1 + 0.2, 20, 17, " 0.30000000000000000"},
                    FormatCase{123456.7890123, 20, 8, Blanks(5) + "123456.78901200"}));

// A negative value that rounds to zero keeps its sign; negative zero itself is not negative.
INSTANTIATE_TEST_SUITE_P(
    Signs, FormatRealTable,
    testing::Values(FormatCase{-0.00001, 13, 4, Blanks(6) + "-0.0000"},
                    FormatCase{-0.4, 5, 0, "   -0"},
                    FormatCase{-0.0, 13, 4, Blanks(7) + "0.0000"},
                    FormatCase{-9999999.9999, 13, 4, "-9999999.9999"},
                    FormatCase{-99999999.0, 13, 4, "-1.000000E+08"}));

// Scientific notation: k = w - 6 digits within 2..11, rounding may carry into the exponent,
// zero has exponent +00, and a field that is too small grows.
INSTANTIATE_TEST_SUITE_P(
    Scientific, FormatRealTable,
    testing::Values(FormatCase{10000000, 13, 4, " 1.000000E+07"},
                    FormatCase{99999995, 13, 4, " 1.000000E+08"},
                    FormatCase{99999994, 13, 4, " 9.999999E+07"},
                    FormatCase{1.5E20, 12, 3, " 1.50000E+20"},
                    FormatCase{123, 8, 4, " 1.2E+02"},
                    FormatCase{-123, 7, 4, "-1.2E+02"},
                    FormatCase{0, 5, 4, " 0.0E+00"},
                    FormatCase{1E-300, 2, 1, " 1.0E-300"},
                    FormatCase{0.000123456, 4, 3, " 1.2E-04"},
                    FormatCase{12345678901234.0, 30, 20, Blanks(13) + " 1.2345678901E+13"},
                    FormatCase{-1E37, 13, 4, "-1.000000E+37"}));

// Above 1E37 in magnitude: w stars with a point at position w - d.
INSTANTIATE_TEST_SUITE_P(
    Stars, FormatRealTable,
    testing::Values(FormatCase{-2E37, 13, 4, "********.****"},
                    FormatCase{1.0000001E37, 12, 3, "********.***"},
                    FormatCase{5E300, 5, 0, "****."},
                    FormatCase{1E38, 3, 10, "***"}));

// The zero before the point counts as a digit and a minus sign as one more, so 0.5 gives 1 and
// -0.5 gives 2. Nothing is rounded first: 9.99 stays at 1 and -9999999.9 at 7 + 1 = 8.
TEST(IntegerDigits, CountsTheIntegerPartAndTheSign) {
  const struct {
    Real x;
    int digits;
  } cases[] = {{0, 1},   {0.5, 1}, {9.99, 1},  {10, 2},        {-0.5, 2},
               {-10, 3}, {99, 2},  {1E7, 8},   {-9999999.9, 8}, {1E37, 38}};
  for (const auto& c : cases) EXPECT_EQ(IntegerDigits(c.x), c.digits) << c.x;
}

// A width at or below the text's length, 0 and negative values included, returns the text
// unchanged, so callers need not check the width first.
TEST(Padding, AddsBlanksUpToTheWidthAndNeverCuts) {
  EXPECT_EQ(PadLeft("ab", 5), "   ab");
  EXPECT_EQ(PadRight("ab", 5), "ab   ");
  EXPECT_EQ(PadLeft("abcdef", 3), "abcdef");
  EXPECT_EQ(PadRight("abcdef", 3), "abcdef");
  EXPECT_EQ(PadLeft("", 0), "");
  EXPECT_EQ(PadRight("abc", 3), "abc");
  EXPECT_EQ(PadLeft("ab", -1), "ab");
  EXPECT_EQ(PadRight("", 2), "  ");
}

// The width counts the appended text alone, not what the string already holds: "ab" at width 5
// adds three blanks although "=>" stands in front.
TEST(Padding, AppendsAfterWhatTheTextHolds) {
  const struct {
    const char* s;
    int width;
    const char* left;
    const char* right;
  } cases[] = {{"ab", 5, "=>   ab", "=>ab   "},
               {"abcdef", 3, "=>abcdef", "=>abcdef"},
               {"", 2, "=>  ", "=>  "},
               {"abc", 3, "=>abc", "=>abc"},
               {"x", 0, "=>x", "=>x"}};
  for (const auto& c : cases) {
    // Both strings start with text of their own, so a function that assigned instead of appending
    // would fail every case.
    std::string left = "=>";
    std::string right = "=>";
    AppendPadLeft(left, c.s, c.width);
    AppendPadRight(right, c.s, c.width);
    EXPECT_EQ(left, c.left) << c.s << " " << c.width;
    EXPECT_EQ(right, c.right) << c.s << " " << c.width;
  }
}

class ResultLines : public testing::Test {
 protected:
  // Binds the report to the console directly, without OpenReport, so that each finished report
  // line lands in t.device.lines.
  void SetUp() override { t.ctx.out.ReportFile.BindConsole(); }
  // The report lines written so far, as the screen shows them.
  const std::vector<std::string>& Lines() { return t.device.lines; }

  // googletest builds a new fixture object for each test, so the lines start out empty and the
  // margin of one test does not reach the next.
  test::TestContext t;
};

TEST_F(ResultLines, RealLineHasLabelEqualsAndField) {
  WriteRealLine(t.ctx, "MEAN", 12.3456, 20, 13, 4);
  // This label has 26 characters for a width of 20: it is kept whole and the field moves six
  // columns to the right.
  WriteRealLine(t.ctx, "A LABEL LONGER THAN TWENTY", -0.5, 20, 13, 4);
  ASSERT_EQ(Lines().size(), 2u);
  EXPECT_EQ(Lines()[0], "MEAN" + Blanks(16) + "= " + Blanks(6) + "12.3456");
  // 20 for the label, 2 for the equals sign and its blank, 13 for the field.
  EXPECT_EQ(Lines()[0].size(), 35u);
  EXPECT_EQ(Lines()[1], "A LABEL LONGER THAN TWENTY= " + Blanks(6) + "-0.5000");
}

// With the flag set the value 1.25 is ignored and the word takes its place. It has 8 letters, so a
// field of 13 puts 13 - 8 = 5 blanks before it.
TEST_F(ResultLines, FlaggedLineShowsOverflowInTheFieldsLastColumns) {
  WriteFlaggedRealLine(t.ctx, "SKEWNESS", 1.25, false, 20, 13, 4);
  WriteFlaggedRealLine(t.ctx, "SKEWNESS", 1.25, true, 20, 13, 4);
  WriteFlaggedRealLine(t.ctx, "STD K-VALUE", 1.25, true, 27, 13, 4);
  // A field of 6 is narrower than the word, which is still written whole.
  WriteFlaggedRealLine(t.ctx, "X", 1.25, true, 3, 6, 4);
  ASSERT_EQ(Lines().size(), 4u);
  EXPECT_EQ(Lines()[0], "SKEWNESS" + Blanks(12) + "= " + Blanks(7) + "1.2500");
  EXPECT_EQ(Lines()[1], "SKEWNESS" + Blanks(12) + "= " + Blanks(5) + "overflow");
  EXPECT_EQ(Lines()[2], "STD K-VALUE" + Blanks(16) + "= " + Blanks(5) + "overflow");
  EXPECT_EQ(Lines()[3], "X  = overflow");
}

// The sign counts towards the width: -32768 takes 6 of the 13 columns and leaves 7 blanks.
TEST_F(ResultLines, IntegerLineRightAlignsTheCount) {
  WriteIntegerLine(t.ctx, "N", 3, 20, 13);
  WriteIntegerLine(t.ctx, "NUMBER OF RUNS", -32768, 27, 13);
  // Three digits in a field of 2 widen the line, since a cut number would read as a different
  // count.
  WriteIntegerLine(t.ctx, "N", 400, 1, 2);
  ASSERT_EQ(Lines().size(), 3u);
  EXPECT_EQ(Lines()[0], "N" + Blanks(19) + "= " + Blanks(12) + "3");
  EXPECT_EQ(Lines()[1], "NUMBER OF RUNS" + Blanks(13) + "= " + Blanks(7) + "-32768");
  EXPECT_EQ(Lines()[2], "N= 400");
}

// The margin comes before the label and is not taken out of its width: after three blanks, N still
// gets its 19 blanks of padding.
TEST_F(ResultLines, EveryLineStartsWithTheMargin) {
  t.ctx.out.LeftMargin = 3;
  WriteIntegerLine(t.ctx, "N", 3, 20, 13);
  WriteRealLine(t.ctx, "MEAN", 2, 20, 13, 4);
  WriteFlaggedRealLine(t.ctx, "KURTOSIS", 0, true, 20, 13, 4);
  ASSERT_EQ(Lines().size(), 3u);
  EXPECT_EQ(Lines()[0], "   N" + Blanks(19) + "= " + Blanks(12) + "3");
  EXPECT_EQ(Lines()[1], "   MEAN" + Blanks(16) + "= " + Blanks(7) + "2.0000");
  EXPECT_EQ(Lines()[2], "   KURTOSIS" + Blanks(12) + "= " + Blanks(5) + "overflow");
}

// Each of the writers must check its own write, because none of these calls is followed by a
// separate CheckReportWrites. The flagged writer appears twice to cover both the number and the
// overflow word.
TEST_F(ResultLines, AFailedWriteEndsTheProgramWithTheMessage) {
  using Writer = void (*)(Context&);
  const Writer writers[] = {
      [](Context& ctx) { WriteRealLine(ctx, "MEAN", 2, 20, 13, 4); },
      [](Context& ctx) { WriteFlaggedRealLine(ctx, "SKEWNESS", 0, true, 20, 13, 4); },
      [](Context& ctx) { WriteFlaggedRealLine(ctx, "SKEWNESS", 0, false, 20, 13, 4); },
      [](Context& ctx) { WriteIntegerLine(ctx, "N", 3, 20, 13); },
  };
  for (const Writer write : writers) {
    // A new context per writer keeps the bell count at 1 and the console lines free of the message
    // from the writer before.
    test::TestContext fresh;
    // /dev/full takes the open but refuses every write, as a full disk does.
    HostFile full;
    ASSERT_EQ(full.OpenWrite("/dev/full"), 0);
    // The open file is moved into the report channel, so full must not be used after this.
    fresh.ctx.out.ReportFile.Attach(std::move(full), true);
    // An empty optional does not equal 0, so this also fails when the writer returns normally.
    EXPECT_EQ(test::StopStatus([&] { write(fresh.ctx); }), 0);
    // ASSERT leaves the test here when nothing was printed; back() on an empty vector is
    // undefined.
    ASSERT_FALSE(fresh.device.lines.empty());
    EXPECT_EQ(fresh.device.lines.back(), "I/O error: Device not ready or is full");
    EXPECT_EQ(fresh.device.bells, 1);
  }
}

}  // namespace
}  // namespace korvanti
