/*
 * Checks how a tolerance text and a typed trip time are read, and how the two meet in a pass or
 * fail. parseTimeTolerance gives a percentage and a millisecond part, timeBand turns them and a
 * timer setting into limits in whole microseconds, and withinBand compares a parsed trip time with
 * those limits. One test runs that whole path and the others take a single step. Both parsers give
 * an empty result for text they refuse.
 */
#include "core/zone_time.h"

#include <gtest/gtest.h>

namespace tvx::plan {
namespace {

TEST(ZoneTime, ToleranceTextsSayWhetherThePartsAreSummedOrTheLargerTaken) {
  const struct {
    const char* text;
    double percent, milliseconds;
    bool larger;
  } taken[] = {
      {"2 % + 10 ms", 2, 10, false},
      {"10 ms + 2 %", 2, 10, false},
      {"2%+10ms", 2, 10, false},
      {"2 % or 10 ms, the larger", 2, 10, true},
      {"5 %", 5, 0, false},
      {"20 ms", 0, 20, false},
      {"1.5 % + 2.5 ms", 1.5, 2.5, false},
  };
  for (const auto& c : taken) {
    const auto t = parseTimeTolerance(c.text);
    ASSERT_TRUE(t) << c.text;
    EXPECT_EQ(t->percent, c.percent) << c.text;
    EXPECT_EQ(t->milliseconds, c.milliseconds) << c.text;
    EXPECT_EQ(t->larger, c.larger) << c.text;
  }
  // Among these are a kind of part given twice, a missing second part, a sign and a unit of
  // seconds. "2 % or 10 ms" is refused because it leaves open which part counts.
  for (const char* refused :
       {"", "2", "2 % + 3 %", "10 ms + 5 ms", "2 % +", "-2 % + 10 ms", "2 % or 10 ms",
        "2 % + 10 ms, the larger", "max(2 %, 10 ms)", "2 % + 10 s", "two %"})
    EXPECT_FALSE(parseTimeTolerance(refused)) << refused;
}

TEST(ZoneTime, TheBandIsTheSettingLessAndPlusTheTolerance) {
  const struct {
    long long timer;
    TimeTolerance tolerance;
    long long low, high;
  } cases[] = {
      {300000, {2, 10, false}, 284000, 316000},   // 6 ms + 10 ms
      {300000, {2, 10, true}, 290000, 310000},    // the larger: 10 ms
      {1000000, {2, 10, true}, 980000, 1020000},  // the larger: 20 ms
      {0, {2, 10, false}, 0, 10000},              // never below 0
      {333333, {1, 0, false}, 330000, 336666},    // 3333.33 us taken down
  };
  for (const auto& c : cases) {
    const TimeBand band = timeBand(c.timer, c.tolerance);
    EXPECT_EQ(band.lowMicros, c.low) << c.timer;
    EXPECT_EQ(band.highMicros, c.high) << c.timer;
  }
}

TEST(ZoneTime, BothEndsOfTheBandPassAndTheMicrosecondBeyondFails) {
  // 0.30 s is 300000 us and 2 % of it 6000, so the band runs from 284000 to 316000 with both ends
  // inside; 283999 and 316001 are the nearest values outside.
  const TimeBand band = timeBand(microsOf(0.30), *parseTimeTolerance("2 % + 10 ms"));
  const struct {
    const char* typed;
    bool within;
  } cases[] = {
      {"t = 0.284", true}, {"284 ms", true},      {"0.283999", false}, {"0.316", true},
      {"316 ms", true},    {"316.001 ms", false}, {"t=0.300s", true},  {"0.2839 s", false},
  };
  for (const auto& c : cases) {
    const auto micros = parseTripTime(c.typed);
    ASSERT_TRUE(micros) << c.typed;
    EXPECT_EQ(withinBand(*micros, band), c.within) << c.typed;
  }
}

TEST(ZoneTime, TripTimesAreReadInSecondsOrMilliseconds) {
  const struct {
    const char* typed;
    long long micros;
  } cases[] = {{"t = 0.312", 312000}, {"0.312", 312000},    {"312 ms", 312000},
               {"t=312ms", 312000},   {"0.3125 s", 312500}, {"1", 1000000}};
  // A refused text gives an empty optional, which never equals a number, so one comparison checks
  // both acceptance and value.
  for (const auto& c : cases) EXPECT_EQ(parseTripTime(c.typed), c.micros) << c.typed;
  for (const char* refused : {"", "t =", "-0.3", "0.3 min", "ms", "t = x", "+0.3"})
    EXPECT_FALSE(parseTripTime(refused)) << refused;
}

TEST(ZoneTime, SecondsAreWrittenToTheMicrosecondWithAtLeastThreeDecimals) {
  // Trailing zeros go only after the third decimal: 312500 gives 0.3125, but a full second keeps
  // 1.000.
  EXPECT_EQ(secondsText(312000), "0.312");
  EXPECT_EQ(secondsText(312500), "0.3125");
  EXPECT_EQ(secondsText(1000000), "1.000");
  EXPECT_EQ(secondsText(12000001), "12.000001");
}

}  // namespace
}  // namespace tvx::plan
