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
// One table row; counter counts report lines for the screen pause after every 17.
void WriteAutocorrelationRow(Context& ctx, int k, int n, Real r, bool overflow, int& counter);

}  // namespace korvanti
