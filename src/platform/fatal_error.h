#pragma once
#include <string_view>

#include "platform/console.h"

namespace korvanti {

// An unexpected failure of a console, data-file or report operation: the message names the error
// number, the program ends with that number as its status.
[[noreturn]] void FatalIoError(Console& console, int error_number, std::string_view operation);

}  // namespace korvanti
