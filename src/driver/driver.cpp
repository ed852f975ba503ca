/*
 * Runs the interactive dialogue from start-up to the closing line. RunDriver calls StartUp once,
 * then repeats RunPass until the user declines another round. A pass chooses and reads the input,
 * chooses and opens the report, lets the user analyse one variable after another and closes the
 * report. The state lies in the Context handed down: the data blocks, the open files and the
 * answers, some of which become the defaults of the next pass. StartUp must come first, because it
 * allocates the blocks that reading and analysis use.
 */
#include "driver/driver.h"

#include <cerrno>
#include <string>

#include "analysis/analyses.h"
#include "clock/date_time.h"
#include "console/beep.h"
#include "console/help_screens.h"
#include "console/questions.h"
#include "console/text.h"
#include "driver/command_line.h"
#include "driver/context.h"
#include "driver/start_screen.h"
#include "files/input_dialogue.h"
#include "input/data_input.h"
#include "platform/fatal_error.h"
#include "platform/program_stop.h"
#include "report/observation_listing.h"
#include "report/output_channel.h"
#include "report/output_dialogue.h"

namespace korvanti {

namespace {

// Where a pass goes once it is over: the question whether to start again, or straight to the end
// of the program (an input or output choice the user gave up on).
enum class PassEnd { kAskAgain, kProgramEnd };

// Where an analysis loop hands over: to the next loop, or to the end of the pass ("END").
enum class LoopEnd { kNextLoop, kEndOfPass };

enum class Analysis { kStandardMeasures, kAutocorrelations, kRuns, kDistributionDiagram };

// One row describes one question loop. The help function is called without a null test, so every
// row must supply one.
struct AnalysisLoop {
  Analysis analysis;
  const char* hint;
  const char* prompt;
  void (*help)(Context&);
  const char* section;  // the name of the console note after each section
};

// Run from top to bottom by Analyse. The distribution diagram must stay last: AskLoopVariable
// refuses N for that analysis and only END leads out of it, so a row placed after it could not be
// reached.
const AnalysisLoop kAnalysisLoops[] = {
    {Analysis::kStandardMeasures,
     "To go to the next part (autocorrelations) type N, to exit type END",
     "ANALYZE WHICH VARIABLE? ", HelpAnalysisVariable, "ANALYSIS"},
    {Analysis::kAutocorrelations, "To go to the next part (runs) type N, to exit type END",
     "AUTOCORRELATIONS FOR WHICH VARIABLE? ", HelpAutocorrelationVariable, "AUTOCORRELATIONS"},
    {Analysis::kRuns,
     "To go to the next part (distribution digram) type N, to exit type END",
     "RUNS FOR WHICH VARIABLE? ", HelpRunsVariable, "RUNS"},
    {Analysis::kDistributionDiagram, "To exit type END",
     "DISTRIBUTION DIAGRAM OF WHICH VARIABLE? ", HelpDiagramVariable, "DISTRIBUTION DIAGRAM"},
};

// Both codes are negative, so they cannot be mistaken for a variable number, which counts from 1.
constexpr int kChoiceNext = -1;
constexpr int kChoiceEnd = -2;
constexpr int kListingCellWidth = 12;
constexpr int kListingDecimals = 3;

// A yes/no question whose "?" shows the given help screen and asks again.
bool AskYesNoWithHelp(Context& ctx, std::string_view prompt, char default_letter,
                      void (*help)(Context&), bool current) {
  bool answer = current;
  for (;;) {
    // Cleared in each round, so that an earlier ? cannot bring the help screen up again.
    bool help_requested = false;
    AskYesNo(ctx, prompt, default_letter, answer, help_requested);
    if (!help_requested) return answer;
    help(ctx);
  }
}

char DefaultLetter(bool yes) { return yes ? 'Y' : 'N'; }

void StartUp(Context& ctx, const std::vector<std::string>& parameters) {
  // The console is already bound to the screen window and the keyboard, and the platform layer
  // keeps the break key from ending the program.
  ctx.StartTime = ClockSeconds(ctx);
  ctx.VersionText = "2.0";
  ParseCommandLine(ctx, parameters);
  ctx.InputNameDefault = ctx.CommandLineInput;
  ctx.OutputNameDefault = ctx.CommandLineOutput;
  if (!parameters.empty() && parameters.front() == "?") ctx.HelpRequested = true;
  // Help ends the program here, before the windows are set up and the data blocks allocated, so no
  // blocks need releasing.
  if (ctx.HelpRequested) {
    ShowInformation(ctx);
    ctx.console.WriteLine();
    ShowUsage(ctx);
    StopProgram(0);
  }
  Console& console = ctx.console;
  console.SetWindow(1, 1, kScreenWidth, kScreenHeight);
  SetNormalColours(ctx);
  console.ClearWindow();
  ShowBanner(ctx);
  DrawStatusLine(ctx);
  // DrawStatusLine leaves the window on row 25, so the dialogue window is set after it. Rows 4 to
  // 24 keep the banner above and the status line below out of the scrolling area.
  console.SetWindow(1, 4, kScreenWidth, 24);
  // Data files are opened read-only by DataFile itself, so write-protected files can be read.
  ctx.SharedAnswerRecall.clear();
  CheckAndAllocateMemory(ctx);
  // Defaults for the first pass only; later passes start from whatever these fields hold by then.
  ctx.InputFromFile = true;
  ctx.EchoInput = false;
  ctx.NamesInFile = true;
  ShowInfoHint(ctx);
}

// Relies on FatalIoError not returning, since the path is dereferenced right after the test. A
// name without a host path is reported as ENOENT, a failed open with its own error number.
void OpenDataFile(Context& ctx) {
  const auto host_path = ctx.platform.drive.HostPathForRead(ctx.InputFileName);
  // The file was there a moment ago when the dialogue tested it.
  if (!host_path) FatalIoError(ctx.console, ENOENT, "OPENING " + ToUpperCase(ctx.InputFileName));
  if (const int error = ctx.DataFileStream.Open(*host_path); error != 0)
    FatalIoError(ctx.console, error, "OPENING " + ToUpperCase(ctx.InputFileName));
}

void CloseDataFile(Context& ctx) {
  if (const int error = ctx.DataFileStream.Close(); error != 0)
    FatalIoError(ctx.console, error, "CLOSING " + ToUpperCase(ctx.InputFileName));
}

// Steps from opening the data file to closing it; false when the reader refused the data.
bool ReadData(Context& ctx) {
  bool failed = false;
  if (ctx.InputFromFile) {
    OpenDataFile(ctx);
    ctx.NamesInFile = AskYesNoWithHelp(ctx, "VARIABLE NAMES ALREADY IN INPUT FILE",
                                       DefaultLetter(ctx.NamesInFile), HelpNamesInFile,
                                       ctx.NamesInFile);
    if (!ctx.NamesInFile) {
      ctx.console.WriteLine("You have chosen to give the variable names from the keyboard");
      ReadVariableNames(ctx, false, false, failed);
    }
    ctx.EchoInput = AskYesNoWithHelp(ctx, "ECHO INPUT ON SCREEN", DefaultLetter(ctx.EchoInput),
                                     HelpEcho, ctx.EchoInput);
  }
  // Names are read here from the keyboard when the data is typed, or from the file when it holds
  // them. Only a file without names skips this step, because its names were typed above.
  if (!ctx.InputFromFile || ctx.NamesInFile) {
    ReadVariableNames(ctx, ctx.InputFromFile, ctx.EchoInput, failed);
    if (failed) {
      // The file is closed on this early way out as well, so that it does not stay open into the
      // next pass.
      if (ctx.InputFromFile) CloseDataFile(ctx);
      return false;
    }
  }
  if (!ctx.InputFromFile) ctx.console.WriteLine("After the last observation write END");
  ReadObservations(ctx, ctx.InputFromFile, ctx.EchoInput, failed);
  if (ctx.InputFromFile) CloseDataFile(ctx);
  return !failed;
}

void WriteVariableLine(Context& ctx, int variable) {
  WriteMargin(ctx);
  ReportWrite(ctx, "VARIABLE " + (*ctx.data.VariableNames)[variable]);
  ReportEndLine(ctx);
  CheckReportWrites(ctx);
}

// Asks until the answer is a variable, "N" where it is allowed, or "END".
int AskLoopVariable(Context& ctx, const AnalysisLoop& loop) {
  for (;;) {
    int choice = 0;
    bool help_requested = false;
    AskVariable(ctx, loop.prompt, choice, help_requested);
    if (help_requested) {
      loop.help(ctx);
      continue;
    }
    if (choice == kChoiceNext && loop.analysis == Analysis::kDistributionDiagram) {
      Beep(ctx);
      ctx.console.WriteLine("CHOICE N IS NOT RELEVANT HERE");
      continue;
    }
    return choice;
  }
}

void AnalyseVariable(Context& ctx, const AnalysisLoop& loop, int variable) {
  DataSet& data = ctx.data;
  // The order matters: ExtractColumn copies the variable's values and flags, CompactColumn drops
  // the missing ones and sets PresentCount, and MakeSortedCopy sorts what is left. With 20
  // observations of which 3 are missing, PresentCount is 17, and the report calls below that take
  // a count are given 17.
  ExtractColumn(data, variable);
  CompactColumn(data, data.ObservationCount);
  if (loop.analysis == Analysis::kDistributionDiagram) MakeSortedCopy(data, data.PresentCount);
  if (loop.analysis == Analysis::kAutocorrelations) AskLag(ctx);
  if (ctx.out.OutputToFile) WritePageHeader(ctx, ctx.PageTitle, ctx.DateTimeText);
  WriteVariableLine(ctx, variable);
  switch (loop.analysis) {
    case Analysis::kStandardMeasures:
      // Announces its own section as its last step.
      ReportStandardMeasures(ctx);
      return;
    case Analysis::kAutocorrelations:
      ReportAutocorrelations(ctx, data.PresentCount, ctx.Lag);
      break;
    case Analysis::kRuns:
      ReportRuns(ctx, data.PresentCount);
      break;
    case Analysis::kDistributionDiagram:
      ReportDistributionDiagram(ctx, data.PresentCount);
      break;
  }
  AnnounceWritten(ctx, ctx.out.OutputToFile, loop.section);
}

LoopEnd RunAnalysisLoop(Context& ctx, const AnalysisLoop& loop) {
  for (;;) {
    ctx.console.SetTextColour(ListColour);
    ShowVariableNames(ctx);
    ctx.console.SetTextColour(NormalColour);
    ctx.console.WriteLine(loop.hint);
    const int choice = AskLoopVariable(ctx, loop);
    if (choice == kChoiceNext) return LoopEnd::kNextLoop;
    if (choice == kChoiceEnd) return LoopEnd::kEndOfPass;
    AnalyseVariable(ctx, loop, choice);
  }
}

void Analyse(Context& ctx) {
  ctx.PrintObservations =
      AskYesNoWithHelp(ctx, "PRINT OBSERVATIONS", 'N', HelpPrintObservations, false);
  if (ctx.PrintObservations) {
    ObservationListing(ctx, kListingCellWidth, kListingDecimals);
    AnnounceWritten(ctx, ctx.out.OutputToFile, "OBSERVATIONS");
  }
  for (const AnalysisLoop& loop : kAnalysisLoops)
    if (RunAnalysisLoop(ctx, loop) == LoopEnd::kEndOfPass) return;
}

// Also runs when there were too few complete observations, since the report is open by then. READY
// is written before the close, so that its write is still checked.
void EndOfPass(Context& ctx) {
  if (ctx.out.OutputToFile) {
    WriteMargin(ctx);
    ReportWrite(ctx, "READY");
    ReportEndLine(ctx);
    CheckReportWrites(ctx);
  }
  // A failed close stops the whole program instead of leading back to the question, so
  // ReportFileReady is reached only after a successful close.
  if (CloseReport(ctx) != 0) {
    Beep(ctx);
    ctx.console.WriteLine("FAILED TO CLOSE " + ctx.out.OutputFileName + " PROPERLY");
    ctx.console.WriteLine("DISK FULL(?), FILE MAY BE TRUNCATED");
    StopProgram(0);
  }
  if (ctx.out.OutputToFile) ReportFileReady(ctx, ctx.out.OutputFileName);
}

PassEnd RunPass(Context& ctx) {
  for (;;) {
    bool accepted = false;
    ChooseInput(ctx, ctx.InputFromFile, ctx.InputFileName, accepted);
    if (accepted) break;
    bool again = false;
    AskYesNoSelfHelp(ctx, "AGAIN (from beginning)", 'Y', again);
    if (!again) return PassEnd::kProgramEnd;
  }
  if (!ReadData(ctx)) return PassEnd::kAskAgain;
  for (;;) {
    bool accepted = false;
    ChooseOutput(ctx, ctx.InputFromFile, accepted);
    if (accepted) break;
    bool again = false;
    AskYesNoSelfHelp(ctx, "AGAIN (from output choice)", 'Y', again);
    if (!again) return PassEnd::kProgramEnd;
  }
  // Leaves without EndOfPass, because there is no open report to finish and close.
  if (OpenReport(ctx) != 0) {
    ctx.console.WriteLine("ACCESS TO " + ctx.out.OutputFileName + " DENIED BY MS-DOS");
    Beep(ctx);
    return PassEnd::kAskAgain;
  }
  // Taken once per pass, so that the page headers AnalyseVariable writes in one pass carry the
  // same time.
  ctx.DateTimeText = DateText(ctx) + " " + TimeText(ctx);
  bool enough = false;
  CheckCompleteObservations(ctx, enough);
  if (enough) Analyse(ctx);
  EndOfPass(ctx);
  return PassEnd::kAskAgain;
}

}  // namespace

// The passes share the blocks allocated by StartUp; ReleaseMemory is reached only at the normal
// end, after the last pass.
void RunDriver(Context& ctx, const std::vector<std::string>& parameters) {
  StartUp(ctx, parameters);
  for (;;) {
    if (RunPass(ctx) == PassEnd::kProgramEnd) break;
    bool again = false;
    AskYesNoSelfHelp(ctx, "AGAIN (from the beginning of the program)", 'N', again);
    if (!again) break;
    // The banner and the status line stay; only the dialogue window starts afresh.
    ctx.console.ClearWindow();
  }
  ReleaseMemory(ctx);
  WriteClosingLine(ctx, ctx.StartTime);
}

}  // namespace korvanti
