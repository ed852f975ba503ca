#include "driver/run_program.h"

namespace korvanti {

int RunProgram(int, char**) { return 0; }

}  // namespace korvanti
