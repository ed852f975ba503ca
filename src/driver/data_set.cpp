#include "driver/data_set.h"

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
}

void ReleaseBlocks(DataSet& data) {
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
