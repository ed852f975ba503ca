#include "driver/run_program.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "driver/context.h"
#include "driver/driver.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "platform/program_stop.h"
#include "platform/terminal_device.h"
#include "platform/transcript_device.h"

namespace korvanti {

namespace {

std::unique_ptr<ConsoleDevice> MakeConsoleDevice() {
  if (TerminalUsable())
    return std::make_unique<TerminalDevice>(STDIN_FILENO, STDOUT_FILENO,
                                            DialectOfTerm(std::getenv("TERM")));
  return std::make_unique<TranscriptDevice>(STDIN_FILENO, STDOUT_FILENO);
}

}  // namespace

int RunProgram(int argc, char** argv) {
  // Parameters arrive in the host's UTF-8; the program reads CP437, as from a data file.
  std::vector<std::string> parameters;
  for (int i = 1; i < argc; ++i) parameters.push_back(DecodeDataLine(argv[i]));
  // The device outlives everything that writes to it; its destructor restores the terminal
  // should anything but a ProgramStop leave this function.
  const std::unique_ptr<ConsoleDevice> device = MakeConsoleDevice();
  Platform platform = MakeHostPlatform();
  Console console(*device);
  auto ctx = std::make_unique<Context>(console, platform);
  int status = 0;
  try {
    RunDriver(*ctx, parameters);
  } catch (const ProgramStop& stop) {
    status = stop.status;
  }
  // Showing the last screen can fail too; the first failure's status is the one reported.
  try {
    console.Finish();
  } catch (const ProgramStop& stop) {
    if (status == 0) status = stop.status;
  }
  return status;
}

}  // namespace korvanti
