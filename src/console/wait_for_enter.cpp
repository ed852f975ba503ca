#include "console/line_editor.h"
#include "console/questions.h"
#include "console/read_answer.h"
#include "driver/context.h"

namespace korvanti {

void WaitForEnter(Context& ctx, int& line_count) {
  line_count = 0;
  if (ctx.out.OutputToFile) return;  // a report in a file or on a printer needs no pause
  FlushKeyboard(ctx);
  std::string ignored;
  bool abort_request = false;
  EDREABLN(ctx, "ENTER TO CONTINUE: ", {}, {}, kAnswerLineWidth, ignored, abort_request);
  // A cancelled abort ends the pause as Enter would.
  if (abort_request) ConfirmAbort(ctx, ctx.StartTime, abort_request);
}

}  // namespace korvanti
