#include "driver/column_memo.h"

#include <cstring>

namespace korvanti {

void ColumnMemoDeleter::operator()(ColumnMemo* memo) const { delete memo; }

ColumnMemoEntry& FindColumnEntry(ColumnMemo& memo, int count, const ValueSlots& x) {
  const std::size_t bytes = sizeof(Real) * static_cast<std::size_t>(count);
  for (ColumnMemoEntry& entry : memo.entries) {
    // Compared byte for byte: equal values of another sign of zero or a NaN are other columns.
    if (entry.count == count && count > 0 &&
        std::memcmp(entry.values.data() + 1, x.data() + 1, bytes) == 0)
      return entry;
  }
  ColumnMemoEntry& entry = memo.entries[static_cast<std::size_t>(memo.next)];
  memo.next = (memo.next + 1) % MAX_VARIABLES;
  entry.count = count;
  std::memcpy(entry.values.data() + 1, x.data() + 1, bytes);
  entry.sorted_known = false;
  entry.sum_known = {};
  if (memo.logs_of == &entry) memo.logs_of = nullptr;
  return entry;
}

}  // namespace korvanti
