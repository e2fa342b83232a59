#include "platform/hidden_time.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tvx::platform
