#pragma once
// The clock, the date and time texts and the closing line of a run.
#include <string>

#include "driver/data_set.h"

namespace korvanti {

struct Context;

Real ClockSeconds(Context& ctx);
std::string DateText(Context& ctx);
std::string TimeText(Context& ctx);
void ShowDateLine(Context& ctx);
void ShowElapsed(Context& ctx, Real start);
Real IntQuotient(Real a, Real b);
Real IntRemainder(Real a, Real b);
// One blank, the date line, three blanks, the elapsed time, line end: the last line of every run.
void WriteClosingLine(Context& ctx, Real start);

}  // namespace korvanti
