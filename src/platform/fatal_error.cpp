#include "platform/fatal_error.h"

#include <string>

#include "platform/host_file.h"
#include "platform/program_stop.h"

namespace korvanti {

void FatalIoError(Console& console, int error_number, std::string_view operation) {
  std::string line = "I/O ERROR " + std::to_string(error_number) + " (" +
                     ErrorDescription(error_number) + ") " + std::string(operation);
  console.WriteLine(line);
  StopProgram(error_number);
}

}  // namespace korvanti
