#pragma once
// The numeric building blocks shared by the analyses: mean, median, the power function formed
// through logarithms, the guarded sums of powered deviations and the moments built on them.
#include "driver/data_set.h"

namespace korvanti {

struct Context;

// No power above this is ever formed; sums of up to 400 such powers stay inside the range.
inline constexpr Real OVERFLOW_LIMIT = 1E35;
// The smallest divisor an analysis accepts; anything closer to zero counts as an overflow.
inline constexpr Real DIVISOR_LIMIT = 0.00005;

Real Mean(int n, const ValueSlots& x);
Real Median(int n, const ValueSlots& s);
// base^exponent through exp and ln; a base below 1E-30 in magnitude gives 0. A negative base
// with a fractional exponent ends the program after a console line.
Real Power(Context& ctx, Real base, Real exponent);
// The sum of (x[i] - mean)^p; overflow comes back set (and the sum meaningless) when a term
// would exceed OVERFLOW_LIMIT.
Real DeviationPowerSum(Context& ctx, int n, const ValueSlots& x, int p, bool& overflow);
Real CoefficientOfVariation(Real mean, Real sd, bool& overflow);
Real Skewness(Context& ctx, int n, const ValueSlots& x, Real s2, bool& overflow);
Real Kurtosis(Context& ctx, int n, const ValueSlots& x, Real s2, bool& overflow);

}  // namespace korvanti
