#pragma once
#include "core/as_found_result.h"
#include "core/assessment.h"
#include "formats/json.h"

namespace tvx::formats {

// A verdict's counts of rows as every JSON of the report gives them.
Json countsJson(const core::Counts& counts);

// A unit as found in the report's JSON: the values found, null where the
// unit has no such setting, their standard deviations under "sigma", the
// RMS residual in percent of the reach, the number of readings and the one
// furthest off; or {reason} when none could be found.
Json asFoundJson(const core::AsFoundResult& result);

// A unit's readings before it was adjusted: their verdict and counts, the
// unit as found from them (`asFound`), and every tested row's value and
// verdict.
Json beforeAdjustmentJson(const core::UnitResult& before, const core::AsFoundResult& asFound);

}  // namespace tvx::formats
