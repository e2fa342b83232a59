#pragma once
#include "plan/assessment.h"
#include "report/paged_document.h"
#include "report/rx_diagram.h"

namespace tvx::report {

// The diagram's place on the first page of every unit.
inline constexpr PageBox kUnitDiagramBox{kMargin + 57.64, kBodyTop + 38, 400, 300};

// Adds the pages of one unit, from a new page: its name and the relay's
// identity, the R-X diagram, the settings summary as the table heading gives
// it with the conversions and the pull-back, and the table, continued on
// further pages as needed. With results the table has the measured value,
// the deviation and the verdict of every row and the diagram the measured
// points; without, the measured column is left to be filled in by hand.
void addUnitPages(PagedDocument& document, const plan::TestPlan& plan, const plan::UnitResult& unit,
                  bool withResults);

// The rule every row's verdict follows, as the page states it.
inline constexpr std::string_view kVerdictRule =
    "PASS when the measured operate voltage lies in the printed range; deviation from the "
    "pulled-back nominal V \u00D7 (1 \u2212 pull-back)";

// The colour of a unit's or the plan's verdict.
Rgb outcomeColour(plan::Outcome outcome);

// A unit's or the plan's verdict in words; an INCOMPLETE one says how far
// it got: "INCOMPLETE (13 of 47 required rows tested)".
std::string outcomeText(plan::Outcome outcome, const plan::Counts& counts);

// The first line on every unit's first page.
std::string unitHeadline(const plan::PlanUnit& unit);
// The same in the canvas's current font, at most `width` wide: a long name
// is shortened, the unit's type kept.
std::string unitHeadline(CairoCanvas& canvas, const plan::PlanUnit& unit, double width);

}  // namespace tvx::report
