#pragma once
#include "formats/json.h"
#include "formats/previous_visit.h"

namespace tvx::formats {

// Beside a unit's JSON, earlier visits (oldest first): "previous", one
// entry a visit with its file, date, verdict, the unit as found then and
// the settings changed since; and on every row "previousMeasured", the
// value the last visit measured there (null when it measured none).
void addPreviousJson(formats::Json& unit, const core::PlanUnit& planUnit,
                     const std::vector<formats::PreviousVisit>& visits);

}  // namespace tvx::formats
