// A column chosen again is answered from what was worked out for it before: the answers must be
// the very bits the plain computation gives, and a column whose values changed must never get an
// old answer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "analysis/measures.h"
#include "driver/column_memo.h"
#include "driver/data_set.h"
#include "support/test_context.h"

namespace korvanti {
namespace {

struct Column {
  std::string what;
  std::vector<Real> values;
};

void Fill(ValueSlots& x, const std::vector<Real>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) x[i + 1] = values[i];
}

std::uint64_t Bits(Real value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

std::vector<Column> Columns() {
  std::mt19937_64 random(7);
  std::vector<Real> spread(400);
  std::uniform_real_distribution<Real> wide(-100, 100);
  for (Real& v : spread) v = wide(random);
  std::vector<Real> skewed(257);
  std::exponential_distribution<Real> tail(0.01);
  for (Real& v : skewed) v = tail(random);
  return {
      {"400 values of either sign", spread},
      {"a long right tail, odd count", skewed},
      {"deviations of 0 and below the power cut-off", {1, 1, 1 + 1E-16, 1, 1}},
      {"negative deviations for odd powers", {-3, -2.5, 10, -1, 0.25}},
      {"a deviation whose fourth power passes the limit", {0, 0, 0, 2E9, 0}},
      {"a deviation whose square passes the limit", {1E18, -1E18, 3}},
      {"signed zeros", {0.0, -0.0, 0.0, 5}},
      {"two values", {4, 9}},
  };
}

// Each column and power, asked twice and after other columns filled the memo round, gives the
// bits and the flag of the sum formed without any memo.
TEST(ColumnMemo, SumsAreThoseOfThePlainLoopWhenAskedAgain) {
  test::TestContext memo;
  AllocateBlocks(memo.ctx.data);
  test::TestContext plain;
  AllocateBlocks(plain.ctx.data);
  plain.ctx.data.Memo.reset();

  ValueSlots& x = *memo.ctx.data.PresentValues;
  ValueSlots& y = *plain.ctx.data.PresentValues;
  const std::vector<Column> columns = Columns();
  // Round 0 takes each column's powers one after another; round 1 takes one power of every
  // column in turn, so the logarithms change hands between the sums of one column.
  for (int round = 0; round < 3; ++round) {
    for (std::size_t turn = 0; turn < columns.size() * 5; ++turn) {
      const std::size_t which = round == 1 ? turn % columns.size() : turn / 5;
      const Column& column = columns[which];
      Fill(x, column.values);
      Fill(y, column.values);
      const int n = static_cast<int>(column.values.size());
      const int powers[] = {2, 3, 4, 1, 2};
      for (const int p : {round == 1 ? powers[turn / columns.size()] : powers[turn % 5]}) {
        bool memo_flag = false;
        bool plain_flag = false;
        const Real memo_sum = DeviationPowerSum(memo.ctx, n, x, p, memo_flag);
        const Real plain_sum = DeviationPowerSum(plain.ctx, n, y, p, plain_flag);
        ASSERT_EQ(memo_flag, plain_flag) << column.what << ", p " << p << ", round " << round;
        if (!plain_flag) {
          EXPECT_EQ(Bits(memo_sum), Bits(plain_sum))
              << column.what << ", p " << p << ": " << memo_sum << " vs " << plain_sum;
        }
      }
    }
    // More columns than the memo holds push the ones above out before the next round.
    for (int filler = 0; filler < MAX_VARIABLES + 3; ++filler) {
      Fill(x, {Real(filler), 1, 2});
      bool flag = false;
      DeviationPowerSum(memo.ctx, 3, x, 2, flag);
    }
  }
}

// The sum formed without a memo.
Real PlainSum(const std::vector<Real>& values, int p) {
  test::TestContext plain;
  AllocateBlocks(plain.ctx.data);
  plain.ctx.data.Memo.reset();
  Fill(*plain.ctx.data.PresentValues, values);
  bool flag = false;
  return DeviationPowerSum(plain.ctx, static_cast<int>(values.size()), *plain.ctx.data.PresentValues,
                           p, flag);
}

// The memo knows a column by all of its values: one changed value, the last one or a zero's sign,
// makes it another column.
TEST(ColumnMemo, AChangedValueIsAnotherColumn) {
  test::TestContext t;
  AllocateBlocks(t.ctx.data);
  DataSet& data = t.ctx.data;
  ValueSlots& x = *data.PresentValues;

  Fill(x, {5, 3, 8, 1});
  bool flag = false;
  EXPECT_EQ(DeviationPowerSum(t.ctx, 4, x, 3, flag), PlainSum({5, 3, 8, 1}, 3));
  MakeSortedCopy(data, 4);
  EXPECT_EQ((std::vector<Real>{(*data.SortedValues)[1], (*data.SortedValues)[2],
                               (*data.SortedValues)[3], (*data.SortedValues)[4]}),
            (std::vector<Real>{1, 3, 5, 8}));

  x[4] = 20;  // the last value changes: the sorted copy and the sums follow
  MakeSortedCopy(data, 4);
  EXPECT_EQ((std::vector<Real>{(*data.SortedValues)[1], (*data.SortedValues)[2],
                               (*data.SortedValues)[3], (*data.SortedValues)[4]}),
            (std::vector<Real>{3, 5, 8, 20}));
  EXPECT_EQ(DeviationPowerSum(t.ctx, 4, x, 3, flag), PlainSum({5, 3, 8, 20}, 3));
  EXPECT_NE(PlainSum({5, 3, 8, 20}, 3), PlainSum({5, 3, 8, 1}, 3));

  // Fewer values of the same column are another column too.
  MakeSortedCopy(data, 3);
  EXPECT_EQ((std::vector<Real>{(*data.SortedValues)[1], (*data.SortedValues)[2],
                               (*data.SortedValues)[3]}),
            (std::vector<Real>{3, 5, 8}));

  ColumnMemo memo;
  Fill(x, {0.0, 1});
  ColumnMemoEntry& positive = FindColumnEntry(memo, 2, x);
  x[1] = -0.0;
  EXPECT_NE(&FindColumnEntry(memo, 2, x), &positive);
  x[1] = 0.0;
  EXPECT_EQ(&FindColumnEntry(memo, 2, x), &positive);
}

}  // namespace
}  // namespace korvanti
