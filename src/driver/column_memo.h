#pragma once
// What the analyses have worked out for one column of present values, kept so that choosing the
// same variable again in a later loop of the pass neither sorts it nor takes its logarithms again.
// Entries are found by the values themselves, so new data is never answered from an old entry.
#include <array>

#include "driver/data_set.h"

namespace korvanti {

struct ColumnMemoEntry {
  int count = 0;  // 0: the entry holds nothing
  ValueSlots values;
  bool sorted_known = false;
  ValueSlots sorted;
  // ln |x[i] - mean| for the deviations that reach the power cut-off; `tiny` marks the others.
  bool logs_known = false;
  Real mean = 0;
  ValueSlots log_magnitude;
  FlagSlots tiny;
  // The guarded deviation power sums for p = 1..4, with the overflow flag each ended with.
  std::array<bool, 5> sum_known{};
  std::array<Real, 5> sum{};
  std::array<bool, 5> sum_overflow{};
};

// The value arrays are left unset until an entry is taken, so that untouched entries cost no memory.
struct ColumnMemo {
  std::array<ColumnMemoEntry, MAX_VARIABLES> entries;
  int next = 0;  // the entry a new column takes, round the table
};

// The entry of the column x[1..count]: the one that holds these very values, or a fresh one.
ColumnMemoEntry& FindColumnEntry(ColumnMemo& memo, int count, const ValueSlots& x);

}  // namespace korvanti
