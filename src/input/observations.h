#pragma once
// The conversion of one observation row; ReadObservations and CheckCompleteObservations are
// declared in input/data_input.h.
#include "input/row_reader.h"

namespace korvanti {

struct Context;

inline constexpr char MISSING_MARK[] = "#";

// RowItems 1..item_count into RowValues and RowMissing; writes its message and makes ok false
// when the count differs from variable_count or an item is neither "#" nor a number.
void ConvertRowValues(Context& ctx, int variable_count, int item_count, bool& ok);
// The same converting the items seen through items instead of RowItems.
void ConvertRowValues(Context& ctx, int variable_count, const ItemViews& items, int item_count,
                      bool& ok);

}  // namespace korvanti
