/*
 * Passes the request for a bell to the context's console.
 */
#include "console/beep.h"

#include "driver/context.h"

namespace korvanti {

void Beep(Context& ctx) { ctx.console.Bell(); }

}  // namespace korvanti
