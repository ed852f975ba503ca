#pragma once
// The one way to end the program from anywhere: StopProgram throws a ProgramStop that main (and
// the test harness) catches, so the terminal is restored and the status returned in one place.
namespace korvanti {

struct ProgramStop {
  int status = 0;
};

[[noreturn]] inline void StopProgram(int status) { throw ProgramStop{status}; }

}  // namespace korvanti
