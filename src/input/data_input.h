#pragma once
// Reading the names row and the observations into the data set.

namespace korvanti {

struct Context;

void ReadVariableNames(Context& ctx, bool from_file, bool echo, bool& failed);
void ReadObservations(Context& ctx, bool from_file, bool echo, bool& failed);
void CheckCompleteObservations(Context& ctx, bool& ok);

}  // namespace korvanti
