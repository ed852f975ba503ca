#pragma once
// The one line editor in which every answer is typed, and the abort confirmation.
#include <string>
#include <string_view>

#include "driver/data_set.h"

namespace korvanti {

struct Context;

// Full form, with a pre-filled answer.
void EDREABLN(Context& ctx, std::string_view prompt, std::string_view recall,
              std::string_view prefilled, int line_width, std::string& answer, bool& abort_request);
// Short form, without one.
void EDREABLN(Context& ctx, std::string_view prompt, std::string_view recall, int line_width,
              std::string& answer, bool& abort_request);
// Returns with abort_request false when the user cancels; ends the program on Tab.
void ConfirmAbort(Context& ctx, Real start_time, bool& abort_request);
void FlushKeyboard(Context& ctx);
void UseStandardStreams(Context& ctx);

}  // namespace korvanti
