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
  // The guarded deviation power sums for p = 1..4, with the overflow flag each ended with.
  std::array<bool, 5> sum_known{};
  std::array<Real, 5> sum{};
  std::array<bool, 5> sum_overflow{};
};

// The logarithms are needed only while one column's powers are summed, so one set of them serves
// the entry that took them last. The value arrays are left unset until they are used, so that
// untouched entries cost no memory.
struct ColumnMemo {
  std::array<ColumnMemoEntry, MAX_VARIABLES> entries;
  int next = 0;  // the entry a new column takes, round the table
  // ln |x[i] - mean| of `logs_of` for the deviations that reach the power cut-off; `tiny` marks
  // the others.
  const ColumnMemoEntry* logs_of = nullptr;
  Real mean = 0;
  ValueSlots log_magnitude;
  FlagSlots tiny;
};

// The entry of the column x[1..count]: the one that holds these very values, or a fresh one.
ColumnMemoEntry& FindColumnEntry(ColumnMemo& memo, int count, const ValueSlots& x);

}  // namespace korvanti
