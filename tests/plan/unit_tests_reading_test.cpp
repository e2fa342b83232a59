// The loops, check shots and zone timing a plan's unit may ask for.
#include <gtest/gtest.h>

#include "formats/plan_reading.h"
#include "plan_refusal.h"
#include "plan_text.h"

namespace tvx::plan {
namespace {

using testing::kM1GUnit;
using testing::kM1Unit;
using testing::kPlanHead;

using testing::planRefusal;
using testing::readTestPlan;

// The M1 unit (lines 15 to 22) and the M1G unit (24 to 32) with lines
// added to each: the M1's from line 23, the M1G's from line 33.
std::string plan(const std::string& m1, const std::string& m1g = "", const std::string& test = "") {
  // Lines passed in m1 sit between the two units, so each of them pushes the M1G unit down by one.
  std::string head = kPlanHead;
  if (!test.empty()) head.replace(head.find("date ="), 0, test + "\n");
  return head + kM1Unit + m1 + kM1GUnit + m1g;
}

TEST(UnitTestsReading, AUnitWithoutThemHasOneUnnamedLoopTheRampAndNoTiming) {
  const TestPlan p = readTestPlan(plan(""));
  // Both units must come out alike, since neither asks for anything: the ramp is on unless
  // switched off, while check shots and timing are off unless requested.
  for (const PlanUnit& u : p.units) {
    EXPECT_TRUE(u.loops.empty());
    EXPECT_FALSE(u.checkMargin);
    EXPECT_TRUE(u.ramp);
    EXPECT_FALSE(u.timing);
  }
  EXPECT_FALSE(p.test.timeTolerance);
}

TEST(UnitTestsReading, TakesLoopsCheckShotsAndTimers) {
  // The M1 unit relies on defaults and brings its own tolerance; the M1G unit sets its margin and
  // shot itself and borrows the tolerance from [test].
  const TestPlan p =
      readTestPlan(plan("loops = [\"C-A\", \"A-B\"]\ncheck = true\ntimer = 0.30\n"
                        "time-tolerance = \"2 % or 10 ms, the larger\"\n",
                        "loops = [\"A-G\", \"B-G\", \"C-G\"]\ncheck = true\n"
                        "check-margin = 10\nramp = false\ntimer = 0\ntime-shot = 0.8\n",
                        "time-tolerance = \"2 % + 10 ms\""));
  const PlanUnit& m1 = p.units[0];
  EXPECT_EQ(m1.loops, (std::vector<std::string>{"C-A", "A-B"}));
  // check = true without a check-margin gives 3 percent.
  EXPECT_EQ(m1.checkMargin, 3);
  EXPECT_TRUE(m1.ramp);
  ASSERT_TRUE(m1.timing);
  EXPECT_EQ(m1.timing->timerMicros, 300000);
  EXPECT_EQ(m1.timing->toleranceText, "2 % or 10 ms, the larger");
  // With no time-shot the fault is placed at half the reach.
  EXPECT_EQ(m1.timing->fraction, 0.5);
  // 2 % of 300 ms is 6 ms, so the larger part, 10 ms, applies on both sides of 300 ms.
  EXPECT_EQ(m1.timing->band.lowMicros, 290000);
  EXPECT_EQ(m1.timing->band.highMicros, 310000);

  const PlanUnit& m1g = p.units[1];
  EXPECT_EQ(m1g.loops, (std::vector<std::string>{"A-G", "B-G", "C-G"}));
  EXPECT_EQ(m1g.checkMargin, 10);
  // Switching the ramp off is accepted here because check = true still leaves the unit something
  // to test.
  EXPECT_FALSE(m1g.ramp);
  ASSERT_TRUE(m1g.timing);
  // The plan's [test] tolerance stands for a unit that gives none.
  EXPECT_EQ(m1g.timing->toleranceText, "2 % + 10 ms");
  // With a timer of 0 the sum is 0 + 10 ms. The lower end would be -10 ms and is held at 0, as a
  // time cannot be negative.
  EXPECT_EQ(m1g.timing->band.lowMicros, 0);
  EXPECT_EQ(m1g.timing->band.highMicros, 10000);
  EXPECT_EQ(m1g.timing->fraction, 0.8);
}

TEST(UnitTestsReading, RefusesAtTheLineWithWhatIsAllowed) {
  // Messages are compared whole, so a change of wording has to be made here too. A bad list entry
  // is reported at its own line: the second loop of the M1G list stands at 34, though its key is
  // at 33. A margin of 2.125 lies within 0 to 50 but is finer than hundredths, and a time-shot of
  // 1 fails because the upper bound is excluded. The last case shows that a [test] tolerance is
  // checked even when no unit has a timer.
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {plan("loops = [\"A-G\"]\n"),
       "plan.toml:23: loops \"A-G\" is not a loop of M1: use A-B, B-C or C-A"},
      {plan("", "loops = [\"A-G\",\n  \"A-B\"]\n"),
       "plan.toml:34: loops \"A-B\" is not a loop of M1G: use A-G, B-G or C-G"},
      {plan("loops = [\"A-B\", \"A-B\"]\n"), "plan.toml:23: loops \"A-B\" is given twice"},
      {plan("loops = []\n"),
       "plan.toml:23: loops is empty: name the loops to test, any of A-B, B-C or C-A, as in "
       "[\"A-B\"], or leave the key out for one loop"},
      {plan("loops = \"A-B\"\n"),
       "plan.toml:23: loops \"A-B\" is a text, not a list: name the loops to test, any of A-B, "
       "B-C or C-A, as in [\"A-B\"]"},
      {plan("loops = [1]\n"),
       "plan.toml:23: loops 1 is a number, not a list of texts: name the loops to test, any of "
       "A-B, B-C or C-A, as in [\"A-B\"]"},
      {plan("check = \"yes\"\n"), "plan.toml:23: check \"yes\" is a text, not true or false"},
      {plan("check-margin = 3\n"),
       "plan.toml:23: check-margin needs check = true in the same [[unit]]"},
      {plan("check = true\ncheck-margin = 60\n"),
       "plan.toml:24: check-margin 60 is not allowed: give the margin in percent, 0 to 50, to "
       "hundredths"},
      {plan("check = true\ncheck-margin = 2.125\n"),
       "plan.toml:24: check-margin 2.125 is not allowed: give the margin in percent, 0 to 50, "
       "to hundredths"},
      {plan("ramp = false\n"),
       "plan.toml:23: ramp = false needs check = true: without readings or check shots the "
       "unit has nothing to test"},
      {plan("timer = 0.3\n"),
       "plan.toml:23: timer needs time-tolerance, in this [[unit]] or in [test], as \"2 % + 10 "
       "ms\""},
      {plan("timer = -1\ntime-tolerance = \"10 ms\"\n"),
       "plan.toml:23: timer -1 is not allowed: give the zone timer's setting in seconds, 0 to "
       "60"},
      {plan("timer = \"0.3 s\"\n"),
       "plan.toml:23: timer \"0.3 s\" is a text, not a number: give the zone timer's setting in "
       "seconds, 0 to 60"},
      {plan("time-tolerance = \"10 ms\"\n"),
       "plan.toml:23: time-tolerance needs timer in the same [[unit]]"},
      {plan("time-shot = 0.5\n"), "plan.toml:23: time-shot needs timer in the same [[unit]]"},
      {plan("timer = 0.3\ntime-shot = 1\n", "", "time-tolerance = \"10 ms\""),
       "plan.toml:25: time-shot 1 is not allowed: give the fault's place as a fraction of the "
       "reach, above 0 and below 1"},
      {plan("timer = 0.3\ntime-tolerance = \"max(2 %, 10 ms)\"\n"),
       "plan.toml:24: time-tolerance \"max(2 %, 10 ms)\" is not a tolerance: give it as \"2 % + "
       "10 ms\" (the sum), \"2 % or 10 ms, the larger\", \"2 %\" or \"10 ms\""},
      {plan("", "", "time-tolerance = \"2 % + 3 %\""),
       "plan.toml:13: time-tolerance \"2 % + 3 %\" is not a tolerance: give it as \"2 % + 10 ms\" "
       "(the sum), \"2 % or 10 ms, the larger\", \"2 %\" or \"10 ms\""},
  };
  // planRefusal also expects the status Refused, and its "(accepted)" equals none of these
  // messages, so a plan wrongly taken fails. The plan's text is printed to identify the case.
  for (const auto& c : cases) EXPECT_EQ(planRefusal(c.text), c.message) << c.text;
}

}  // namespace
}  // namespace tvx::plan
