#pragma once
#include <string>
#include <vector>

namespace korvanti {

struct Context;

// The program from its start-up order to its end; returns normally only at the normal end.
// Every other stop is a ProgramStop.
void RunDriver(Context& ctx, const std::vector<std::string>& parameters);

}  // namespace korvanti
