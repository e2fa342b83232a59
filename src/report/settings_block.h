#pragma once
#include "core/test_plan.h"
#include "report/paged_document.h"

namespace tvx::report {

// The settings block of a unit's first page, in DejaVu Sans (its Θ is no
// 0): the summary as the unit's table heading gives it with its cautions and
// notes, the settings as the plan gives them beside the values used, and the
// reach pull-back. A line too long for the page wraps.
void addSettingsBlock(PagedDocument& document, const core::TestPlan& plan,
                      const core::PlanUnit& unit);

}  // namespace tvx::report
