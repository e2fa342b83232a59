#include "platform/terminal/hidden_time.h"

#include <gtest/gtest.h>

#include "platform/terminal/terminal_system.h"

namespace tvx::platform {
namespace {

using std::chrono::seconds;

TEST(HiddenTime, CountsOnlyTheStretchesOutOfSight) {
  const HiddenTime::Clock::time_point t0{};
  HiddenTime time;
  EXPECT_EQ(time.total(t0 + seconds(5)), seconds(0));

  time.setHidden(true, t0 + seconds(10));
  EXPECT_TRUE(time.hidden());
  EXPECT_EQ(time.total(t0 + seconds(13)), seconds(3));  // the stretch going on counts
  time.setHidden(false, t0 + seconds(14));
  EXPECT_FALSE(time.hidden());
  EXPECT_EQ(time.total(t0 + seconds(100)), seconds(4));

  // Saying the same again changes nothing: the stretch began when it began.
  time.setHidden(true, t0 + seconds(20));
  time.setHidden(true, t0 + seconds(25));
  time.setHidden(false, t0 + seconds(30));
  time.setHidden(false, t0 + seconds(40));
  EXPECT_EQ(time.total(t0 + seconds(50)), seconds(14));
}

// The clock the pauses read stands still while the screen is hidden: it is
// behind the plain clock by the hidden time, a day after midnight included.
TEST(HiddenTime, TheProgramClockLeavesTheHiddenTimeOut) {
  HiddenTime hidden;
  hidden.setHidden(true, HiddenTime::Clock::now() - seconds(10));
  hidden.setHidden(false, HiddenTime::Clock::now() - seconds(3));
  TerminalSystem plain;
  TerminalSystem paused(&hidden);
  float behind = plain.secondsSinceMidnight() - paused.secondsSinceMidnight();
  if (behind < 0) behind += 86400;
  EXPECT_NEAR(behind, 7, 0.5);

  hidden.setHidden(true, HiddenTime::Clock::now() - seconds(2));  // hidden still
  behind = plain.secondsSinceMidnight() - paused.secondsSinceMidnight();
  if (behind < 0) behind += 86400;
  EXPECT_NEAR(behind, 9, 0.5);
}

}  // namespace
}  // namespace tvx::platform
