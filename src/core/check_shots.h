#pragma once
#include <array>
#include <string>
#include <string_view>

#include "core/measuring_unit.h"
#include "core/test_plan.h"
#include "core/value_texts.h"

namespace tvx {
inline namespace core {

// A go/no-go shot at one angle: the unit must operate at V1, the printed low
// end of the row's range less the margin, and must not operate at V2, the
// printed high end plus the margin.
enum class ShotKind { Operates, DoesNotOperate };

// "operates at", "does not operate at".
std::string_view shotWords(ShotKind kind);
// "V1", "V2".
std::string_view shotName(ShotKind kind);

// The highest voltage a shot may ask of the test set, and how a refusal
// names it.
struct ShotLimit {
  double volts = 0;
  std::string words;
};
// [test] voltage-limit when the plan gives it; otherwise the unit's test
// voltage, the most this program lets a table ask for.
ShotLimit shotLimit(const TestIdentity& test, MeasuringUnit unit);

struct CheckShot {
  ShotKind kind = ShotKind::Operates;
  std::string volts;  // to hundredths, "45.80"
  // Why the test set cannot apply it; empty when it can.
  std::string notPossible;
};

// The two shots of a row from its range as printed, the margin in percent
// of each end (taken to a hundredth of a percent). The voltage goes to the
// nearest hundredth, a half hundredth away from the range, so that no shot
// stands closer to the range than the margin says.
//   47.22 - 52.19, margin 3: operates at 45.80, does not operate at 53.76.
std::array<CheckShot, 2> checkShots(const RowTexts& printed, double marginPercent,
                                    const ShotLimit& limit);

// Whether the unit did what the shot asks of it.
constexpr bool shotPassed(ShotKind kind, bool operated) {
  return kind == ShotKind::Operates ? operated : !operated;
}

}  // namespace core
}  // namespace tvx
