#include "driver/data_set.h"

#include <cstring>
#include <utility>

#include "driver/column_memo.h"

namespace korvanti {

void AllocateBlocks(DataSet& data) {
  data.ObservationValues = std::make_unique<Slots<ValueSlots, MAX_VARIABLES>>();
  data.RowValues = std::make_unique<Slots<Real, MAX_VARIABLES>>();
  data.VariableNames = std::make_unique<Slots<std::string, MAX_VARIABLES>>();
  for (auto& name : *data.VariableNames) name.reserve(MAX_NAME_LENGTH);
  data.RowItems = std::make_unique<Slots<std::string, MAX_VARIABLES>>();
  for (auto& item : *data.RowItems) item.reserve(255);
  data.MissingFlags = std::make_unique<Slots<FlagSlots, MAX_VARIABLES>>();
  data.RowMissing = std::make_unique<Slots<bool, MAX_VARIABLES>>();
  data.ColumnValues = std::make_unique<ValueSlots>();
  data.PresentValues = std::make_unique<ValueSlots>();
  data.SortedValues = std::make_unique<ValueSlots>();
  data.ColumnMissing = std::make_unique<FlagSlots>();
  data.LagTable = std::make_unique<std::array<Real, MAX_LAG + 1>>();
  data.ClassTable = std::make_unique<Slots<std::int16_t, CLASS_COUNT>>();
  data.RowMemory = std::make_unique<Slots<std::string, ROW_MEMORY_SLOTS>>();
  for (auto& row : *data.RowMemory) {
    row.clear();
    row.reserve(255);
  }
  data.Memo.reset(new ColumnMemo);
}

void ReleaseBlocks(DataSet& data) {
  data.Memo.reset();
  data.RowMemory.reset();
  data.ClassTable.reset();
  data.LagTable.reset();
  data.ColumnMissing.reset();
  data.SortedValues.reset();
  data.PresentValues.reset();
  data.ColumnValues.reset();
  data.RowMissing.reset();
  data.MissingFlags.reset();
  data.RowItems.reset();
  data.VariableNames.reset();
  data.RowValues.reset();
  data.ObservationValues.reset();
}

}  // namespace korvanti

namespace korvanti {

void ExtractColumn(DataSet& data, int variable) {
  *data.ColumnValues = (*data.ObservationValues)[variable];
  *data.ColumnMissing = (*data.MissingFlags)[variable];
}

void CompactColumn(DataSet& data, int count) {
  const FlagSlots& missing = *data.ColumnMissing;
  const ValueSlots& column = *data.ColumnValues;
  ValueSlots& present = *data.PresentValues;
  int n = 0;
  for (int k = 1; k <= count; ++k) {
    if (!missing[static_cast<std::size_t>(k)])
      present[static_cast<std::size_t>(++n)] = column[static_cast<std::size_t>(k)];
  }
  data.PresentCount = n;
}

void MakeSortedCopy(DataSet& data, int count) {
  *data.SortedValues = *data.PresentValues;
  if (!data.Memo || count < 1) {
    SortValues(*data.SortedValues, 1, count);
    return;
  }
  // A column sorted before in this pass (its values are the key) is copied, not sorted again.
  ColumnMemoEntry& entry = FindColumnEntry(*data.Memo, count, *data.PresentValues);
  const std::size_t bytes = sizeof(Real) * static_cast<std::size_t>(count);
  if (!entry.sorted_known) {
    SortValues(*data.SortedValues, 1, count);
    std::memcpy(entry.sorted.data() + 1, data.SortedValues->data() + 1, bytes);
    entry.sorted_known = true;
    return;
  }
  std::memcpy(data.SortedValues->data() + 1, entry.sorted.data() + 1, bytes);
}

// An exchange sort whose pivot moves: p marks the pivot and j the element compared with it. While
// the pivot stands left of j, j walks left and a smaller element changes places with the pivot;
// while it stands right of j, j walks right and an element not smaller changes places. When j
// meets p, the left side is smaller than the pivot and the right side not smaller.
// Each walk is its own loop with the pivot's value at hand; the right part is sorted by going
// round again instead of by a call.
void SortValues(ValueSlots& a, int lo, int hi) {
  while (lo < hi) {
    int p = lo;
    int j = hi;
    const Real pivot = a[static_cast<std::size_t>(p)];
    for (;;) {
      while (j != p && !(pivot > a[static_cast<std::size_t>(j)])) --j;  // pivot left of j
      if (j == p) break;
      a[static_cast<std::size_t>(p)] = a[static_cast<std::size_t>(j)];
      a[static_cast<std::size_t>(j)] = pivot;
      std::swap(p, j);
      ++j;
      while (j != p && pivot > a[static_cast<std::size_t>(j)]) ++j;  // pivot right of j
      if (j == p) break;
      a[static_cast<std::size_t>(p)] = a[static_cast<std::size_t>(j)];
      a[static_cast<std::size_t>(j)] = pivot;
      std::swap(p, j);
      --j;
    }
    SortValues(a, lo, p - 1);
    lo = p + 1;
  }
}

}  // namespace korvanti
