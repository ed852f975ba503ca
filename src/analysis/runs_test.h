#pragma once
// The runs test on the rises, falls and ties between successive observations.
#include <string>

namespace korvanti {

struct Context;

// Puts one symbol and its blank in `line`, the symbols of the report line not yet written; after
// every 30 symbols the line is written and a new one begun.
void WriteRunSymbol(Context& ctx, char symbol, int& counter, std::string& line);

}  // namespace korvanti
