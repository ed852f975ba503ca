#include "console/beep.h"
#include "console/help_screens.h"
#include "console/questions.h"
#include "console/read_answer.h"
#include "driver/context.h"

namespace korvanti {

namespace {

char UpperLetter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The prompt shows the choices, the one an empty answer selects in upper case.
std::string YesNoPrompt(std::string_view prompt, char d) {
  std::string full(prompt);
  if (d == 'Y')
    full += " (n,Y)? ";
  else if (d == 'N')
    full += " (N,y)? ";
  else
    full += " (n,y)? ";
  return full;
}

// Y or N, case aside, or an empty answer standing for d; false for anything else.
bool ReadYesNo(std::string answer, char d, bool& yes) {
  if (answer.empty()) answer.assign(1, d);
  answer[0] = UpperLetter(answer[0]);
  if (answer != "Y" && answer != "N") return false;
  yes = answer == "Y";
  return true;
}

}  // namespace

void TypeNorY(Context& ctx, char default_letter) {
  const char d = UpperLetter(default_letter);
  Beep(ctx);
  ctx.console.Write("Type N or Y or ?");
  if (d == 'N' || d == 'Y') ctx.console.Write(" or just press Enter (for the Upper-case choice)");
  ctx.console.WriteLine();
}

namespace {

// The question until a yes, a no or an empty answer: "?" either ends it with help_requested set
// (the caller shows the help and asks afresh) or, with self_help, shows the general help and asks
// again with "?" recalled.
void AskYesNoUntilAnswered(Context& ctx, std::string_view prompt, char default_letter,
                           bool self_help, bool& answer, bool& help_requested) {
  help_requested = false;
  const char d = UpperLetter(default_letter);
  const std::string full = YesNoPrompt(prompt, d);
  std::string recall;
  std::string text;
  for (;;) {
    ReadAnswer(ctx, full, recall, text);
    recall = text;
    if (text == "?") {
      if (!self_help) {
        help_requested = true;
        return;
      }
      HelpGeneral(ctx);
    } else if (ReadYesNo(text, d, answer)) {
      return;
    } else {
      TypeNorY(ctx, d);
    }
  }
}

}  // namespace

void AskYesNo(Context& ctx, std::string_view prompt, char default_letter, bool& answer,
              bool& help_requested) {
  AskYesNoUntilAnswered(ctx, prompt, default_letter, false, answer, help_requested);
}

void AskYesNoSelfHelp(Context& ctx, std::string_view prompt, char default_letter, bool& answer) {
  bool help_requested = false;
  AskYesNoUntilAnswered(ctx, prompt, default_letter, true, answer, help_requested);
}

}  // namespace korvanti
