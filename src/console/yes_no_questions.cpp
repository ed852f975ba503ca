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

void AskYesNo(Context& ctx, std::string_view prompt, char default_letter, bool& answer,
              bool& help_requested) {
  help_requested = false;
  const char d = UpperLetter(default_letter);
  const std::string full = YesNoPrompt(prompt, d);
  std::string recall;
  std::string text;
  for (;;) {
    ReadAnswer(ctx, full, recall, text);
    recall = text;
    if (text == "?") {
      help_requested = true;
      return;
    }
    if (ReadYesNo(text, d, answer)) return;
    TypeNorY(ctx, d);
  }
}

void AskYesNoSelfHelp(Context& ctx, std::string_view prompt, char default_letter, bool& answer) {
  const char d = UpperLetter(default_letter);
  const std::string full = YesNoPrompt(prompt, d);
  std::string recall;
  std::string text;
  for (;;) {
    ReadAnswer(ctx, full, recall, text);
    recall = text;
    if (text == "?")
      HelpGeneral(ctx);
    else if (ReadYesNo(text, d, answer))
      return;
    else
      TypeNorY(ctx, d);
  }
}

}  // namespace korvanti
