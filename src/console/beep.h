#pragma once

namespace korvanti {

struct Context;
// The bell character on the console.
void Beep(Context& ctx);

}  // namespace korvanti
