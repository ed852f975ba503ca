#include <gtest/gtest.h>

#include "clock/date_time.h"
#include "console/line_editor.h"
#include "console_keys.h"
#include "support/test_context.h"

namespace korvanti::test {
namespace {

// The editor has just returned on Ctrl-C, leaving the cursor on its input line.
void LeaveInputLine(TestContext& t) { t.console.Write("VARIABLES> "); }

TEST(ConfirmAbort, AnyOtherKeyCancelsAndConsumesOnlyThatKey) {
  struct Case {
    const char* name;
    std::string key;
  };
  for (const Case& c : {Case{"letter", "x"}, Case{"Enter", "\r"}, Case{"Esc", kEscKey},
                        Case{"Ctrl-C", kCtrlCKey}, Case{"CursorUp", kUp}, Case{"Delete", kDel}}) {
    TestContext t;
    LeaveInputLine(t);
    t.device.Type(c.key + "y");
    bool abort_request = true;
    const std::optional<int> stop = StopStatus([&] { ConfirmAbort(t.ctx, 0, abort_request); });
    EXPECT_EQ(stop, std::nullopt) << c.name;
    EXPECT_FALSE(abort_request) << c.name;
    EXPECT_EQ(t.device.KeysLeft(), 1u) << c.name;
    EXPECT_EQ(t.device.lines, (std::vector<std::string>{"VARIABLES>", "You requested program abort",
                                                          "Press TAB to confirm, any other key to cancel"}))
        << c.name;
  }
}

TEST(ConfirmAbort, DiscardsKeysTypedBeforeTheQuestion) {
  TestContext t;
  t.device.flush_discards = true;
  t.device.Type("\t");
  bool abort_request = true;
  // The Tab typed ahead is gone, so the confirmation waits for a key that never comes.
  EXPECT_EQ(StopStatus([&] { ConfirmAbort(t.ctx, 0, abort_request); }), kEndOfInputStatus);
  EXPECT_EQ(t.device.flushes, 1);
}

TEST(ConfirmAbort, TabEndsTheProgramWithTheClosingLine) {
  TestContext t;
  LeaveInputLine(t);
  t.device.Type("\t");
  // 1 hour 2 minutes 3.5 seconds before the fixed clock's 09:05:03.00.
  const Real start = 9 * 3600 + 5 * 60 + 3 - 3723.5;
  t.ctx.StartTime = 0;  // the start time passed in counts, not the context's
  bool abort_request = true;
  EXPECT_EQ(StopStatus([&] { ConfirmAbort(t.ctx, start, abort_request); }), 0);
  ASSERT_EQ(t.device.lines.size(), 4u);
  EXPECT_EQ(t.device.lines[3], " DATE: Tue-7-March-1995 09:05:03   ELAPSED: 01:02:03.50");
  EXPECT_EQ(t.console.WhereX(), 1) << "the closing line is ended";
}

}  // namespace
}  // namespace korvanti::test
