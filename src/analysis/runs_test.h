#pragma once
// The runs test on the rises, falls and ties between successive observations.
#include <array>

namespace korvanti {

struct Context;

inline constexpr int RUN_SYMBOLS_PER_LINE = 30;
// The symbols and blanks of one report line; the first 2 x counter characters are in use.
using RunSymbolLine = std::array<char, 2 * RUN_SYMBOLS_PER_LINE>;

// Puts one symbol and its blank in `line`, the report line not yet written; after every 30
// symbols the line is written and a new one begun.
void WriteRunSymbol(Context& ctx, char symbol, int& counter, RunSymbolLine& line);

}  // namespace korvanti
