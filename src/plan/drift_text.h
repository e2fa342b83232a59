#pragma once
#include <string>
#include <vector>

#include "formats/previous_visit.h"
#include "plan/as_found.h"

namespace tvx::plan {

// What a report says of a unit beside earlier visits (oldest first, at
// least one): the last visit's date, verdict and unit as found and the
// change since; the settings changed since; the readings taken then; with
// several visits a trend of the unit as found, oldest first, this visit
// last.
std::vector<std::string> driftLines(const PlanUnit& unit, const AsFoundResult& now,
                                    const std::vector<formats::PreviousVisit>& visits);

}  // namespace tvx::plan
