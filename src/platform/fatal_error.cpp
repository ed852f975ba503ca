/*
 * Turns an I/O failure into one line of text and ends the program with the error number as its
 * status. A failed file operation is shown through the console; a failed console or ended input is
 * reported by raw writes to standard error instead, which need no working screen.
 */
#include "platform/fatal_error.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/host_file.h"
#include "platform/platform.h"
#include "platform/program_stop.h"

namespace korvanti {

namespace {

// Best effort: when even the error stream fails there is nobody left to tell.
void WriteErrorLine(const std::string& line) {
  const std::string text = line + "\n";
  std::size_t done = 0;
  // A write may take only part of the line, so done marks where the next one goes on.
  while (done < text.size()) {
    const ssize_t n = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

std::string IoErrorText(int error_number, std::string_view operation) {
  return "I/O ERROR " + std::to_string(error_number) + " (" + ErrorDescription(error_number) +
         ") " + std::string(operation);
}

void FatalIoError(Console& console, int error_number, std::string_view operation) {
  console.WriteLine(IoErrorText(error_number, operation));
  StopProgram(error_number);
}

void FatalConsoleError(int error_number, std::string_view operation) {
  WriteErrorLine(IoErrorText(error_number, operation));
  StopProgram(error_number);
}

void EndOfKeyboardInput() {
  WriteErrorLine("I/O ERROR " + std::to_string(kEndOfInputStatus) +
                 " (end of input) reading a key from the standard input");
  StopProgram(kEndOfInputStatus);
}

}  // namespace korvanti
