#include "console/help_screens.h"

#include <gtest/gtest.h>

#include "console/text.h"
#include "support/test_context.h"

namespace korvanti::test {
namespace {

std::vector<std::string> Shown(void (*screen)(Context&), int colour_before = ListColour) {
  TestContext t;
  t.console.SetTextColour(colour_before);
  screen(t.ctx);
  return t.device.lines;
}

TEST(HelpScreens, InfoHintIsADoubleBox) {
  const std::string bar(43, '\xCD');
  EXPECT_EQ(Shown(ShowInfoHint),
            (std::vector<std::string>{"\xC9" + bar + "\xBB",
                                      "\xBA Enter ? for information on any item below \xBA",
                                      "\xC8" + bar + "\xBC"}));
}

TEST(HelpScreens, ObservationHelpFramesWriteEnd) {
  const std::vector<std::string> lines = Shown(HelpObservationRow);
  ASSERT_EQ(lines.size(), 14u);
  const std::string bar(11, '\xC4');
  EXPECT_EQ(lines[10], std::string(22, ' ') + "\xDA" + bar + "\xBF");
  EXPECT_EQ(lines[11], "To start the analysis \xB3 write END \xB3 after entering your last observation.");
  EXPECT_EQ(lines[12], std::string(22, ' ') + "\xC0" + bar + "\xD9");
  EXPECT_EQ(lines[7], "Star * and backslash \\ can be used as alternative continuation marks.");
  EXPECT_EQ(lines[13], "Line editing: Keys BackSpace, Del, CrLf, CrRg, PgUp, Home, End, Insert, and Esc");
}

TEST(HelpScreens, OutputFileNameScreenLineByLine) {
  EXPECT_EQ(Shown(HelpOutputFileName),
            (std::vector<std::string>{
                "Output can be directed to the screen or to a file.",
                "To direct the output to a file, write the name of the file.",
                "If you have used the /oOutputFileName option in the program call, just press",
                "CursorUp key to invoke OutputFileName",
                "To direct the output to the screen, just press enter, or use CON as the output",
                "file name.",
                "You can also direct the output directly to a printer by giving PRN as the file",
                "name, but then your printer must have been configured correctly. For details",
                "see your MS-DOS and printer manuals.",
                "Line editing: Keys BackSpace, Del, CrLf, CrRg, PgUp, Home, End, Insert, and Esc"}));
}

TEST(HelpScreens, NamesInFileKeepsItsSpelling) {
  const std::vector<std::string> lines = Shown(HelpNamesInFile);
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[1], "   X1 X2 X3           !variable names");
  EXPECT_EQ(lines[10], "Also notice that giving the variable names from the keyboad when the file");
}

struct ScreenCase {
  const char* name;
  void (*screen)(Context&);
  std::size_t line_count;
  std::string first;
  std::string last;
};

TEST(HelpScreens, EveryScreenHasItsLines) {
  for (const ScreenCase& c : std::vector<ScreenCase>{
           {"InputSource", HelpInputSource, 15,
            "Input can be given from the keyboard, or can be read from a file.", "be selected."},
           {"Echo", HelpEcho, 1, "Echoes the contents of the input file on the screen.",
            "Echoes the contents of the input file on the screen."},
           {"NamesRow", HelpNamesRow, 9, "Give the variable names separated by blanks or commas, e.g.",
            "Line editing: Keys BackSpace, Del, CrLf, CrRg, PgUp, Home, End, Insert, and Esc"},
           {"InputFileName", HelpInputFileName, 4,
            "Give the name of the file where you have your data.",
            "Line editing: Keys BackSpace, Del, CrLf, CrRg, PgUp, Home, End, Insert, and Esc"},
           {"LeftMargin", HelpLeftMargin, 4,
            "You have chosen to direct the output to the printer, and you now have the",
            "zero, that is no margin, will be selected."},
           {"FormFeed", HelpFormFeed, 2,
            "Here you select whether you want to start each page of the output with a",
            "formfeed (answer Y) or with four blank lines (answer N)."},
           {"PrintObservations", HelpPrintObservations, 3,
            "Writes the variable names and the observations to the output device (screen or",
            "echoed on the screen."},
           {"AnalysisVariable", HelpAnalysisVariable, 2,
            "Give the name of the variable you want analyzed.",
            "To go to the next part type N, to exit the program type END"},
           {"AutocorrelationVariable", HelpAutocorrelationVariable, 2,
            "Give the name of the variable you want analyzed for autocorrelations.",
            "To go to the next part type N, to exit the program type END"},
           {"RunsVariable", HelpRunsVariable, 2,
            "Give the name of the variable you want analyzed for runs.",
            "To go to the next part type N, to exit the program type END"},
           {"DiagramVariable", HelpDiagramVariable, 2,
            "To draw a distribution diagram give the name of the variable.",
            "To exit the program type END"},
           {"General", HelpGeneral, 1, "The item is self-explanatory.", "The item is self-explanatory."},
       }) {
    const std::vector<std::string> lines = Shown(c.screen);
    ASSERT_EQ(lines.size(), c.line_count) << c.name;
    EXPECT_EQ(lines.front(), c.first) << c.name;
    EXPECT_EQ(lines.back(), c.last) << c.name;
  }
}

TEST(HelpScreens, WrittenInHelpColourThenNormalColourIsSet) {
  for (int before : {ListColour, NormalColour, 4 + kBlinkBit}) {
    TestContext t;
    t.console.SetTextColour(before);
    t.console.Write("Q? ");
    t.console.WriteLine("?");
    HelpEcho(t.ctx);
    const ScreenModel& screen = t.console.Screen();
    EXPECT_EQ(screen.At(1, 1).attr & 0x8F, before) << "the question keeps its colour";
    for (int col = 1; col <= 52; ++col) EXPECT_EQ(screen.At(2, col).attr & 0x8F, HelpColour) << col;
    EXPECT_EQ(screen.TextAttr() & 0x8F, NormalColour);
  }
}

}  // namespace
}  // namespace korvanti::test
