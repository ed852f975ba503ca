/*
 * Prints fixed help texts on the console, one function per topic, along with a framed hint that
 * help exists. They all go through ShowHelp, which handles the colours, so the topic functions
 * hold nothing but text. None of them reads a key or returns a result, so repeating the question
 * is left to the caller. The texts describe answers and file rules that are enforced elsewhere;
 * when such a rule changes, the matching text must be changed by hand.
 */
#include "console/help_screens.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "console/text.h"
#include "driver/context.h"

namespace korvanti {

namespace {

// Box-drawing characters of code page 437, double and single line.
constexpr char kDoubleTopLeft = '\xC9';
// Each of these is one byte and fills one column on a code page 437 screen, so the lengths of the
// strings below are also their widths. Multi-byte characters would not fit in a char and would
// upset that arithmetic.
constexpr char kDoubleHorizontal = '\xCD';
constexpr char kDoubleTopRight = '\xBB';
constexpr char kDoubleVertical = '\xBA';
constexpr char kDoubleBottomLeft = '\xC8';
constexpr char kDoubleBottomRight = '\xBC';
// The single-line set frames the END reminder in HelpObservationRow, the double-line set the hint
// in ShowInfoHint.
constexpr char kSingleTopLeft = '\xDA';
constexpr char kSingleHorizontal = '\xC4';
constexpr char kSingleTopRight = '\xBF';
constexpr char kSingleVertical = '\xB3';
constexpr char kSingleBottomLeft = '\xC0';
constexpr char kSingleBottomRight = '\xD9';

// Help is told apart from the dialogue by its colour; the dialogue colour follows it, whatever
// colour was set before.
void ShowHelp(Context& ctx, std::initializer_list<std::string_view> lines) {
  ctx.console.SetTextColour(HelpColour);
  // Lines are written as given, without wrapping. The texts are therefore broken by hand and stay
  // within 79 characters, one short of an 80-column row.
  for (std::string_view line : lines) ctx.console.WriteLine(line);
  ctx.console.SetTextColour(NormalColour);
}

}  // namespace

void ShowInfoHint(Context& ctx) {
  // 43 is the length of the hint between the two vertical bars, including its leading and trailing
  // blank; if the wording changes, this number must change with it.
  const std::string bar(43, kDoubleHorizontal);
  // The joined strings are temporaries seen through string_view. They live until the end of this
  // call, which is long enough because ShowHelp prints them at once; it must not keep the views.
  ShowHelp(ctx, {
    std::string(1, kDoubleTopLeft) + bar + kDoubleTopRight,
    std::string(1, kDoubleVertical) + " Enter ? for information on any item below " + kDoubleVertical,
    std::string(1, kDoubleBottomLeft) + bar + kDoubleBottomRight
  });
}

// The sample shows the whole layout of a data file: comments, a names row, observations and the
// closing END. The blanks inside the strings line up its comments on the screen.
void HelpInputSource(Context& ctx) {
  ShowHelp(ctx, {
    "Input can be given from the keyboard, or can be read from a file.",
    "If you answer N(o), input is taken from the keyboard, else you will be asked",
    "for the name of the input file. (If you want to give the data from a file you",
    "must, of course, first prepare the file e.g. using some editor.)",
    "The file should be e.g. in the following format:",
    "   !Exclamation marks can be used for comments",
    "   X1 X2 X3           !variable names",
    "   3.56 6.32 -1.73    !observations",
    "   5.12 -4.21 9.18",
    "   14.2 5.11 0.31",
    "   END                !optional",
    "A first-line comment preceded by double exclamation marks !! will be used as a",
    "header for each page, if output is directed to a file.",
    "If you just press enter at a No/Yes question (n,Y), the upper-case option will",
    "be selected."
  });
}

// The sample rows are a second copy of those in HelpInputSource, without the comment line, so a
// change of format has to be made in both.
void HelpNamesInFile(Context& ctx) {
  ShowHelp(ctx, {
    "The default format of the data in a file is",
    "   X1 X2 X3           !variable names",
    "   3.56 6.32 -1.73    !observations",
    "   5.12 -4.21 9.18",
    "   14.2 5.11 0.31",
    "   END                !optional",
    "The variable names (and the END) can be omitted, but then the variable names",
    "must be given from the keyboard. If you answer Y(es) to this question, then",
    "the variable names must already be in the data file. Notice that the number",
    "of the variable names and the number of values in each observation must agree.",
    "Also notice that giving the variable names from the keyboad when the file",
    "already includes the variable names will result in an error."
  });
}

void HelpEcho(Context& ctx) {
  ShowHelp(ctx, {
    "Echoes the contents of the input file on the screen."
  });
}

// The doubled backslash in the source prints as a single one. HelpObservationRow names the same
// three continuation marks, so the two must stay in step.
void HelpNamesRow(Context& ctx) {
  ShowHelp(ctx, {
    "Give the variable names separated by blanks or commas, e.g.",
    "   X1 X2 X3",
    "   or",
    "   X1,X2,X3",
    "It is possible to continue a line by ending it with ampersand (&), e.g.",
    "   X1 X2 &",
    "   X3",
    "Star * and backslash \\ can be used as alternative continuation marks.",
    "Line editing: Keys BackSpace, Del, CrLf, CrRg, PgUp, Home, End, Insert, and Esc"
  });
}

void HelpObservationRow(Context& ctx) {
  // The box stands around "write END": 22 blanks bring its corners over the vertical bars.
  const std::string box_indent(22, ' ');
  // 11 is the length of " write END " with its blanks, so the horizontal bars end exactly at the
  // right-hand vertical bar.
  const std::string box_bar(11, kSingleHorizontal);
  ShowHelp(ctx, {
    "Give the observation, separate its items by blanks or commas, e.g.",
    "   7.12 -8.45 4.55",
    "   or",
    "   7.12,-8.45,4.55",
    "It is possible to continue a line by ending it with ampersand (&), e.g.",
    "   7.12 -8.45 &",
    "   4.55",
    "Star * and backslash \\ can be used as alternative continuation marks.",
    "The number of the items on a line must agree with the number of the variables.",
    "A missing value can be coded by a hash (#).",
    box_indent + kSingleTopLeft + box_bar + kSingleTopRight,
    std::string("To start the analysis ") + kSingleVertical + " write END " + kSingleVertical +
        " after entering your last observation.",
    box_indent + kSingleBottomLeft + box_bar + kSingleBottomRight,
    "Line editing: Keys BackSpace, Del, CrLf, CrRg, PgUp, Home, End, Insert, and Esc"
  });
}

// The line on the editing keys is repeated word for word in HelpNamesRow, HelpObservationRow and
// HelpOutputFileName; a new key has to be added to all four.
void HelpInputFileName(Context& ctx) {
  ShowHelp(ctx, {
    "Give the name of the file where you have your data.",
    "If you have used the /iInputFileName option in the program call, just press",
    "CursorUp key to invoke InputFileName",
    "Line editing: Keys BackSpace, Del, CrLf, CrRg, PgUp, Home, End, Insert, and Esc"
  });
}

// CON and PRN are the DOS device names for the console and the printer, which is why the text
// offers them where a file name is expected.
void HelpOutputFileName(Context& ctx) {
  ShowHelp(ctx, {
    "Output can be directed to the screen or to a file.",
    "To direct the output to a file, write the name of the file.",
    "If you have used the /oOutputFileName option in the program call, just press",
    "CursorUp key to invoke OutputFileName",
    "To direct the output to the screen, just press enter, or use CON as the output",
    "file name.",
    "You can also direct the output directly to a printer by giving PRN as the file",
    "name, but then your printer must have been configured correctly. For details",
    "see your MS-DOS and printer manuals.",
    "Line editing: Keys BackSpace, Del, CrLf, CrRg, PgUp, Home, End, Insert, and Esc"
  });
}

// The range of 0 to 20 and the default of zero are only words here; the limits that count are
// those passed with the question.
void HelpLeftMargin(Context& ctx) {
  ShowHelp(ctx, {
    "You have chosen to direct the output to the printer, and you now have the",
    "choice of the left margin, i.e. the number of blanks preceeding each line of",
    "output. The range is from 0 to 20 blanks. If you just press enter, the default",
    "zero, that is no margin, will be selected."
  });
}

void HelpFormFeed(Context& ctx) {
  ShowHelp(ctx, {
    "Here you select whether you want to start each page of the output with a",
    "formfeed (answer Y) or with four blank lines (answer N)."
  });
}

void HelpPrintObservations(Context& ctx) {
  ShowHelp(ctx, {
    "Writes the variable names and the observations to the output device (screen or",
    "file). Notice that if the output device is a file, the observations will not be",
    "echoed on the screen."
  });
}

// N and END are the two answers that AskVariable turns into its negative codes. It converts the
// answer to upper case first, so small letters work as well.
void HelpAnalysisVariable(Context& ctx) {
  ShowHelp(ctx, {
    "Give the name of the variable you want analyzed.",
    "To go to the next part type N, to exit the program type END"
  });
}

void HelpAutocorrelationVariable(Context& ctx) {
  ShowHelp(ctx, {
    "Give the name of the variable you want analyzed for autocorrelations.",
    "To go to the next part type N, to exit the program type END"
  });
}

void HelpRunsVariable(Context& ctx) {
  ShowHelp(ctx, {
    "Give the name of the variable you want analyzed for runs.",
    "To go to the next part type N, to exit the program type END"
  });
}

// N is not offered here, unlike in the other three texts about variables, yet AskVariable
// recognises it whatever the prompt, so a caller still has to deal with that code.
void HelpDiagramVariable(Context& ctx) {
  ShowHelp(ctx, {
    "To draw a distribution diagram give the name of the variable.",
    "To exit the program type END"
  });
}

// Names no particular item, so the same text can serve any question that needs no explanation of
// its own.
void HelpGeneral(Context& ctx) {
  ShowHelp(ctx, {
    "The item is self-explanatory."
  });
}

}  // namespace korvanti
