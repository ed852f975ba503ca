#include "report/output_dialogue.h"

#include <string>
#include <string_view>

#include "console/beep.h"
#include "console/help_screens.h"
#include "console/line_editor.h"
#include "console/questions.h"
#include "driver/context.h"
#include "files/file_names.h"

namespace korvanti {

namespace {
constexpr int kLineWidth = 79;
constexpr std::string_view kNamePrompt = "OUTPUT FILE NAME? ";
// The last three characters draw an arrow for the Enter key in code page 437.
constexpr std::string_view kPrinterPausePrompt = "TO CONTINUE: PRESS \xAE\xCD\xBC";

// "com" and one digit: serial ports are never a report destination, whatever their number.
bool IsRefusedSerialPort(std::string_view answer) {
  const std::string lower = ToLowerCase(answer);
  return lower.size() == 4 && lower.compare(0, 3, "com") == 0 && lower[3] >= '0' && lower[3] <= '9';
}

// The name question until an answer that is not an abort request; the /o name is typed in
// only at the very first question of the run, and again when an abort there was cancelled.
void ReadOutputName(Context& ctx, std::string_view recall, std::string& answer) {
  const std::string prefilled = ctx.OutputPrefillUsed ? std::string() : ctx.CommandLineOutput;
  ctx.OutputPrefillUsed = true;
  for (;;) {
    bool abort_request = false;
    EDREABLN(ctx, kNamePrompt, recall, prefilled, kLineWidth, answer, abort_request);
    if (!abort_request) return;
    ConfirmAbort(ctx, ctx.StartTime, abort_request);
  }
}

// The pause after a printer that is not ready; a cancelled abort simply ends it.
void PrinterPause(Context& ctx) {
  FlushKeyboard(ctx);
  std::string ignored;
  bool abort_request = false;
  EDREABLN(ctx, kPrinterPausePrompt, "", "", kLineWidth, ignored, abort_request);
  if (abort_request) ConfirmAbort(ctx, ctx.StartTime, abort_request);
}
}  // namespace

void ChooseOutput(Context& ctx, bool input_from_file, bool& ok) {
  OutputChannel& out = ctx.out;
  out.LeftMargin = 0;
  out.FormFeedPages = false;
  out.OutputToFile = false;
  ok = true;
  if (!input_from_file) return;

  AskOutputFileName(ctx, out.OutputFileName, ok);
  if (ok && !IsConsoleName(out.OutputFileName)) out.OutputToFile = true;
  if (!out.OutputToFile) return;

  bool help_requested = true;
  while (help_requested) {
    AskYesNo(ctx, "FORMFEED TO SEPARATE PAGES", 'N', out.FormFeedPages, help_requested);
    if (help_requested) HelpFormFeed(ctx);
  }
  help_requested = true;
  while (help_requested) {
    AskInteger(ctx, "LEFT MARGIN (DEFAULT = 0)", 0, 20, "0", out.LeftMargin, help_requested);
    if (help_requested) HelpLeftMargin(ctx);
  }
}

void AskOutputFileName(Context& ctx, std::string& name, bool& ok) {
  std::string recall;
  std::string answer;
  bool recall_chosen = false;  // the printer pause names the recall text itself
  for (;;) {
    if (!recall_chosen)
      recall = ctx.OutputNameDefault.empty() ? ctx.InputNameDefault : ctx.OutputNameDefault;
    recall_chosen = false;
    ReadOutputName(ctx, recall, answer);

    if (answer == "?") {
      HelpOutputFileName(ctx);
      continue;
    }
    if (!answer.empty()) {
      ctx.OutputNameDefault = answer;
      ctx.SharedAnswerRecall = answer;
    } else {
      answer = "con";
    }
    bool valid = false;
    ValidateFileName(ctx, answer, valid);
    if (!valid) {
      Beep(ctx);
      continue;
    }

    ok = true;
    name = answer;
    if (IsRefusedSerialPort(answer)) {
      Beep(ctx);
      ctx.console.WriteLine(answer + " IS NOT ACCEPTABLE");
      ok = false;
      return;
    }
    if (!IsDeviceName(answer)) answer = ToLowerCase(FullPath(ctx, answer));
    name = answer;
    if (ToLowerCase(answer) == ToLowerCase(ctx.InputFileName)) {
      ctx.console.WriteLine("DUPLICATE NAME " + answer);
      Beep(ctx);
      ok = false;
      return;
    }
    if (!IsConsoleName(answer) && !IsPrinterName(answer) && FileExists(ctx, answer)) {
      ctx.console.WriteLine("FILE " + answer + " ALREADY EXISTS");
      AskYesNoSelfHelp(ctx, "OVERWRITE", 'N', ok);
      if (!ok) return;
    }
    if (IsConsoleName(answer)) {
      ctx.console.WriteLine("OUTPUT DIRECTED TO SCREEN");
      return;
    }
    if (IsPrinterName(answer)) {
      ctx.console.WriteLine("OUTPUT DIRECTED TO PRINTER");
      if (PrinterReady(ctx, answer)) return;
      Beep(ctx);
      ctx.console.WriteLine("PRINTER NOT READY");
      PrinterPause(ctx);
      recall = ToLowerCase(answer);
      recall_chosen = true;
      continue;
    }
    ctx.console.WriteLine("ALL OUTPUT FROM NOW ON WILL BE DIRECTED TO FILE " + answer);
    return;
  }
}

}  // namespace korvanti
