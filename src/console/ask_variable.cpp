/*
 * Asks for a variable until the answer is a known name, a command or a request for help. The
 * outcome is returned in choice: a positive index, or a negative code for N or END; with
 * help_requested set it is 0.
 */
#include "console/beep.h"
#include "console/questions.h"
#include "console/read_answer.h"
#include "console/text.h"
#include "driver/context.h"

namespace korvanti {

namespace {

constexpr int kNextPart = -1;
constexpr int kEndAnalyses = -2;

// 1..VariableCount for the variable named exactly so, or 0.
int FindVariable(const DataSet& data, const std::string& name) {
  if (!data.VariableNames) return 0;
  for (int v = 1; v <= data.VariableCount; ++v)
    if ((*data.VariableNames)[v] == name) return v;
  return 0;
}

}  // namespace

void AskVariable(Context& ctx, std::string_view prompt, int& choice, bool& help_requested) {
  std::string answer;
  for (;;) {
    help_requested = false;
    choice = 0;
    ReadAnswer(ctx, prompt, ctx.SharedAnswerRecall, answer);
    if (answer == "?") {
      help_requested = true;
      return;
    }
    // An empty answer leaves the earlier recall text in place.
    if (!answer.empty()) ctx.SharedAnswerRecall = answer;
    // Leading blanks stay part of the name, so " x1" is not X1.
    const std::string name = ToUpperCase(TrimRight(answer));
    // The commands are tested before the names, so a variable called N or END cannot be selected
    // here.
    if (name == "N") {
      choice = kNextPart;
      return;
    }
    if (name == "END") {
      choice = kEndAnalyses;
      return;
    }
    // The answer is now upper case and the comparison is exact, so only names stored in upper case
    // can match.
    choice = FindVariable(ctx.data, name);
    if (choice != 0) return;
    Beep(ctx);
    ctx.console.WriteLine(name.empty() ? std::string("NO VARIABLE") : "VARIABLE " + name + " NOT FOUND");
  }
}

}  // namespace korvanti
