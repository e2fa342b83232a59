#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/test_plan.h"

namespace tvx {
inline namespace core {

// A setting the plan gives under the dialog's own key, beside the value the
// dialog stores.
struct GivenValue {
  std::string key;  // the plan's key: "theta-z1"
  double given;
  double used;
  // Whether the dialog's rounding changed it.
  bool rounded;
};

// The numbers of the unit's settings the plan gives as the dialog asks them,
// in the dialog's order: rated, reach, offset, theta-z1, theta-z0, k0, tau,
// current.
std::vector<GivenValue> givenValues(const PlanUnit& unit);

// Whether the stored single-precision value differs from the given one by
// more than its own precision: the dialog rounded it.
bool roundingChanged(double given, float used);

}  // namespace core
}  // namespace tvx
