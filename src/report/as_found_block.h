#pragma once
#include <string>
#include <vector>

#include "formats/previous_visit.h"
#include "plan/as_found.h"
#include "report/paged_document.h"
#include "report/rx_diagram.h"

namespace tvx::report {

// The colour of the characteristic as found, apart from the set one's black
// and the band's amber.
inline constexpr Rgb kAsFound{0.10, 0.30, 0.85};
// The same before the unit was adjusted, when it was.
inline constexpr Rgb kBeforeAdjustment{0.60, 0.20, 0.60};

// The characteristic as found on the unit's diagram: a dashed line over the
// set one, within the diagram's box. Nothing when none was found.
void drawFoundCharacteristic(Canvas& canvas, const DiagramView& view, const UnitSettings& settings,
                             const core::AsFoundResult& result, Rgb colour = kAsFound);

// Below the diagram: what the line means, when it is drawn, and the unit as
// found (plan::asFoundLines).
void addAsFoundBlock(PagedDocument& document, const UnitSettings& settings,
                     const core::AsFoundResult& result);

// Before it, for a unit adjusted during the visit: the readings before, their
// verdict, and the unit as found from them (drawn in kBeforeAdjustment).
void addBeforeAdjustmentBlock(PagedDocument& document, const core::UnitResult& before,
                              const core::AsFoundResult& found, const std::string& fileName);

// After it: the unit beside earlier visits (plan::driftLines), oldest
// first.
void addDriftBlock(PagedDocument& document, const core::PlanUnit& unit,
                   const core::AsFoundResult& now,
                   const std::vector<formats::PreviousVisit>& visits);

}  // namespace tvx::report
