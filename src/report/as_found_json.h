#pragma once
#include "formats/json.h"
#include "plan/as_found.h"

namespace tvx::report {

// A unit as found in the report's JSON: the values found, null where the
// unit has no such setting, their standard deviations under "sigma", the
// RMS residual in percent of the reach, the number of readings and the one
// furthest off; or {reason} when none could be found.
formats::Json asFoundJson(const plan::AsFoundResult& result);

// A unit's readings before it was adjusted: their verdict and counts, the
// unit as found from them, and every tested row's value and verdict.
formats::Json beforeAdjustmentJson(const core::UnitResult& before);

}  // namespace tvx::report
