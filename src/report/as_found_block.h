#pragma once
#include <string>
#include <vector>

#include "plan/as_found.h"
#include "plan/previous_visit.h"
#include "report/paged_document.h"
#include "report/rx_diagram.h"

namespace tvx::report {

// The colour of the characteristic as found, apart from the set one's black
// and the band's amber.
inline constexpr Rgb kAsFound{0.10, 0.30, 0.85};

// The characteristic as found on the unit's diagram: a dashed line over the
// set one, within the diagram's box. Nothing when none was found.
void drawFoundCharacteristic(CairoCanvas& canvas, const DiagramView& view,
                             const UnitSettings& settings, const plan::AsFoundResult& result);

// Below the diagram: what the line means, when it is drawn, and the unit as
// found (plan::asFoundLines).
void addAsFoundBlock(PagedDocument& document, const UnitSettings& settings,
                     const plan::AsFoundResult& result);

// After it: the unit beside earlier visits (plan::driftLines), oldest
// first.
void addDriftBlock(PagedDocument& document, const plan::PlanUnit& unit,
                   const plan::AsFoundResult& now, const std::vector<plan::PreviousVisit>& visits);

}  // namespace tvx::report
