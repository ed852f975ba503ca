#pragma once
// The autocorrelation table: r(k), its standard error (Bartlett), t-value and Ljung-Box, one row
// per lag, with r(k) kept in the data set's LagTable for the later rows' sums.
#include <array>

#include "driver/data_set.h"

namespace korvanti {

struct Context;

using LagSlots = std::array<Real, MAX_LAG + 1>;

// r(k) stored into lag_table[k]; overflow (and nothing stored) when c0 is too close to zero.
Real Autocorrelation(int n, int k, Real m, Real c0, const ValueSlots& x, LagSlots& lag_table,
                     bool& overflow);
Real AutocorrelationStdErr(Context& ctx, int k, int n, const LagSlots& lag_table);
Real LjungBox(Context& ctx, int k, int n, const LagSlots& lag_table);
// The running sums of the table's rows: row k's equal AutocorrelationStdErr(k) and LjungBox(k)
// to the last bit, each power of r formed once. Advance(k) is called for k = 1, 2, ... in turn.
struct LagSums {
  Real bartlett = 1;
  Real ljung_box = 0;
  void Advance(Context& ctx, int k, int n, const LagSlots& lag_table);
  Real StdErr(int n) const;
  Real LjungBox(int n) const;
};

// One table row; counter counts report lines for the screen pause after every 17.
void WriteAutocorrelationRow(Context& ctx, int k, int n, Real r, bool overflow, int& counter);

}  // namespace korvanti
