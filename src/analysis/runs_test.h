#pragma once
// The runs test on the rises, falls and ties between successive observations.

namespace korvanti {

struct Context;

// Writes one symbol and its blank; a new report line begins after every 30 symbols.
void WriteRunSymbol(Context& ctx, char symbol, int& counter);

}  // namespace korvanti
