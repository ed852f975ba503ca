#pragma once
// The checks of the variable names; ReadVariableNames itself is declared in input/data_input.h.
#include <string>

#include "driver/data_set.h"

namespace korvanti {

struct Context;

using NameSlots = Slots<std::string, MAX_VARIABLES>;

// Each check writes its message and returns ok false; the caller beeps.
// Names 1..item_count := RowItems; an item over 10 characters stops it (earlier names are stored).
void StoreVariableNames(Context& ctx, int item_count, NameSlots& variable_names, bool& ok);
void CheckDuplicateNames(Context& ctx, const NameSlots& variable_names, int count, bool& ok);
// "END", "LOPPU", "N", and names beginning with "REGRESSED" or "RESIDUAL".
void CheckReservedNames(Context& ctx, const NameSlots& variable_names, int count, bool& ok);

}  // namespace korvanti
