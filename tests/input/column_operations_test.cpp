/*
 * Checks the path of one variable's observations from the data set to a sorted list. ExtractColumn
 * copies the chosen column with its missing flags, CompactColumn closes the gaps and sets
 * PresentCount, and MakeSortedCopy sorts a copy of the result. Each step reads what the previous
 * one left in the shared DataSet, so the order matters. SortValues is also tested alone, on ranges
 * counted from slot 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "driver/data_set.h"

namespace korvanti {
namespace {

// The values go into slots 1 to n, leaving slot 0 and slot n + 1 as guards. With 400 values the
// upper guard is slot 401, so longer cases need a look at the array size first.
std::vector<Real> Sorted(const std::vector<Real>& values) {
  ValueSlots slots{};
  slots.fill(-777);  // guards: the sort must not touch slots outside its range
  for (std::size_t i = 0; i < values.size(); ++i) slots[i + 1] = values[i];
  SortValues(slots, 1, static_cast<int>(values.size()));
  EXPECT_EQ(slots[0], -777);
  EXPECT_EQ(slots[values.size() + 1], -777);
  return {slots.begin() + 1, slots.begin() + 1 + static_cast<long>(values.size())};
}

TEST(SortValues, SortsEveryKindOfRangeAscending) {
  std::vector<Real> ascending, descending, sawtooth;
  for (int i = 1; i <= 400; ++i) {
    ascending.push_back(i);
    descending.push_back(401 - i);
    // Repeats seven values from -3.5 to 2.5, which gives long runs of duplicates in a large range.
    sawtooth.push_back(i % 7 - 3.5);
  }
  const std::vector<std::vector<Real>> cases = {
      {3, 1, 2, 5, 4},
      ascending,
      descending,
      sawtooth,
      {2, 2, 2, 2, 2},
      {5, 1, 5, 1, 5, 1, 3, 3},
      {-1.5, 0, -1e30, 1e30, 0},
      {42},
      {2, 1},
      {1, 2},
  };
  for (const auto& values : cases) {
    std::vector<Real> expected = values;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Sorted(values), expected);
  }
}

TEST(SortValues, FiveValueExampleAndEmptyRanges) {
  ValueSlots a{};
  const Real values[] = {3, 1, 2, 5, 4};
  std::copy(std::begin(values), std::end(values), a.begin() + 1);
  // An upper bound below the lower one means no values, as happens when a column has nothing
  // present.
  SortValues(a, 1, 0);  // an empty range is left alone
  SortValues(a, 3, 3);
  EXPECT_EQ(a[1], 3);
  EXPECT_EQ(a[3], 2);
  SortValues(a, 2, 4);  // only the middle: 1 2 5
  EXPECT_EQ((std::vector<Real>{a[1], a[2], a[3], a[4], a[5]}), (std::vector<Real>{3, 1, 2, 5, 4}));
  SortValues(a, 1, 5);
  EXPECT_EQ((std::vector<Real>{a[1], a[2], a[3], a[4], a[5]}), (std::vector<Real>{1, 2, 3, 4, 5}));
}

class ColumnOperations : public ::testing::Test {
 protected:
  ColumnOperations() {
    // The blocks are reached through pointers, so they must be allocated before the loop writes to
    // them.
    AllocateBlocks(data);
    // Variable 2: 10 # 30 40 #  (then a stale value from an earlier pass in slot 6).
    const Real values[] = {0, 10, -1, 30, 40, -1, 99};
    const bool missing[] = {false, false, true, false, false, true, false};
    for (int k = 1; k <= 6; ++k) {
      (*data.ObservationValues)[2][k] = values[k];
      (*data.MissingFlags)[2][k] = missing[k];
      (*data.ObservationValues)[1][k] = 7 - k;
      (*data.MissingFlags)[1][k] = false;
    }
    (*data.ObservationValues)[2][OBSERVATION_SLOTS] = 401;
    data.VariableCount = 2;
    // Five observations put slot 6 outside the data although it holds 99 and is not flagged as
    // missing.
    data.ObservationCount = 5;
  }
  std::vector<Real> Present() const {
    return {data.PresentValues->begin() + 1, data.PresentValues->begin() + 1 + data.PresentCount};
  }
  DataSet data;
};

TEST_F(ColumnOperations, ExtractCopiesAllSlotsAndCompactKeepsThePresentValuesInOrder) {
  ExtractColumn(data, 2);
  EXPECT_EQ((*data.ColumnValues)[OBSERVATION_SLOTS], 401);
  EXPECT_TRUE((*data.ColumnMissing)[5]);
  CompactColumn(data, data.ObservationCount);
  EXPECT_EQ(Present(), (std::vector<Real>{10, 30, 40}));  // the stale slot 6 is not read

  // Missing at the first and the last observation close up without gaps.
  (*data.MissingFlags)[2][1] = true;
  (*data.MissingFlags)[2][2] = false;
  // Compacting reads the extracted copy, so changed flags take effect only after another
  // extraction. The -1 in slot 2 now counts as a value, because the flag alone decides what is
  // missing.
  ExtractColumn(data, 2);
  CompactColumn(data, 5);
  EXPECT_EQ(Present(), (std::vector<Real>{-1, 30, 40}));

  ExtractColumn(data, 1);
  CompactColumn(data, 5);
  EXPECT_EQ(Present(), (std::vector<Real>{6, 5, 4, 3, 2}));
  MakeSortedCopy(data, data.PresentCount);
  EXPECT_EQ((std::vector<Real>{data.SortedValues->begin() + 1, data.SortedValues->begin() + 6}),
            (std::vector<Real>{2, 3, 4, 5, 6}));
  EXPECT_EQ(Present(), (std::vector<Real>{6, 5, 4, 3, 2}));      // the column itself stays in order
  EXPECT_EQ((*data.SortedValues)[6], (*data.PresentValues)[6]);  // all 401 slots are copied

  // No observations must reset the count, which still stands at 5 from the column before.
  CompactColumn(data, 0);
  EXPECT_EQ(data.PresentCount, 0);
}

}  // namespace
}  // namespace korvanti
