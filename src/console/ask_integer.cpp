/*
 * Repeats a question until it gets a whole number within the bounds or a request for help. On
 * help, value is left untouched and the caller must show the text and ask again.
 */
#include "console/beep.h"
#include "console/integer_text.h"
#include "console/questions.h"
#include "console/read_answer.h"
#include "driver/context.h"

namespace korvanti {

void AskInteger(Context& ctx, std::string_view prompt, int lowest, int highest,
                std::string_view default_text, int& value, bool& help_requested) {
  help_requested = false;
  std::string full(prompt);
  full += "? ";
  std::string answer;
  for (;;) {
    ReadAnswer(ctx, full, ctx.SharedAnswerRecall, answer);
    // Stored before any check, so a rejected answer can be recalled and corrected.
    ctx.SharedAnswerRecall = answer;
    if (answer == "?") {
      help_requested = true;
      return;
    }
    // The default text passes through the same conversion and bounds check as a typed answer.
    const std::string_view text = answer.empty() ? default_text : std::string_view(answer);
    int number = 0;
    // Counted from 1: after the five characters "Lag? ", position 2 puts six blanks before the
    // caret.
    int error_position = 0;
    if (!ConvertInteger(text, number, error_position)) {
      // The caret stands under the offending character of the answer line above.
      ctx.console.WriteLine(std::string(full.size() + static_cast<std::size_t>(error_position) - 1, ' ') + "^");
      Beep(ctx);
      ctx.console.WriteLine("ERROR IN INTEGER VALUE");
      continue;
    }
    if (number < lowest || number > highest) {
      Beep(ctx);
      ctx.console.WriteLine("OUT OF BOUNDS");
      continue;
    }
    value = number;
    return;
  }
}

}  // namespace korvanti
