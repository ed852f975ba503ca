/*
 * Turns the platform's local time into seconds, date and time texts, and shows how long a run
 * took. A caller keeps a ClockSeconds reading from the start and hands it to WriteClosingLine or
 * ShowElapsed, which take a second reading and show the difference. IntQuotient and IntRemainder
 * split that difference into its fields using whole-valued reals.
 */
#include "clock/date_time.h"

#include <cmath>
#include <string_view>

#include "driver/context.h"

namespace korvanti {

namespace {

constexpr std::string_view kDayAbbreviations = "SunMonTueWedThuFriSat";
constexpr std::string_view kMonthNames[] = {"January", "February", "March",     "April",
                                            "May",     "June",     "July",      "August",
                                            "September", "October", "November", "December"};
constexpr Real kSecondsPerDay = 86400;

// Only the last two digits are kept, with a leading zero: 7 gives "07".
std::string TwoDigits(int n) {
  return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

// A whole number as digits, without leading blanks.
std::string WholeNumber(Real n) { return std::to_string(static_cast<long long>(n)); }

}  // namespace

// The count starts again at local midnight, so a later reading can be smaller than an earlier one.
Real ClockSeconds(Context& ctx) {
  const LocalTime t = ctx.platform.now();
  return t.hour * 3600.0 + t.minute * 60.0 + t.second + t.hundredths / 100.0;
}

std::string DateText(Context& ctx) {
  const LocalTime t = ctx.platform.now();
  // The double remainder brings any weekday, even a negative one, into 0..6 with 0 as Sunday, so
  // substr stays inside the table: -1 gives 6, Saturday.
  const int weekday = (t.weekday % 7 + 7) % 7;
  const int month = (t.month >= 1 && t.month <= 12) ? t.month : 1;
  return std::string(kDayAbbreviations.substr(3 * weekday, 3)) + "-" + std::to_string(t.day) +
         "-" + std::string(kMonthNames[month - 1]) + "-" + std::to_string(t.year);
}

std::string TimeText(Context& ctx) {
  const LocalTime t = ctx.platform.now();
  return TwoDigits(t.hour) + ":" + TwoDigits(t.minute) + ":" + TwoDigits(t.second);
}

void ShowDateLine(Context& ctx) {
  ctx.console.Write("DATE: " + DateText(ctx) + " " + TimeText(ctx));
}

void ShowElapsed(Context& ctx, Real start) {
  Real d = ClockSeconds(ctx) - start;
  // One day is added at most, so the time shown is always under 24 hours.
  if (d < 0) d += kSecondsPerDay;  // the run passed midnight
  // Both readings are whole hundredths, but their binary difference can fall just short of a
  // whole second (2.01 - 0.01 = 1.99999...); counting in rounded hundredths keeps .100 away.
  const Real hundredths = std::trunc(d * 100 + 0.5);
  // For 3725.5 seconds, hundredths is 372550, giving c = 50 and s = 3725, then h = 1, r = 125, m =
  // 2 and t = 5: "01:02:05.50".
  const Real c = IntRemainder(hundredths, 100);
  const Real s = IntQuotient(hundredths, 100);
  const Real h = IntQuotient(s, 3600);
  const Real r = IntRemainder(s, 3600);
  const Real m = IntQuotient(r, 60);
  const Real t = IntRemainder(r, 60);
  std::string text = "ELAPSED: ";
  const Real fields[] = {h, m, t, c};
  const char separators[] = {':', ':', '.', '\0'};
  for (int i = 0; i < 4; ++i) {
    // Tens and units are written separately so that a field below 10 keeps its leading zero.
    text += WholeNumber(IntQuotient(fields[i], 10)) + WholeNumber(IntRemainder(fields[i], 10));
    if (separators[i] != '\0') text += separators[i];
  }
  ctx.console.Write(text);
}

// Truncates toward zero, and a divisor of 0 counts as 1.
Real IntQuotient(Real a, Real b) {
  if (b == 0) b = 1;
  return std::trunc(a / b);
}

// The result takes the sign of a: -7 and 3 give quotient -2 and remainder -1.
Real IntRemainder(Real a, Real b) { return std::trunc(a - IntQuotient(a, b) * b); }

void WriteClosingLine(Context& ctx, Real start) {
  ctx.console.Write(" ");
  ShowDateLine(ctx);
  ctx.console.Write("   ");
  ShowElapsed(ctx, start);
  ctx.console.WriteLine();
}

}  // namespace korvanti
