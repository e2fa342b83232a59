#pragma once
#include <string>

#include "core/test_plan.h"
#include "record/recording.h"
#include "settings/session.h"

namespace tvx::record {

// The most units the unit menu holds: the menu box has room for 17 items,
// the last of which is the way out.
inline constexpr std::size_t kMostUnits = 16;

// The bench session of a plan: a menu of its units (each with its counts)
// and a way out; a chosen unit's page comes back to the menu with Esc.
// Starts on the display as the terminal gives it and leaves a cleared screen
// in light grey on black. Nothing is asked on the way out: every value was
// saved when it was stored.
// REQUIRES: plan.units.size() <= kMostUnits.
void RecordPlan(Session& session, const core::TestPlan& plan, Recording& recording,
                const std::string& resultsName);

}  // namespace tvx::record
