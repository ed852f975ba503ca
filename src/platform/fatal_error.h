#pragma once
#include <string>
#include <string_view>

#include "platform/console.h"

namespace korvanti {

// The line that reports an unexpected I/O failure: "I/O ERROR <n> (<description>) <operation>".
std::string IoErrorText(int error_number, std::string_view operation);

// An unexpected failure of a console, data-file or report operation: the message names the error
// number, the program ends with that number as its status.
[[noreturn]] void FatalIoError(Console& console, int error_number, std::string_view operation);

// The same for the console device itself, whose screen cannot carry the message: it goes to the
// standard error stream.
[[noreturn]] void FatalConsoleError(int error_number, std::string_view operation);

// Standard input ended while a key was awaited: a message on the standard error stream and the
// status kEndOfInputStatus.
[[noreturn]] void EndOfKeyboardInput();

}  // namespace korvanti
