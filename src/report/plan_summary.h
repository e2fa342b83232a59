#pragma once
#include <string>
#include <vector>

#include "core/test_plan.h"

namespace tvx::report {

// What `tvxtest plan` prints: the relay and the test, then per unit its
// settings summary as the table heading gives it, the K0 and thetaZ0 a
// setting-sheet form converted to (before and after the dialog's rounding),
// the secondary reach of a primary one, the acceptable test-current range,
// the recommended and the chosen current and the pull-back as `range`
// prints them, and the number of rows. UTF-8, lines end with LF.
std::string planSummary(const core::TestPlan& plan, const std::string& planName);

// The lines about a unit that its table heading does not give: the
// secondary reach of a primary one, the K0 and thetaZ0 as given or as a
// setting-sheet form converted to them, before and after the dialog's
// rounding, and the reach pull-back.
std::vector<std::string> conversionLines(const core::PlanUnit& unit);

}  // namespace tvx::report
