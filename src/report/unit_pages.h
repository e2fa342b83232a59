#pragma once
#include "core/assessment.h"
#include "report/paged_document.h"
#include "report/rx_diagram.h"

namespace tvx::report {

// The diagram's place on the first page of every unit of the document:
// below the unit's headline and the identity, as many lines as they take
// (the test's line of a report's unit with its `results`, of a sheet without).
PageBox unitDiagramBox(PagedDocument& document, const core::TestPlan& plan,
                       const core::UnitResult* results = nullptr);

// Adds the pages of one unit, from a new page: its name and the relay's
// identity, the R-X diagram, the settings summary as the table heading gives
// it with the conversions and the pull-back, and the table, continued on
// further pages as needed. With results the table has the measured value,
// the deviation and the verdict of every row and the diagram the measured
// points; without, the measured column is left to be filled in by hand.
// With the unit's readings before it was adjusted, those and the unit as
// found from them come first, its characteristic drawn too; with earlier
// visits (oldest first) the unit as found then and the drift since follow.
void addUnitPages(PagedDocument& document, const core::TestPlan& plan, const core::UnitResult& unit,
                  bool withResults, const std::vector<formats::PreviousVisit>& previous = {},
                  const core::UnitResult* beforeAdjustment = nullptr,
                  const std::string& beforeAdjustmentFile = "");

// The primary ohms of the relay's CT and VT ratios, when the plan gives
// them.
std::optional<PrimaryScale> primaryScale(const core::RelayIdentity& relay);

// The rule every row's verdict follows, as the page states it.
inline constexpr std::string_view kVerdictRule =
    "PASS when the measured operate voltage lies in the printed range; deviation from the "
    "pulled-back nominal V \u00D7 (1 \u2212 pull-back)";

// The colour of a unit's or the plan's verdict.
Rgb outcomeColour(core::Outcome outcome);

// A unit's or the plan's verdict in words; an INCOMPLETE one says how far
// it got: "INCOMPLETE (13 of 47 required rows tested)".
std::string outcomeText(core::Outcome outcome, const core::Counts& counts);

// The first line on every unit's first page.
std::string unitHeadline(const core::PlanUnit& unit);
// The same in the canvas's current font, at most `width` wide: a long name
// is shortened, the unit's type kept.
std::string unitHeadline(Canvas& canvas, const core::PlanUnit& unit, double width);

}  // namespace tvx::report
