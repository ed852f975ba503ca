/*
 * Forwards keyboard flushing and stream selection to the context's console.
 */
#include "console/line_editor.h"
#include "driver/context.h"

namespace korvanti {

void FlushKeyboard(Context& ctx) { ctx.console.FlushKeyboard(); }

void UseStandardStreams(Context& ctx) { ctx.console.UseStandardStreams(); }

}  // namespace korvanti
