/*
 * Checks how command-line parameters become settings in the context or end the run.
 * ParseCommandLine replaces what an earlier call left in the four settings and returns, or at a
 * faulty switch writes a message, beeps and stops with status 0. StopStatus tells the two apart:
 * it gives nullopt for a normal return and the status for a stop. ShowUsage and CommandLineError
 * are called on their own for their exact text.
 */
#include "driver/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/test_context.h"

namespace korvanti {
namespace {

using test::StopStatus;
using test::TestContext;

struct ParsedCase {
  std::vector<std::string> parameters;
  bool help;
  int columns;
  std::string input;
  std::string output;
};

class ParseCommandLineAccepts : public ::testing::TestWithParam<ParsedCase> {};

TEST_P(ParseCommandLineAccepts, SetsTheSettings) {
  const ParsedCase& c = GetParam();
  TestContext t;
  // Leftovers of an earlier call must not survive.
  t.ctx.HelpRequested = true;
  // No row expects 9, so a command line without /c passes just when the parser itself sets the 6.
  t.ctx.ColumnsPerRow = 9;
  t.ctx.CommandLineInput = "old.in";
  t.ctx.CommandLineOutput = "old.out";
  const auto status = StopStatus([&] { ParseCommandLine(t.ctx, c.parameters); });
  EXPECT_EQ(status, std::nullopt);
  EXPECT_EQ(t.ctx.HelpRequested, c.help);
  EXPECT_EQ(t.ctx.ColumnsPerRow, c.columns);
  EXPECT_EQ(t.ctx.CommandLineInput, c.input);
  EXPECT_EQ(t.ctx.CommandLineOutput, c.output);
  EXPECT_TRUE(t.device.lines.empty());
  EXPECT_EQ(t.device.bells, 0);
}

// The first letter after the slash decides, in either case, so /hx is help like /h. The number may
// carry a plus sign or leading zeros, and 1 and 15 are the ends of the range. File names keep
// their case.
INSTANTIATE_TEST_SUITE_P(
    Switches, ParseCommandLineAccepts,
    ::testing::Values(
        ParsedCase{{}, false, 6, "", ""},
        ParsedCase{{"/h"}, true, 6, "", ""},
        ParsedCase{{"/help"}, true, 6, "", ""},
        ParsedCase{{"/H"}, true, 6, "", ""},
        ParsedCase{{"/hx"}, true, 6, "", ""},
        // "?" is the driver's business; to the parser it is a word without "/".
        ParsedCase{{"?"}, false, 6, "", ""},
        ParsedCase{{"/C12"}, false, 12, "", ""},
        ParsedCase{{"/c"}, false, 6, "", ""},
        ParsedCase{{"/c15"}, false, 15, "", ""},
        ParsedCase{{"/c1"}, false, 1, "", ""},
        ParsedCase{{"/c+7"}, false, 7, "", ""},
        ParsedCase{{"/c007"}, false, 7, "", ""},
        ParsedCase{{"/Idata.txt", "/oRESULT.TXT"}, false, 6, "data.txt", "RESULT.TXT"},
        ParsedCase{{"/iC:\\Work\\My.Dat"}, false, 6, "C:\\Work\\My.Dat", ""},
        // Later switches win, and a later bare /c goes back to 6.
        ParsedCase{{"/ia.dat", "/ib.dat", "/oa.out", "/Ob.out"}, false, 6, "b.dat", "b.out"},
        ParsedCase{{"/c3", "/c"}, false, 6, "", ""},
        ParsedCase{{"/c3", "/c11"}, false, 11, "", ""},
        // /i and /o with nothing after them change nothing; the name that follows is ignored.
        ParsedCase{{"/ia.dat", "/i", "other.dat", "/o"}, false, 6, "a.dat", ""},
        ParsedCase{{"data.txt", "x/y", "-c3"}, false, 6, "", ""}));

struct StopCase {
  std::vector<std::string> parameters;
  std::vector<std::string> lines;  // the console transcript
};

// The message is the sixth line, below a banner that starts with an empty line. Invalid switches
// get a single line without this banner.
const std::vector<std::string> kRangeError = {
    "",
    "KORVANTI - interactive statistics by Quillmaron, (Ver. 2.0) 23-Sep-92",
    "Department of Statistics, Northfield College",
    "E-mail: quillmaron@stat.northfield.example, quillmaron@example.net",
    "",
    "/c switch value out of range [1..15]"};

class ParseCommandLineStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(ParseCommandLineStops, ReportsWithABeepAndStatusZero) {
  const StopCase& c = GetParam();
  TestContext t;
  const auto status = StopStatus([&] { ParseCommandLine(t.ctx, c.parameters); });
  EXPECT_EQ(status, std::optional<int>(0));
  EXPECT_EQ(t.device.lines, c.lines);
  EXPECT_EQ(t.device.bells, 1);
}

// A number that converts but lies outside 1..15 gives the range error; text that does not convert
// gives the invalid-switch line with the parameter as typed. So -2147483648 is out of range while
// 2147483648 is invalid. Cut to 16 bits, 65537 would turn into 1 and pass, so the check must see
// the whole number. A blank before the digits is refused here, although the integer questions
// accept one.
INSTANTIATE_TEST_SUITE_P(
    FaultySwitches, ParseCommandLineStops,
    ::testing::Values(
        StopCase{{"/c0"}, kRangeError},
        StopCase{{"/c16"}, kRangeError},
        StopCase{{"/c-3"}, kRangeError},
        StopCase{{"/c65537"}, kRangeError},
        StopCase{{"/c-2147483648"}, kRangeError},
        // The checks come in the order of the parameters, before help is looked at.
        StopCase{{"/h", "/c0"}, kRangeError},
        StopCase{{"/c0", "/h"}, kRangeError},
        StopCase{{"/c6x"}, {"Invalid switch /c6x"}},
        StopCase{{"/C+"}, {"Invalid switch /C+"}},
        StopCase{{"/c2147483648"}, {"Invalid switch /c2147483648"}},
        StopCase{{"/c99999999999"}, {"Invalid switch /c99999999999"}},
        StopCase{{"/c 5"}, {"Invalid switch /c 5"}},
        // Unknown switches are refused the same way; nothing after them is looked at.
        StopCase{{"/x", "/c0"}, {"Invalid switch /x"}},
        StopCase{{"/"}, {"Invalid switch /"}},
        StopCase{{"/Quiet"}, {"Invalid switch /Quiet"}}));

TEST(ShowUsage, WritesTheUsageWithoutALineEnd) {
  TestContext t;
  ShowUsage(t.ctx);
  EXPECT_TRUE(t.device.lines.empty());
  EXPECT_EQ(t.Row(1),
            "Usage: KORVANTI [/h(elp)] [/iInputFile] [/oOutputFile] [/cColumnsPerRow]");
  // The text has 72 characters, so a cursor at column 73 shows that no line end followed.
  EXPECT_EQ(t.console.WhereX(), 73);
}

TEST(CommandLineError, NamesTheVersionInItsBanner) {
  TestContext t;
  // A value unlike the usual 2.0 shows that the banner takes the version from the context.
  t.ctx.VersionText = "9.1b";
  const auto status = StopStatus([&] { CommandLineError(t.ctx, "SOMETHING WRONG"); });
  EXPECT_EQ(status, std::optional<int>(0));
  ASSERT_EQ(t.device.lines.size(), 6u);
  EXPECT_EQ(t.device.lines[1],
            "KORVANTI - interactive statistics by Quillmaron, (Ver. 9.1b) 23-Sep-92");
  EXPECT_EQ(t.device.lines[5], "SOMETHING WRONG");
  EXPECT_EQ(t.device.bells, 1);
}

}  // namespace
}  // namespace korvanti
