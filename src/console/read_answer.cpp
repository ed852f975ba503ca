/*
 * Repeats the line editor until an answer is completed with Enter.
 */
#include "console/read_answer.h"

#include "console/line_editor.h"
#include "driver/context.h"

namespace korvanti {

void ReadAnswer(Context& ctx, std::string_view prompt, std::string_view recall, std::string& answer) {
  bool abort_request = false;
  for (;;) {
    EDREABLN(ctx, prompt, recall, {}, kAnswerLineWidth, answer, abort_request);
    if (!abort_request) return;
    // The editor changes only its own copy of recall, so the next round offers the same text.
    ConfirmAbort(ctx, ctx.StartTime, abort_request);
  }
}

}  // namespace korvanti
