// The clock reading, the date and time texts, the elapsed time and the closing line.
#include "clock/date_time.h"

#include <gtest/gtest.h>

#include "support/test_context.h"

namespace korvanti {
namespace {

using test::TestContext;

LocalTime At(int hour, int minute, int second, int hundredths) {
  LocalTime t = test::FixedTestTime();
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  t.hundredths = hundredths;
  return t;
}

// A context whose clock reads `*now`, so a test can move time on.
struct ClockedContext : TestContext {
  LocalTime now = test::FixedTestTime();
  ClockedContext() {
    platform.now = [this] { return now; };
  }
};

TEST(ClockSeconds, CountsFromMidnightWithHundredths) {
  ClockedContext t;
  t.now = At(0, 0, 0, 0);
  EXPECT_DOUBLE_EQ(ClockSeconds(t.ctx), 0.0);
  t.now = At(9, 5, 3, 47);
  EXPECT_DOUBLE_EQ(ClockSeconds(t.ctx), 9 * 3600 + 5 * 60 + 3.47);
  t.now = At(23, 59, 59, 99);
  EXPECT_DOUBLE_EQ(ClockSeconds(t.ctx), 86399.99);
}

TEST(DateAndTimeText, DayMonthAndTwoDigitFields) {
  struct Case {
    int year, month, day, weekday, hour, minute, second;
    const char* date;
    const char* time;
  } cases[] = {
      {1995, 3, 7, 2, 9, 5, 3, "Tue-7-March-1995", "09:05:03"},
      {1995, 1, 1, 0, 0, 0, 0, "Sun-1-January-1995", "00:00:00"},
      {2026, 12, 31, 4, 14, 30, 0, "Thu-31-December-2026", "14:30:00"},
      {2000, 9, 16, 6, 23, 59, 59, "Sat-16-September-2000", "23:59:59"},
      {1999, 2, 1, 1, 10, 0, 9, "Mon-1-February-1999", "10:00:09"},
  };
  for (const auto& c : cases) {
    ClockedContext t;
    t.now = LocalTime{c.year, c.month, c.day, c.weekday, c.hour, c.minute, c.second, 99};
    EXPECT_EQ(DateText(t.ctx), c.date);
    EXPECT_EQ(TimeText(t.ctx), c.time);  // hundredths are not shown
    ShowDateLine(t.ctx);
    EXPECT_EQ(t.Row(1), std::string("DATE: ") + c.date + " " + c.time);
    EXPECT_EQ(t.console.WhereX(), 6 + static_cast<int>(std::string(c.date).size()) + 1 + 8 + 1)
        << "no line end";
  }
}

TEST(ShowElapsed, HoursMinutesSecondsHundredths) {
  struct Case {
    LocalTime start, end;
    const char* text;
  } cases[] = {
      {At(23, 59, 59, 50), At(0, 0, 0, 25), "ELAPSED: 00:00:00.75"},  // past midnight
      {At(10, 0, 0, 0), At(11, 0, 0, 0), "ELAPSED: 01:00:00.00"},
      {At(9, 5, 3, 0), At(9, 5, 3, 0), "ELAPSED: 00:00:00.00"},
      {At(0, 0, 0, 1), At(23, 59, 59, 99), "ELAPSED: 23:59:59.98"},
      {At(12, 0, 0, 0), At(12, 12, 4, 37), "ELAPSED: 00:12:04.37"},
      {At(8, 30, 15, 99), At(8, 30, 16, 0), "ELAPSED: 00:00:00.01"},
      {At(1, 0, 0, 0), At(1, 0, 0, 99), "ELAPSED: 00:00:00.99"},
      {At(20, 0, 0, 0), At(19, 59, 59, 0), "ELAPSED: 23:59:59.00"},  // more than a day shows modulo
      // Start and end with the same hundredths: the difference of two readings falls just short
      // of a whole second and must still show .00, never a hundredth count of 100.
      {At(0, 0, 0, 1), At(0, 0, 2, 1), "ELAPSED: 00:00:02.00"},
      {At(0, 0, 0, 13), At(0, 0, 1, 13), "ELAPSED: 00:00:01.00"},
  };
  for (const auto& c : cases) {
    ClockedContext t;
    t.now = c.start;
    const Real start = ClockSeconds(t.ctx);
    t.now = c.end;
    ShowElapsed(t.ctx, start);
    EXPECT_EQ(t.Row(1), c.text);
  }
}

TEST(ShowElapsed, HundredthsNeverReachOneHundred) {
  ClockedContext t;
  for (int h = 0; h < 100; ++h) {
    t.now = At(3, 0, 0, 0);
    const Real start = ClockSeconds(t.ctx);
    t.now = At(4, 7, 9, h);
    t.console.ClearWindow();
    ShowElapsed(t.ctx, start);
    const std::string hundredths = h < 10 ? "0" + std::to_string(h) : std::to_string(h);
    EXPECT_EQ(t.Row(1), "ELAPSED: 01:07:09." + hundredths);
  }
}

TEST(IntQuotientAndRemainder, CutTowardZero) {
  struct Case {
    Real a, b, quotient, remainder;
  } cases[] = {
      {7, 2, 3, 1},    {-7, 2, -3, -1}, {3599, 3600, 0, 3599}, {7200, 3600, 2, 0},
      {7.9, 2, 3, 1},  {5, 0, 5, 5},    {0, 7, 0, 0},          {99, 10, 9, 9},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntQuotient(c.a, c.b), c.quotient) << c.a << "/" << c.b;
    EXPECT_EQ(IntRemainder(c.a, c.b), c.remainder) << c.a << "%" << c.b;
  }
}

TEST(WriteClosingLine, DateTimeAndElapsedOnOneLine) {
  ClockedContext t;
  t.now = LocalTime{1995, 3, 7, 2, 23, 47, 54, 0};
  t.ctx.StartTime = ClockSeconds(t.ctx);
  t.now = LocalTime{1995, 3, 7, 2, 23, 59, 58, 37};
  WriteClosingLine(t.ctx, t.ctx.StartTime);
  ASSERT_EQ(t.device.lines.size(), 1u);
  EXPECT_EQ(t.device.lines[0], " DATE: Tue-7-March-1995 23:59:58   ELAPSED: 00:12:04.37");
  EXPECT_EQ(t.console.WhereX(), 1);
}

}  // namespace
}  // namespace korvanti
