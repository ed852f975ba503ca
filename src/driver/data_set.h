#pragma once
// The data of one pass and the chosen variable's column. Every block is taken once at start-up
// (CheckAndAllocateMemory) and reused by every pass. Indexes are 1-based as in the data model:
// slot 0 of every block is unused.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace korvanti {

using Real = double;

inline constexpr int MAX_VARIABLES = 25;
inline constexpr int MAX_OBSERVATIONS = 400;
inline constexpr int OBSERVATION_SLOTS = MAX_OBSERVATIONS + 1;  // the 401st row is stored, then refused
inline constexpr int MAX_NAME_LENGTH = 10;
inline constexpr int ROW_MEMORY_SLOTS = 10;
inline constexpr int MAX_LAG = 40;
inline constexpr int CLASS_COUNT = 66;

struct ColumnMemo;
struct ColumnMemoDeleter {
  void operator()(ColumnMemo* memo) const;
};

// N usable slots, indexed 1..N.
template <typename T, int N>
using Slots = std::array<T, N + 1>;

using ValueSlots = Slots<Real, OBSERVATION_SLOTS>;
using FlagSlots = Slots<bool, OBSERVATION_SLOTS>;

struct DataSet {
  int VariableCount = 0;
  int ObservationCount = 0;
  // The 13 blocks, in the order of allocation.
  std::unique_ptr<Slots<ValueSlots, MAX_VARIABLES>> ObservationValues;  // [v][k]
  std::unique_ptr<Slots<Real, MAX_VARIABLES>> RowValues;
  std::unique_ptr<Slots<std::string, MAX_VARIABLES>> VariableNames;
  std::unique_ptr<Slots<std::string, MAX_VARIABLES>> RowItems;
  std::unique_ptr<Slots<FlagSlots, MAX_VARIABLES>> MissingFlags;  // [v][k]
  std::unique_ptr<Slots<bool, MAX_VARIABLES>> RowMissing;
  std::unique_ptr<ValueSlots> ColumnValues;
  std::unique_ptr<ValueSlots> PresentValues;
  std::unique_ptr<ValueSlots> SortedValues;
  std::unique_ptr<FlagSlots> ColumnMissing;
  std::unique_ptr<std::array<Real, MAX_LAG + 1>> LagTable;          // [0..40]
  std::unique_ptr<Slots<std::int16_t, CLASS_COUNT>> ClassTable;     // [1..66]
  std::unique_ptr<Slots<std::string, ROW_MEMORY_SLOTS>> RowMemory;  // [1..10]

  int PresentCount = 0;  // of the VariableColumn: ColumnValues .. SortedValues above

  // Not one of the blocks: what the analyses worked out for the columns of this pass.
  std::unique_ptr<ColumnMemo, ColumnMemoDeleter> Memo;

  bool Allocated() const { return ObservationValues != nullptr; }
};

// Takes all 13 blocks in the order above (texts reserve their full 255 characters so that no pass
// allocates), then the memo; ReleaseBlocks gives them back in reverse order.
void AllocateBlocks(DataSet& data);
void ReleaseBlocks(DataSet& data);

// The column operations of the variable chosen in an analysis loop.
void ExtractColumn(DataSet& data, int variable);
void CompactColumn(DataSet& data, int count);
void MakeSortedCopy(DataSet& data, int count);
void SortValues(ValueSlots& a, int lo, int hi);

}  // namespace korvanti
