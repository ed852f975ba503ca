#include "clock/date_time.h"
#include "console/key_codes.h"
#include "console/line_editor.h"
#include "driver/context.h"
#include "platform/program_stop.h"

namespace korvanti {

void ConfirmAbort(Context& ctx, Real start_time, bool& abort_request) {
  abort_request = false;
  ctx.console.WriteLine();  // the editor left the cursor on the input line
  ctx.console.WriteLine("You requested program abort");
  ctx.console.WriteLine("Press TAB to confirm, any other key to cancel");
  // Only a key pressed after the question has been seen may decide it.
  FlushKeyboard(ctx);
  const std::uint8_t key = ctx.console.ReadKey();
  if (key != kTab) {
    if (key == kExtendedKey && ctx.console.KeyPressed()) ctx.console.ReadKey();
    return;
  }
  WriteClosingLine(ctx, start_time);
  StopProgram(0);
}

}  // namespace korvanti
