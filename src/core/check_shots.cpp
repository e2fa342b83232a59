/*
 * Turns a row's printed range into two go/no-go voltages. checkShots reads both ends back from
 * their text as whole hundredths of a volt, moves each outward by the margin in integer
 * arithmetic, and hands them to shotAt. That prints the voltage and, where it is above the given
 * limit, puts the reason in notPossible.
 */
#include "core/check_shots.h"

#include <cmath>
#include <cstdio>

#include "core/number_format.h"
#include "core/test_current.h"
#include "core/value_texts.h"

namespace tvx {
inline namespace core {

namespace {

// Rounded because 47.22 * 100 need not be exactly 4722 in binary. Text that decimalValue refuses
// counts as 0.
long long hundredths(std::string_view printed) {
  return std::llround(decimalValue(printed).value_or(0) * 100);
}

std::string voltsText(long long hundredths) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%lld.%02lld", hundredths / 100, hundredths % 100);
  return buffer;
}

// end * (1 + sign * margin), in exact integers: hundredths of a volt times
// hundredths of a percent give millionths of a volt.
long long shotHundredths(long long end, long long marginBasis, int sign) {
  // With a margin of 3 percent (300), 4722 * 9700 = 45803400 gives 4580 rest 3400, so 45.80; 5219
  // * 10300 = 53755700 gives 5375 rest 5700, which goes up to 53.76.
  const long long millionths = end * (10000 + sign * marginBasis);
  const long long whole = millionths / 10000;
  const long long rest = millionths % 10000;
  // A half goes down for V1 and up for V2: away from the range.
  const bool up = sign < 0 ? rest > 5000 : rest >= 5000;
  return whole + (up ? 1 : 0);
}

CheckShot shotAt(ShotKind kind, long long volts, const ShotLimit& limit) {
  CheckShot shot{kind, voltsText(volts), ""};
  // A shot exactly at the limit is still possible; the voltage stays filled in either way.
  if (static_cast<double>(volts) / 100 > limit.volts)
    shot.notPossible = "not possible: " + shot.volts + " V is above " + limit.words;
  return shot;
}

}  // namespace

std::string_view shotWords(ShotKind kind) {
  return kind == ShotKind::Operates ? "operates at" : "does not operate at";
}

std::string_view shotName(ShotKind kind) { return kind == ShotKind::Operates ? "V1" : "V2"; }

ShotLimit shotLimit(const TestIdentity& test, MeasuringUnit unit) {
  if (test.voltageLimit)
    return {*test.voltageLimit, "the test set's voltage limit (voltage-limit = " +
                                    core::trimmedDecimals(*test.voltageLimit, 2) + " V in [test])"};
  const double volts = maxTestVoltage(unit);
  return {volts, "the unit's test voltage of " + core::trimmedDecimals(volts, 2) +
                     " V (give [test] voltage-limit for the test set's own)"};
}

std::array<CheckShot, 2> checkShots(const RowTexts& printed, double marginPercent,
                                    const ShotLimit& limit) {
  const long long margin = std::llround(marginPercent * 100);
  return {shotAt(ShotKind::Operates, shotHundredths(hundredths(printed.low), margin, -1), limit),
          shotAt(ShotKind::DoesNotOperate, shotHundredths(hundredths(printed.high), margin, +1),
                 limit)};
}

}  // namespace core
}  // namespace tvx
