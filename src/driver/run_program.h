#pragma once

namespace korvanti {

// The whole program on the real host: picks the terminal or the transcript console, runs the
// driver, restores the terminal and returns the exit status.
int RunProgram(int argc, char** argv);

}  // namespace korvanti
